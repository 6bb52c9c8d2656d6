// The store's record of the exchange values waiting on each till, on the
// roads where it cannot change in the same transaction as the till's own
// file: a value an earlier version left, a cancel whose write to the store
// was lost, a till's folder moved, an exchange or a sale a stop left
// unsettled, another till's values. Each start brings this till's rows in
// line with its file and leaves every other row alone.

#include "sales/BekleyenDegisimler.h"
#include "support/DegisimGunu.h"
#include "support/SunucuDeposu.h"
#include "support/TestProgram.h"

#include <QtTest>

namespace {

// "key amount till" of every row the store shows, sorted.
QStringList ortaktakiler(DegisimGunu &gun)
{
    QStringList l;
    Sorgu q(gun.b(), "SELECT Anahtar, Tutar, KasaKimligi FROM BekleyenDegisimler");
    q.exec();
    while (q.next())
        l << QStringList{q.text(0), q.money(1).toText(), q.text(2)}.join(' ');
    l.sort();
    return l;
}

// The same for the values this till's file keeps, as this till's rows.
QStringList yereldekiler(DegisimGunu &gun)
{
    const QString kasa = BekleyenDegisimler::buKasa(gun.terminal()).kimlik;
    QStringList l;
    Sorgu q(gun.terminal(), "SELECT Anahtar, Tutar FROM DegisimAlacagi UNION ALL SELECT Anahtar, Tutar FROM BeklemeDegisimi");
    q.exec();
    while (q.next())
        l << QStringList{q.text(0), q.money(1).toText(), kasa}.join(' ');
    l.sort();
    return l;
}

} // namespace

class TestBekleyenDegisimler : public QObject
{
    Q_OBJECT

private slots:
    void theStartBringsTheStoreInLineWithTheTill_data();
    void theStartBringsTheStoreInLineWithTheTill();
    void aCancelWhoseStoreWriteFailedIsSettledAtTheStart();
};

void TestBekleyenDegisimler::theStartBringsTheStoreInLineWithTheTill_data()
{
    QTest::addColumn<QString>("durum");
    // What the start finds besides this till's values: "" for none, "baska"
    // for another till's row, "korunan" for the row of an exchange still to
    // be settled, "yazilmaz" for a value a sale already took in.
    QTest::addColumn<QString>("kalan");

    QTest::newRow("as the exchange left it") << "" << "";
    QTest::newRow("a value an earlier version left, without its key") << "eski" << "";
    QTest::newRow("a held value an earlier version left") << "eskiBeklemede" << "";
    QTest::newRow("a cancel whose store write was lost") << "iptal" << "";
    QTest::newRow("the till's folder moved") << "tasindi" << "";
    QTest::newRow("another till's value") << "baskaKasa" << "baska";
    QTest::newRow("an exchange the stop left to settle") << "degisimIsareti" << "korunan";
    QTest::newRow("a sale the stop left to settle") << "satisIsareti" << "yazilmaz";
}

void TestBekleyenDegisimler::theStartBringsTheStoreInLineWithTheTill()
{
    QFETCH(QString, durum);
    QFETCH(QString, kalan);

    for (const DegisimGunu::Depo depo : {DegisimGunu::Depo::OrtakKlasor, DegisimGunu::Depo::Sunucu}) {
        const char *yerAdi = depo == DegisimGunu::Depo::OrtakKlasor ? "shared folder" : "server";
        DegisimGunu gun(depo);
        // KOLA on the card, exchanged whole: 25,00 waits on this till.
        if (!gun.adimlar({"sat KART 3", "degis 1 *"}, yerAdi))
            return;
        Baglanti &b = gun.b();
        Baglanti &t = gun.terminal();
        const QString anahtar = Sorgu(t, "SELECT Anahtar FROM DegisimAlacagi").scalar().toString();
        QVERIFY(!anahtar.isEmpty());
        QCOMPARE(ortaktakiler(gun), yereldekiler(gun));
        QString baskaSatir;
        if (durum == "eski" || durum == "eskiBeklemede") {
            if (durum == "eskiBeklemede")
                gun.adim("beklet 2");
            Sorgu(t, "UPDATE DegisimAlacagi SET Anahtar = NULL").exec();
            Sorgu(t, "UPDATE BeklemeDegisimi SET Anahtar = NULL").exec();
            Sorgu(b, "DELETE FROM BekleyenDegisimler").exec();
        } else if (durum == "iptal") {
            DegisimAlacagi(t).sil();
        } else if (durum == "tasindi") {
            Sorgu(t, "UPDATE KasaKimligi SET Yer = 'başka bir klasör'").exec();
        } else if (durum == "baskaKasa") {
            BekleyenDegisimler(b).ekle("baska-anahtar", {"baska-kasa", "bilgisayar: kasa2, klasör: /kasa"}, 7000009,
                                       tl("10"), QDateTime::currentDateTime());
            baskaSatir = QStringList{"baska-anahtar", tl("10").toText(), "baska-kasa"}.join(' ');
        } else if (durum == "degisimIsareti") {
            // The return committed with its row; the value beside the cart
            // is still to be written from the marker.
            Sorgu(t, "INSERT INTO DegisimIsareti (SatisNo, Tutar, Anahtar) SELECT SatisNo, Tutar, Anahtar "
                     "FROM DegisimAlacagi")
                .exec();
            DegisimAlacagi(t).sil();
        } else if (durum == "satisIsareti") {
            // The sale committed, taking the value in; its cart and value
            // are still beside the marker.
            Sorgu(b, "DELETE FROM BekleyenDegisimler").exec();
            Sorgu(t, "INSERT INTO KayitIsareti (Isaret) VALUES ('7000009;1;2026-12-14;10:00:00;0')").exec();
        }
        const QStringList once = ortaktakiler(gun);

        BekleyenDegisimler::esitle(b, t);

        const QString kasa = BekleyenDegisimler::buKasa(t).kimlik;
        QVERIFY(Sorgu(t, "SELECT COUNT(*) FROM DegisimAlacagi WHERE Anahtar IS NULL").scalar().toInt() == 0);
        if (kalan == "korunan" || kalan == "yazilmaz") {
            // Left as it was for the settling to decide.
            QCOMPARE(ortaktakiler(gun), once);
            continue;
        }
        QStringList beklenen = yereldekiler(gun);
        if (!baskaSatir.isEmpty())
            beklenen << baskaSatir;
        beklenen.sort();
        QVERIFY2(ortaktakiler(gun) == beklenen,
                 qPrintable(QString("%1: store %2, by the till %3")
                                .arg(yerAdi, ortaktakiler(gun).join(" | "), beklenen.join(" | "))));
        if (durum == "eski")
            QCOMPARE(ortaktakiler(gun).size(), 1);
        // Once in line, another start changes nothing.
        BekleyenDegisimler::esitle(b, t);
        QCOMPARE(ortaktakiler(gun), beklenen);
        QCOMPARE(BekleyenDegisimler::buKasa(t).kimlik, kasa);
    }
}

// "SATIŞ İPTAL" with the store's write failing: the value is dropped on
// the till, and the store's row, which keeps every close refused, goes at
// the till's next start.
void TestBekleyenDegisimler::aCancelWhoseStoreWriteFailedIsSettledAtTheStart()
{
    DegisimGunu gun(DegisimGunu::Depo::Sunucu);
    gun.ikinciKasa();
    QVERIFY(gun.adimlar({"sat KART 3", "degis 1 *"}));
    SunucuDeposu::catismaKur(gun.b(), "BekleyenDegisimler", "DELETE", 1);
    DegisimAlacagi(gun.terminal()).iptalEt(gun.b());
    QCOMPARE(DegisimAlacagi(gun.terminal()).hepsi(), Money());
    QCOMPARE(gun.para("SELECT SUM(Tutar) FROM BekleyenDegisimler"), tl("25"));
    QVERIFY(gun.adimlar({"B: kapat!"}));
    gun.adim("yeniden");
    DegisimKaydedici(gun.b(), gun.terminal()).yarimKalaniTamamla();
    QCOMPARE(gun.para("SELECT COUNT(*) FROM BekleyenDegisimler"), Money());
    QVERIFY(gun.adimlar({"B: kapat 0/0"}));
}

VELD_TEST_GUILESS(TestBekleyenDegisimler)
#include "tst_bekleyendegisimler.moc"
