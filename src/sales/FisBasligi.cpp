#include "sales/FisBasligi.h"

#include "platform/text/Money.h"

namespace FisBasligi {

namespace {

// The money text of a number text; a text that is no amount stays as it is.
QString paraMetnineCevir(const QString &sayi)
{
    const auto m = Money::parse(sayi);
    return m ? m->toText() : sayi;
}

} // namespace

QString cokluOdemeSatiri(const OdemeKurallari::ParcaTutarlari &p)
{
    QStringList parcalar;
    if (p.nakit)
        parcalar.append(QStringLiteral("NAKİT(") + p.nakit->toText() + QStringLiteral(") "));
    if (p.kart)
        parcalar.append(QStringLiteral("KART(") + p.kart->toText() + QStringLiteral(") "));
    if (p.borc)
        parcalar.append(QStringLiteral("VERESİYE(") + p.borc->toText() + QStringLiteral(") "));
    return QStringLiteral("Ödeme Türü : ") + parcalar.join(QLatin1Char('+'));
}

QStringList olustur(const Girdi &g)
{
    QString odeme;
    QString musteri;
    const QString musteriSatiri = QStringLiteral("Müşteri :") + g.odeme.musteriAdi;
    const OdemeKurallari::ParcaTutarlari &p = g.odeme.parcalar;
    switch (g.odeme.tur) {
    case OdemeTuru::Nakit:
        odeme = QStringLiteral("Ödeme Türü : NAKIT");
        break;
    case OdemeTuru::Kart:
        odeme = QStringLiteral("Ödeme Türü : KART");
        break;
    case OdemeTuru::Veresiye:
        odeme = QStringLiteral("Ödeme Türü : VERESIYE");
        musteri = musteriSatiri;
        break;
    case OdemeTuru::Internet:
        odeme = QStringLiteral("Ödeme Türü : INTERNET");
        if (!g.odeme.musteriAdi.isEmpty())
            musteri = musteriSatiri;
        break;
    case OdemeTuru::CokluOdeme:
        odeme = cokluOdemeSatiri(p);
        // The customer is named when the credit part comes with cash or card.
        if (p.borc && (p.nakit || p.kart))
            musteri = musteriSatiri;
        break;
    }

    QStringList alan(5);
    // Without a user name the payment line and the customer line move up.
    QStringList satirlar;
    if (!g.kullaniciAdi.isEmpty())
        satirlar.append(g.kullaniciTipi + QStringLiteral(" : ") + g.kullaniciAdi);
    satirlar.append(odeme);
    satirlar.append(musteri);
    for (int i = 0; i < 3 && i < satirlar.size(); ++i)
        alan[i] = satirlar.at(i);
    if (!g.indirim.isEmpty())
        alan[3] = QStringLiteral("İndirim : ") + paraMetnineCevir(g.indirim);
    alan[4] = g.toplam;
    const std::optional<Money> odenecek = Money::parse(g.toplam);
    if (!g.degisim.isZero() && odenecek) {
        // A sale an exchange was carried into is stored at its goods' value:
        // its receipt totals its lines as well, then names the value taken
        // back and what the customer paid, or was paid back, for the rest.
        alan[4] = (*odenecek + g.degisim).toText();
        alan << QStringLiteral("Değişim : ") + (-g.degisim).toText();
        alan << (odenecek->isNegative() ? QStringLiteral("Geri Ödenen : ") + (-*odenecek).toText()
                                        : QStringLiteral("Ödenen : ") + odenecek->toText());
    }
    return alan;
}

} // namespace FisBasligi
