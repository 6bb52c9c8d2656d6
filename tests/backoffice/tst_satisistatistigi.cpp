/*
 * Checks the period statistics of SatisIstatistigi against six hand-made sales with their payment
 * splits, sold lines, expenses and customer payments. The fixture fills the tables, hesapla runs
 * over a range or over all records, and metin turns the result into a list of texts that is
 * compared in one go. Sale 6 and one expense lie a day after the tested range, so a wrong end date
 * changes several figures at once. The last test adds a sale of its own on a separate day to check
 * that cost is calculated exactly on both kinds of store.
 */
#include "backoffice/SatisIstatistigi.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "support/KesinCarpimlar.h"
#include "support/SunucuDeposu.h"
#include "support/TestDeposu.h"
#include "support/TestProgram.h"
#include "support/Tutar.h"

#include <QtTest>

#include <memory>

namespace {

// At 14:00, a sale on the last day of a range is later than that day's midnight, so it is counted
// only if the range covers the whole day.
QDateTime an(int gun)
{
    return QDateTime(QDate(2026, 3, gun), QTime(14, 0));
}

// Six sales: 1 cash (10.03), 2 card (10.03), 3 split 30 cash + 50 card
// (11.03), 4 internet (11.03), 5 credit (11.03), 6 cash outside the range
// (12.03). Product 101 now costs 3; product 999 was deleted (its line
// carries 20).
struct IstatistikDukkani : TestDeposu
{
    explicit IstatistikDukkani(Yer yer = Yer::Klasor)
        : TestDeposu(yer)
    {
        Sorgu(b(), "INSERT INTO Urunler (UrunNo, UrunAdi, BirimAlisFiyati) VALUES (101, 'Su', ?)").bind(tl("3")).exec();
        satis(1, 10, "100", "10", "NAKIT", "Kullanıcı 1", {"100", "", "", ""}, 101, "10");
        // Product 999 has no row in Urunler, so its cost must come from the sold line: 2 × 20 =
        // 40.
        satis(2, 10, "50", "0", "KART", "Kullanıcı 2", {"", "50", "", ""}, 999, "2");
        satis(3, 11, "80", "5", "COKLUODEME", "Kullanıcı 1", {"30", "50", "", ""}, 101, "5");
        // The cashier here is "Yönetici", which matches none of the five cashier slots. The sale
        // counts in the totals but not there, so the slots add up to 4 of the 5 sales.
        satis(4, 11, "40", "0", "INTERNET", "Yönetici", {"", "", "", "40"}, 101, "4");
        satis(5, 11, "60", "0", "VERESIYE", "Kullanıcı 2", {"", "", "60", ""}, 101, "6");
        satis(6, 12, "1000", "0", "NAKIT", "Kullanıcı 1", {"1000", "", "", ""}, 101, "100");
        // None of these three entries shows up in the expected figures: cash stays 100 + 30 = 130
        // without the 25, card 50 + 50 = 100 without the 15, and payments stay at the 70 from
        // Odemeler.
        finans("Nakit", "25", 10);
        finans("Kredi Kartı", "15", 11);
        finans("Çek", "100", 11);
        // The 500 is dated the 12th and must be left out of the range, giving expenses of 12 there
        // and 512 overall.
        Sorgu(b(), "INSERT INTO MasrafGiderler (Miktar, Tarih, GiderAdi) VALUES (?, ?, 'x'), (?, ?, 'y')")
            .bind(tl("12")).bind(an(10).date()).bind(tl("500")).bind(an(12).date()).exec();
        Sorgu(b(), "INSERT INTO Odemeler (MusteriNo, OdemeMiktari, OdemeTarihi) VALUES (1, ?, ?)").bind(tl("70")).bind(an(11)).exec();
    }

    // Writes one sale to three tables, which must agree on number and date. The four parts are
    // cash, card, credit and internet, in that order, and an empty string means that part was not
    // used.
    void satis(int no, int gun, const char *toplam, const char *indirim, const char *tip, const char *kullanici,
               std::array<const char *, 4> parcalar, int urunNo, const char *adet)
    {
        // The discount is stored in the Kazanc column, and the discount total is expected to add
        // it up from there: 10 + 5 = 15.
        Sorgu(b(), "INSERT INTO Satislar (SatisNo, SatisTarihi, ToplamTutar, Kazanc, SatisTipi, KullaniciTipi) "
                  "VALUES (?, ?, ?, ?, ?, ?)")
            .bind(no).bind(an(gun)).bind(tl(toplam)).bind(tl(indirim)).bind(QString::fromUtf8(tip))
            .bind(QString::fromUtf8(kullanici)).exec();
        // An unused part is stored as NULL and not as 0, so the sums are also tested over missing
        // values.
        auto para = [](const char *m) { return *m ? QVariant::fromValue(tl(m)) : QVariant(); };
        Sorgu(b(), "INSERT INTO satisHareketleri (satisNo, tarih, nakit, kart, borc, internet) VALUES (?, ?, ?, ?, ?, ?)")
            .bind(QString::number(no)).bind(an(gun)).bind(para(parcalar[0])).bind(para(parcalar[1]))
            .bind(para(parcalar[2])).bind(para(parcalar[3])).exec();
        // Each line is given a purchase price of 20, far from product 101's current 3. Profit
        // comes out right only if the current price wins wherever the product still exists.
        Sorgu(b(), "INSERT INTO SatilanUrunler (SatisNo, UrunNo, BirimAdedi, BirimAlisFiyati, SatisTarihi) VALUES (?, ?, ?, ?, ?)")
            .bind(no).bind(urunNo).bind(tl(adet)).bind(tl("20")).bind(an(gun)).exec();
    }
    void finans(const char *tur, const char *tutar, int gun)
    {
        Sorgu(b(), "INSERT INTO Finans (MusteriNo, islemTipi, TahsilatMiktari, Tarih) VALUES (1, ?, ?, ?)")
            .bind(QString::fromUtf8(tur)).bind(tl(tutar)).bind(an(gun).date()).exec();
    }
};

// The order of this list is the order of the expected rows: count, nine amounts, then five
// "count/amount" pairs for the cashiers.
QStringList metin(const SatisIstatistigi::Sonuc &r)
{
    QStringList out{QString::number(r.satisSayisi), r.satisToplami.toText(), r.ciro.toText(), r.kar.toText(),
                    r.indirim.toText(), r.masraf.toText(), r.nakit.toText(), r.kart.toText(), r.veresiye.toText(),
                    r.odeme.toText()};
    for (int i = 0; i < 5; ++i)
        out << QString::number(r.kasiyerSayisi[i]) + QLatin1Char('/') + r.kasiyerTutari[i].toText();
    return out;
}

} // namespace

class TestSatisIstatistigi : public QObject
{
    Q_OBJECT

private slots:
    void hesapla_data()
    {
        QTest::addColumn<bool>("aralikli");
        // Turnover is sales less credit: 330 - 60 = 270, which equals cash 130 + card 100 +
        // internet 40. Profit is 330 less the cost, 25 × 3 for product 101 and 2 × 20 for the
        // deleted one: 330 - 115 = 215.
        QTest::addColumn<QStringList>("beklenen");
        // count, sales, turnover, profit, discounts, expenses, cash, card, credit, payments, cashiers 1–5
        QTest::newRow("10–11 March")
            << true
            << QStringList{"5", "330,00", "270,00", "215,00", "15,00", "12,00", "130,00", "100,00", "60,00", "70,00",
                           "2/180,00", "2/110,00", "0/0,00", "0/0,00", "0/0,00"};
        // Sale 6 adds 1.000 to sales, turnover, cash and the first cashier. Its 100 units cost
        // 300, so profit grows by 700, from 215 to 915.
        QTest::newRow("all records")
            << false
            << QStringList{"6", "1.330,00", "1.270,00", "915,00", "15,00", "512,00", "1.130,00", "100,00", "60,00",
                           "70,00", "3/1.180,00", "2/110,00", "0/0,00", "0/0,00", "0/0,00"};
    }
    void hesapla()
    {
        QFETCH(bool, aralikli);
        QFETCH(QStringList, beklenen);
        IstatistikDukkani d;
        const SatisIstatistigi ist(d.b());
        const auto aralik = aralikli ? std::optional(SatisIstatistigi::Aralik{QDate(2026, 3, 10), QDate(2026, 3, 11)})
                                     : std::nullopt;
        QCOMPARE(metin(ist.hesapla(aralik)), beklenen);
        // Computing twice gives the same figures.
        QCOMPARE(metin(ist.hesapla(aralik)), beklenen);
    }

    void bosDonem()
    {
        IstatistikDukkani d;
        // The fixture has no records in 2025, so sums over no rows must come back as zero amounts,
        // not as blanks.
        const auto r = SatisIstatistigi(d.b()).hesapla(SatisIstatistigi::Aralik{QDate(2025, 1, 1), QDate(2025, 1, 1)});
        QCOMPARE(metin(r), (QStringList{"0", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                        "0/0,00", "0/0,00", "0/0,00", "0/0,00", "0/0,00"}));
    }

    // Lines bought at the price and nothing taken: the loss is the exact
    // cost of the quantity sold, on either store.
    void kesinMaliyet_data()
    {
        kesinCarpimSatirlari();
    }
    void kesinMaliyet()
    {
        QFETCH(QStringList, adetler);
        QFETCH(QString, fiyat);
        QFETCH(QString, tutar);
        QFETCH(bool, sunucuda);
        // Checked before the fixture is built, because building it would already need the server.
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        IstatistikDukkani d(sunucuda ? TestDeposu::Yer::Sunucu : TestDeposu::Yer::Klasor);
        // The price under test goes on the product card, while the lines below carry 0; a cost
        // taken from the lines would come out as nothing.
        Sorgu(d.b(), "INSERT INTO Urunler (UrunNo, UrunAdi, BirimAlisFiyati) VALUES (300, 'Tartılı', ?)").bind(tl(fiyat)).exec();
        // The 20th is clear of the fixture's sales, so a range of that one day sees sale 7 alone.
        // Its total is 0, which leaves profit as the bare cost with a minus sign.
        Sorgu(d.b(), "INSERT INTO Satislar (SatisNo, SatisTarihi, ToplamTutar) VALUES (7, ?, 0)").bind(an(20)).exec();
        for (const QString &a : adetler)
            Sorgu(d.b(), "INSERT INTO SatilanUrunler (SatisNo, UrunNo, BirimAdedi, BirimAlisFiyati, SatisTarihi) "
                         "VALUES (7, 300, ?, 0, ?)")
                .bind(tl(a)).bind(an(20)).exec();
        const auto r = SatisIstatistigi(d.b()).hesapla(SatisIstatistigi::Aralik{QDate(2026, 3, 20), QDate(2026, 3, 20)});
        QCOMPARE(r.kar.toText(), QLatin1Char('-') + tutar);
    }
};

VELD_TEST_GUILESS(TestSatisIstatistigi)
#include "tst_satisistatistigi.moc"
