/*
 * Drives FisYazdirici::yazdir from a filled cart to the finished receipt. Tests build a Till, add
 * cart lines, call yazdir with either a ready list of header texts or a FisBasligi::Girdi, and
 * then check what was rendered, what was said and what is left in the tables. Previews catches the
 * report in place of the window and MessageRecorder catches the messages; both see only what
 * happens while they exist, so they are created before yazdir is called. Real print jobs go to one
 * CupsQueue shared by the whole run. Several tests end by checking that TABLO3, which carries the
 * header values to the template, is empty again.
 */
#include "platform/report/ReportPreview.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Money.h"
#include "platform/VeldHata.h"
#include "platform/store/Sorgu.h"
#include "sales/FisYazdirici.h"
#include "sales/SatisKaydedici.h"
#include "support/CupsQueue.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QProcess>
#include <QtTest>

namespace {

// The first two entries appear as Satir1 and Satir2 and the last as Toplam; the empty ones leave
// Satir3 and Indirim blank, as for a sale with no customer and no discount. 102,50 is the sum of
// the cart in previewShowsTheCartAndTheHeaderRow. Other tests reuse the list with different carts,
// because a ready total is printed as given and not recomputed.
const QStringList Header{QStringLiteral("Yönetici : AYŞE"), QStringLiteral("Ödeme Türü : NAKIT"), QString(), QString(),
                         QStringLiteral("102,50")};

// A till with a delivered store and a cart.
struct Till : TestDeposu
{
    // Adds one row through the cart view. The line total is worked out here as price times
    // quantity, so 0.5 of an item at 25 is stored as 12,50. Each row gets sale number 7000001,
    // which other tests repeat when they store or look for the sale.
    void addLine(const QString &name, double quantity, const char *price)
    {
        Gorunum &cart = veri->tableGeciciSatilanUrunler;
        // The parsed result is dereferenced directly, so price has to be a valid amount in Turkish
        // notation: a comma before the decimals and a dot between thousands, as in "12,50" or
        // "12.500".
        const Money p = *Money::parse(QString::fromLatin1(price));
        cart.append();
        cart.setInteger(QStringLiteral("SatisNo"), 7000001);
        cart.setText(QStringLiteral("UrunAdi"), name);
        cart.setNumber(QStringLiteral("BirimAdedi"), quantity);
        cart.setMoney(QStringLiteral("BirimSatisFiyati"), p);
        cart.setMoney(QStringLiteral("UrunSatisTutari"), p.times(quantity));
        cart.post();
    }

    // Requeries first, so that the count comes from the table as it is now and not from rows the
    // view loaded earlier.
    int tablo3Rows()
    {
        veri->dsTABLO3.requery();
        return veri->dsTABLO3.count();
    }
};

// Records previews instead of showing the modal window.
struct Previews
{
    Previews()
    {
        // setHandler returns the handler it replaces, which is kept for the destructor. The lambda
        // holds this, so the object has to stay where it was created: a copy would not receive any
        // reports.
        m_previous = ReportPreview::setHandler([this](const RenderedReport &r, const QString &printer) {
            reports.append(r);
            printers.append(printer);
        });
    }
    // Puts the earlier handler back; otherwise a later preview would call into a destroyed object.
    // If two of these were nested, they would have to end in reverse order, as local variables do.
    ~Previews() { ReportPreview::setHandler(m_previous); }
    QList<RenderedReport> reports;
    QStringList printers;
    ReportPreview::Handler m_previous;
};

// Stores a sale and then stops as a till killed at the worst moment: the
// sale's rows are committed, the cart is not yet emptied.
class KilledAfterTheCommit : public SatisKaydedici
{
public:
    using SatisKaydedici::SatisKaydedici;

protected:
    // The exception leaves kaydet from this hook, so the caller has to expect a VeldHata. The
    // "stored" case below then finds one row in Satislar and one still in GeciciSatilanUrunler.
    void isKaydiSonrasi() override { throw VeldHata(QStringLiteral("killed")); }
};

// Collects the texts of the items with this name, in the order itemsNamed returns them. A band
// repeats its items for each data row, so one name gives one entry per cart line, and comparing
// the whole list checks the number and order of the lines as well as their text.
QStringList texts(const RenderedPage &p, const QString &name)
{
    QStringList out;
    for (const RenderedItem *i : p.itemsNamed(name))
        out.append(i->text);
    return out;
}

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot it is named after. The CUPS queue is the only member; carts and tables come from a Till
// that each test builds for itself.
class TestFisYazdirici : public QObject
{
    Q_OBJECT

    std::unique_ptr<CupsQueue> m_cups;

private slots:
    void initTestCase()
    {
        // Before anything asks for printers: the queue is the process's CUPS.
        m_cups = std::make_unique<CupsQueue>(QStringLiteral("VELD_FIS_YAZICISI"));
        // Only a warning, because a failure in initTestCase would make QtTest skip all the tests,
        // including those that never print. printsOnTheReceiptPrinter checks problem() again and
        // fails by itself.
        if (!m_cups->problem().isEmpty())
            qWarning("CUPS queue tests fail: %s", qPrintable(m_cups->problem()));
    }

    void cleanupTestCase() { m_cups.reset(); }

    void previewShowsTheCartAndTheHeaderRow()
    {
        Till till;
        Previews previews;
        MessageRecorder messages;
        QVERIFY(AyarDeposu().yaz(QStringLiteral("FisYazicisi"), QStringLiteral("KASA_YAZICISI")));
        till.addLine(QStringLiteral("Ayran"), 2, "12,50");
        till.addLine(QStringLiteral("Çiğ köfte dürüm"), 1, "65");
        till.addLine(QStringLiteral("Şalgam"), 0.5, "25");
        FisYazdirici fis(*till.veri);
        // A fixed clock makes the printed date predictable. Only the day shows in Tarih, as
        // 14.12.2026.
        fis.setNow(QDateTime(QDate(2026, 12, 14), QTime(10, 15)));
        QVERIFY(fis.yazdir(Header, FisYazdirici::Cikti::Onizle));
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(previews.reports.size(), 1);
        QCOMPARE(previews.printers, QStringList{QStringLiteral("KASA_YAZICISI")});
        const RenderedPage &p = previews.reports.first().pages.first();
        QCOMPARE(p.item(QStringLiteral("FirmaAdi"))->text, QStringLiteral("MAĞAZA ADI"));
        QCOMPARE(p.item(QStringLiteral("Notlar"))->text, QStringLiteral("Bizi tercih ettiğiniz için teşekkür ederiz."));
        QCOMPARE(p.item(QStringLiteral("FisNo"))->text, QStringLiteral("7000001"));
        QCOMPARE(p.item(QStringLiteral("Tarih"))->text, QStringLiteral("14.12.2026"));
        QCOMPARE(texts(p, QStringLiteral("UrunAdi")),
                 (QStringList{QStringLiteral("Ayran"), QStringLiteral("Çiğ köfte dürüm"), QStringLiteral("Şalgam")}));
        // Quantities print without padding, 2 and not 2,00, while the amounts below get two
        // decimals. The last line is 0,5 x 25 = 12,50, and 25,00 + 65,00 + 12,50 gives the 102,50
        // of the header.
        QCOMPARE(texts(p, QStringLiteral("BirimAdedi")), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0,5")}));
        QCOMPARE(texts(p, QStringLiteral("UrunSatisTutari")),
                 (QStringList{QStringLiteral("25,00"), QStringLiteral("65,00"), QStringLiteral("12,50")}));
        QCOMPARE(p.item(QStringLiteral("Satir1"))->text, Header[0]);
        QCOMPARE(p.item(QStringLiteral("Satir2"))->text, Header[1]);
        // An empty header entry still has its item on the page, with empty text. item() is
        // dereferenced here, so the item itself has to exist.
        QCOMPARE(p.item(QStringLiteral("Satir3"))->text, QString());
        QCOMPARE(p.item(QStringLiteral("Indirim"))->text, QString());
        QCOMPARE(p.item(QStringLiteral("Toplam"))->text, QStringLiteral("102,50"));
        QCOMPARE(till.tablo3Rows(), 0);
        // The cart is left as it was for the sale to be stored.
        QCOMPARE(till.veri->tableGeciciSatilanUrunler.count(), 3);
    }

    // Uses the overload that composes the header from the sale's own fields. User type and name
    // are joined into Satir1, the payment type goes to Satir2 and the customer to Satir3, and a
    // discount typed as 1,5 is printed as 1,50. The figures agree with the cart: 10 less 1,5 is
    // 8,50.
    void headerFromTheSale()
    {
        Till till;
        Previews previews;
        till.addLine(QStringLiteral("Simit"), 1, "10");
        FisBasligi::Girdi satis;
        satis.odeme.tur = OdemeTuru::Veresiye;
        satis.kullaniciTipi = QStringLiteral("Kullanıcı 1");
        satis.kullaniciAdi = QStringLiteral("İLKER");
        satis.odeme.musteriAdi = QStringLiteral("Gülşen Ağaoğlu");
        satis.indirim = QStringLiteral("1,5");
        satis.toplam = QStringLiteral("8,50");
        QVERIFY(FisYazdirici(*till.veri).yazdir(satis, FisYazdirici::Cikti::Onizle));
        const RenderedPage &p = previews.reports.first().pages.first();
        QCOMPARE(p.item(QStringLiteral("Satir1"))->text, QStringLiteral("Kullanıcı 1 : İLKER"));
        QCOMPARE(p.item(QStringLiteral("Satir2"))->text, QStringLiteral("Ödeme Türü : VERESIYE"));
        // This line has no space after its colon, unlike Satir1 and Satir2, and the comparison is
        // exact.
        QCOMPARE(p.item(QStringLiteral("Satir3"))->text, QStringLiteral("Müşteri :Gülşen Ağaoğlu"));
        QCOMPARE(p.item(QStringLiteral("Indirim"))->text, QStringLiteral("İndirim : 1,50"));
        QCOMPARE(p.item(QStringLiteral("Toplam"))->text, QStringLiteral("8,50"));
    }

    // A receipt is printed for a payment only while its sale can still be
    // stored: never for a cart whose sale is already stored, nor under a
    // number another sale holds.
    void noReceiptForASaleAlreadyStored_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("cartAfter");
        QTest::addColumn<int>("salesAfter");
        // The last two columns are row counts after yazdir. A preview stores nothing, so a new
        // payment keeps its cart row and adds no sale. A cart whose sale is already stored is
        // emptied by the refused call, while a cart that merely shares its number with another
        // sale is kept, because its goods are not stored yet.
        QTest::newRow("a payment not yet stored") << "new" << true << QStringList() << 1 << 0;
        QTest::newRow("cart stored, not emptied before a crash")
            << "stored" << false << QStringList{SatisKaydedici::dahaOnceKaydedilmisMesaji()} << 0 << 1;
        QTest::newRow("number taken by another sale")
            << "taken" << false << QStringList{SatisKaydedici::kullanilmisNumaraMesaji(7000001)} << 1 << 1;
    }
    void noReceiptForASaleAlreadyStored()
    {
        QFETCH(QString, state);
        QFETCH(bool, printed);
        QFETCH(QStringList, messages);
        QFETCH(int, cartAfter);
        QFETCH(int, salesAfter);
        Till till;
        // The business tables in a store of their own, as on a till that
        // shares its store: the sale and the emptied cart are two commits.
        QDir(till.env.path()).mkdir(QStringLiteral("ortak"));
        DeliveredStore::create(till.env.filePath(QStringLiteral("ortak")));
        // The folder and the store in it have to exist before they are connected. From here on
        // Satislar is reached through baglanti and the cart table GeciciSatilanUrunler through
        // baglanti2, which is why the counts below use different connections.
        QVERIFY(till.veri->uzakVeritabaniBagla(till.env.filePath(QStringLiteral("ortak"))).basarili);
        till.addLine(QStringLiteral("Simit"), 1, "10");

        FisBasligi::Girdi satis;
        satis.odeme.tur = OdemeTuru::Nakit;
        // The same number that addLine writes into the cart, so that payment, cart and stored sale
        // belong together.
        satis.odeme.satisNo = 7000001;
        satis.toplam = QStringLiteral("10,00");
        // The "new" state needs no preparation: the cart is filled and Satislar is empty.
        if (state == QLatin1String("stored")) {
            KilledAfterTheCommit k(till.veri->baglanti, till.veri->baglanti2);
            SatisGirdisi g;
            g.odeme = satis.odeme;
            g.toplam = Money::fromWhole(10);
            // The lines are read back from the cart, and payment and total match the receipt
            // requested below, so the stored sale is the very one that yazdir is asked to print.
            g.satirlar = k.sepetiOku();
            QVERIFY_THROWS_EXCEPTION(VeldHata, k.kaydet(g));
        } else if (state == QLatin1String("taken")) {
            // This row has the cart's number but a total of 99 against the cart's 10, and no sold
            // lines are added for it, so it is a different sale under the same number.
            Sorgu(till.veri->baglanti, QStringLiteral("INSERT INTO Satislar (SatisNo, SatisTarihi, ToplamTutar) "
                                                      "VALUES (7000001, '2026-12-14 00:00:00', ?)"))
                .bind(Money::fromWhole(99))
                .exec();
        }
        // In all three states the cart must still hold its row at this point. A count of 0 at the
        // end can then only come from yazdir.
        QCOMPARE(Sorgu(till.veri->baglanti2, QStringLiteral("SELECT count(*) FROM GeciciSatilanUrunler")).scalar().toInt(), 1);

        // Created after the preparation above, so that only the previews and messages of yazdir
        // itself are counted.
        Previews previews;
        MessageRecorder recorder;
        QCOMPARE(FisYazdirici(*till.veri).yazdir(satis, FisYazdirici::Cikti::Onizle), printed);
        QCOMPARE(previews.reports.size(), printed ? 1 : 0);
        QCOMPARE(recorder.texts(), messages);
        QCOMPARE(Sorgu(till.veri->baglanti2, QStringLiteral("SELECT count(*) FROM GeciciSatilanUrunler")).scalar().toInt(),
                 cartAfter);
        QCOMPARE(Sorgu(till.veri->baglanti, QStringLiteral("SELECT count(*) FROM Satislar")).scalar().toInt(), salesAfter);
        QCOMPARE(till.tablo3Rows(), 0);
    }

    // Sixty lines have to stay on a single page that grows with them. The height check proves the
    // growth, since the page count alone would also be 1 if the lines ran past the end of a fixed
    // page.
    void longCartIsOneTallPage()
    {
        Till till;
        Previews previews;
        for (int i = 1; i <= 60; ++i)
            till.addLine(QStringLiteral("Ürün %1 ığdır kayısısı").arg(i), 1, "10");
        QVERIFY(FisYazdirici(*till.veri).yazdir(Header, FisYazdirici::Cikti::Onizle));
        const RenderedReport &r = previews.reports.first();
        QCOMPARE(r.pages.size(), 1);
        QCOMPARE(r.pages[0].itemsNamed(QStringLiteral("UrunAdi")).size(), 60);
        QVERIFY(r.pages[0].size.height() > 297);
    }

    void aLeftoverHeaderRowNeverPrints_data()
    {
        QTest::addColumn<QByteArray>("shopTemplate"); // empty: the built-in one
        QTest::newRow("built-in template") << QByteArray();
        // A shop's template may list the header table as a band: every row
        // left in it would print.
        QTest::newRow("template listing the header rows")
            << QByteArray("<report name='basliklar'><page width='80' height='100' endless='1'>"
                          "<band type='MasterData' dataset='TABLO3' height='10'>"
                          "<text name='Satir1' left='0' top='0' width='70' height='5'>[TABLO3.\"Alan1\"]</text>"
                          "<text name='Toplam' left='0' top='5' width='70' height='5'>[TABLO3.\"Alan5\"]</text>"
                          "</band></page></report>");
    }

    // Plants a row in TABLO3 as if an earlier receipt had left it there, then prints a new one.
    // Only the new header may appear, whichever template is used, and afterwards the table must
    // hold neither row.
    void aLeftoverHeaderRowNeverPrints()
    {
        QFETCH(QByteArray, shopTemplate);
        Till till;
        Previews previews;
        MessageRecorder messages;
        if (!shopTemplate.isEmpty()) {
            QFile f(till.env.filePath(QStringLiteral("basliklar.fr3")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(shopTemplate);
            // Closing writes out the buffered bytes, so the template is complete on disk before
            // yazdir reads it.
            f.close();
            // The setting holds a bare file name, and the file lies in the folder of the till's
            // environment.
            QVERIFY(AyarDeposu().yaz(QStringLiteral("FisTasarim"), QStringLiteral("basliklar.fr3")));
        }
        till.addLine(QStringLiteral("Simit"), 1, "10");
        Gorunum &t = till.veri->dsTABLO3;
        t.append();
        t.setText(QStringLiteral("Alan1"), QStringLiteral("ESKİ FİŞİN BAŞLIĞI"));
        t.setText(QStringLiteral("Alan5"), QStringLiteral("999,00"));
        t.post();
        QVERIFY(FisYazdirici(*till.veri).yazdir(Header, FisYazdirici::Cikti::Onizle));
        QCOMPARE(messages.texts(), QStringList());
        const RenderedPage &p = previews.reports.first().pages.first();
        // The whole list is compared. If the planted row survived, the template listing TABLO3
        // would give two entries here, the old heading and the new one.
        QCOMPARE(texts(p, QStringLiteral("Satir1")), QStringList{Header[0]});
        QCOMPARE(texts(p, QStringLiteral("Toplam")), QStringList{QStringLiteral("102,50")});
        QCOMPARE(till.tablo3Rows(), 0);
    }

    // Checks that the dot is read as a thousands separator and printed again. The cart is 2 x
    // 12.500 + 1.000 + 3 x 10 = 26.030, and the discount of 1.030 brings it to 25.000. Read as a
    // decimal point, "12.500" would give a line total of 25,00 and not 25.000,00.
    void amountsOfAThousandAndMore()
    {
        Till till;
        Previews previews;
        till.addLine(QStringLiteral("Buzdolabı"), 2, "12.500");
        till.addLine(QStringLiteral("Çay 1000 g"), 1, "1.000");
        till.addLine(QStringLiteral("Simit"), 3, "10");
        FisBasligi::Girdi satis;
        satis.odeme.tur = OdemeTuru::Nakit;
        satis.kullaniciTipi = QStringLiteral("Yönetici");
        satis.kullaniciAdi = QStringLiteral("AYŞE");
        satis.indirim = QStringLiteral("1.030");
        satis.toplam = QStringLiteral("25.000,00");
        QVERIFY(FisYazdirici(*till.veri).yazdir(satis, FisYazdirici::Cikti::Onizle));
        const RenderedPage &p = previews.reports.first().pages.first();
        QCOMPARE(texts(p, QStringLiteral("BirimSatisFiyati")),
                 (QStringList{QStringLiteral("12.500,00"), QStringLiteral("1.000,00"), QStringLiteral("10,00")}));
        QCOMPARE(texts(p, QStringLiteral("UrunSatisTutari")),
                 (QStringList{QStringLiteral("25.000,00"), QStringLiteral("1.000,00"), QStringLiteral("30,00")}));
        QCOMPARE(p.item(QStringLiteral("Indirim"))->text, QStringLiteral("İndirim : 1.030,00"));
        QCOMPARE(p.item(QStringLiteral("Toplam"))->text, QStringLiteral("25.000,00"));
    }

    void templateFile_data()
    {
        // fileName is the file the test creates, and empty when none is to exist; setting is what
        // the till is told to use. message is only the beginning of the expected text, and empty
        // when nothing may be said. In each row a receipt must come out, with the built-in
        // template wherever the shop's own can't be used.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("builtIn");
        QTest::addColumn<QString>("message");
        QTest::newRow("none set") << "" << "" << QByteArray() << true << "";
        QTest::newRow("shop's own") << "kendi.fr3" << "kendi.fr3"
                                    << QByteArray("<report name='kendi'><page width='58' height='100' endless='1'>"
                                                  "<band type='MasterData' dataset='frxDBDatasetGeciciSatilanUrunler' height='5'>"
                                                  "<text name='ad' left='0' top='0' width='50' height='5'>"
                                                  "[frxDBDatasetGeciciSatilanUrunler.\"UrunAdi\"] [TABLO3.\"Alan5\"]</text>"
                                                  "</band></page></report>")
                                    << false << "";
        QTest::newRow("missing file") << "yok.fr3" << "" << QByteArray() << true
                                      << "Tasarım dosyası bulunamadı: yok.fr3\nProgramın kendi tasarımı kullanılacak.";
        QTest::newRow("old format") << "eski.fr3" << "eski.fr3" << QByteArray("<?xml version=\"1.0\"?><TfrxReport/>") << true
                                    << "Tasarım dosyası okunamadı: eski.fr3";
        // The setting must be a plain file name. One that contains directories is refused with a
        // message of its own, different from the one for a missing file.
        QTest::newRow("a path") << "../../etc/fis.fr3" << "" << QByteArray() << true
                                << "Tasarım dosyasının adı geçersiz: ../../etc/fis.fr3\nProgramın kendi tasarımı kullanılacak.";
    }

    void templateFile()
    {
        QFETCH(QString, setting);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(bool, builtIn);
        QFETCH(QString, message);
        Till till;
        Previews previews;
        MessageRecorder messages;
        till.addLine(QStringLiteral("Simit"), 1, "10");
        if (!fileName.isEmpty()) {
            QFile f(till.env.filePath(fileName));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The QFile goes out of scope right after this, which closes it and writes out its
            // buffer before yazdir runs.
            f.write(content);
        }
        QVERIFY(AyarDeposu().yaz(QStringLiteral("FisTasarim"), setting));
        QVERIFY(FisYazdirici(*till.veri).yazdir(Header, FisYazdirici::Cikti::Onizle));
        QCOMPARE(previews.reports.size(), 1);
        const RenderedPage &p = previews.reports.first().pages.first();
        if (builtIn) {
            QCOMPARE(p.item(QStringLiteral("UrunAdi"))->text, QStringLiteral("Simit"));
        } else {
            // One text item mixes a cart field with a header field, so both tables have to be
            // available to a shop's template. The width of 58 comes from that template's page
            // element.
            QCOMPARE(p.item(QStringLiteral("ad"))->text, QStringLiteral("Simit 102,50"));
            QCOMPARE(p.size.width(), 58.0);
        }
        if (message.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList());
        } else {
            // Exactly one message is allowed, so falling back to the built-in template must not
            // report the same problem twice.
            QCOMPARE(messages.messages().size(), 1);
            QVERIFY2(messages.last().startsWith(message), qPrintable(messages.last()));
        }
        QCOMPARE(till.tablo3Rows(), 0);
    }

    void printsOnTheReceiptPrinter_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("named printer") << "VELD_FIS_YAZICISI";
        QTest::newRow("empty: system default") << "";
    }

    void printsOnTheReceiptPrinter()
    {
        QFETCH(QString, setting);
        // Fails rather than skips, so that a machine without a working queue does not pass
        // unnoticed.
        if (!m_cups->problem().isEmpty())
            QFAIL(qPrintable(m_cups->problem()));
        // Drops what earlier rows printed, so that the job count of 1 below belongs to this row
        // alone.
        m_cups->clear();
        Till till;
        MessageRecorder messages;
        QVERIFY(AyarDeposu().yaz(QStringLiteral("FisYazicisi"), setting));
        till.addLine(QStringLiteral("Lahmacun acılı"), 3, "40");
        QVERIFY(FisYazdirici(*till.veri).yazdir(Header, FisYazdirici::Cikti::Yazdir));
        QCOMPARE(messages.texts(), QStringList());
        // Printing is asynchronous: yazdir returns once the job is handed over, and the queue
        // receives it later. Hence the repeated check for up to 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->jobs(), 1, 20000);
        QVERIFY(m_cups->received().startsWith("%PDF"));
        QProcess text;
        // The two dashes make pdftotext read the PDF from standard input and write the text to
        // standard output. The tool has to be installed for this test to pass.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
        text.write(m_cups->received());
        // Signals the end of the input; without it pdftotext would keep waiting for more and the
        // wait below would time out.
        text.closeWriteChannel();
        QVERIFY(text.waitForFinished(30000));
        // simplified() turns line breaks and runs of spaces into single spaces, so the checks
        // don't depend on how pdftotext lays out the columns. The amount looked for is 3 x 40 =
        // 120,00.
        const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY2(printed.contains(QStringLiteral("Lahmacun acılı")), qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("Ödeme Türü : NAKIT")));
        QVERIFY(printed.contains(QStringLiteral("120,00")));
        QCOMPARE(till.tablo3Rows(), 0);
    }

    // A configured printer that does not exist makes yazdir return false with a single error
    // message, without turning to another printer. The header row must be gone on this path too,
    // and the cart must be intact so that the sale can still be stored.
    void aMissingPrinterFailsAndSaysSo()
    {
        Till till;
        MessageRecorder messages;
        QVERIFY(AyarDeposu().yaz(QStringLiteral("FisYazicisi"), QStringLiteral("SOKULMUS_YAZICI")));
        till.addLine(QStringLiteral("Simit"), 1, "10");
        QVERIFY(!FisYazdirici(*till.veri).yazdir(Header, FisYazdirici::Cikti::Yazdir));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Yazıcı bulunamadı: SOKULMUS_YAZICI.")});
        QCOMPARE(messages.messages().first().simge, Mesaj::Simge::Hata);
        QCOMPARE(till.tablo3Rows(), 0);
        QCOMPARE(till.veri->tableGeciciSatilanUrunler.count(), 1);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output is included below, after the
// class definition it depends on.
VELD_TEST(TestFisYazdirici)
#include "tst_fisyazdirici.moc"
