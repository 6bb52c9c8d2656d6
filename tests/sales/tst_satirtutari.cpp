#include "backoffice/GunHesabi.h"
#include "backoffice/ZRaporu.h"
#include "platform/report/ReportPreview.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"
#include "sales/AcikSatis.h"
#include "sales/BeklemeSlotlari.h"
#include "sales/DegisimKaydedici.h"
#include "sales/FisListesi.h"
#include "sales/FisYazdirici.h"
#include "sales/IadeKaydedici.h"
#include "sales/IndirimHesabi.h"
#include "sales/SatisKaydedici.h"
#include "sales/SepetGirisi.h"
#include "sales/SerbestSatis.h"
#include "secondprice/IkinciFiyat.h"
#include "support/SunucuDeposu.h"
#include "support/TestDeposu.h"
#include "support/Tutar.h"
#include "support/VeldTestMain.h"

#include <QtTest>

namespace {

// DOMATES 3,33 and PEYNİR 7,77 a kilogram, sold from a label scale's codes
// ("2000001" + kilograms, grams and a check digit); ÇAY 3,33, SU 1,25 and
// SAKIZ 0,10 a piece. Second prices 3,35, 7,79, 3,37, 1,27, 0,11.
struct KurusDukkani : TestDeposu
{
    explicit KurusDukkani(Yer yer)
        : TestDeposu(yer)
    {
        const char *urunler[][5] = {{"DOMATES", "2000001", "3,33", "3,35", "Terazili Ürün Grubu"},
                                    {"PEYNİR", "2000002", "7,77", "7,79", "Terazili Ürün Grubu"},
                                    {"ÇAY", "8690001", "3,33", "3,37", "GENEL"},
                                    {"SU", "8690002", "1,25", "1,27", "GENEL"},
                                    {"SAKIZ", "8690003", "0,10", "0,11", "GENEL"}};
        for (const auto &u : urunler)
            Sorgu(b(), "INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati, BirimSatisFiyati2, GrupAdi, "
                       "StoktakiBirimMiktari, BirimAlisFiyati) VALUES (?, ?, ?, ?, ?, ?, ?)")
                .bind(QString::fromUtf8(u[0]))
                .bind(QString::fromUtf8(u[1]))
                .bind(tl(u[2]))
                .bind(tl(u[3]))
                .bind(QString::fromUtf8(u[4]))
                .bind(tl("100"))
                .bind(tl("1,1111"))
                .exec();
    }
};

// What the cashier does, one step a text:
//   "okut KOD"         scans a code (a scale's code carries its weight);
//   "carpan X"         sets the multiplier the next scanned piece takes;
//   "miktar N X"       types X over the quantity of line N (from 1);
//   "fiyat N X"        types X over its unit price;
//   "indirim N X"      takes X (as keyed) off line N in the discounts window;
//   "yuzde N P"        takes P % of the cart's total off line N, as the
//                      window's "%" key works it out;
//   "ad N X"           types X over the name of line N;
//   "beklet"           holds the cart and recalls it;
//   "serbest X"        sells X of a free-sale button of 10 % margin;
//   "ikinci"           turns the second-price mode on;
//   "sil N"            deletes line N;
//   "bosalt"           empties the cart, as cancelling the sale does;
//   "eski N T M"       puts back beside line N the amount T at quantity M
//                      kept for its discount, as an earlier version of the
//                      program left it after the discount had ended.
void adimAt(KurusDukkani &d, AcikSatis &satis, SepetGirisi &giris, const QString &adim)
{
    const QStringList p = adim.split(QLatin1Char(' '));
    const QDateTime simdi(QDate(2026, 12, 1), QTime(10, 0));
    const qint64 satisNo = *satis.bekleyenSatisNo(d.b()).numara;
    const auto satirNo = [&](const QString &n) { return satis.sepet().satirlar().at(n.toInt() - 1).UrunSatisNo; };
    if (p[0] == "okut") {
        const SepetGirisi::Okunan okunan = giris.barkodOku(p[1]);
        QVERIFY2(okunan.urun, qPrintable(adim));
        if (okunan.tartili) {
            satis.satirEkle(*okunan.urun, satisNo, okunan.tartili->kilogram, false, simdi);
            return;
        }
        const SepetGirisi::Miktar m = SepetGirisi::miktarBelirle(*okunan.urun, satis.carpan(), std::nullopt);
        QVERIFY2(m.deger, qPrintable(m.red));
        satis.satirEkle(*okunan.urun, satisNo, *m.deger, true, simdi);
        return;
    }
    if (p[0] == "carpan") {
        satis.setCarpan(p[1]);
        return;
    }
    if (p[0] == "miktar" || p[0] == "fiyat" || p[0] == "ad") {
        const Sepet::SatirAlani alan = p[0] == "miktar" ? Sepet::SatirAlani::BirimAdedi
                                       : p[0] == "fiyat" ? Sepet::SatirAlani::BirimSatisFiyati
                                                         : Sepet::SatirAlani::UrunAdi;
        satis.sepet().satirDuzenle(satirNo(p[1]), alan, p[2]);
    } else if (p[0] == "indirim") {
        const std::optional<Money> indirim = IndirimHesabi::tutar(p[2]);
        QVERIFY(indirim);
        satis.satiraIndirim(satirNo(p[1]), *indirim);
    } else if (p[0] == "yuzde") {
        const std::optional<Money> indirim = IndirimHesabi::yuzde(p[2], satis.sepet().toplam());
        QVERIFY(indirim);
        // The window hands the amount on as the text its field shows.
        satis.satiraIndirim(satirNo(p[1]), *IndirimHesabi::tutar(Texts::number(indirim->toDouble())));
    } else if (p[0] == "serbest") {
        const SerbestSatis::Sonuc s = SerbestSatis::satir(p[1], QStringLiteral("GIDA\r\n(%10)"), satisNo, simdi);
        QVERIFY2(s.satir, qPrintable(s.red));
        satis.sepet().ekle(*s.satir);
    } else if (p[0] == "beklet") {
        BeklemeSlotlari slotlar(d.terminal());
        QVERIFY(slotlar.beklemeyeAl(1, satis.sepet()));
        QVERIFY(slotlar.cagir(1, satis.sepet()));
        satis.sepet().yenile();
    } else if (p[0] == "ikinci") {
        QVERIFY(IkinciFiyat::sepetiFiyatla(d.terminal(), d.b(), true));
    } else if (p[0] == "sil") {
        QVERIFY(satis.sepet().satirSil(satirNo(p[1])));
    } else if (p[0] == "bosalt") {
        satis.sepet().bosalt();
    } else if (p[0] == "eski") {
        Sorgu(d.terminal(), "DELETE FROM SatirIndirimleri WHERE UrunSatisNo = ?").bind(satirNo(p[1])).exec();
        Sorgu::insert(d.terminal(), QStringLiteral("SatirIndirimleri"),
                      {{QStringLiteral("UrunSatisNo"), satirNo(p[1])},
                       {QStringLiteral("Tutar"), QVariant::fromValue(tl(p[2]))},
                       {QStringLiteral("Miktar"), QVariant::fromValue(tl(p[3]))}})
            .exec();
    } else {
        QFAIL(qPrintable("unknown step " + adim));
    }
    // As after every change of a line, the total is summed again.
    satis.yenidenTopla();
}

// The receipt as the preview shows it, instead of the modal window.
struct KurusFisi
{
    KurusFisi()
    {
        m_onceki = ReportPreview::setHandler([this](const RenderedReport &r, const QString &) { raporlar.append(r); });
    }
    ~KurusFisi() { ReportPreview::setHandler(m_onceki); }
    QStringList metinler(const QString &ad) const
    {
        QStringList sonuc;
        for (const RenderedPage &p : raporlar.constLast().pages)
            for (const RenderedItem *i : p.itemsNamed(ad))
                sonuc << i->text;
        return sonuc;
    }
    QList<RenderedReport> raporlar;
    ReportPreview::Handler m_onceki;
};

const QDate KurusGunu(2026, 12, 1);

bool kurusMu(const Money &m)
{
    return m.units() % 100 == 0;
}

// An amount with every digit it has, at least two decimals: "7,1828", "7,18".
QString tamMetin(const Money &m)
{
    return kurusMu(m) ? m.toText() : Texts::number(m.toDouble());
}

const IadeKaydedici::Kullanici KurusKasiyeri{QStringLiteral("AYŞE"), QStringLiteral("Yönetici")};

// Sells the cart for cash as the sales window does: the receipt first, then
// the sale stored with the cart's lines. Gives the receipt's number.
qint64 nakitSat(KurusDukkani &d, AcikSatis &satis, KurusFisi *fis)
{
    satis.odeme().tur = OdemeTuru::Nakit;
    const AcikSatis::Numara n = satis.satisNumarasi(d.b(), true);
    if (!n.numara)
        qFatal("no receipt number: %s", qPrintable(n.hata));
    satis.sepet().satisNoVer(*n.numara);
    satis.odeme().satisNo = n.numara;
    satis.odeme().numaraAyrildi = n.ayrildi;
    if (fis && !FisYazdirici(*d.veri).yazdir(satis.fisBasligi(QStringLiteral("AYŞE"), QStringLiteral("Yönetici")),
                                             FisYazdirici::Cikti::Onizle))
        qFatal("the receipt did not print");
    SatisKaydedici kaydedici(d.b(), d.terminal());
    SatisGirdisi g = satis.satisGirdisi(QStringLiteral("AYŞE"), QStringLiteral("Yönetici"));
    g.zaman = QDateTime(KurusGunu, QTime(10, 0));
    g.satirlar = kaydedici.sepetiOku();
    const qint64 no = kaydedici.kaydet(g);
    satis.sepet().yenile();
    satis.yeniSatis(QString());
    satis.toplam().sifirla();
    return no;
}

} // namespace

class TestSatirTutari : public QObject
{
    Q_OBJECT

private slots:
    void receiptAddsUp_data();
    void receiptAddsUp();
    void keptDiscountGoesWithItsLineAndCart_data();
    void keptDiscountGoesWithItsLineAndCart();
    void returnedWeighedReceiptsLeaveTheDrawerWhole_data();
    void returnedWeighedReceiptsLeaveTheDrawerWhole();
};

// Weighed lines, multipliers and typed quantities with fractions, line
// discounts as an amount and in %, a free sale and the second price: every
// line is whole kuruş, the printed lines add up to the printed total, which
// is the stored total and what the payment row says was paid, on a till's
// own store and on a shared server. Returned line by line, the receipt
// gives back exactly what was paid and its payment row ends at 0.
void TestSatirTutari::receiptAddsUp_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::addColumn<QStringList>("adimlar");
    QTest::addColumn<QStringList>("satirlar"); // the printed line amounts
    QTest::addColumn<QString>("toplam");

    for (const bool sunucuda : {false, true}) {
        const char *yer = sunucuda ? "server" : "file";
        QTest::addRow("%s: DOMATES 0,125 and 1,255 kg, PEYNİR 0,333 kg", yer)
            << sunucuda << QStringList{"okut 2000001001250", "okut 2000001012557", "okut 2000002003331"}
            << QStringList{"0,42", "4,18", "2,59"} << "7,19";
        QTest::addRow("%s: multipliers 2,5 and 0,333", yer)
            << sunucuda << QStringList{"carpan 2,5", "okut 8690001", "carpan 0,333", "okut 8690002", "okut 8690002"}
            << QStringList{"8,33", "0,42", "1,25"} << "10,00";
        QTest::addRow("%s: quantity and price typed over", yer)
            << sunucuda << QStringList{"okut 8690001", "okut 8690002", "miktar 1 1,255", "fiyat 2 0,3335",
                                       "miktar 2 1,5"}
            << QStringList{"4,18", "0,50"} << "4,68";
        // 1,005 off is 1,01 off, as the window showed: 4,18 less 1,01.
        QTest::addRow("%s: a line discount of 1,005 on a weighed line", yer)
            << sunucuda << QStringList{"okut 2000001012557", "okut 2000002003331", "indirim 1 1,005"}
            << QStringList{"3,17", "2,59"} << "5,76";
        // The amount less the discount, although no price of four decimals
        // makes it: 500 × 0,0845 is 42,25, 1000 × 0,1 is 100,00.
        QTest::addRow("%s: 7,77 off 500 at 0,10", yer)
            << sunucuda << QStringList{"okut 8690003", "miktar 1 500", "indirim 1 7,77"} << QStringList{"42,23"}
            << "42,23";
        QTest::addRow("%s: 0,05 off 1000 at 0,10, renamed and held after", yer)
            << sunucuda
            << QStringList{"okut 8690003", "miktar 1 1000", "indirim 1 0,05", "ad 1 NANE", "okut 8690002",
                           "beklet"}
            << QStringList{"99,95", "1,25"} << "101,20";
        // A quantity keyed over a discounted line: the same one changes
        // nothing; a new one takes its share of the discounted amount, so
        // the discount follows it, rounded once from what the discount was
        // given on, also after a detour or a held cart.
        QTest::addRow("%s: 0,05 off 1000 at 0,10, 1000 keyed again", yer)
            << sunucuda << QStringList{"okut 8690003", "miktar 1 1000", "indirim 1 0,05", "miktar 1 1000"}
            << QStringList{"99,95"} << "99,95";
        QTest::addRow("%s: 7,77 off 500 at 0,10, 500 keyed again", yer)
            << sunucuda << QStringList{"okut 8690003", "miktar 1 500", "indirim 1 7,77", "miktar 1 500"}
            << QStringList{"42,23"} << "42,23";
        QTest::addRow("%s: 7,77 off 500 at 0,10, then 1000", yer)
            << sunucuda << QStringList{"okut 8690003", "miktar 1 500", "indirim 1 7,77", "miktar 1 1000"}
            << QStringList{"84,46"} << "84,46";
        QTest::addRow("%s: 0,05 off 1000 at 0,10, then 500", yer)
            << sunucuda << QStringList{"okut 8690003", "miktar 1 1000", "indirim 1 0,05", "miktar 1 500"}
            << QStringList{"49,98"} << "49,98";
        // 29,985 is half a kuruş: up, as every line's amount is rounded.
        QTest::addRow("%s: 0,05 off 1000 at 0,10, then 300", yer)
            << sunucuda << QStringList{"okut 8690003", "miktar 1 1000", "indirim 1 0,05", "miktar 1 300"}
            << QStringList{"29,99"} << "29,99";
        QTest::addRow("%s: 0,05 off 1000 at 0,10, then 3 and 1000 again", yer)
            << sunucuda
            << QStringList{"okut 8690003", "miktar 1 1000", "indirim 1 0,05", "miktar 1 3", "miktar 1 1000"}
            << QStringList{"99,95"} << "99,95";
        QTest::addRow("%s: 0,05 off 1000 at 0,10, held, then 500", yer)
            << sunucuda
            << QStringList{"okut 8690003", "miktar 1 1000", "indirim 1 0,05", "beklet", "miktar 1 500"}
            << QStringList{"49,98"} << "49,98";
        QTest::addRow("%s: 0,05 off 1000 at 0,10, held, then 3 and 1000 again", yer)
            << sunucuda
            << QStringList{"okut 8690003", "miktar 1 1000", "indirim 1 0,05", "beklet", "miktar 1 3", "miktar 1 1000"}
            << QStringList{"99,95"} << "99,95";
        // Keyed down to nothing in the grid and up again, the line keeps
        // the discount it had: its share of 42,23, not 500 × 0,0845.
        QTest::addRow("%s: 7,77 off 500 at 0,10, then 0 and 500", yer)
            << sunucuda << QStringList{"okut 8690003", "miktar 1 500", "indirim 1 7,77", "miktar 1 0", "miktar 1 500"}
            << QStringList{"42,23"} << "42,23";
        QTest::addRow("%s: 7,77 off 500 at 0,10, then 0, 1000, 0 and 250", yer)
            << sunucuda
            << QStringList{"okut 8690003", "miktar 1 500", "indirim 1 7,77", "miktar 1 0", "miktar 1 1000",
                           "miktar 1 0", "miktar 1 250"}
            << QStringList{"21,12"} << "21,12";
        // The second price ends a line's discount: a later quantity is
        // charged at the second price, 0,11, whatever was kept before.
        QTest::addRow("%s: 7,77 off 500 at 0,10, second price, then 1000", yer)
            << sunucuda << QStringList{"okut 8690003", "miktar 1 500", "indirim 1 7,77", "ikinci", "miktar 1 1000"}
            << QStringList{"110,00"} << "110,00";
        QTest::addRow("%s: 7,77 off 500 at 0,10, second price, then 0 and 1000", yer)
            << sunucuda
            << QStringList{"okut 8690003", "miktar 1 500", "indirim 1 7,77", "ikinci", "miktar 1 0", "miktar 1 1000"}
            << QStringList{"110,00"} << "110,00";
        QTest::addRow("%s: 7,77 off 500 at 0,10, second price, kept amount left, then 1000", yer)
            << sunucuda
            << QStringList{"okut 8690003", "miktar 1 500", "indirim 1 7,77", "ikinci", "eski 1 42,23 500",
                           "miktar 1 1000"}
            << QStringList{"110,00"} << "110,00";
        // Found not to stand, it is not kept for a quantity of 0 either,
        // where every share is nothing and so stands.
        QTest::addRow("%s: 7,77 off 500 at 0,10, second price, kept amount left, then 1000, 0 and 500", yer)
            << sunucuda
            << QStringList{"okut 8690003", "miktar 1 500", "indirim 1 7,77", "ikinci", "eski 1 42,23 500",
                           "miktar 1 1000", "miktar 1 0", "miktar 1 500"}
            << QStringList{"55,00"} << "55,00";
        QTest::addRow("%s: 7,77 off 500 at 0,10, repriced, then 1000", yer)
            << sunucuda
            << QStringList{"okut 8690003", "miktar 1 500", "indirim 1 7,77", "fiyat 1 0,10", "miktar 1 1000"}
            << QStringList{"100,00"} << "100,00";
        QTest::addRow("%s: a line discount of 10 %% of the cart", yer)
            << sunucuda << QStringList{"okut 2000001012557", "okut 2000002003331", "yuzde 2 10"}
            << QStringList{"4,18", "1,91"} << "6,09";
        QTest::addRow("%s: a free sale of 12,345", yer)
            << sunucuda << QStringList{"okut 2000001001250", "serbest 12,345"} << QStringList{"0,42", "12,35"}
            << "12,77";
        QTest::addRow("%s: the second price on weighed lines", yer)
            << sunucuda << QStringList{"okut 2000001001250", "okut 2000002003331", "ikinci"}
            << QStringList{"0,42", "2,59"} << "3,01";
    }
}

void TestSatirTutari::receiptAddsUp()
{
    QFETCH(bool, sunucuda);
    QFETCH(QStringList, adimlar);
    QFETCH(QStringList, satirlar);
    QFETCH(QString, toplam);
    QVERIFY2(!sunucuda || SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason()));

    KurusDukkani d(sunucuda ? TestDeposu::Yer::Sunucu : TestDeposu::Yer::Klasor);
    AcikSatis satis(d.terminal(), QStringLiteral("Yönetici"));
    SepetGirisi giris(d.b());
    for (const QString &adim : std::as_const(adimlar)) {
        adimAt(d, satis, giris, adim);
        if (QTest::currentTestFailed())
            return;
    }
    KurusFisi fis;
    const qint64 no = nakitSat(d, satis, &fis);

    // The receipt: its lines add up to its total.
    const QStringList basilan = fis.metinler(QStringLiteral("UrunSatisTutari"));
    QCOMPARE(basilan, satirlar);
    Money basilanToplam;
    for (const QString &s : basilan)
        basilanToplam += tl(s);
    const QStringList toplamMetni = fis.metinler(QStringLiteral("Toplam"));
    QCOMPARE(toplamMetni, QStringList{toplam});
    QCOMPARE(basilanToplam, tl(toplam));

    // The store: the same total on the receipt and its payment row, made of
    // the same lines, each whole kuruş.
    QCOMPARE(tamMetin(d.para("SELECT ToplamTutar FROM Satislar WHERE SatisNo = ?", {no})), toplam);
    QCOMPARE(tamMetin(d.para("SELECT nakit FROM satisHareketleri WHERE satisNo = ?", {QString::number(no)})), toplam);
    QCOMPARE(tamMetin(d.para("SELECT SUM(UrunSatisTutari) FROM SatilanUrunler WHERE SatisNo = ?", {no})), toplam);
    Sorgu q(d.b(), "SELECT UrunAdi, UrunSatisTutari FROM SatilanUrunler WHERE SatisNo = ? ORDER BY UrunSatisNo");
    q.bind(no).exec();
    while (q.next())
        QVERIFY2(kurusMu(q.money(1)), qPrintable(q.text(0) + ": " + tamMetin(q.money(1))));

    // Loaded again from the receipt list, the lines come to what they were.
    QCOMPARE(FisListesi(d.b(), d.terminal()).sepeteYukle(no, satis.sepet()), int(satirlar.size()));
    QCOMPARE(tamMetin(satis.sepet().toplam()),
             tamMetin(d.para("SELECT SUM(UrunSatisTutari) FROM SatilanUrunler WHERE SatisNo = ?", {no})));

    // Back line by line: the refunds are what was paid, nothing is left.
    IadeKaydedici iade(d.b());
    Money geriVerilen;
    for (const SatilanSatir &s : iade.satirlar(no))
        geriVerilen += iade.satirIade(s.UrunSatisNo, KurusKasiyeri).iadeTutari;
    QCOMPARE(tamMetin(geriVerilen), toplam);
    QCOMPARE(tamMetin(d.para("SELECT nakit FROM satisHareketleri WHERE satisNo = ?", {QString::number(no)})),
             QStringLiteral("0,00"));
}

// What a line's own discount keeps beside it for a later quantity goes
// with the line, with the discount when something else makes the line's
// amount (a price, the second price), and with the cart however it ends
// (emptied, held, paid, dropped by an exchange, replaced by a past
// receipt); a quantity or a name leaves it. Read from the till's table
// itself: a line gone shows as an empty name.
void TestSatirTutari::keptDiscountGoesWithItsLineAndCart_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::addColumn<QString>("adim");
    QTest::addColumn<QStringList>("kalan"); // the lines that still keep one, in entry order

    for (const bool sunucuda : {false, true}) {
        const char *yer = sunucuda ? "server" : "file";
        QTest::addRow("%s: a quantity, 0 too, and a name", yer)
            << sunucuda << "miktar 1 0;miktar 2 4;ad 2 NANE" << QStringList{"SAKIZ", "NANE"};
        QTest::addRow("%s: a line deleted", yer) << sunucuda << "sil 1" << QStringList{"ÇAY"};
        QTest::addRow("%s: a price keyed", yer) << sunucuda << "fiyat 1 0,20" << QStringList{"ÇAY"};
        QTest::addRow("%s: the second price", yer) << sunucuda << "ikinci" << QStringList{};
        QTest::addRow("%s: the cart emptied", yer) << sunucuda << "bosalt" << QStringList{};
        QTest::addRow("%s: held and recalled", yer) << sunucuda << "beklet" << QStringList{};
        QTest::addRow("%s: the sale paid", yer) << sunucuda << "sat" << QStringList{};
        QTest::addRow("%s: an exchange", yer) << sunucuda << "degis" << QStringList{};
        QTest::addRow("%s: a past receipt loaded", yer) << sunucuda << "yukle" << QStringList{};
    }
}

void TestSatirTutari::keptDiscountGoesWithItsLineAndCart()
{
    QFETCH(bool, sunucuda);
    QFETCH(QString, adim);
    QFETCH(QStringList, kalan);
    QVERIFY2(!sunucuda || SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason()));

    KurusDukkani d(sunucuda ? TestDeposu::Yer::Sunucu : TestDeposu::Yer::Klasor);
    AcikSatis satis(d.terminal(), QStringLiteral("Yönetici"));
    SepetGirisi giris(d.b());
    const auto adimlar = [&](const QStringList &liste) {
        for (const QString &a : liste)
            adimAt(d, satis, giris, a);
        return !QTest::currentTestFailed();
    };
    // A past receipt, for the exchange and the receipt list.
    QVERIFY(adimlar({"okut 8690002"}));
    const qint64 gecmis = nakitSat(d, satis, nullptr);
    QVERIFY(adimlar({"okut 8690003", "okut 8690001", "miktar 1 500", "indirim 1 7,77", "indirim 2 0,01"}));

    for (const QString &a : adim.split(QLatin1Char(';'))) {
        if (a == "sat") {
            nakitSat(d, satis, nullptr);
        } else if (a == "degis") {
            DegisimKaydedici(d.b(), d.terminal()).degistir(gecmis, std::nullopt, KurusKasiyeri);
        } else if (a == "yukle") {
            QCOMPARE(FisListesi(d.b(), d.terminal()).sepeteYukle(gecmis, satis.sepet()), 1);
        } else {
            QVERIFY(adimlar({a}));
        }
    }

    Sorgu q(d.terminal(), "SELECT COALESCE(g.UrunAdi, '') FROM SatirIndirimleri s "
                          "LEFT JOIN GeciciSatilanUrunler g ON g.UrunSatisNo = s.UrunSatisNo ORDER BY s.UrunSatisNo");
    q.exec();
    QStringList kayitli;
    while (q.next())
        kayitli << q.text(0);
    QCOMPARE(kayitli, kalan);
}

// Two weighed receipts returned line by line and one sale of 10,00 in cash:
// the cash summary and the Z report both show 10,00 of cash sales, as the
// drawer holds.
void TestSatirTutari::returnedWeighedReceiptsLeaveTheDrawerWhole_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::newRow("file") << false;
    QTest::newRow("server") << true;
}

void TestSatirTutari::returnedWeighedReceiptsLeaveTheDrawerWhole()
{
    QFETCH(bool, sunucuda);
    QVERIFY2(!sunucuda || SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason()));

    KurusDukkani d(sunucuda ? TestDeposu::Yer::Sunucu : TestDeposu::Yer::Klasor);
    AcikSatis satis(d.terminal(), QStringLiteral("Yönetici"));
    SepetGirisi giris(d.b());
    IadeKaydedici iade(d.b());
    const auto adimlar = [&](const QStringList &liste) {
        for (const QString &adim : liste)
            adimAt(d, satis, giris, adim);
        return !QTest::currentTestFailed();
    };
    for (int fis = 0; fis < 2; ++fis) {
        QVERIFY(adimlar({"okut 2000001001250", "okut 2000001012557", "okut 2000002003331"}));
        const qint64 no = nakitSat(d, satis, nullptr);
        for (const SatilanSatir &s : iade.satirlar(no))
            iade.satirIade(s.UrunSatisNo, KurusKasiyeri, QDateTime(KurusGunu, QTime(11, 0)));
    }
    QVERIFY(adimlar({"carpan 3", "okut 8690002", "serbest 6,25"}));
    nakitSat(d, satis, nullptr);

    const GunKapsami bugun = GunKapsami::aralik(KurusGunu, KurusGunu);
    const KasaOzeti ozet = GunHesabi::KasaOzetHesapla(d.b(), bugun, bugun);
    QCOMPARE(tamMetin(ozet.nakitSatis), QStringLiteral("10,00"));
    QCOMPARE(tamMetin(ozet.ciro), QStringLiteral("10,00"));
    const ZRaporuVerisi z = ZRaporu::hesapla(d.b(), d.terminal(), bugun, QStringLiteral("AYŞE"));
    QCOMPARE(tamMetin(z.ozet.nakit), QStringLiteral("10,00"));
    QCOMPARE(tamMetin(z.ozet.ciro), QStringLiteral("10,00"));
}

VELD_TEST(TestSatirTutari)
#include "tst_satirtutari.moc"
