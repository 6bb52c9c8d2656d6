#pragma once

#include <QString>

// The settings the sales window reads once when it opens, all as text
// (a missing value reads as empty); each user applies its own default.
struct SatisAyarlari
{
    QString ACLASPS1, ACLASPS1Port, ACLASPS1Hizi;
    QString CASERJR, CASERJRPort, CASERJRHizi;
    QString CASSW1, CASSW1Port, CASSW1Hizi;
    QString DENSI, DENSIPort, DENSIHizi;
    QString ikinciEkran; // "2Ekran"
    QString gramajKAPAT;
    QString TEMA;
    QString GostergeAktiflik, GostergePort, GostergeBoudRate, GostergeDataBits, GostergeStopBits,
        GostergeParity, GostergeFlowControl, GostergeSATIR;

    // Reads the 23 values in the window's order.
    static SatisAyarlari oku();
};
