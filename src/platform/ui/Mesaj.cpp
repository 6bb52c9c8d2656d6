/*
 * Puts messages and questions to the user through goster(), which fills in a missing caption and
 * takes the first answerer there is: the installed handler, then the window library's function,
 * then the log. The shorter functions only choose the icon and buttons and read the answer. Both
 * answerers are process-wide, and setting one hands the old one back, so a caller can restore it
 * later.
 */
#include "platform/ui/Mesaj.h"

#include <QDebug>

namespace Mesaj {

namespace {
Handler &kurulanIsleyici()
{
    static Handler h;
    return h;
}

Gosterici &pencereGostericisi()
{
    // Made at first use: MesajKutusu.cpp calls setGosterici() while the program's statics are
    // still being initialised, perhaps before this file's own.
    static Gosterici g;
    return g;
}
} // namespace

Cevap goster(const Istek &istek, QWidget *parent)
{
    Istek tam = istek;
    if (tam.baslik.isEmpty())
        tam.baslik = QStringLiteral("VELDKAS");
    if (kurulanIsleyici())
        return kurulanIsleyici()(tam);
    if (pencereGostericisi())
        return pencereGostericisi()(tam, parent);
    // A program without windows has nobody to ask: the text goes to the log
    // and the question counts as cancelled.
    qWarning().noquote() << tam.baslik << tam.metin;
    return Cevap::Iptal;
}

void bilgi(const QString &metin, QWidget *parent)
{
    goster({metin, {}, Simge::Yok, Dugmeler::Tamam}, parent);
}

void uyari(const QString &metin, QWidget *parent)
{
    goster({metin, {}, Simge::Uyari, Dugmeler::Tamam}, parent);
}

void hata(const QString &metin, QWidget *parent)
{
    goster({metin, {}, Simge::Hata, Dugmeler::Tamam}, parent);
}

bool soru(const QString &metin, QWidget *parent)
{
    // A box closed without a choice answers Iptal, which counts as No here.
    return goster({metin, {}, Simge::Soru, Dugmeler::EvetHayir}, parent) == Cevap::Evet;
}

Cevap dosyaSorusu(const QString &metin, QWidget *parent, bool iptalli)
{
    return goster({metin, {}, Simge::Uyari,
                   iptalli ? Dugmeler::EvetHayirIptalVarsayilanIptal : Dugmeler::EvetHayirVarsayilanHayir},
                  parent);
}

namespace {
const QString TeknikBilgi = QStringLiteral("\n\nTeknik bilgi: ");
} // namespace

QString teknikBilgiIle(const QString &metin, const QString &teknik)
{
    return metin + TeknikBilgi + teknik;
}

QString hataMetni(const QString &metin)
{
    if (metin.contains(TeknikBilgi))
        return metin;
    // Compares character codes: a text ending in a letter or "?" gains a stop, one ending in ".",
    // "!" or ")" does not.
    if (!metin.isEmpty() && metin.back() > QLatin1Char('.'))
        return metin + QLatin1Char('.');
    return metin;
}

void hataGoster(const QString &metin, QWidget *parent)
{
    hata(hataMetni(metin), parent);
}

Handler setHandler(Handler handler)
{
    Handler old = std::move(kurulanIsleyici());
    kurulanIsleyici() = std::move(handler);
    return old;
}

Gosterici setGosterici(Gosterici gosterici)
{
    Gosterici old = std::move(pencereGostericisi());
    pencereGostericisi() = std::move(gosterici);
    return old;
}

} // namespace Mesaj
