/*
 * Exercises the password check of GirisKontrolu, mostly against a users table held in memory. The
 * check works on the abstract KullaniciTablosu, so BellekKullanicilar can take the store's place
 * and expose its filter to the tests. A typed password is hashed, the table is narrowed to that
 * hash, and the first row left gives the user's name and type. The filter is shared state that
 * outlives an attempt, so the tests look at what it holds before and after. The last test runs the
 * same rules on the data module's own users table.
 */
#include "core/GirisKontrolu.h"
#include "core/Md5Hex.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

namespace {

// The users table in memory, with the filter state the login leaves behind.
class BellekKullanicilar : public KullaniciTablosu
{
public:
    struct Kayit
    {
        QString ad, tip, sifre;
    };
    QList<Kayit> kayitlar;
    bool acik = true;
    std::optional<QString> filtre; // hash the view is narrowed to
    // Counts both lifting and setting the filter, so a test can tell an untouched filter from one
    // changed and put back.
    int filtreIslemleri = 0;

    bool baglantiAcik() const override { return acik; }
    void filtreyiKaldir() override
    {
        ++filtreIslemleri;
        filtre.reset();
    }
    // Emptiness is judged through the filter: a table with rows still counts as empty while the
    // filter matches none of them.
    bool bos() const override { return !gecerliSatir(); }
    void sifreyeGoreSuz(const QString &ozet) override
    {
        ++filtreIslemleri;
        filtre = ozet;
    }
    // Rows are tried in list order, so the first match wins; without a filter that is simply the
    // first row.
    std::optional<Satir> gecerliSatir() const override
    {
        for (const Kayit &k : kayitlar)
            if (!filtre || k.sifre == *filtre)
                return Satir{k.ad, k.tip};
        return std::nullopt;
    }
    // Reads past the filter on purpose of the interface: the administrator's hash is found even
    // while the view is narrowed to another user.
    std::optional<QString> yoneticiSifreOzeti() const override
    {
        for (const Kayit &k : kayitlar)
            if (k.tip == QStringLiteral("Yönetici"))
                return k.sifre;
        return std::nullopt;
    }
};

// The administrator must stay at index 0, since defaultPasswordNote changes and removes that row
// by position.
BellekKullanicilar teslimEdilen()
{
    BellekKullanicilar t;
    t.kayitlar = {
        {QStringLiteral("admin"), QStringLiteral("Yönetici"), Md5Hex(QStringLiteral("1"))},
        {QStringLiteral("ayşe"), QStringLiteral("Kullanıcı 1"), Md5Hex(QStringLiteral("2580"))},
        {QStringLiteral("ibrahim ılgın"), QStringLiteral("Kullanıcı 2"), Md5Hex(QStringLiteral("0007"))},
        {QStringLiteral("kasa 3"), QStringLiteral("Kullanıcı 3"), QString()},
    };
    return t;
}

} // namespace

class TestGirisKontrolu : public QObject
{
    Q_OBJECT

private slots:
    void rightPassword_data()
    {
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("tip");
        QTest::newRow("administrator, i dotted") << "1" << "ADMİN" << "Yönetici";
        QTest::newRow("turkish letters upper-cased") << "2580" << "AYŞE" << "Kullanıcı 1";
        // Turkish upper-casing keeps the two letters apart: i becomes İ and ı becomes I, so
        // "ibrahim ılgın" gives "İBRAHİM ILGIN".
        QTest::newRow("dotted and dotless i") << "0007" << "İBRAHİM ILGIN" << "Kullanıcı 2";
    }
    void rightPassword()
    {
        QFETCH(QString, sifre);
        QFETCH(QString, ad);
        QFETCH(QString, tip);
        auto tablo = teslimEdilen();
        // This filter matches no row. Unless dene lifts it before asking whether the table is
        // empty, bos() returns true and a right password is refused.
        tablo.filtre = QStringLiteral("left by an earlier window");
        const auto sonuc = GirisKontrolu(tablo).dene(sifre);
        QCOMPARE(sonuc.durum, GirisKontrolu::Durum::Basarili);
        QCOMPARE(sonuc.kullaniciAdi, ad);
        QCOMPARE(sonuc.kullaniciTipi, tip);
        // The users table stays narrowed to the logged-in user.
        QCOMPARE(tablo.filtre, std::optional<QString>(Md5Hex(sifre)));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("acik");
        QTest::addColumn<bool>("bosTablo");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("nothing typed") << "" << true << false << int(GirisKontrolu::Durum::SifreBos)
                                       << "Lütfen Önce Şifreyi Giriniz.";
        QTest::newRow("wrong password") << "12" << true << false << int(GirisKontrolu::Durum::SifreYanlis)
                                        << "Şifreniz doğru değildir.";
        // The password is the administrator's right one, so the closed connection alone accounts
        // for the refusal.
        QTest::newRow("terminal store closed") << "1" << false << false << int(GirisKontrolu::Durum::BaglantiKapali)
                                               << "Yerel veritabanı bağlantısı açık değil. Giriş yapılamıyor.";
        QTest::newRow("no users at all") << "1" << true << true << int(GirisKontrolu::Durum::KullaniciYok)
                                         << "Kullanıcı tablosunda kayıt bulunamadı. Giriş yapılamıyor.";
    }
    void refusals()
    {
        QFETCH(QString, sifre);
        QFETCH(bool, acik);
        QFETCH(bool, bosTablo);
        QFETCH(int, durum);
        QFETCH(QString, mesaj);
        auto tablo = teslimEdilen();
        tablo.acik = acik;
        if (bosTablo)
            tablo.kayitlar.clear();
        const auto sonuc = GirisKontrolu(tablo).dene(sifre);
        QCOMPARE(int(sonuc.durum), durum);
        QCOMPARE(GirisKontrolu::mesaj(sonuc.durum), mesaj);
        QVERIFY(sonuc.kullaniciAdi.isEmpty());
        QVERIFY(sonuc.kullaniciTipi.isEmpty());
    }

    void nothingTypedLeavesTableAlone()
    {
        auto tablo = teslimEdilen();
        tablo.filtre = QStringLiteral("x");
        GirisKontrolu(tablo).dene(QString());
        // The count matters beside the value below: lifting the filter and setting "x" again would
        // pass the second check but not this one.
        QCOMPARE(tablo.filtreIslemleri, 0);
        QCOMPARE(tablo.filtre, std::optional<QString>(QStringLiteral("x")));
    }

    void wrongPasswordLeavesTableOnTheWrongHash()
    {
        auto tablo = teslimEdilen();
        GirisKontrolu(tablo).dene(QStringLiteral("99"));
        QCOMPARE(tablo.filtre, std::optional<QString>(Md5Hex(QStringLiteral("99"))));
        QVERIFY(!tablo.gecerliSatir());
    }

    void sharedHashTakesFirstRow()
    {
        auto tablo = teslimEdilen();
        // The new row has the same hash as "ayşe" but comes after it, so the earlier row must
        // supply the name.
        tablo.kayitlar.append({QStringLiteral("ikinci"), QStringLiteral("Kullanıcı 4"), Md5Hex(QStringLiteral("2580"))});
        QCOMPARE(GirisKontrolu(tablo).dene(QStringLiteral("2580")).kullaniciAdi, QStringLiteral("AYŞE"));
    }

    void defaultPasswordNote()
    {
        auto tablo = teslimEdilen();
        QVERIFY(GirisKontrolu(tablo).varsayilanSifreGecerli());
        // Two ways for the note to go away: first the administrator has another password, then no
        // administrator row is left and the lookup returns nullopt.
        tablo.kayitlar[0].sifre = Md5Hex(QStringLiteral("4711"));
        QVERIFY(!GirisKontrolu(tablo).varsayilanSifreGecerli());
        tablo.kayitlar.removeFirst();
        QVERIFY(!GirisKontrolu(tablo).varsayilanSifreGecerli());
    }

    // The same rules on the data module's users view of a delivered store.
    void deliveredStore()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        KullanicilarGorunumu tablo(veri.baglanti2, veri.tableKullanicilar);
        GirisKontrolu giris(tablo);
        QVERIFY(giris.varsayilanSifreGecerli());

        // Cashiers are delivered without a password: nothing typed matches them.
        QCOMPARE(giris.dene(QStringLiteral("2")).durum, GirisKontrolu::Durum::SifreYanlis);
        QVERIFY(veri.tableKullanicilar.isEmpty());
        QVERIFY(giris.varsayilanSifreGecerli()); // found whatever the filter

        const auto sonuc = giris.dene(QStringLiteral("1"));
        QCOMPARE(sonuc.durum, GirisKontrolu::Durum::Basarili);
        QCOMPARE(sonuc.kullaniciTipi, QStringLiteral("Yönetici"));
        QCOMPARE(sonuc.kullaniciAdi, Texts::turkishUpper(veri.tableKullanicilar.text(QStringLiteral("KullaniciAdi"))));
        // The successful attempt leaves the module's table narrowed, so the count is that of the
        // filtered view, not of the stored users.
        QCOMPARE(veri.tableKullanicilar.count(), 1);
        QCOMPARE(veri.tableKullanicilar.integer(QStringLiteral("no")), 1);
    }
};

VELD_TEST_GUILESS(TestGirisKontrolu)
#include "tst_giriskontrolu.moc"
