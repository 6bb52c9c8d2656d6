#include "platform/store/Baglanti.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/TFormUrunSatis.h"
#include "support/DegisimGunu.h"
#include "support/MessageRecorder.h"
#include "support/TestProgram.h"
#include "support/VeldTestMain.h"

#include <QSqlRecord>
#include <QToolButton>
#include <QtTest>

#include <future>

namespace {

// "SATIŞ İPTAL" pressed on the till's sales window, its question answered
// "Evet", as a cashier cancels a sale a value waits for.
void satisIptalinaBas(DegisimGunu &gun)
{
    MessageRecorder mesajlar;
    SatisOturumu o;
    o.kullaniciTipi = "Yönetici";
    o.kullaniciAdi = "YÖNETİCİ";
    o.veriModulu = gun.veri.get();
    QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
    QVERIFY(w);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *tus = w->findChild<QToolButton *>("sSpeedButton57");
    QVERIFY(tus);
    mesajlar.clear();
    mesajlar.answerNext(Mesaj::Cevap::Evet);
    QTest::mouseClick(tus, Qt::LeftButton);
    // The question named the value going back.
    QVERIFY2(mesajlar.texts().size() == 1 && mesajlar.last().contains("değişim tutarı bekliyor"),
             qPrintable(mesajlar.texts().join(" | ")));
    delete w;
}

// A return or exchange of this till that does another till's work (`arada`)
// once, when it reaches the write `adim`, its own transaction still open.
template<class Kaydedici>
struct Arada : Kaydedici
{
    template<typename... Baglantilar>
    Arada(QByteArray adim, Baglantilar &...b)
        : Kaydedici(b...)
        , m_adim(std::move(adim))
    {
    }
    std::function<void()> arada;

protected:
    void yazmadanOnce(const char *adim) override
    {
        if (arada && m_adim == adim)
            std::exchange(arada, nullptr)();
    }

private:
    QByteArray m_adim;
};

// The day's fixture with the sales window's "SATIŞ İPTAL" at hand.
struct IptalliGun : DegisimGunu
{
    template<typename Y>
    explicit IptalliGun(Y yer)
        : DegisimGunu(yer)
    {
        satisIptalTusu = satisIptalinaBas;
    }
};

} // namespace

// A day of sales, returns and exchanges, each row summed by hand from what
// happened: what the drawer, the card terminal and the customer's account
// took, and the goods the customers kept. The day's payment columns must be
// those takings and its receipts those goods, whatever the payments were and
// whether the new goods cost more or less than the goods taken back.
class TestDegisimGunu : public QObject
{
    Q_OBJECT

private slots:
    void paymentColumnsAreWhatEachPaymentTook_data();
    void paymentColumnsAreWhatEachPaymentTook();
    void aValueAnEarlierVersionLeftWaitingComesBackInItsParts_data();
    void aValueAnEarlierVersionLeftWaitingComesBackInItsParts();
    void theQuestionSaysWhereTheRefundGoes_data();
    void theQuestionSaysWhereTheRefundGoes();
    void aClosedDaysReceiptIsPaidBackOnTheOpenDay_data();
    void aClosedDaysReceiptIsPaidBackOnTheOpenDay();
    void aCloseOnAnyTillWaitsForAValueOnAnother_data();
    void aCloseOnAnyTillWaitsForAValueOnAnother();
    void aReturnOfAReceiptAnotherTillChangedIsRefused_data();
    void aReturnOfAReceiptAnotherTillChangedIsRefused();
    void aReturnMeetingAnotherTillsReturnOnTheServerIsRefused();
    void aCloseWaitsForAnExchangeUnderWayOnAnotherTill();
};

void TestDegisimGunu::paymentColumnsAreWhatEachPaymentTook_data()
{
    QTest::addColumn<QStringList>("adimlar");
    QTest::addColumn<QString>("cekmece"); // the drawer: sum of `nakit`
    QTest::addColumn<QString>("pos");     // the card terminal: sum of `kart`
    QTest::addColumn<QString>("cari");    // the account: sum of `borc`, and the balance
    QTest::addColumn<QString>("mallar");  // the goods kept: sum of `ToplamTutar`
    QTest::addColumn<QString>("internet"); // the internet orders' takings: sum of `internet`

    // ÇAY 12,50 + EKMEK 5,00 in cash; ÇAY back for KOLA 25,00, 12,50 more in
    // cash: the drawer took 17,50 + 12,50, for EKMEK and KOLA.
    QTest::newRow("cash, chosen line, dearer")
        << QStringList{"sat NAKIT 1,2", "degis 1 1", "sat NAKIT 3"} << "30" << "0" << "0" << "30" << "0";
    // ÇAY back for SU 5,00: 7,50 paid back from the drawer.
    QTest::newRow("cash, chosen line, cheaper")
        << QStringList{"sat NAKIT 1,2", "degis 1 1", "sat NAKIT 4"} << "10" << "0" << "0" << "10" << "0";
    QTest::newRow("card, chosen line, dearer, rest in cash")
        << QStringList{"sat KART 1,2", "degis 1 1", "sat NAKIT 3"} << "12,5" << "17,5" << "0" << "30" << "0";
    QTest::newRow("card, chosen line, cheaper, paid back on the card")
        << QStringList{"sat KART 1,2", "degis 1 1", "sat KART 4"} << "0" << "10" << "0" << "10" << "0";
    QTest::newRow("cash, whole receipt, dearer")
        << QStringList{"sat NAKIT 1,2", "degis 1 *", "sat NAKIT 3"} << "25" << "0" << "0" << "25" << "0";
    QTest::newRow("card, whole receipt, cheaper, paid back in cash")
        << QStringList{"sat KART 1,2", "degis 1 *", "sat NAKIT 4"} << "-12,5" << "17,5" << "0" << "5" << "0";
    // A credit receipt's value comes off the account, not into the new sale.
    QTest::newRow("account, chosen line, dearer on the account")
        << QStringList{"sat VERESIYE 1,2", "degis 1 1", "sat VERESIYE 3"} << "0" << "0" << "30" << "30" << "0";
    QTest::newRow("account, chosen line, cheaper in cash")
        << QStringList{"sat VERESIYE 1,2", "degis 1 1", "sat NAKIT 4"} << "5" << "0" << "5" << "10" << "0";
    QTest::newRow("account, whole receipt, cheaper on the account")
        << QStringList{"sat VERESIYE 1,2", "degis 1 *", "sat VERESIYE 4"} << "0" << "0" << "5" << "5" << "0";
    QTest::newRow("cash, dearer on the account")
        << QStringList{"sat NAKIT 1,2", "degis 1 1", "sat VERESIYE 3"} << "17,5" << "0" << "12,5" << "30" << "0";
    // 10,00 cash and 7,50 card; ÇAY takes all the cash and 2,50 of the card
    // back; KOLA is paid 2,50 cash and 10,00 card.
    QTest::newRow("split, dearer, split")
        << QStringList{"sat COKLU:10/7,5/ 1,2", "degis 1 1", "sat COKLU:2,5/10/ 3"} << "12,5" << "17,5" << "0"
        << "30" << "0";
    // 10,00 cash and 7,50 on the account; ÇAY comes off the account first.
    QTest::newRow("split with credit, dearer in cash")
        << QStringList{"sat COKLU:10//7,5 1,2", "degis 1 1", "sat NAKIT 3"} << "30" << "0" << "0" << "30" << "0";
    // A return and an exchange on one day: EKMEK back for 5,00 cash; KOLA
    // (card) back for ÇAY and EKMEK, 7,50 paid back in cash.
    QTest::newRow("sales, a return and an exchange")
        << QStringList{"sat NAKIT 1,2", "sat KART 3", "iade 1 2", "degis 2 3", "sat NAKIT 1,2"} << "5" << "25" << "0"
        << "30" << "0";
    // KOLA takes 12,50 of the first receipt's cash and 12,50 on the card;
    // that receipt back for SU 5,00, 20,00 paid back from the drawer.
    QTest::newRow("an exchanged sale exchanged again")
        << QStringList{"sat NAKIT 1,2", "degis 1 1", "sat KART 3", "degis 2 *", "sat NAKIT 4"} << "-2,5" << "12,5"
        << "0" << "10" << "0";
    // An internet order's value goes back to the internet part it came off.
    QTest::newRow("internet, chosen line, dearer in cash")
        << QStringList{"sat INTERNET 1,2", "degis 1 1", "sat NAKIT 3 =12,5"} << "12,5" << "0" << "0" << "30"
        << "17,5";
    QTest::newRow("internet, whole receipt, cheaper, paid back on the order")
        << QStringList{"sat INTERNET 1,2", "degis 1 *", "sat INTERNET 4 =-12,5"} << "0" << "0" << "0" << "5" << "5";

    // KOLA in cash, exchanged whole for EKMEK, that cart held while the
    // next customer buys ÇAY: the ÇAY customer pays 12,50, and the recalled
    // cart is paid 20,00 back. The sums alone would not tell the two
    // customers' money apart: each is asked its own amount.
    QTest::newRow("held with its value, the next customer pays in full")
        << QStringList{"sat NAKIT 3 =25", "degis 1 *", "sepet 2", "beklet 1", "sat NAKIT 1 =12,5", "cagir 1",
                       "ode NAKIT =-20"}
        << "17,5" << "0" << "0" << "17,5" << "0";
    // The same from a card receipt, the till started again while the cart
    // was held: the value is still the held customer's, on the card.
    QTest::newRow("held card value through a restart, paid back in cash")
        << QStringList{"sat KART 3", "degis 1 *", "sepet 2", "beklet 2", "yeniden", "sat NAKIT 1 =12,5",
                       "cagir 2", "ode NAKIT =-20"}
        << "-7,5" << "25" << "0" << "17,5" << "0";
    // The same with the till killed while the cart was held: the hold
    // committed in that till's file is what the next start finds.
    QTest::newRow("held card value through a kill, paid back in cash")
        << QStringList{"sat KART 3", "degis 1 *", "sepet 2", "oldur beklet 2", "sat NAKIT 1 =12,5", "cagir 2",
                       "ode NAKIT =-20"}
        << "-7,5" << "25" << "0" << "17,5" << "0";
    // The sale that takes the value in, its till killed the moment it is
    // stored: the next start empties the cart and the value, and neither
    // the till nor the store shows the value waiting any more.
    QTest::newRow("a sale killed as it took the value in")
        << QStringList{"sat KART 3", "degis 1 *", "sepet 2", "oldur ode-olerek NAKIT", "kapat -20/25"}
        << "-20" << "25" << "0" << "5" << "0";
    // A value held before any goods were chosen.
    QTest::newRow("a value held alone")
        << QStringList{"sat KART 3", "degis 1 *", "beklet 3", "sat NAKIT 1 =12,5", "cagir 3", "sat NAKIT 4 =-20"}
        << "-7,5" << "25" << "0" << "17,5" << "0";
    QTest::newRow("internet value held, the next customer on the card")
        << QStringList{"sat INTERNET 1", "degis 1 *", "sepet 2", "beklet 1", "sat KART 3 =25", "cagir 1",
                       "ode INTERNET =-7,5"}
        << "0" << "25" << "0" << "30" << "5";

    // A value belongs to the day it came off: the close waits for its sale,
    // and then archives what the drawer (25,00 + 12,50) and the card
    // terminal (12,50) took.
    QTest::newRow("the close waits for the exchange's sale")
        << QStringList{"sat NAKIT 3", "sat KART 1", "degis 2 *", "kapat!", "sat NAKIT 3 =12,5", "kapat 37,5/12,5"}
        << "37,5" << "12,5" << "0" << "50" << "0";
    QTest::newRow("the close waits for a held cart's value")
        << QStringList{"sat KART 1", "degis 1 *", "sepet 2", "beklet 1", "kapat!", "cagir 1", "kapat!",
                       "ode NAKIT =-7,5", "kapat -7,5/12,5"}
        << "-7,5" << "12,5" << "0" << "5" << "0";
    // "SATIŞ İPTAL" drops the value: it was given back on the card it came
    // off, and the day counts it so.
    QTest::newRow("a cancelled value was given back on the card")
        << QStringList{"sat KART 1,2", "degis 1 1", "iptal", "kapat 0/5"} << "0" << "5" << "0" << "5" << "0";

    // The receipt an exchange made holds the carried value in its payment
    // parts; a return of it gives back its goods only, from the parts the
    // money came in by, and the carried value stays where it was taken.
    // KOLA (card) back for SU, 20,00 paid back in cash; SU back: 5,00 goes
    // back to the card, the drawer stays 20,00 out.
    QTest::newRow("card, whole, cheaper in cash; that receipt returned whole")
        << QStringList{"sat KART 3", "degis 1 *", "sat NAKIT 4", "iade 2 *"} << "-20" << "20" << "0" << "0" << "0";
    QTest::newRow("card, whole, dearer, rest in cash; that receipt returned whole")
        << QStringList{"sat KART 1", "degis 1 *", "sat NAKIT 3", "iade 2 *"} << "0" << "0" << "0" << "0" << "0";
    // KOLA (cash) back for SU, 20,00 paid back on the card; SU back: 5,00
    // from the drawer.
    QTest::newRow("cash, whole, cheaper on the card; that receipt returned whole")
        << QStringList{"sat NAKIT 3", "degis 1 *", "sat KART 4", "iade 2 *"} << "20" << "-20" << "0" << "0" << "0";
    // KOLA (card) back for ÇAY and SU, 7,50 paid back in cash; ÇAY back to
    // the card, then SU.
    QTest::newRow("card, whole, cheaper in cash; a line returned")
        << QStringList{"sat KART 3", "degis 1 *", "sat NAKIT 1,4", "iade 2 1"} << "-7,5" << "12,5" << "0" << "5" << "0";
    QTest::newRow("card, whole, cheaper in cash; a line, then the rest returned")
        << QStringList{"sat KART 3", "degis 1 *", "sat NAKIT 1,4", "iade 2 1", "iade 2 *"} << "-7,5" << "7,5" << "0"
        << "0" << "0";
    // 10,00 cash and 7,50 card back for SU, 12,50 paid back in cash; SU
    // back to the card.
    QTest::newRow("split, whole, cheaper in cash; that receipt returned whole")
        << QStringList{"sat COKLU:10/7,5/ 1,2", "degis 1 *", "sat NAKIT 4", "iade 2 *"} << "-2,5" << "2,5" << "0"
        << "0" << "0";
    // The same back for KOLA and EKMEK, 12,50 more on the card; KOLA back:
    // the 10,00 cash, then 15,00 to the card.
    QTest::newRow("split, whole, dearer on the card; a line returned")
        << QStringList{"sat COKLU:10/7,5/ 1,2", "degis 1 *", "sat KART 3,2", "iade 2 3"} << "0" << "5" << "0" << "5" << "0";
    // KOLA (cash) back for SU, 20,00 left on the account; SU back from the
    // drawer: the account keeps the 20,00.
    QTest::newRow("cash, whole, cheaper on the account; that receipt returned whole")
        << QStringList{"sat NAKIT 3", "degis 1 *", "sat VERESIYE 4", "iade 2 *"} << "20" << "0" << "-20" << "0" << "0";
    // ÇAY (cash) back for KOLA and EKMEK, 17,50 on the account; KOLA back:
    // the account first, then 7,50 from the drawer.
    QTest::newRow("cash, whole, dearer on the account; a line returned")
        << QStringList{"sat NAKIT 1", "degis 1 *", "sat VERESIYE 3,2", "iade 2 3"} << "5" << "0" << "0" << "5" << "0";
    // That receipt exchanged in turn: SU's 5,00 goes on from the card, the
    // drawer's 20,00 and the card's 20,00 stay.
    QTest::newRow("card, whole, cheaper in cash; that receipt exchanged whole")
        << QStringList{"sat KART 3", "degis 1 *", "sat NAKIT 4", "degis 2 *", "sat NAKIT 3"} << "0" << "25" << "0"
        << "25" << "0";
}

void TestDegisimGunu::paymentColumnsAreWhatEachPaymentTook()
{
    QFETCH(QStringList, adimlar);
    QFETCH(QString, cekmece);
    QFETCH(QString, pos);
    QFETCH(QString, cari);
    QFETCH(QString, mallar);
    QFETCH(QString, internet);

    // On the till's own file, and on a server shared with other tills, where
    // the value waits in the till's file apart from the business tables.
    for (const TestDeposu::Yer yer : {TestDeposu::Yer::Klasor, TestDeposu::Yer::Sunucu}) {
        const char *yerAdi = yer == TestDeposu::Yer::Klasor ? "file" : "server";
        IptalliGun gun(yer);
        if (!gun.adimlar(adimlar, yerAdi))
            return;
        const QString toplamlar =
            QString("drawer %1, terminal %2, account %3 (balance %4), receipts %5, internet %6")
                .arg(gun.para("SELECT SUM(nakit) FROM satisHareketleri").toText(),
                     gun.para("SELECT SUM(kart) FROM satisHareketleri").toText(),
                     gun.para("SELECT SUM(borc) FROM satisHareketleri").toText(),
                     gun.para("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = 1").toText(),
                     gun.para("SELECT SUM(ToplamTutar) FROM Satislar").toText(),
                     gun.para("SELECT SUM(internet) FROM satisHareketleri").toText());
        const QString beklenen = QString("drawer %1, terminal %2, account %3 (balance %3), receipts %4, internet %5")
                                     .arg(tl(cekmece.toUtf8()).toText(), tl(pos.toUtf8()).toText(),
                                          tl(cari.toUtf8()).toText(), tl(mallar.toUtf8()).toText(),
                                          tl(internet.toUtf8()).toText());
        QVERIFY2(toplamlar == beklenen, qPrintable(QString("%1: %2, by hand %3").arg(yerAdi, toplamlar, beklenen)));
        // The exchange's value was used up by the sale it was carried into,
        // and none is left in a held cart, nor shown on the store as waiting.
        QCOMPARE(DegisimAlacagi(gun.terminal()).hepsi(), Money());
        QCOMPARE(gun.para("SELECT COUNT(*) FROM BekleyenDegisimler"), Money());
    }
}

// Before a return the cashier is told where its money goes when not all of
// it goes back the receipt's one way; the return then takes it off exactly
// the payment columns the question named.
void TestDegisimGunu::theQuestionSaysWhereTheRefundGoes_data()
{
    QTest::addColumn<QStringList>("adimlar");
    QTest::addColumn<int>("fis");      // the receipt returned, from 1
    QTest::addColumn<QString>("urun"); // the product of the line returned; "*": the whole receipt
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("degisimMetni"); // the whole exchange's question, for "*"

    // Receipts without an account part: the sentences as they always were.
    QTest::newRow("cash receipt") << QStringList{"sat NAKIT 1,2"} << 1 << "1" << "" << "";
    QTest::newRow("cash receipt, the second line") << QStringList{"sat NAKIT 1,2"} << 1 << "2" << "" << "";
    // A customer's receipt paid in cash alone (a split with an empty
    // account part): what the cashier pays is the whole refund.
    QTest::newRow("customer's cash receipt, whole")
        << QStringList{"sat COKLU:17,5//0 1,2"} << 1 << "*"
        << "Bu İşlem Karşılığında Müşteriye 17,50 TL Ödemeniz Gerekiyor. Geri Ödeme: 17,50 TL Nakit."
        << "Bu İşlem Karşılığında Müşteriye 17,50 TL Ödemeniz Gerekiyor.";
    // An account part leaves neither the drawer nor the terminal: the
    // cashier pays what does, and the account's part is taken off it.
    QTest::newRow("credit receipt, whole")
        << QStringList{"sat VERESIYE 1,2"} << 1 << "*"
        << "Bu İşlem Karşılığında Müşteriye Ödeme Yapılmaz; 17,50 TL müşterinin cari hesabından düşülür."
        << "Bu İşlem Karşılığında Müşteriye Ödeme Yapılmaz; 17,50 TL müşterinin cari hesabından düşülür.";
    QTest::newRow("credit receipt, the second line")
        << QStringList{"sat VERESIYE 1,2"} << 1 << "2"
        << "Bu İşlem Karşılığında Müşteriye Ödeme Yapılmaz; 5,00 TL müşterinin cari hesabından düşülür." << "";
    // 15,00 cash and 25,00 on the account for KOLA, EKMEK, SU and EKMEK.
    QTest::newRow("split with an account part, whole")
        << QStringList{"sat COKLU:15//25 3,2,4,2"} << 1 << "*"
        << "Bu İşlem Karşılığında Müşteriye 15,00 TL Ödemeniz Gerekiyor. Geri Ödeme: 15,00 TL Nakit; 25,00 TL "
           "müşterinin cari hesabından düşülür."
        << "Bu İşlem Karşılığında Müşteriye Ödeme Yapılmaz; 25,00 TL müşterinin cari hesabından düşülür.";
    // 10,00 card and 7,50 on the account: ÇAY takes the account's 7,50 first.
    QTest::newRow("split of card and account, the first line")
        << QStringList{"sat COKLU:/10/7,5 1,2"} << 1 << "1"
        << "Bu İşlem Karşılığında Müşteriye 5,00 TL Ödemeniz Gerekiyor. Geri Ödeme: 5,00 TL Kart; 7,50 TL "
           "müşterinin cari hesabından düşülür."
        << "";
    QTest::newRow("split of card and account, the second line")
        << QStringList{"sat COKLU:/10/7,5 1,2"} << 1 << "2"
        << "Bu İşlem Karşılığında Müşteriye Ödeme Yapılmaz; 5,00 TL müşterinin cari hesabından düşülür." << "";
    QTest::newRow("split receipt, whole")
        << QStringList{"sat COKLU:10/7,5/ 1,2"} << 1 << "*" << "Geri Ödeme: 10,00 TL Nakit, 7,50 TL Kart." << "";
    QTest::newRow("split receipt, a line from the card alone")
        << QStringList{"sat COKLU:/17,5/ 1,2"} << 1 << "2" << "Geri Ödeme: 5,00 TL Kart." << "";
    QTest::newRow("cash receipt of a card exchange, a line")
        << QStringList{"sat KART 3", "degis 1 *", "sat NAKIT 1,4"} << 2 << "1" << "Geri Ödeme: 12,50 TL Kart." << "";
    QTest::newRow("cash receipt of a card exchange, the other line")
        << QStringList{"sat KART 3", "degis 1 *", "sat NAKIT 1,4"} << 2 << "4" << "Geri Ödeme: 5,00 TL Kart." << "";
    QTest::newRow("cash receipt of a card exchange, whole")
        << QStringList{"sat KART 3", "degis 1 *", "sat NAKIT 4"} << 2 << "*" << "Geri Ödeme: 5,00 TL Kart." << "";
    QTest::newRow("card receipt of a cash exchange, whole")
        << QStringList{"sat NAKIT 3", "degis 1 *", "sat KART 4"} << 2 << "*" << "Geri Ödeme: 5,00 TL Nakit." << "";
    QTest::newRow("cash receipt of a dearer card exchange, whole")
        << QStringList{"sat KART 1", "degis 1 *", "sat NAKIT 3"} << 2 << "*"
        << "Geri Ödeme: 12,50 TL Nakit, 12,50 TL Kart." << "";
    // ÇAY's 12,50 in cash carried into KOLA, 12,50 more on the card.
    QTest::newRow("card receipt of a dearer cash exchange, whole")
        << QStringList{"sat NAKIT 1", "degis 1 *", "sat KART 3"} << 2 << "*"
        << "Geri Ödeme: 12,50 TL Nakit, 12,50 TL Kart." << "";
    QTest::newRow("cash receipt of a dearer card exchange, a line within the cash")
        << QStringList{"sat KART 3", "degis 1 *", "sat NAKIT 3,1,2"} << 2 << "2" << "" << "";
    QTest::newRow("credit receipt of a cash exchange, whole")
        << QStringList{"sat NAKIT 3", "degis 1 *", "sat VERESIYE 4"} << 2 << "*"
        << "Bu İşlem Karşılığında Müşteriye 5,00 TL Ödemeniz Gerekiyor. Geri Ödeme: 5,00 TL Nakit."
        << "Bu İşlem Karşılığında Müşteriye 5,00 TL Ödemeniz Gerekiyor.";
    QTest::newRow("credit receipt of a dearer cash exchange, a line")
        << QStringList{"sat NAKIT 1", "degis 1 *", "sat VERESIYE 3,2"} << 2 << "3"
        << "Bu İşlem Karşılığında Müşteriye 7,50 TL Ödemeniz Gerekiyor. Geri Ödeme: 7,50 TL Nakit; 17,50 TL "
           "müşterinin cari hesabından düşülür."
        << "";
}

void TestDegisimGunu::theQuestionSaysWhereTheRefundGoes()
{
    QFETCH(QStringList, adimlar);
    QFETCH(int, fis);
    QFETCH(QString, urun);
    QFETCH(QString, metin);
    QFETCH(QString, degisimMetni);

    for (const TestDeposu::Yer yer : {TestDeposu::Yer::Klasor, TestDeposu::Yer::Sunucu}) {
        DegisimGunu gun(yer);
        if (!gun.adimlar(adimlar))
            return;
        const qint64 no = gun.fisler.at(fis - 1);
        IadeKaydedici k(gun.b());
        QList<qint64> satirlar;
        for (const SatilanSatir &s : k.satirlar(no))
            if (urun == "*" || QString::number(s.UrunNo) == urun)
                satirlar << s.UrunSatisNo;
        QVERIFY(!satirlar.isEmpty());
        if (urun != "*")
            QCOMPARE(satirlar.size(), 1);
        const IadeKaydedici::Dagilim d = k.dagilim(no, satirlar);
        QCOMPARE(IadeKaydedici::odemeMetni(d), metin);
        if (urun == "*")
            QCOMPARE(IadeKaydedici::odemeMetni(d, true), degisimMetni);

        auto sutunlar = [&gun] {
            QList<Money> l;
            for (const char *s : {"borc", "nakit", "kart", "internet"})
                l << gun.para(QString("SELECT SUM(%1) FROM satisHareketleri").arg(s));
            return l;
        };
        const QList<Money> once = sutunlar();
        const IadeKaydedici::Sonuc s =
            urun == "*" ? k.fisIade(no, gun.kasiyer) : k.satirIade(satirlar.at(0), gun.kasiyer);
        const QList<Money> sonra = sutunlar();
        QCOMPARE(s.iadeTutari, d.iade);
        QCOMPARE((QList<Money>{once.at(0) - sonra.at(0), once.at(1) - sonra.at(1), once.at(2) - sonra.at(2),
                               once.at(3) - sonra.at(3)}),
                 (QList<Money>{d.cari, d.nakit, d.kart, d.internet}));
        QCOMPARE(d.cari + d.nakit + d.kart + d.internet, d.iade);
    }
}

// A receipt of a day already closed, returned or exchanged on a later day:
// the money leaves the drawer, the terminal or the account on the day it is
// given back. The closed days keep the rows and the figures their close
// archived (each close checks that the rows closed before are as they were,
// and "oku" reads a closed day again by its date), and the open day's
// payment columns are what each payment did that day.
void TestDegisimGunu::aClosedDaysReceiptIsPaidBackOnTheOpenDay_data()
{
    QTest::addColumn<QStringList>("adimlar");
    QTest::addColumn<QString>("cekmece"); // the open day's drawer: sum of its `nakit`
    QTest::addColumn<QString>("pos");     // its card terminal: sum of its `kart`
    QTest::addColumn<QString>("cari");    // its account: sum of its `borc`

    // ÇAY 12,50 + EKMEK 5,00 in cash on the first day; EKMEK back on the
    // second: 5,00 out of the second day's drawer.
    QTest::newRow("cash receipt, a line the next day")
        << QStringList{"gun 1", "sat NAKIT 1,2", "kapat 17,5/0", "gun 2", "iade 1 2", "oku 1 17,5/0/0",
                       "kapat -5/0/0", "oku 1 17,5/0/0", "oku 2 -5/0/0"}
        << "0" << "0" << "0";
    QTest::newRow("cash receipt, a line, then the rest the next day")
        << QStringList{"gun 1", "sat NAKIT 1,2", "kapat 17,5/0", "gun 2", "iade 1 2", "iade 1 *", "oku 1 17,5/0/0"}
        << "-17,5" << "0" << "0";
    QTest::newRow("card receipt, whole the next day")
        << QStringList{"gun 1", "sat KART 1,2", "kapat 0/17,5", "gun 2", "iade 1 *", "oku 1 0/17,5/0"}
        << "0" << "-17,5" << "0";
    // 10,00 cash and 7,50 card: ÇAY takes the cash and 2,50 of the card.
    QTest::newRow("split receipt, a line the next day")
        << QStringList{"gun 1", "sat COKLU:10/7,5/ 1,2", "kapat 10/7,5", "gun 2", "iade 1 1", "oku 1 10/7,5/0"}
        << "-10" << "-2,5" << "0";
    // The account takes ÇAY back; the customer owes 5,00.
    QTest::newRow("credit receipt, a line the next day")
        << QStringList{"gun 1", "sat VERESIYE 1,2", "kapat 0/0/17,5", "gun 2", "iade 1 1", "oku 1 0/0/17,5"}
        << "0" << "0" << "-12,5";
    // ÇAY's 12,50 comes off the first day's 10,00 cash and 2,50 card and
    // into KOLA 25,00: the second day's drawer takes the 12,50 left to pay.
    QTest::newRow("split receipt exchanged the next day, dearer in cash")
        << QStringList{"gun 1", "sat COKLU:10/7,5/ 1,2", "kapat 10/7,5", "gun 2", "degis 1 1", "sat NAKIT 3 =12,5",
                       "oku 1 10/7,5/0", "kapat 12,5/0"}
        << "0" << "0" << "0";
    // The whole card receipt back for SU 5,00: 12,50 paid back from the
    // drawer, the card terminal did nothing that day.
    QTest::newRow("card receipt exchanged whole the next day, cheaper in cash")
        << QStringList{"gun 1", "sat KART 1,2", "kapat 0/17,5", "gun 2", "degis 1 *", "sat NAKIT 4 =-12,5",
                       "oku 1 0/17,5/0"}
        << "-12,5" << "0" << "0";
    // EKMEK back on the second day takes 5,00 of the cash; ÇAY on the third
    // splits from what the receipt has left: 5,00 cash and 7,50 card.
    QTest::newRow("split receipt, a line on each of two later days")
        << QStringList{"gun 1", "sat COKLU:10/7,5/ 1,2", "kapat 10/7,5", "gun 2", "iade 1 2", "kapat -5/0",
                       "gun 3", "iade 1 1", "oku 1 10/7,5/0", "oku 2 -5/0/0", "oku 3 -5/-7,5/0"}
        << "-5" << "-7,5" << "0";
    // ÇAY's 12,50 leaves the 5,00 cash and the 7,50 card still on the
    // receipt, and goes into KOLA 25,00: the card pays the 12,50 left.
    QTest::newRow("split receipt, a line, then exchanged whole a day later")
        << QStringList{"gun 1", "sat COKLU:10/7,5/ 1,2", "kapat 10/7,5", "gun 2", "iade 1 2", "kapat -5/0",
                       "gun 3", "degis 1 *", "sat KART 3 =12,5", "oku 1 10/7,5/0", "oku 2 -5/0/0",
                       "oku 3 0/12,5/0"}
        << "0" << "12,5" << "0";
}

void TestDegisimGunu::aClosedDaysReceiptIsPaidBackOnTheOpenDay()
{
    QFETCH(QStringList, adimlar);
    QFETCH(QString, cekmece);
    QFETCH(QString, pos);
    QFETCH(QString, cari);

    for (const TestDeposu::Yer yer : {TestDeposu::Yer::Klasor, TestDeposu::Yer::Sunucu}) {
        const char *yerAdi = yer == TestDeposu::Yer::Klasor ? "file" : "server";
        DegisimGunu gun(yer);
        if (!gun.adimlar(adimlar, yerAdi))
            return;
        QCOMPARE(gun.kapaliOdemeSatirlari().mid(0, gun.kapaliSatirlar.size()), gun.kapaliSatirlar);
        const KasaOzeti acik = GunHesabi::KasaOzetHesapla(gun.b(), GunKapsami::acikHesap(), GunKapsami::acikHesap());
        const QString toplamlar = QString("drawer %1, terminal %2, account %3")
                                      .arg(acik.nakitSatis.toText(), acik.kartliSatis.toText(),
                                           acik.borcluSatis.toText());
        const QString beklenen = QString("drawer %1, terminal %2, account %3")
                                     .arg(tl(cekmece).toText(), tl(pos).toText(), tl(cari).toText());
        QVERIFY2(toplamlar == beklenen, qPrintable(QString("%1: %2, by hand %3").arg(yerAdi, toplamlar, beklenen)));
        // The customer owes what every day's account column adds up to.
        QCOMPARE(gun.para("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = 1"),
                 gun.para("SELECT SUM(borc) FROM satisHareketleri"));
        QCOMPARE(DegisimAlacagi(gun.terminal()).hepsi(), Money());
    }
}

// A till updated while an exchange's value waited in its file: the value
// was kept without the payment parts it came off, as an earlier version
// kept it (beside the cart, or in the marker of an exchange on a server
// that a stop cut short). The store gets the new columns when it opens, and
// the value comes back into the day in the part the exchanged receipt's
// payment row still shows money in; cash where nothing of the receipt is left.
void TestDegisimGunu::aValueAnEarlierVersionLeftWaitingComesBackInItsParts_data()
{
    QTest::addColumn<QString>("satis");   // the exchanged receipt: "ODEME products"
    QTest::addColumn<QString>("degisen"); // its lines exchanged, "*" for all
    QTest::addColumn<bool>("isaret");     // the stop came after the return, before the value
    QTest::addColumn<QString>("cekmece");
    QTest::addColumn<QString>("pos");
    QTest::addColumn<QString>("internet");
    QTest::addColumn<QString>("mallar");

    // Then KOLA 25,00 in cash, 12,50 of it paid.
    QTest::newRow("cash") << "NAKIT 1,2" << "1" << false << "30" << "0" << "0" << "30";
    QTest::newRow("card") << "KART 1,2" << "1" << false << "12,5" << "17,5" << "0" << "30";
    QTest::newRow("internet") << "INTERNET 1,2" << "1" << false << "12,5" << "0" << "17,5" << "30";
    // ÇAY took 12,50 of the 15,00 cash, 2,50 are left: all of it was cash.
    QTest::newRow("split, cash left") << "COKLU:15/2,5/ 1,2" << "1" << false << "27,5" << "2,5" << "0" << "30";
    // ÇAY took the 2,50 cash and 10,00 of the card: the row shows card left,
    // where the split receipt's type would say nothing.
    QTest::newRow("split, card left") << "COKLU:2,5/15/ 1,2" << "1" << false << "12,5" << "17,5" << "0" << "30";
    QTest::newRow("card, marker on the server") << "KART 1,2" << "1" << true << "12,5" << "17,5" << "0" << "30";
    // The whole receipt went with its payment row: nothing tells, cash.
    QTest::newRow("card, whole receipt") << "KART 1,2" << "*" << false << "25" << "0" << "0" << "25";
    // The receipt is there without its payment row: its type tells, and
    // the value goes back to the card.
    QTest::newRow("card, its payment row gone") << "KART 1,2" << "1-" << false << "12,5" << "12,5" << "0" << "30";
}

void TestDegisimGunu::aValueAnEarlierVersionLeftWaitingComesBackInItsParts()
{
    QFETCH(QString, satis);
    QFETCH(QString, degisen);
    QFETCH(bool, isaret);
    QFETCH(QString, cekmece);
    QFETCH(QString, pos);
    QFETCH(QString, internet);
    QFETCH(QString, mallar);

    DegisimGunu gun(isaret ? TestDeposu::Yer::Sunucu : TestDeposu::Yer::Klasor);
    gun.adim("sat " + satis);
    const bool satirsiz = degisen.endsWith('-');
    degisen.remove('-');
    if (!isaret) {
        gun.adim("degis 1 " + degisen);
        if (satirsiz)
            Sorgu(gun.b(), "DELETE FROM satisHareketleri WHERE satisNo = ?").bind(QString::number(gun.fisler.at(0))).exec();
    } else {
        // The return was stored on the server; the till stopped before the
        // value was written beside its cart, leaving the marker without parts.
        const QDateTime zaman(QDate(2026, 12, 14), QTime(10, 15, 0));
        const IadeKaydedici::Sonuc iade = IadeKaydedici(gun.b()).satirlariIade(
            gun.fisler.at(0), gun.satirlari(1, degisen.split(',')), IadeKaydedici::Fiyat::Satistan, gun.kasiyer, zaman);
        Sorgu::insert(gun.terminal(), QStringLiteral("DegisimIsareti"),
                      {{QStringLiteral("SatisNo"), gun.fisler.at(0)},
                       {QStringLiteral("Tutar"), QVariant::fromValue(iade.degisimDegeri())},
                       {QStringLiteral("IadeNo"), iade.sonIadeNo},
                       {QStringLiteral("IadeTutari"), QVariant::fromValue(iade.satirTutarlari.constLast())},
                       {QStringLiteral("Tarih"), zaman}})
            .exec();
    }
    // The earlier version kept no parts, no keys and no record of the
    // waiting values on the store.
    Sorgu(gun.terminal(), "UPDATE DegisimAlacagi SET Anahtar = NULL").exec();
    Sorgu(gun.b(), "DELETE FROM BekleyenDegisimler").exec();
    if (isaret)
        Sorgu(gun.b(), "DROP TABLE BekleyenDegisimler").exec();
    gun.veri.reset();
    {
        Baglanti eski(QStringLiteral("eski"));
        eski.openFile(gun.env.filePath("veritabani.mdb"));
        for (const char *tablo : {"DegisimAlacagi", "DegisimIsareti"})
            for (const char *sutun : {"Nakit", "Kart", "Internet", "Anahtar"})
                Sorgu(eski, QString("ALTER TABLE %1 DROP COLUMN %2").arg(tablo, sutun)).exec();
        Sorgu(eski, "ALTER TABLE BeklemeDegisimi DROP COLUMN Anahtar").exec();
        for (const char *tablo : {"BekleyenDegisimler", "KasaKimligi"})
            Sorgu(eski, QString("DROP TABLE %1").arg(tablo)).exec();
    }
    // Started again, its settling asked for by hand below.
    gun.veri = DegisimGunu::ac(gun.env.filePath("veritabani.mdb"), gun.uzak());
    QCOMPARE(gun.terminal().database().record("DegisimAlacagi").count(), 8);
    QCOMPARE(gun.terminal().database().record("DegisimIsareti").count(), 10);
    // The start settles what the stop left and tells the store what waits.
    const DegisimKaydedici::YarimKalan yarim = DegisimKaydedici(gun.b(), gun.terminal()).yarimKalaniTamamla();
    QCOMPARE(yarim, isaret ? DegisimKaydedici::YarimKalan::Tamamlandi : DegisimKaydedici::YarimKalan::Yok);
    const Money deger = tl(degisen == "*" ? "17,5" : "12,5");
    QCOMPARE(Sepet(gun.terminal()).toplam().toText(), (-deger).toText());
    QCOMPARE(gun.para("SELECT SUM(Tutar) FROM BekleyenDegisimler"), deger);

    gun.adim("sat NAKIT 3");
    const QString toplamlar = QString("drawer %1, terminal %2, internet %3, receipts %4")
                                  .arg(gun.para("SELECT SUM(nakit) FROM satisHareketleri").toText(),
                                       gun.para("SELECT SUM(kart) FROM satisHareketleri").toText(),
                                       gun.para("SELECT SUM(internet) FROM satisHareketleri").toText(),
                                       gun.para("SELECT SUM(ToplamTutar) FROM Satislar").toText());
    QCOMPARE(toplamlar, QString("drawer %1, terminal %2, internet %3, receipts %4")
                            .arg(tl(cekmece).toText(), tl(pos).toText(), tl(internet).toText(), tl(mallar).toText()));
    QCOMPARE(gun.para("SELECT COUNT(*) FROM BekleyenDegisimler"), Money());
}

// Two tills on one shared store, the day closed on till B while an
// exchange's value waits on till A for its sale (or is held there with a
// cart): the close is refused, naming till A and the amount, until the
// sale is made or cancelled on A; then B's close archives what the drawer
// and the card terminal took. "%A" and "%B" in a refusal stand for the
// tills' names.
void TestDegisimGunu::aCloseOnAnyTillWaitsForAValueOnAnother_data()
{
    QTest::addColumn<QStringList>("adimlar");
    QTest::addColumn<QStringList>("retler");

    const QString baska = "Başka bir kasada (%A) 25,00 TL değişim tutarı bir satışı bekliyor. Gün hesabı, o satış "
                          "yapılana ya da iptal edilene kadar kapatılamaz (o kasada bekleyen satışları da çağırınız).";
    // KOLA 25,00 on the card, exchanged whole on A; ÇAY 12,50, 12,50 paid
    // back from A's drawer: the terminal took 25,00, the drawer gave 12,50.
    QTest::newRow("waiting on A")
        << QStringList{"sat KART 3", "degis 1 *", "B: kapat!", "sat NAKIT 1 =-12,5", "B: kapat -12,5/25"}
        << QStringList{baska};
    // The same value held on A with EKMEK, recalled, 20,00 paid back.
    QTest::newRow("held on A")
        << QStringList{"sat KART 3", "degis 1 *", "sepet 2", "beklet 1", "B: kapat!", "cagir 1", "B: kapat!",
                       "ode NAKIT =-20", "B: kapat -20/25"}
        << QStringList{baska, baska};
    QTest::newRow("held on A, A killed")
        << QStringList{"sat KART 3", "degis 1 *", "sepet 2", "oldur beklet 1", "B: kapat!", "cagir 1",
                       "ode NAKIT =-20", "B: kapat -20/25"}
        << QStringList{baska};
    // "SATIŞ İPTAL" on A gives the 25,00 back on the card.
    QTest::newRow("cancelled on A")
        << QStringList{"sat KART 3", "degis 1 *", "B: kapat!", "iptal", "B: kapat 0/0"} << QStringList{baska};
    // A value on each till: each close names both. KOLA 25,00 cash on A,
    // ÇAY 12,50 card on B, each exchanged whole; SU on A pays 20,00 back,
    // EKMEK on B 7,50, both from the drawer.
    QTest::newRow("on both tills")
        << QStringList{"sat NAKIT 3", "degis 1 *", "B: sat KART 1", "B: degis 2 *", "B: kapat!", "kapat!",
                       "sat NAKIT 4 =-20", "B: kapat!", "B: sat NAKIT 2 =-7,5", "kapat -2,5/12,5"}
        << QStringList{"Bu kasada 12,50 TL değişim tutarı bir satışı bekliyor. Başka bir kasada (%A) 25,00 TL değişim "
                       "tutarı bir satışı bekliyor. Gün hesabı, o satış yapılana ya da iptal edilene kadar "
                       "kapatılamaz (o kasada bekleyen satışları da çağırınız).",
                       "Bu kasada 25,00 TL değişim tutarı bir satışı bekliyor. Başka bir kasada (%B) 12,50 TL değişim "
                       "tutarı bir satışı bekliyor. Gün hesabı, o satış yapılana ya da iptal edilene kadar "
                       "kapatılamaz (o kasada bekleyen satışları da çağırınız).",
                       "Bu kasada 12,50 TL değişim tutarı bir satışı bekliyor. Gün hesabı, o satış yapılana ya da "
                       "iptal edilene kadar kapatılamaz (bekleyen satışları da çağırınız)."};
}

void TestDegisimGunu::aCloseOnAnyTillWaitsForAValueOnAnother()
{
    QFETCH(QStringList, adimlar);
    QFETCH(QStringList, retler);

    for (const DegisimGunu::Depo depo : {DegisimGunu::Depo::OrtakKlasor, DegisimGunu::Depo::Sunucu}) {
        const char *yerAdi = depo == DegisimGunu::Depo::OrtakKlasor ? "shared folder" : "server";
        IptalliGun gun(depo);
        gun.ikinciKasa();
        if (!gun.adimlar(adimlar, yerAdi))
            return;
        QStringList beklenen;
        for (const QString &r : std::as_const(retler))
            beklenen << QString(r).replace("%A", gun.kasaAdi('A')).replace("%B", gun.kasaAdi('B'));
        QCOMPARE(gun.retler, beklenen);
        // Nothing waits on either till, and the store shows nothing waiting.
        QCOMPARE(DegisimAlacagi(gun.terminal()).hepsi(), Money());
        QCOMPARE(gun.para("SELECT COUNT(*) FROM BekleyenDegisimler"), Money());
    }
}

// Receipt 1, ÇAY 12,50 and KOLA 25,00 in cash, shown whole on till B's
// return window (37,50) while till A returns its ÇAY. B's return or
// exchange, given what its window showed, stores nothing and says the
// receipt changed; B's cashier would otherwise pay 37,50 for a refund
// stored at 25,00. Nothing of B's try is left: no return row, no payment
// change, no value waiting.
void TestDegisimGunu::aReturnOfAReceiptAnotherTillChangedIsRefused_data()
{
    QTest::addColumn<QString>("ne");
    QTest::addColumn<bool>("degisti"); // A's return came first
    for (const bool degisti : {true, false}) {
        const char *once = degisti ? "after A's return" : "nothing changed";
        for (const char *ne : {"whole return", "line return", "whole exchange", "line exchange"})
            QTest::addRow("%s, %s", ne, once) << QString(ne) << degisti;
    }
}

void TestDegisimGunu::aReturnOfAReceiptAnotherTillChangedIsRefused()
{
    QFETCH(QString, ne);
    QFETCH(bool, degisti);

    for (const DegisimGunu::Depo depo : {DegisimGunu::Depo::OrtakKlasor, DegisimGunu::Depo::Sunucu}) {
        const char *yerAdi = depo == DegisimGunu::Depo::OrtakKlasor ? "shared folder" : "server";
        DegisimGunu gun(depo);
        gun.ikinciKasa();
        if (!gun.adimlar({"sat NAKIT 1,3"}, yerAdi))
            return;
        const qint64 no = gun.fisler.at(0);
        Baglanti &b = gun.kasaB().baglanti;
        // What B's window showed: the receipt whole, and the line or the
        // receipt the question worked out.
        IadeKaydedici iadeB(b);
        const qint64 kola = gun.satirlari(1, {"3"}).at(0);
        const bool satir = ne.startsWith("line");
        const IadeKaydedici::Dagilim gosterilen =
            iadeB.dagilim(no, satir ? QList<qint64>{kola} : QList<qint64>{gun.satirlari(1, {"1", "3"})});
        QCOMPARE(gosterilen.fisToplami, tl("37,5"));
        const IadeKaydedici::Gorulen gorulen{gosterilen.fisToplami, gosterilen.iade};
        if (degisti)
            gun.adim("iade 1 1");

        auto nakit = [&gun] { return gun.para("SELECT SUM(nakit) FROM satisHareketleri"); };
        const Money nakitOnce = nakit();
        const qint64 iadeSatiri = Sorgu(gun.b(), "SELECT COUNT(*) FROM Uruniade").scalar().toLongLong();
        try {
            if (ne == "whole return")
                iadeB.fisIade(no, gun.kasiyer, {}, gorulen);
            else if (ne == "line return")
                iadeB.satirIade(kola, gun.kasiyer, {}, gorulen);
            else
                DegisimKaydedici(b, gun.kasaB().baglanti2)
                    .degistir(no, satir ? std::optional(QList<qint64>{kola}) : std::nullopt, gun.kasiyer, {},
                              {gorulen.fisToplami, satir ? std::nullopt : gorulen.iade});
            QVERIFY2(!degisti, qPrintable(QString("%1: stored").arg(yerAdi)));
        } catch (const VeldHata &e) {
            QVERIFY2(degisti, qPrintable(QString("%1: %2").arg(yerAdi, e.metin())));
            QCOMPARE(e.metin(), IadeKaydedici::DegistiMesaji);
            QCOMPARE(Sorgu(gun.b(), "SELECT COUNT(*) FROM Uruniade").scalar().toLongLong(), iadeSatiri);
            QCOMPARE(nakit(), nakitOnce);
            QCOMPARE(gun.para("SELECT ToplamTutar FROM Satislar"), tl("25"));
            QCOMPARE(DegisimAlacagi(gun.kasaB().baglanti2).hepsi(), Money());
            QCOMPARE(gun.para("SELECT COUNT(*) FROM BekleyenDegisimler"), Money());
            continue;
        }
        // Nothing changed: B gives back what its window showed.
        const bool degisim = ne.endsWith("exchange");
        QCOMPARE(nakitOnce - nakit(), gosterilen.iade);
        QCOMPARE(DegisimAlacagi(gun.kasaB().baglanti2).toplam(), degisim ? gosterilen.iade : Money());
    }
}

// On the server the two returns meet: B's transaction has read the receipt
// whole when A's return of ÇAY commits. B's write then finds the receipt
// changed under it, runs again, reads it as it now is and refuses.
void TestDegisimGunu::aReturnMeetingAnotherTillsReturnOnTheServerIsRefused()
{
    DegisimGunu gun(DegisimGunu::Depo::Sunucu);
    gun.ikinciKasa();
    QVERIFY(gun.adimlar({"sat NAKIT 1,3"}));
    const qint64 no = gun.fisler.at(0);
    Arada<IadeKaydedici> iadeB("stok", gun.kasaB().baglanti);
    const IadeKaydedici::Dagilim gosterilen = iadeB.dagilim(no, gun.satirlari(1, {"1", "3"}));
    bool araladi = false;
    iadeB.arada = [&] {
        gun.adim("iade 1 1");
        araladi = true;
    };
    QVERIFY_THROWS_EXCEPTION(VeldHata, iadeB.fisIade(no, gun.kasiyer, {}, {gosterilen.fisToplami, gosterilen.iade}));
    QVERIFY(araladi);
    QCOMPARE(Sorgu(gun.b(), "SELECT COUNT(*) FROM Uruniade").scalar().toLongLong(), 1);
    QCOMPARE(gun.para("SELECT ToplamTutar FROM Satislar"), tl("25"));
    QCOMPARE(gun.para("SELECT SUM(nakit) FROM satisHareketleri"), tl("25"));
}

// On the server till A's exchange has written its return and its row in
// BekleyenDegisimler, not committed yet, when till B closes the day. B's
// question read the day without A's uncommitted work; its close waits for
// A's commit and then refuses, naming A: it never archives the day while
// the value leaves it, nor fails for meeting A's rows.
void TestDegisimGunu::aCloseWaitsForAnExchangeUnderWayOnAnotherTill()
{
    DegisimGunu gun(DegisimGunu::Depo::Sunucu);
    gun.ikinciKasa();
    QVERIFY(gun.adimlar({"sat KART 3"}));
    const QString yerelB = gun.kasaB().baglanti2.filePath();
    const QString uzak = gun.uzak();
    std::future<QString> kapanis;
    Arada<DegisimKaydedici> a("isaret", gun.b(), gun.terminal());
    a.arada = [&] {
        kapanis = std::async(std::launch::async, [yerelB, uzak] {
            try {
                auto v = DegisimGunu::ac(yerelB, uzak);
                GunKapanisi k(v->baglanti, v->baglanti2);
                const GunKapanisi::Hazirlik h = k.hazirla();
                k.kapat(h, "KASİYER B", QDateTime::currentDateTime());
                return QString("closed");
            } catch (const VeldHata &e) {
                return e.metin();
            }
        });
        // B's close waits for a lock A holds before A goes on.
        for (int i = 0; i < 400; ++i) {
            if (Sorgu(gun.b(), "SELECT count(*) FROM pg_locks WHERE NOT granted").scalar().toInt() > 0)
                break;
            QThread::msleep(25);
        }
    };
    a.degistir(gun.fisler.at(0), std::nullopt, gun.kasiyer);
    QVERIFY(!a.arada);
    QCOMPARE(kapanis.get(), GunKapanisi::degisimBekliyor(Money(), {{gun.kasaAdi('A'), tl("25")}}));
    QCOMPARE(Sorgu(gun.b(), "SELECT COUNT(*) FROM GunSonlari").scalar().toLongLong(), 0);
}

namespace {

// The child role of the "oldur" step: one till's step, then killed.
class DegisimGunuKasasi : public QObject
{
    Q_OBJECT

private slots:
    void adim() { DegisimGunu::kasaOlarakCalis(); }
};

} // namespace

static int degisimGunuMain(int argc, char *argv[])
{
    if (DegisimGunu::kasaOlarakIstendi()) {
        QCoreApplication app(argc, argv);
        DegisimGunuKasasi kasa;
        return QTest::qExec(&kasa, 1, argv);
    }
    return TestProgram::runVeldWithScreen<TestDegisimGunu, 1366, 768>(argc, argv);
}
VELD_TEST_OWN_MAIN(degisimGunuMain)
#include "tst_degisimgunu.moc"
