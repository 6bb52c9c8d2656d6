/*
 * Checks the payment rules of OdemeKurallari and the header row that FisBasligi builds from a
 * payment: the step a stored mode leads to, the texts of the print question, when a split payment
 * is complete, and which keys an amount field takes. Most tests are tables: a _data function fills
 * the columns and the function of the same name fetches them, so names and types have to agree on
 * both sides. The parts of a split payment come in two orders, cash, card, credit in the header
 * and question tables, but credit, cash, card in the calls to the rules themselves.
 */
#include "OdemeTuruSutunu.h"
#include "platform/VeldHata.h"
#include "platform/settings/AyarDeposu.h"
#include "sales/FisBasligi.h"
#include "sales/OdemeKurallari.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

using namespace OdemeKurallari;

// Lets OdemeAdimi travel as a QVariant through the test table's columns and QFETCH. The macro
// specialises a Qt template, so it stands outside any namespace and before the first use of the
// type as a column.
Q_DECLARE_METATYPE(OdemeKurallari::OdemeAdimi)

class TestOdemeKurallari : public QObject
{
    Q_OBJECT

private slots:
    void modeDecidesWhatThePaymentDoes_data();
    void modeDecidesWhatThePaymentDoes();
    void headerRow_data();
    void headerRow();
    void printQuestionTexts_data();
    void printQuestionTexts();
    void splitCompletion_data();
    void splitCompletion();
    void splitRemainder();
    void keyboardIntoAPartField();
};

void TestOdemeKurallari::modeDecidesWhatThePaymentDoes_data()
{
    QTest::addColumn<OdemeTuru>("tur");
    QTest::addColumn<QString>("ayar");
    QTest::addColumn<QString>("deger"); // "<yok>": the value is missing
    QTest::addColumn<OdemeAdimi>("adim");
    const QList<std::pair<OdemeTuru, QString>> turler = {
        {OdemeTuru::Nakit, "NakitSatisFisi"},         {OdemeTuru::Kart, "KrediKartSatisFisi"},
        {OdemeTuru::Veresiye, "VeresiyeSatisFisi"},   {OdemeTuru::Internet, "INTERNETSatisFisi"},
        {OdemeTuru::CokluOdeme, "CokluOdemeSatisFisi"},
    };
    // The stored text is matched exactly: " 1" and "01" are not taken for mode 1. Whatever is not
    // one of the four modes, an empty or missing value included, falls back to asking, so a
    // damaged setting never prints or stores unasked.
    const QList<std::pair<QString, OdemeAdimi>> modlar = {
        {"1", OdemeAdimi::YazdirVeKaydet}, {"2", OdemeAdimi::OnizleVeKaydet}, {"3", OdemeAdimi::Sor},
        {"4", OdemeAdimi::Kaydet},         {" 1", OdemeAdimi::Sor},           {"01", OdemeAdimi::Sor},
        {"5", OdemeAdimi::Sor},            {"", OdemeAdimi::Sor},             {"<yok>", OdemeAdimi::Sor},
    };
    // Five payment types times nine stored values give 45 rows, each tagged like "NakitSatisFisi =
    // '01'".
    for (const auto &[tur, ayar] : turler)
        for (const auto &[deger, adim] : modlar)
            QTest::addRow("%s = '%s'", qPrintable(ayar), qPrintable(deger)) << tur << ayar << deger << adim;
}

void TestOdemeKurallari::modeDecidesWhatThePaymentDoes()
{
    QFETCH(OdemeTuru, tur);
    QFETCH(QString, ayar);
    QFETCH(QString, deger);
    QFETCH(OdemeAdimi, adim);
    TestEnv env;
    // Another payment type's mode must not be read in its place.
    QVERIFY(AyarDeposu().yaz(ayar == "NakitSatisFisi" ? "KrediKartSatisFisi" : "NakitSatisFisi", "4"));
    // The missing value is a case of its own, apart from the empty text that is written. The other
    // type's "4" is already stored by now, so a lookup under the wrong key would give Kaydet where
    // this row expects Sor.
    if (deger != "<yok>")
        QVERIFY(AyarDeposu().yaz(ayar, deger));
    QCOMPARE(OdemeKurallari::adim(tur), adim);
}

void TestOdemeKurallari::headerRow_data()
{
    QTest::addColumn<OdemeTuru>("tur");
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("musteri");
    QTest::addColumn<QStringList>("parcalar"); // cash, card, credit
    QTest::addColumn<QString>("indirim");
    QTest::addColumn<QStringList>("alanlar"); // Alan1 to Alan5

    const QString odeme = "Ödeme Türü : ";
    // One payment and the two header lines expected for it. The loop below turns it into two rows,
    // one with a user and a discount and one without either.
    struct Satir
    {
        const char *ad;
        OdemeTuru tur;
        QString musteri;
        QStringList parcalar;
        QString odemeSatiri;
        QString musteriSatiri;
    };
    // The customer line appears for credit and for internet with a customer, but for a split
    // payment only when credit stands beside another part: "split credit alone" has ALİ and still
    // expects an empty line. Parts are written with two decimals, "5,5" as 5,50, and a space
    // follows each, so split lines end in a space. The spelling is exact too: NAKIT alone, NAKİT
    // in a split.
    const QList<Satir> satirlar = {
        {"cash", OdemeTuru::Nakit, "ALİ", {"", "", ""}, odeme + "NAKIT", ""},
        {"card", OdemeTuru::Kart, "", {"", "", ""}, odeme + "KART", ""},
        {"credit", OdemeTuru::Veresiye, "ALİ VELİ", {"", "", ""}, odeme + "VERESIYE", "Müşteri :ALİ VELİ"},
        {"internet with customer", OdemeTuru::Internet, "ALİ", {"", "", ""}, odeme + "INTERNET", "Müşteri :ALİ"},
        {"internet without", OdemeTuru::Internet, "", {"", "", ""}, odeme + "INTERNET", ""},
        {"split cash card credit", OdemeTuru::CokluOdeme, "ALİ", {"10", "5,5", "1.000"},
         odeme + "NAKİT(10,00) +KART(5,50) +VERESİYE(1.000,00) ", "Müşteri :ALİ"},
        {"split cash card", OdemeTuru::CokluOdeme, "ALİ", {"10", "5", ""}, odeme + "NAKİT(10,00) +KART(5,00) ", ""},
        {"split cash credit", OdemeTuru::CokluOdeme, "ALİ", {"10", "", "5"},
         odeme + "NAKİT(10,00) +VERESİYE(5,00) ", "Müşteri :ALİ"},
        {"split cash", OdemeTuru::CokluOdeme, "", {"10", "", ""}, odeme + "NAKİT(10,00) ", ""},
        {"split card credit", OdemeTuru::CokluOdeme, "ALİ", {"", "5", "5"},
         odeme + "KART(5,00) +VERESİYE(5,00) ", "Müşteri :ALİ"},
        {"split card", OdemeTuru::CokluOdeme, "", {"", "5", ""}, odeme + "KART(5,00) ", ""},
        {"split credit alone", OdemeTuru::CokluOdeme, "ALİ", {"", "", "5"}, odeme + "VERESİYE(5,00) ", ""},
    };
    for (const Satir &s : satirlar) {
        QTest::addRow("%s, user", s.ad) << s.tur << "AYŞE" << s.musteri << s.parcalar << "2,5"
                                        << QStringList{"Kullanıcı 1 : AYŞE", s.odemeSatiri, s.musteriSatiri,
                                                       "İndirim : 2,50", "37,60"};
        // Without a user there is no blank first field: payment and customer move up to Alan1 and
        // Alan2, while the total keeps its place in Alan5.
        QTest::addRow("%s, no user", s.ad) << s.tur << "" << s.musteri << s.parcalar << ""
                                           << QStringList{s.odemeSatiri, s.musteriSatiri, "", "", "37,60"};
    }
}

void TestOdemeKurallari::headerRow()
{
    QFETCH(OdemeTuru, tur);
    QFETCH(QString, kullanici);
    QFETCH(QString, musteri);
    QFETCH(QStringList, parcalar);
    QFETCH(QString, indirim);
    QFETCH(QStringList, alanlar);
    FisBasligi::Girdi f;
    f.odeme.tur = tur;
    f.kullaniciAdi = kullanici;
    f.kullaniciTipi = "Kullanıcı 1";
    f.odeme.musteriAdi = musteri;
    // The table lists cash, card, credit and tutarlar takes credit, cash, card, hence the indices
    // 2, 0, 1.
    f.odeme.parcalar = tutarlar({parcalar[2], parcalar[0], parcalar[1]});
    f.indirim = indirim;
    f.toplam = "37,60";
    QCOMPARE(FisBasligi::olustur(f), alanlar);
}

void TestOdemeKurallari::printQuestionTexts_data()
{
    QTest::addColumn<OdemeTuru>("tur");
    QTest::addColumn<QString>("musteri");
    QTest::addColumn<QStringList>("parcalar");
    QTest::addColumn<bool>("modUc");
    QTest::addColumn<QString>("metin");
    // These texts end in a space and spell NAKİT and VERESİYE with the dotted letter, unlike the
    // header row's single payments, so the two sets of expected texts cannot be shared.
    QTest::newRow("cash") << OdemeTuru::Nakit << "ALİ" << QStringList{"", "", ""} << true << "Ödeme Türü : NAKİT ";
    QTest::newRow("card") << OdemeTuru::Kart << "" << QStringList{"", "", ""} << true << "Ödeme Türü : KART ";
    QTest::newRow("credit") << OdemeTuru::Veresiye << "ALİ" << QStringList{"", "", ""} << true
                            << "Müşteri Adı : ALİ\r\nÖdeme Türü : VERESİYE ";
    QTest::newRow("internet, customer") << OdemeTuru::Internet << "ALİ" << QStringList{"", "", ""} << true
                                        << "Müşteri Adı : ALİ\r\nÖdeme Türü : INTERNET ";
    QTest::newRow("internet") << OdemeTuru::Internet << "" << QStringList{"", "", ""} << true
                              << "Ödeme Türü : INTERNET ";
    QTest::newRow("split cash credit") << OdemeTuru::CokluOdeme << "ALİ" << QStringList{"30", "", "20"} << true
                                       << "Müşteri :ALİ\r\nÖdeme Türü : NAKİT(30,00) +VERESİYE(20,00) ";
    QTest::newRow("split card credit, mode 3") << OdemeTuru::CokluOdeme << "ALİ" << QStringList{"", "5", "5"} << true
                                               << "Müşteri :ALİ\r\nÖdeme Türü : KART(5,00) +VERESİYE(5,00) ";
    // Same payment as the row before; the only difference outside mode 3 is the space after the
    // line break.
    QTest::newRow("split card credit, other mode") << OdemeTuru::CokluOdeme << "ALİ" << QStringList{"", "5", "5"}
                                                   << false
                                                   << "Müşteri :ALİ\r\n Ödeme Türü : KART(5,00) +VERESİYE(5,00) ";
    QTest::newRow("split credit alone") << OdemeTuru::CokluOdeme << "ALİ" << QStringList{"", "", "5"} << true
                                        << "Ödeme Türü : VERESİYE(5,00) ";
}

void TestOdemeKurallari::printQuestionTexts()
{
    QFETCH(OdemeTuru, tur);
    QFETCH(QString, musteri);
    QFETCH(QStringList, parcalar);
    QFETCH(bool, modUc);
    QFETCH(QString, metin);
    QCOMPARE(soruOdemeMetni(tur, musteri, tutarlar({parcalar[2], parcalar[0], parcalar[1]}), modUc), metin);
    // These two do not depend on the row. No discount reads "0 TL", while a keyed one gets its
    // thousands point and two decimals.
    QCOMPARE(indirimMetni(""), QString("0 TL"));
    QCOMPARE(indirimMetni("1250,5"), QString("1.250,50"));
}

void TestOdemeKurallari::splitCompletion_data()
{
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QStringList>("parcalar"); // credit, cash, card
    QTest::addColumn<bool>("musteri");
    QTest::addColumn<QString>("ret");
    QTest::newRow("37,60 = 20 + 17,60") << "37,60" << QStringList{"", "20", "17,60"} << false << "";
    // Holds only with exact decimal amounts: in binary floating point 0,10 + 0,20 is not equal to
    // 0,30.
    QTest::newRow("0,10 + 0,20 = 0,30") << "0,30" << QStringList{"", "0,10", "0,20"} << false << "";
    QTest::newRow("thousands in the total") << "1.037,60" << QStringList{"1.000", "", "37,6"} << true << "";
    // The remainder would be 37,60 here as well, so the check for empty parts has to come before
    // the one for the remainder.
    QTest::newRow("nothing keyed") << "37,60" << QStringList{"", "", ""} << true << "Değerleriniz boş olamaz.";
    QTest::newRow("overpayment") << "37,60" << QStringList{"", "40", ""} << false
                                 << "Kalan değeriniz \"0,00\"(sıfır) olmalıdır.";
    QTest::newRow("short by a kuruş") << "37,60" << QStringList{"", "37,59", ""} << false
                                      << "Kalan değeriniz \"0,00\"(sıfır) olmalıdır.";
    QTest::newRow("credit without customer") << "37,60" << QStringList{"37,60", "", ""} << false
                                             << "Lütfen Cari Müşteri Seçiniz.";
    // Cash covers the whole amount, yet the keyed "0" counts as a credit part and still asks for a
    // customer. What matters is that the field is filled, not its value.
    QTest::newRow("credit 0 without customer") << "37,60" << QStringList{"0", "37,60", ""} << false
                                               << "Lütfen Cari Müşteri Seçiniz.";
    QTest::newRow("credit with customer") << "37,60" << QStringList{"17,60", "20", ""} << true << "";
}

void TestOdemeKurallari::splitCompletion()
{
    QFETCH(QString, tutar);
    QFETCH(QStringList, parcalar);
    QFETCH(bool, musteri);
    QFETCH(QString, ret);
    QCOMPARE(tamamlaKontrolu(tutar, {parcalar[0], parcalar[1], parcalar[2]}, musteri), ret);
}

void TestOdemeKurallari::splitRemainder()
{
    QCOMPARE(kalan("37,60", {"", "20", ""})->toText(), QString("17,60"));
    // An overpayment gives a negative remainder instead of being cut off at zero; that is how the
    // completion check can refuse it.
    QCOMPARE(kalan("37,60", {"", "40", ""})->toText(), QString("-2,40"));
    QCOMPARE(kalan("0,30", {"", "0,10", "0,20"})->isZero(), true);
    // A text that is no amount gives no remainder at all, which a caller must test before using
    // the result. The completion check turns the same input into an exception, not into one of its
    // messages.
    QVERIFY(!kalan("37,60", {"", ",", ""}));
    QVERIFY(!kalan("37,60", {"", "1,2,", ""}));
    QVERIFY_THROWS_EXCEPTION(VeldHata, tamamlaKontrolu("37,60", {"", ",", ""}, true));
}

void TestOdemeKurallari::keyboardIntoAPartField()
{
    // The first argument is what the field already holds, the second the key. A comma needs a
    // digit before it and may come once, backspace (0x08) passes, and the point is refused
    // although the parser reads "1.000".
    QVERIFY(tusKabulEdilir("", '5'));
    QVERIFY(!tusKabulEdilir("", ','));
    QVERIFY(tusKabulEdilir("12", ','));
    QVERIFY(!tusKabulEdilir("12,", ','));
    QVERIFY(tusKabulEdilir("12,", QChar(0x08)));
    QVERIFY(!tusKabulEdilir("12", 'a'));
    QVERIFY(!tusKabulEdilir("12", '.'));
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here,
// after the class.
VELD_TEST_GUILESS(TestOdemeKurallari)
#include "tst_odemekurallari.moc"
