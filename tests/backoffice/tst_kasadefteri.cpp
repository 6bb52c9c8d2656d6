/*
 * Checks the running cash balance that KasaDefteri keeps in the store for entries of money in,
 * money out and card. Store tests build their own Defter: ekle turns amounts given as text into an
 * entry and bakiyeler reads the balances back oldest first, so a test states a history and
 * compares one list. Deleting has to recompute the balances that follow, a day filter narrows the
 * listing but not the balance, and two Kasa threads on one file must not build on the same
 * previous entry. Amount parsing is tested without a store.
 */
#include "backoffice/KasaDefteri.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "support/TestDeposu.h"
#include "support/TestProgram.h"
#include "support/Tutar.h"

#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// ekle and bakiyeler each make a short-lived KasaDefteri on the connection b(), so no result rests
// on state kept in that object between calls.
struct Defter : TestDeposu
{
    explicit Defter(Yer yer = Yer::Klasor)
        : TestDeposu(yer)
    {
    }

    // Returns the entry number that sil takes. Empty text becomes a zero amount without passing
    // through tl. The default time is the same for each call, so it cannot decide the order of
    // entries added without one.
    qint64 ekle(const QString &alinan, const QString &verilen, const QString &kart = QString(),
                const QDateTime &an = QDateTime(QDate(2026, 3, 10), QTime(9, 30)))
    {
        KasaDefteri::Giris g;
        g.alinan = alinan.isEmpty() ? Money() : tl(alinan);
        g.verilen = verilen.isEmpty() ? Money() : tl(verilen);
        g.kart = kart.isEmpty() ? Money() : tl(kart);
        g.kullaniciAdi = QStringLiteral("admin");
        g.kullaniciTuru = QStringLiteral("Yönetici");
        return KasaDefteri(b()).ekle(g, an);
    }

    // Balances oldest first.
    QStringList bakiyeler()
    {
        QStringList out;
        const auto satirlar = KasaDefteri(b()).satirlar(std::nullopt);
        // satirlar lists the newest entry first; walking it backwards gives the order in which the
        // balances were built up.
        for (auto it = satirlar.rbegin(); it != satirlar.rend(); ++it)
            out << it->bakiye.toText();
        return out;
    }
};

// Another till storing entries of +1 on its own connection.
class Kasa : public QThread
{
public:
    Kasa(const QString &dosya, const QString &ad, int adet) : m_dosya(dosya), m_ad(ad), m_adet(adet) {}
    // Written by run() and read by the test after wait() has returned, so it needs no lock. Stays
    // empty when no VeriHatasi was thrown.
    QString hata;

protected:
    void run() override
    {
        try {
            // Opened inside run() so that the connection is created, used and destroyed on this
            // thread, under a name of its own.
            Baglanti b(m_ad);
            b.openFile(m_dosya);
            KasaDefteri defter(b);
            KasaDefteri::Giris g;
            g.alinan = Money::fromWhole(1);
            for (int i = 0; i < m_adet; ++i)
                defter.ekle(g, QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        } catch (const VeriHatasi &e) {
            // An exception must not leave run(), so a store error ends the loop and is handed over
            // as text.
            hata = e.metin();
        }
    }

private:
    QString m_dosya, m_ad;
    int m_adet;
};

} // namespace

class TestKasaDefteri : public QObject
{
    Q_OBJECT

private slots:
    void bakiyeSirasi_data()
    {
        QTest::addColumn<QStringList>("girisler"); // "alinan/verilen/kart" each
        QTest::addColumn<QStringList>("beklenen");
        // In less out moves the balance, card does not: 100, then 100 − 30 = 70, then 70 + 50 − 20
        // = 100, and the card entry of 40 leaves it at 100.
        QTest::newRow("in, out, both, card alone")
            << QStringList{"100//", "/30/", "50/20/", "//40"} << QStringList{"100,00", "70,00", "100,00", "100,00"};
        QTest::newRow("negative balance is kept and continued")
            << QStringList{"/50/", "10//", "5//"} << QStringList{"-50,00", "-40,00", "-35,00"};
        QTest::newRow("kuruş exact") << QStringList{"0,10//", "0,20//", "/0,30/"} << QStringList{"0,10", "0,30", "0,00"};
    }
    void bakiyeSirasi()
    {
        QFETCH(QStringList, girisler);
        QFETCH(QStringList, beklenen);
        Defter d;
        for (const QString &g : girisler) {
            // split keeps empty parts: "/30/" gives "", "30" and "". Each row needs both slashes
            // because three parts are read.
            const QStringList p = g.split(QLatin1Char('/'));
            d.ekle(p[0], p[1], p[2]);
        }
        QCOMPARE(d.bakiyeler(), beklenen);
    }

    void bakiyeGunFiltresindenBagimsiz()
    {
        // An entry of another day is still the newest: the balance continues
        // from it whatever day the window shows.
        Defter d;
        d.ekle(QStringLiteral("100"), QString(), QString(), QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
        d.ekle(QStringLiteral("5"), QString(), QString(), QDateTime(QDate(2026, 3, 11), QTime(8, 0)));
        QCOMPARE(d.bakiyeler(), (QStringList{"100,00", "105,00"}));
        QCOMPARE(KasaDefteri(d.b()).satirlar(QDate(2026, 3, 11)).size(), 1);
    }

    void sil_data()
    {
        QTest::addColumn<int>("silinen"); // index, oldest first
        QTest::addColumn<QStringList>("beklenen");
        // The history gives 100, 70, 50, 90. Without the 30 paid out, the entries after it rise by
        // 30 to 80 and 120, and the 100 before it stays.
        QTest::newRow("middle entry") << 1 << QStringList{"100,00", "80,00", "120,00"};
        QTest::newRow("newest entry") << 3 << QStringList{"100,00", "70,00", "50,00"};
        // Without the opening 100 the chain starts from zero: −30, −50, −10.
        QTest::newRow("oldest entry") << 0 << QStringList{"-30,00", "-50,00", "-10,00"};
    }
    void sil()
    {
        QFETCH(int, silinen);
        QFETCH(QStringList, beklenen);
        Defter d;
        // A braced list is evaluated left to right, so the entries are stored in this order and
        // the index in no matches "oldest first".
        const QList<qint64> no{d.ekle("100", ""), d.ekle("", "30"), d.ekle("", "20", "15"), d.ekle("40", "")};
        QVERIFY(KasaDefteri(d.b()).sil(no[silinen]));
        QCOMPARE(d.bakiyeler(), beklenen);
        // The next entry continues from the recomputed newest balance.
        d.ekle("1", "");
        QCOMPARE(d.bakiyeler().last(), Money(tl(beklenen.last()) + Money::fromWhole(1)).toText());
        // A number already deleted is reported with false, not as a second success.
        QVERIFY(!KasaDefteri(d.b()).sil(no[silinen]));
    }

    void gunToplamlari()
    {
        Defter d;
        // The times sit on the edges of the day: 23:59 of the 9th stays out, 00:00 and 23:59 of
        // the 10th count, so money in is 20 + 1,50 = 21,50.
        d.ekle("100", "", "7", QDateTime(QDate(2026, 3, 9), QTime(23, 59)));
        d.ekle("20", "5", "3", QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        d.ekle("1,50", "2", "", QDateTime(QDate(2026, 3, 10), QTime(23, 59)));
        const KasaDefteri k(d.b());
        const auto gun = k.toplam(QDate(2026, 3, 10));
        QCOMPARE(gun.alinan.toText(), QStringLiteral("21,50"));
        QCOMPARE(gun.verilen.toText(), QStringLiteral("7,00"));
        QCOMPARE(gun.kart.toText(), QStringLiteral("3,00"));
        QCOMPARE(k.toplam(std::nullopt).alinan.toText(), QStringLiteral("121,50"));
        QCOMPARE(k.toplam(QDate(2026, 3, 11)).alinan.toText(), QStringLiteral("0,00"));
        const auto satirlar = k.satirlar(QDate(2026, 3, 10));
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar.first().degisimTarihi, QStringLiteral("10.03.2026 23:59"));
        QVERIFY(satirlar.first().kasaNo > satirlar.last().kasaNo);
    }

    void ikiKasaAyniAnda()
    {
        Defter d;
        const QString dosya = d.env.filePath(QStringLiteral("veritabani.mdb"));
        Kasa a(dosya, QStringLiteral("kasaA"), 40), b(dosya, QStringLiteral("kasaB"), 40);
        a.start();
        b.start();
        QVERIFY(a.wait(60000));
        QVERIFY(b.wait(60000));
        QCOMPARE(a.hata, QString());
        QCOMPARE(b.hata, QString());
        // Every entry built on the one before it: 1, 2, … 80 with no repeat.
        const QStringList bakiyeler = d.bakiyeler();
        QCOMPARE(bakiyeler.size(), 80);
        // Two tills reading the same newest balance, say 5, would both store 6: still 80 entries,
        // but with a repeat and a last balance below 80.
        for (int i = 0; i < 80; ++i)
            QCOMPARE(bakiyeler[i], Money::fromWhole(i + 1).toText());
    }

    void tutarOku_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen"); // "x" = refused
        QTest::newRow("empty is 0") << "" << "0,00";
        QTest::newRow("whole") << "125" << "125,00";
        QTest::newRow("decimal comma") << "12,5" << "12,50";
        QTest::newRow("leading comma") << ",75" << "0,75";
        QTest::newRow("two commas") << "1,2,3" << "x";
        QTest::newRow("trailing comma") << "12," << "x";
        QTest::newRow("dot") << "12.5" << "x";
        QTest::newRow("negative") << "-5" << "x";
        QTest::newRow("letters") << "12a" << "x";
        QTest::newRow("five decimals") << "1,00001" << "x";
        QTest::newRow("too large") << "99999999999999999999" << "x";
    }
    void tutarOku()
    {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        const auto m = KasaDefteri::tutarOku(metin);
        // A refused text comes back as an empty optional, shown as "x"; empty input is not refused
        // but read as zero.
        QCOMPARE(m ? m->toText() : QStringLiteral("x"), beklenen);
    }
};

VELD_TEST_GUILESS(TestKasaDefteri)
#include "tst_kasadefteri.moc"
