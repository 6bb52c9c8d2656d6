/*
 * Copies the sales window's settings as text from the settings store into one struct, without
 * checking or converting them.
 */
#include "sales/SatisAyarlari.h"

#include "platform/settings/AyarDeposu.h"

SatisAyarlari SatisAyarlari::oku()
{
    const AyarDeposu a;
    // One store object serves all the reads; the lambda only turns the plain key into the string
    // type the store takes.
    auto o = [&a](const char *ad) { return a.oku(QLatin1String(ad)); };
    SatisAyarlari s;
    s.ACLASPS1 = o("ACLASPS1");
    s.ACLASPS1Port = o("ACLASPS1Port");
    s.ACLASPS1Hizi = o("ACLASPS1Hizi");
    s.CASERJR = o("CASERJR");
    s.CASERJRPort = o("CASERJRPort");
    s.CASERJRHizi = o("CASERJRHizi");
    s.CASSW1 = o("CASSW1");
    s.CASSW1Port = o("CASSW1Port");
    s.CASSW1Hizi = o("CASSW1Hizi");
    s.DENSI = o("DENSI");
    s.DENSIPort = o("DENSIPort");
    s.DENSIHizi = o("DENSIHizi");
    // The key starts with a digit, which a C++ name cannot, so the field is named differently from
    // its key.
    s.ikinciEkran = o("2Ekran");
    s.gramajKAPAT = o("gramajKAPAT");
    s.TEMA = o("TEMA");
    s.GostergeAktiflik = o("GostergeAktiflik");
    s.GostergePort = o("GostergePort");
    s.GostergeBoudRate = o("GostergeBoudRate");
    s.GostergeDataBits = o("GostergeDataBits");
    s.GostergeStopBits = o("GostergeStopBits");
    s.GostergeParity = o("GostergeParity");
    s.GostergeFlowControl = o("GostergeFlowControl");
    s.GostergeSATIR = o("GostergeSATIR");
    return s;
}
