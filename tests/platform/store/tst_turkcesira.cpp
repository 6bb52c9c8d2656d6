#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Gorunum.h"
#include "platform/store/Islem.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TurkishFold.h"
#include "platform/text/Texts.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

// Names in lists run in the Turkish alphabet on both engines, while equality
// stays case folding.
namespace {

// The business tables on the engine of the current global data row.
struct SiraDeposu
{
    TestEnv env;
    std::unique_ptr<SunucuDeposu> sunucu;
    Baglanti b{QStringLiteral("baglanti")};

    // bos: on the server, a database with only the collations.
    explicit SiraDeposu(bool sunucuda, bool bos = false)
    {
        if (sunucuda) {
            sunucu = std::make_unique<SunucuDeposu>(bos);
            b.openUri(sunucu->uri());
            if (bos)
                for (const QString &sql : Schema::serverStatements())
                    Sorgu(b, sql).exec();
        } else {
            DeliveredStore::create(env.path());
            b.openFile(env.filePath(QStringLiteral("veritabani.mdb")));
        }
    }
    ~SiraDeposu() { b.close(); }
};

// Product names put together from Turkish syllables, in both cases, with
// digits in some: many share a beginning and differ in one letter.
QStringList adUret(int kac)
{
    const QStringList heceler{QStringLiteral("ça"), QStringLiteral("ca"), QStringLiteral("ğı"), QStringLiteral("gi"),
                              QStringLiteral("ıs"), QStringLiteral("is"), QStringLiteral("ör"), QStringLiteral("or"),
                              QStringLiteral("şe"), QStringLiteral("se"), QStringLiteral("üz"), QStringLiteral("uz"),
                              QStringLiteral("da"), QStringLiteral("ke"), QStringLiteral("ya"), QStringLiteral("ı"),
                              QStringLiteral("i"),  QStringLiteral(" "),  QStringLiteral("7"),  QStringLiteral("10")};
    std::mt19937 rastgele(41);
    QStringList adlar;
    for (int i = 0; i < kac; ++i) {
        QString ad;
        const int uzunluk = 1 + int(rastgele() % 4);
        for (int h = 0; h < uzunluk; ++h)
            ad += heceler.at(int(rastgele() % std::uint32_t(heceler.size())));
        switch (rastgele() % 3) {
        case 0: ad = Texts::turkishUpper(ad); break;
        case 1: ad[0] = Texts::turkishUpper(ad.left(1)).at(0); break;
        default: break;
        }
        adlar.append(ad.trimmed().isEmpty() ? QStringLiteral("a") : ad.trimmed());
    }
    return adlar;
}

} // namespace

class TestTurkceSira : public QObject
{
    Q_OBJECT

private:
    bool sunucuda()
    {
        QFETCH_GLOBAL(bool, sunucu);
        return sunucu;
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<bool>("sunucu");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgresql") << true;
    }

    void init()
    {
        // The server is part of the test run: without it the test fails.
        if (sunucuda())
            QVERIFY2(SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason()));
    }

    void pairsOrderByTheAlphabet_data()
    {
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("sonra");
        QTest::addColumn<bool>("esit");
        const auto cift = [](const char *a, const char *b, bool esit = false) {
            QTest::addRow("%s | %s", a, b) << QString::fromUtf8(a) << QString::fromUtf8(b) << esit;
        };
        cift("Cips", "Çay");
        cift("Çay", "Dana");
        cift("Ispanak", "İncir");
        cift("İncir", "Jelibon");
        cift("ılık", "irmik");
        cift("Oğuz", "Ömer");
        cift("Ömer", "Pınar");
        cift("Sucuk", "Şeker");
        cift("Şeker", "Tuz");
        cift("Un", "Üzüm");
        cift("Üzüm", "Vanilya");
        cift("ŞARKÜTERİ", "Terazili");
        cift("gazoz", "Ğ");
        cift("Ğ", "hurma");
        cift("ŞEKER", "şeker", true);
        cift("IRMAK", "ırmak", true);
        cift("İNCİR", "incir", true);
        cift("ÇÖĞÜŞ", "çöğüş", true);
        // Digits before letters, blanks before both.
        cift("10 adet", "9lu");
        cift("9lu", "Ayşe");
        cift("2 kg", "ayran");
        cift("Un 1", "Un1");
        cift("Un", "un kurabiye");
        // â, î and û sort with a, i and u, yet are not the same letters.
        cift("kar", "kâr");
        cift("kâr", "kara");
        cift("kâğıt", "kale");
        cift("milli", "millî");
        cift("millî", "millik");
        cift("Umut", "Ümit");
        cift("ruj", "rûj");
        cift("rûj", "ruz");
        // Texts that differ only in these marks: the first mark decides.
        cift("aâ", "âa");
        cift("iî", "îi");
        cift("uû", "ûu");
        cift("karâ", "kâra");
        cift("AÂ", "âa");
    }

    void pairsOrderByTheAlphabet()
    {
        QFETCH(QString, once);
        QFETCH(QString, sonra);
        QFETCH(bool, esit);
        SiraDeposu d(sunucuda(), true);
        // A table of its own: the column, its index and ORDER BY use the
        // store's collation.
        Sorgu(d.b, QStringLiteral("CREATE TABLE SiraCifti (No INTEGER, Ad VARCHAR(50) COLLATE \"trfold\")")).exec();
        Sorgu(d.b, QStringLiteral("CREATE INDEX ix_SiraCifti ON SiraCifti (Ad)")).exec();
        // Written the other way round, so that the order seen is the collation's.
        Sorgu(d.b, QStringLiteral("INSERT INTO SiraCifti (No, Ad) VALUES (?, ?), (?, ?)"))
            .bind(1).bind(sonra).bind(2).bind(once).exec();

        QStringList okunan;
        Sorgu sirali(d.b, QStringLiteral("SELECT Ad FROM SiraCifti ORDER BY Ad, No DESC"));
        sirali.exec();
        while (sirali.next())
            okunan.append(sirali.text(0));
        QCOMPARE(okunan, (QStringList{once, sonra}));

        for (const QString &ad : {once, sonra}) {
            Sorgu q(d.b, QStringLiteral("SELECT COUNT(*) FROM SiraCifti WHERE Ad = ?"));
            QCOMPARE(q.bind(ad).scalar().toInt(), esit ? 2 : 1);
        }
        Sorgu onceKuculu(d.b, QStringLiteral("SELECT COUNT(*) FROM SiraCifti WHERE Ad < ?"));
        QCOMPARE(onceKuculu.bind(sonra).scalar().toInt(), esit ? 0 : 1);

        // The program's own comparison agrees with the store's.
        QCOMPARE(TurkishFold::compare(once, sonra), esit ? 0 : -1);
        QCOMPARE(TurkishFold::compare(sonra, once), esit ? 0 : 1);
    }

    // A grid sorted by name pages through its rows from a remembered key;
    // forwards and backwards every row is seen once, in the alphabet's order.
    void gridPagesTenThousandNamesBothWays()
    {
        SiraDeposu d(sunucuda());
        const QStringList adlar = adUret(10000);
        {
            Islem islem(d.b);
            for (int i = 0; i < adlar.size(); ++i)
                Sorgu(d.b, QStringLiteral("INSERT INTO Urunler (UrunNo, UrunAdi) VALUES (?, ?)"))
                    .bind(i + 1).bind(adlar.at(i)).exec();
            islem.commit();
        }
        // The expected order from the alphabet written out once more: names
        // equal but for case keep the order of their numbers.
        QList<int> beklenen(adlar.size());
        std::iota(beklenen.begin(), beklenen.end(), 1);
        std::stable_sort(beklenen.begin(), beklenen.end(), [&](int a, int b) {
            return Texts::turkishSortKey(adlar.at(a - 1)) < Texts::turkishSortKey(adlar.at(b - 1));
        });

        Gorunum v(d.b, QStringLiteral("Urunler"));
        v.open();
        v.setSort(QStringLiteral("[UrunAdi]"));
        QList<int> ileri;
        for (v.first(); !v.eof(); v.next()) {
            ileri.append(v.integer(QStringLiteral("UrunNo")));
            QCOMPARE(v.text(QStringLiteral("UrunAdi")), adlar.at(ileri.last() - 1));
        }
        QCOMPARE(ileri.size(), adlar.size());
        QCOMPARE(ileri, beklenen);

        QList<int> geri;
        for (v.last(); !v.bof(); v.prior())
            geri.append(v.integer(QStringLiteral("UrunNo")));
        std::reverse(geri.begin(), geri.end());
        QCOMPARE(geri, beklenen);
    }
};

VELD_TEST_GUILESS(TestTurkceSira)
#include "tst_turkcesira.moc"
