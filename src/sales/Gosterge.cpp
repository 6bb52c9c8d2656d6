#include "sales/Gosterge.h"

#include "platform/serial/SeriPort.h"
#include "platform/text/Money.h"
#include "platform/text/Texts.h"

namespace GostergeMetni {

QString metniOrtala(const QString &metin, int genislik)
{
    if (metin.size() >= genislik)
        return metin;
    const qsizetype bosluk = genislik - metin.size();
    const qsizetype once = bosluk / 2;
    return QString(once, QLatin1Char(' ')) + metin + QString(bosluk - once, QLatin1Char(' '));
}

QString turkceHarfleriCevir(const QString &metin)
{
    static const QString turkce = QStringLiteral("çğıöşüÇĞİÖŞÜ");
    static const QString latin = QStringLiteral("cgiosuCGIOSU");
    QString sonuc = metin;
    for (qsizetype i = 0; i < turkce.size(); ++i)
        sonuc.replace(turkce.at(i), latin.at(i));
    return sonuc;
}

QString satir(const QString &metin)
{
    return metin.left(Genislik).leftJustified(Genislik, QLatin1Char(' '));
}

QStringList hosgeldin(const QString &dukkanAdi)
{
    return {satir(metniOrtala(QStringLiteral(" ***HOSGELDINIZ*** "), Genislik)),
            satir(metniOrtala(turkceHarfleriCevir(dukkanAdi), Genislik))};
}

namespace {
// The price in fixed form with two decimals and "," (12,50): a text that is
// not an amount shows as 0,00.
QString fiyatYazisi(const QString &fiyatMetni)
{
    return Money::parse(fiyatMetni).value_or(Money()).toText().remove(QLatin1Char('.'));
}

// The label, then the total at the right edge with at least one blank
// between: "TOPLAM TUTAR:" while it fits, the shorter "TUTAR :" for longer
// totals, the total alone when even that does not fit.
QString toplamSatiri(const QString &toplamMetni)
{
    const QString toplam = toplamMetni.left(Genislik);
    for (const QString &etiket : {QStringLiteral("TOPLAM TUTAR:"), QStringLiteral("TUTAR :")}) {
        if (etiket.size() + 1 + toplam.size() <= Genislik)
            return etiket + toplam.rightJustified(Genislik - etiket.size(), QLatin1Char(' '));
    }
    return toplam.rightJustified(Genislik, QLatin1Char(' '));
}
} // namespace

QStringList urun(const QString &urunMetni, const QString &fiyatMetni, const QString &toplamMetni)
{
    const QString fiyat = fiyatYazisi(fiyatMetni).left(Genislik);
    const qsizetype adGenisligi = std::max<qsizetype>(0, Genislik - 2 - fiyat.size());
    // A free sale's name holds a line break: on the display it would move
    // everything after it, so each control character shows as one blank.
    QString duz = urunMetni;
    duz.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : duz)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    const QString ad = turkceHarfleriCevir(duz).left(adGenisligi).leftJustified(adGenisligi, QLatin1Char(' '));
    return {satir(ad + QStringLiteral("  ") + fiyat), satir(toplamSatiri(toplamMetni))};
}

namespace {
QByteArray baytlar(const QStringList &satirlar, int satirSayisi, int tekSatir)
{
    if (satirSayisi == 2)
        return Texts::toWindows1254(satirlar.at(0) + satirlar.at(1));
    if (satirSayisi == 1)
        return Texts::toWindows1254(satirlar.at(tekSatir));
    return {};
}
} // namespace

QByteArray hosgeldinBaytlari(const QString &dukkanAdi, int satirSayisi)
{
    return baytlar(hosgeldin(dukkanAdi), satirSayisi, 0);
}

QByteArray urunBaytlari(const QString &urunMetni, const QString &fiyatMetni, const QString &toplamMetni,
                        int satirSayisi)
{
    return baytlar(urun(urunMetni, fiyatMetni, toplamMetni), satirSayisi, 1);
}

} // namespace GostergeMetni

Gosterge::Gosterge(QObject *parent) : QObject(parent), m_port(new SeriPort(this)) {}

Gosterge::~Gosterge() = default;

bool Gosterge::bagla(const Ayarlar::GostergeAyari &ayar, QString *mesaj)
{
    // The design values stand where a setting is unusable: 6 data bits,
    // 1.5 stop bits, no parity, no flow control.
    SeriPort::Ayar p;
    p.portAdi = ayar.port;
    p.baudRate = ayar.baudRate;
    p.dataBits = ayar.dataBits.value_or(QSerialPort::Data6);
    p.stopBits = ayar.stopBits.value_or(QSerialPort::OneAndHalfStop);
    p.parity = ayar.parity.value_or(QSerialPort::NoParity);
    p.flowControl = ayar.flowControl.value_or(QSerialPort::NoFlowControl);
    m_port->setAyar(p);
    m_satirSayisi = ayar.satirSayisi;
    QString hata;
    if (!m_port->ac(&hata)) {
        if (mesaj)
            *mesaj = QStringLiteral("Gösterge port açılamadı: ") + hata;
        return false;
    }
    return true;
}

bool Gosterge::acik() const
{
    return m_port->acik();
}

void Gosterge::kapat()
{
    m_port->kapat();
}

bool Gosterge::gonder(const QByteArray &baytlar)
{
    if (!m_port->acik() && !m_port->ac())
        return false;
    if (baytlar.isEmpty())
        return true;
    return m_port->yaz(baytlar);
}

bool Gosterge::hosgeldin(const QString &dukkanAdi)
{
    return gonder(GostergeMetni::hosgeldinBaytlari(dukkanAdi, m_satirSayisi));
}

bool Gosterge::urunYaz(const QString &urunMetni, const QString &fiyatMetni, const QString &toplamMetni)
{
    return gonder(GostergeMetni::urunBaytlari(urunMetni, fiyatMetni, toplamMetni, m_satirSayisi));
}
