/*
 * Checks the Turkish ordering of product names and the paged list that offers names by typed
 * prefix. The ordering tests sort lists in memory and compare them with a known order. The list
 * tests first fill the Urunler table of a test store, then set a prefix, which loads the first
 * page; further pages come through the usual canFetchMore and fetchMore calls. What the list holds
 * is read back as plain strings and compared, including its empty first item.
 */
#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "sales/UrunAdlari.h"
#include "support/TestDeposu.h"
#include "support/TestProgram.h"

#include <QtTest>

namespace {

// Reads just the rows loaded so far, because rowCount() grows as pages are fetched. A test that
// wants the whole list has to fetch to the end first.
QStringList satirlar(const UrunAdlari::AdListesi &l)
{
    QStringList s;
    for (int r = 0; r < l.rowCount(); ++r)
        s << l.data(l.index(r)).toString();
    return s;
}

// Inserts the names exactly as given, so duplicates, case variants and an empty name reach the
// table. They are bound as parameters, which keeps quotes and other special characters literal.
struct Depo : TestDeposu
{
    explicit Depo(const QStringList &urunler)
    {
        Islem islem(b());
        for (const QString &ad : urunler)
            Sorgu(b(), QStringLiteral("INSERT INTO Urunler (UrunAdi) VALUES (?)")).bind(ad).exec();
        islem.commit();
    }
};

} // namespace

class TestUrunAdlari : public QObject
{
    Q_OBJECT

private slots:
    void turkceSira_data()
    {
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QStringList>("sirali");
        // By code point ÇAY and ŞEKER would land behind TUZ. Treated as accented C and S they
        // would come too early: ÇAY before CEVİZ (A < E) and ŞEKER before SU (E < U).
        QTest::newRow("Turkish letters after their base letter")
            << QStringList{"ŞEKER", "SU", "TUZ", "ÇAY", "CEVİZ", "DOMATES"}
            << QStringList{"CEVİZ", "ÇAY", "DOMATES", "SU", "ŞEKER", "TUZ"};
        // İ is U+0130, beyond all plain capitals, so a code point sort would put İNCİR after
        // JELİBON.
        QTest::newRow("dotless I before dotted İ")
            << QStringList{"İNCİR", "IHLAMUR", "HURMA", "JELİBON"}
            << QStringList{"HURMA", "IHLAMUR", "İNCİR", "JELİBON"};
        // Ö is a letter after O, not a variant of it; otherwise Ölçü would precede ORKİDE, since L
        // < R.
        QTest::newRow("case is ignored, Ö and Ü in place")
            << QStringList{"üzüm", "Ölçü", "ORKİDE", "UN", "Vazo", "pide"}
            << QStringList{"ORKİDE", "Ölçü", "pide", "UN", "üzüm", "Vazo"};
        // Here the accent does not make a new letter: KÂR sorts as KAR, between KAPI and KAZ (P <
        // R < Z).
        QTest::newRow("circumflex letters with their base letter")
            << QStringList{"KAZ", "KÂR", "KAPI", "MİLLÎ", "MİLLET"}
            << QStringList{"KAPI", "KÂR", "KAZ", "MİLLET", "MİLLÎ"};
        QTest::newRow("digits and blanks before letters")
            << QStringList{"SÜT 1 L", "SÜT", "1 KG ŞEKER", "SÜT 0,5 L"}
            << QStringList{"1 KG ŞEKER", "SÜT", "SÜT 0,5 L", "SÜT 1 L"};
    }
    void turkceSira()
    {
        QFETCH(QStringList, adlar);
        QFETCH(QStringList, sirali);
        UrunAdlari::turkceSirala(adlar);
        QCOMPARE(adlar, sirali);
    }

    void buyukListeParcalarlaSiralanir()
    {
        // Large lists are sorted in parts and merged: the result is one order.
        QStringList adlar;
        // 7919 shares no factor with 100000, so the products modulo 100000 hit each number from 0
        // to 99999 once, in scattered order; i = 13 gives 102947, hence 002947. The largest
        // product, about 792 million, still fits an int.
        for (int i = 0; i < 100000; ++i)
            adlar << QStringLiteral("ÜRÜN %1").arg((i * 7919) % 100000, 6, 10, QLatin1Char('0'));
        UrunAdlari::turkceSirala(adlar);
        QCOMPARE(adlar.size(), 100000);
        // Six padded digits make text order equal number order, so position i must hold number i.
        for (int i = 0; i < adlar.size(); ++i)
            QCOMPARE(adlar.at(i), QStringLiteral("ÜRÜN %1").arg(i, 6, 10, QLatin1Char('0')));
    }

    // The names that start with what was typed, folded the Turkish way
    // (I/ı and İ/i are pairs), each once, behind the empty first item.
    void prefixMatchesFoldedNames_data()
    {
        QTest::addColumn<QString>("onEk");
        QTest::addColumn<QStringList>("adlar");
        // In the index's order: the Turkish alphabet, case ignored.
        QTest::newRow("nothing typed: every name")
            << QString()
            << QStringList{"", "CEVİZ", "ÇAY", "ÇAYDANLIK", "ÇİKOLATA", "IRMIK", "İNCİR", "KÂĞIT", "SU", "ŞEKER"};
        // "kâğıt" sorts with "kağıt" but does not begin with "kağ".
        QTest::newRow("circumflex is a letter of its own") << "kağ" << QStringList{""};
        QTest::newRow("circumflex typed") << "kâ" << QStringList{"", "KÂĞIT"};
        QTest::newRow("lower case of a Turkish capital") << "ça" << QStringList{"", "ÇAY", "ÇAYDANLIK"};
        QTest::newRow("dotted i is İ") << "i" << QStringList{"", "İNCİR"};
        QTest::newRow("dotless ı is I") << "ır" << QStringList{"", "IRMIK"};
        QTest::newRow("the whole name") << "ÇAYDANLIK" << QStringList{"", "ÇAYDANLIK"};
        QTest::newRow("no such name") << "ÇAYX" << QStringList{""};
        // A pattern match would treat % as "anything" and return every name; the prefix has to be
        // compared literally.
        QTest::newRow("wildcards are letters") << "%" << QStringList{""};
        QTest::newRow("quote") << "'" << QStringList{""};
    }
    void prefixMatchesFoldedNames()
    {
        QFETCH(QString, onEk);
        QFETCH(QStringList, adlar);
        // ŞEKER is stored twice, çay differs from ÇAY in case alone, and one name is empty. None
        // of these may add a row: the empty name must not appear beside the empty first item.
        Depo d({"ŞEKER", "SU", "çay", "ÇAY", "ÇAYDANLIK", "ÇİKOLATA", "CEVİZ", "İNCİR", "IRMIK", "", "ŞEKER", "KÂĞIT"});
        UrunAdlari::AdListesi l(d.b(), QStringLiteral("Urunler"), QStringLiteral("UrunAdi"));
        l.setOnEk(onEk);
        // "çay" and "ÇAY" are one name to the store; either may be shown.
        QStringList gorunen = satirlar(l);
        gorunen.replaceInStrings(QStringLiteral("çay"), QStringLiteral("ÇAY"));
        QCOMPARE(gorunen, adlar);
        // Row 0 is the empty item, so the first match is at index 1. With no match value(1) yields
        // an empty string, which is then the expected result.
        QCOMPARE(l.ilkEslesen().replace(QStringLiteral("çay"), QStringLiteral("ÇAY")), adlar.value(1));
        QVERIFY(!l.canFetchMore(QModelIndex()));
    }

    // A long list is read a page at a time from where the last page ended:
    // the pages join without a gap or a repeat, also across equal names.
    void pagesJoinWithoutGapsOrRepeats()
    {
        QStringList urunler;
        // Three full pages and five names more. Every tenth name is also stored in lower case, so
        // that equal names occur throughout the list, where a page could end between them.
        for (int i = 0; i < 3 * UrunAdlari::AdListesi::SayfaBoyu + 5; ++i) {
            urunler << QStringLiteral("ÜRÜN %1").arg(i, 4, 10, QLatin1Char('0'));
            if (i % 10 == 0)
                urunler << QStringLiteral("ürün %1").arg(i, 4, 10, QLatin1Char('0'));
        }
        urunler << QStringLiteral("ELMA");
        Depo d(urunler);
        UrunAdlari::AdListesi l(d.b(), QStringLiteral("Urunler"), QStringLiteral("UrunAdi"));
        l.setOnEk(QStringLiteral("ÜR"));
        // The empty first item comes on top of the page size.
        QCOMPARE(l.rowCount(), 1 + UrunAdlari::AdListesi::SayfaBoyu);
        QVERIFY(l.canFetchMore(QModelIndex()));
        // Starts at one because setOnEk() has already loaded the first page; the loop adds the two
        // other full pages and the last five names.
        int sayfalar = 1;
        while (l.canFetchMore(QModelIndex())) {
            l.fetchMore(QModelIndex());
            ++sayfalar;
        }
        QCOMPARE(sayfalar, 4);
        QStringList beklenen{QString()};
        for (int i = 0; i < 3 * UrunAdlari::AdListesi::SayfaBoyu + 5; ++i)
            beklenen << QStringLiteral("ÜRÜN %1").arg(i, 4, 10, QLatin1Char('0'));
        // Either spelling of a pair may be shown, so both sides are compared in upper case. Joined
        // into one string, a missing, repeated or misplaced name makes them differ.
        QCOMPARE(satirlar(l).join(QLatin1Char('|')).toUpper(), beklenen.join(QLatin1Char('|')));

        // Typing again starts the list over.
        l.setOnEk(QStringLiteral("el"));
        QCOMPARE(satirlar(l), (QStringList{"", "ELMA"}));
    }

    void unreadableStoreIsReported()
    {
        Depo d({"ÇAY"});
        UrunAdlari::AdListesi l(d.b(), QStringLiteral("Urunler"), QStringLiteral("YokBoyleSutun"));
        // The constructor accepts the unknown column; the error surfaces when the prefix triggers
        // the first read.
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, l.setOnEk(QStringLiteral("Ç")));
        // After the failed read the list is still usable and holds just its empty first item.
        QCOMPARE(satirlar(l), QStringList{""});
    }
};

VELD_TEST_GUILESS(TestUrunAdlari)
#include "tst_urunadlari.moc"
