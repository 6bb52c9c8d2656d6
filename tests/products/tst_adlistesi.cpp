#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "products/AdListesi.h"
#include "support/TestDeposu.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <memory>

using Sonuc = AdListesi::Sonuc;
Q_DECLARE_METATYPE(AdListesi::Sonuc)

// The groups, sizes and colours lists: what is refused and what is stored.
class TestAdListesi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addsOnceAndRefusesWhatMustNotBeStored_data();
    void addsOnceAndRefusesWhatMustNotBeStored();
    void renameToAnotherEntrysNameIsRefused_data();
    void renameToAnotherEntrysNameIsRefused();
    void weighedGoodsGroupIsKept();
    void groupInUseIsFoundByNumber();
    void sizeOrColourInUseIsFoundByText_data();
    void sizeOrColourInUseIsFoundByText();
    void searchIsAPrefixInNameOrder();
    void shopsWordForTheAttribute();

private:
    const AdListesiTanimi &tanim(int hangisi);
    QStringList adlar(const AdListesiTanimi &t);
    qlonglong no(const AdListesiTanimi &t, const QString &ad);
    void urunEkle(int kategoriNo, const QString &grupAdi, const QString &beden, const QString &renk);

    std::unique_ptr<TestDeposu> m_depo;
};

void TestAdListesi::init()
{
    m_depo = std::make_unique<TestDeposu>();
}

void TestAdListesi::cleanup()
{
    m_depo.reset();
}

const AdListesiTanimi &TestAdListesi::tanim(int hangisi)
{
    return hangisi == 0 ? AdListesiTanimi::gruplar()
         : hangisi == 1 ? AdListesiTanimi::bedenler()
                        : AdListesiTanimi::renkler();
}

QStringList TestAdListesi::adlar(const AdListesiTanimi &t)
{
    QStringList s;
    Sorgu q(m_depo->b(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(t.adSutunu, t.tablo, t.noSutunu));
    q.exec();
    while (q.next())
        s << q.text(0);
    return s;
}

qlonglong TestAdListesi::no(const AdListesiTanimi &t, const QString &ad)
{
    return Sorgu(m_depo->b(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.noSutunu, t.tablo, t.adSutunu))
        .bind(ad)
        .scalar()
        .toLongLong();
}

void TestAdListesi::urunEkle(int kategoriNo, const QString &grupAdi, const QString &beden, const QString &renk)
{
    Sorgu(m_depo->b(), QStringLiteral("INSERT INTO Urunler (UrunAdi, KategoriNo, GrupAdi, beden, renk) VALUES ('ÜRÜN', ?, ?, ?, ?)"))
        .bind(kategoriNo)
        .bind(grupAdi)
        .bind(beden)
        .bind(renk)
        .exec();
}

void TestAdListesi::addsOnceAndRefusesWhatMustNotBeStored_data()
{
    QTest::addColumn<int>("liste");
    const char *adi[] = {"groups", "sizes", "colours"};
    for (int i = 0; i < 3; ++i)
        QTest::newRow(adi[i]) << i;
}

void TestAdListesi::addsOnceAndRefusesWhatMustNotBeStored()
{
    QFETCH(int, liste);
    const AdListesiTanimi &t = tanim(liste);
    AdListesi l(m_depo->b(), t);
    const QStringList once = adlar(t);

    QCOMPARE(l.ekle(QStringLiteral("Iğdır")), Sonuc::Tamam);
    QCOMPARE(l.ekle(QStringLiteral("Iğdır")), Sonuc::AdVar);
    // Letter case does not make another name, by Turkish rules.
    QCOMPARE(l.ekle(QStringLiteral("ığdır")), Sonuc::AdVar);
    QCOMPARE(l.ekle(QString()), Sonuc::BosAd);
    QCOMPARE(l.ekle(QString(51, QLatin1Char('X'))), Sonuc::CokUzun);
    QCOMPARE(l.ekle(QString(50, QLatin1Char('X'))), Sonuc::Tamam);
    // An emoji is one letter, as the name field counts it, though two units.
    const QString emoji = QString::fromUtf8("\U0001F600");
    QCOMPARE(l.ekle(QString(50, QLatin1Char('Y')) + emoji), Sonuc::CokUzun);
    QCOMPARE(l.ekle(QString(49, QLatin1Char('Y')) + emoji), Sonuc::Tamam);
    QCOMPARE(l.mesaj(Sonuc::CokUzun), QStringLiteral("Ad en fazla 50 karakter olabilir."));
    // Blanks are a name and are kept.
    QCOMPARE(l.ekle(QStringLiteral("  ")), Sonuc::Tamam);
    QCOMPARE(l.ekle(QStringLiteral(" L ")), Sonuc::Tamam);
    QCOMPARE(adlar(t), once + QStringList({QStringLiteral("Iğdır"), QString(50, QLatin1Char('X')),
                                           QString(49, QLatin1Char('Y')) + emoji, QStringLiteral("  "),
                                           QStringLiteral(" L ")}));
    QCOMPARE(l.mesaj(Sonuc::AdVar), t.adVarMesaji);
    if (liste == 0)
        QCOMPARE(Sorgu(m_depo->b(), QStringLiteral("SELECT COUNT(*) FROM Kategoriler WHERE KategoriAdi = 'Iğdır' AND "
                                            "KategoriKDVorani = 0"))
                     .scalar()
                     .toInt(),
                 1);
}

void TestAdListesi::renameToAnotherEntrysNameIsRefused_data()
{
    addsOnceAndRefusesWhatMustNotBeStored_data();
}

void TestAdListesi::renameToAnotherEntrysNameIsRefused()
{
    QFETCH(int, liste);
    const AdListesiTanimi &t = tanim(liste);
    AdListesi l(m_depo->b(), t);
    l.ekle(QStringLiteral("S"));
    l.ekle(QStringLiteral("M"));
    const qlonglong m = no(t, QStringLiteral("M"));

    QCOMPARE(l.yenidenAdlandir(m, QStringLiteral("s")), Sonuc::AdVar);
    QCOMPARE(l.yenidenAdlandir(m, QString()), Sonuc::BosAd);
    // Its own name in another case is no clash.
    QCOMPARE(l.yenidenAdlandir(m, QStringLiteral("m")), Sonuc::Tamam);
    QCOMPARE(l.yenidenAdlandir(m, QStringLiteral("Medium")), Sonuc::Tamam);
    QCOMPARE(l.yenidenAdlandir(99999, QStringLiteral("X")), Sonuc::Yok);
    // A tab or an invisible character is refused as the store refuses every
    // typed text, with its sentence, and the name stays.
    const QString alan = t.varsayilanGorunenAd + QStringLiteral(" Adı");
    for (const QString &ad : {QStringLiteral("M\tL"), QStringLiteral("M") + QChar(0x200B)}) {
        try {
            l.yenidenAdlandir(m, ad);
            QFAIL("renamed to a name holding an invisible character");
        } catch (const VeldHata &e) {
            QCOMPARE(e.metin(), MetinSiniri::denetimKarakteriMesaji(alan, false));
        }
    }
    QCOMPARE(no(t, QStringLiteral("Medium")), m);
    QCOMPARE(adlar(t).count(QStringLiteral("S")), 1);
}

void TestAdListesi::weighedGoodsGroupIsKept()
{
    AdListesi l(m_depo->b(), AdListesiTanimi::gruplar());
    const qlonglong terazi = no(AdListesiTanimi::gruplar(), QStringLiteral("Terazili Ürün Grubu"));
    QVERIFY(terazi > 0);
    QCOMPARE(l.yenidenAdlandir(terazi, QStringLiteral("TARTILI")), Sonuc::Korunan);
    QCOMPARE(l.sil(terazi), Sonuc::KorunanSilinmez);
    QCOMPARE(l.mesaj(Sonuc::Korunan), QStringLiteral("Grup Adı \"Terazili Ürün Grubu\" olan grup düzenlenemez."));
    QCOMPARE(l.ekle(QStringLiteral("Terazili Ürün Grubu")), Sonuc::AdVar);
    // Another group cannot take its name either.
    QCOMPARE(l.yenidenAdlandir(1, QStringLiteral("Terazili Ürün Grubu")), Sonuc::AdVar);
    QVERIFY(adlar(AdListesiTanimi::gruplar()).contains(QStringLiteral("Terazili Ürün Grubu")));
}

void TestAdListesi::groupInUseIsFoundByNumber()
{
    AdListesi l(m_depo->b(), AdListesiTanimi::gruplar());
    l.ekle(QStringLiteral("İÇECEK"));
    l.ekle(QStringLiteral("GIDA"));
    const qlonglong icecek = no(AdListesiTanimi::gruplar(), QStringLiteral("İÇECEK"));
    const qlonglong gida = no(AdListesiTanimi::gruplar(), QStringLiteral("GIDA"));
    urunEkle(int(icecek), QStringLiteral("ESKİ AD"), {}, {});
    // Only the name copy points at GIDA: it does not hold the group.
    urunEkle(1, QStringLiteral("GIDA"), {}, {});

    QCOMPARE(l.sil(icecek), Sonuc::Kullanimda);
    QCOMPARE(l.mesaj(Sonuc::Kullanimda),
             QStringLiteral("Bu Grubun Ürünleri Olduğundan Kayıtlardan Silmenize İzin Verilmedi."));
    QCOMPARE(l.sil(gida), Sonuc::Tamam);
    QCOMPARE(l.sil(gida), Sonuc::Yok);
    QVERIFY(adlar(AdListesiTanimi::gruplar()).contains(QStringLiteral("İÇECEK")));
    QVERIFY(!adlar(AdListesiTanimi::gruplar()).contains(QStringLiteral("GIDA")));
    // A rename leaves the products' name copy as it was.
    QCOMPARE(l.yenidenAdlandir(icecek, QStringLiteral("MEŞRUBAT")), Sonuc::Tamam);
    QCOMPARE(Sorgu(m_depo->b(), QStringLiteral("SELECT GrupAdi FROM Urunler WHERE KategoriNo = ?")).bind(icecek).scalar().toString(),
             QStringLiteral("ESKİ AD"));
}

void TestAdListesi::sizeOrColourInUseIsFoundByText_data()
{
    QTest::addColumn<int>("liste");
    QTest::newRow("sizes") << 1;
    QTest::newRow("colours") << 2;
}

void TestAdListesi::sizeOrColourInUseIsFoundByText()
{
    QFETCH(int, liste);
    const AdListesiTanimi &t = tanim(liste);
    AdListesi l(m_depo->b(), t);
    l.ekle(QStringLiteral("KIRMIZI"));
    l.ekle(QStringLiteral("MAVİ"));
    l.ekle(QStringLiteral("SARI"));
    const QString kullanilan = QStringLiteral("kırmızı"); // as a product carries it, in other case
    urunEkle(1, {}, liste == 1 ? kullanilan : QString(), liste == 2 ? kullanilan : QString());
    // The other attribute's column does not count.
    urunEkle(1, {}, liste == 2 ? QStringLiteral("MAVİ") : QString(), liste == 1 ? QStringLiteral("MAVİ") : QString());

    QCOMPARE(l.sil(no(t, QStringLiteral("KIRMIZI"))), Sonuc::Kullanimda);
    QCOMPARE(l.mesaj(Sonuc::Kullanimda), t.kullanimdaMesaji);
    QCOMPARE(l.sil(no(t, QStringLiteral("MAVİ"))), Sonuc::Tamam);
    // Renamed, the entry is no longer the text the product carries.
    const qlonglong kirmizi = no(t, QStringLiteral("KIRMIZI"));
    QCOMPARE(l.yenidenAdlandir(kirmizi, QStringLiteral("BORDO")), Sonuc::Tamam);
    QCOMPARE(l.sil(kirmizi), Sonuc::Tamam);
    QCOMPARE(adlar(t), QStringList({QStringLiteral("SARI")}));
}

void TestAdListesi::searchIsAPrefixInNameOrder()
{
    AdListesi l(m_depo->b(), AdListesiTanimi::bedenler());
    for (const char *ad : {"XL", "S", "SS", "M", "s'li", "L"})
        l.ekle(QString::fromUtf8(ad));
    auto ara = [&](const QString &basi) {
        QStringList s;
        Sorgu q(m_depo->b(), l.aramaSorgusu());
        q.bind(AdListesi::aramaDegeri(basi)).exec();
        while (q.next())
            s << q.text(1);
        return s;
    };
    QCOMPARE(ara(QStringLiteral("s")), QStringList({QStringLiteral("S"), QStringLiteral("s'li"), QStringLiteral("SS")}));
    QCOMPARE(ara(QStringLiteral("s'")), QStringList({QStringLiteral("s'li")}));
    QCOMPARE(ara(QString()).size(), 6);
    QCOMPARE(ara(QStringLiteral("Z")), QStringList());
}

void TestAdListesi::shopsWordForTheAttribute()
{
    Sorgu(m_depo->b(), QStringLiteral("UPDATE OzelKodAdlari SET OzelKod1Adi = 'NUMARA', OzelKod2Adi = ''")).exec();
    QCOMPARE(AdListesi(m_depo->b(), AdListesiTanimi::bedenler()).gorunenAd(), QStringLiteral("NUMARA"));
    QCOMPARE(AdListesi(m_depo->b(), AdListesiTanimi::renkler()).gorunenAd(), QStringLiteral("Renk"));
    QCOMPARE(AdListesi(m_depo->b(), AdListesiTanimi::gruplar()).gorunenAd(), QStringLiteral("Grup"));
}

VELD_TEST_GUILESS(TestAdListesi)
#include "tst_adlistesi.moc"
