/*
 * Checks the functions of namespace Ayarlar against the raw text in AyarDeposu: how missing, empty
 * and malformed texts become enum values, numbers and optionals, and which exact texts the writers
 * leave behind. Reader tests mostly run from tables: a _data slot fills the rows, and the slot it
 * is named after runs once per row, seeds the store through ayar() and compares the typed result.
 * Writer tests go the other way, calling a writer and then looking at the raw text, the matching
 * reader or both. A test creates its TestEnv before it touches the store and counts on finding its
 * settings unset, so no test may lean on what another one wrote.
 */
#include "platform/settings/AyarDeposu.h"
#include "platform/settings/Ayarlar.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

using namespace Ayarlar;

// Test table columns are stored by meta type, so the enums used as column types are declared here.
// The macro specialises a Qt template and therefore has to stand outside any namespace, with the
// type's full name.
Q_DECLARE_METATYPE(Ayarlar::FisYazdirmaModu)
Q_DECLARE_METATYPE(Ayarlar::SatisFisi)
Q_DECLARE_METATYPE(Ayarlar::CiktiModu)
Q_DECLARE_METATYPE(Ayarlar::Belge)
Q_DECLARE_METATYPE(Ayarlar::ZRaporuKagidi)
Q_DECLARE_METATYPE(Ayarlar::TeraziModeli)

namespace {
// Marks a value that is not in the store at all (as opposed to an empty text).
const QString kYok = QStringLiteral("<yok>");

// Seeds one raw text, bypassing the typed writers, so that a test can store texts those writers
// would not produce. QVERIFY2 returns from this helper only: a failed write marks the test as
// failed and names the setting, but the caller still goes on to its own comparisons.
void ayar(const QString &ad, const QString &deger, AyarDeposu::Anahtar anahtar = AyarDeposu::Anahtar::Program)
{
    // Writing nothing is what leaves the setting missing. An empty text does go to the store,
    // which lets the tables cover both cases.
    if (deger == kYok)
        return;
    QVERIFY2(AyarDeposu(anahtar).yaz(ad, deger), qPrintable(ad));
}
} // namespace

// QtTest finds the tests through the private slots, so a new test has to be declared under that
// label. The class has no fields; what a test needs lives in its own body, which keeps the tests
// independent of their order.
class TestAyarlar : public QObject
{
    Q_OBJECT

private slots:
    // The stored text is matched whole: "1", "2" and "4" each select a mode of their own, while
    // "3" and the unknown texts tried here end at Sor. A wrong setting therefore leads to a
    // question, not to a silent print or a silent skip.
    void receiptMode_data()
    {
        QTest::addColumn<SatisFisi>("tur");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<FisYazdirmaModu>("mod");
        QTest::newRow("missing asks") << SatisFisi::Nakit << kYok << FisYazdirmaModu::Sor;
        QTest::newRow("empty asks") << SatisFisi::Nakit << "" << FisYazdirmaModu::Sor;
        QTest::newRow("1 prints") << SatisFisi::Nakit << "1" << FisYazdirmaModu::Otomatik;
        QTest::newRow("2 previews") << SatisFisi::KrediKart << "2" << FisYazdirmaModu::Onizleme;
        QTest::newRow("3 asks") << SatisFisi::Veresiye << "3" << FisYazdirmaModu::Sor;
        QTest::newRow("4 no receipt") << SatisFisi::CokluOdeme << "4" << FisYazdirmaModu::Yazdirma;
        QTest::newRow("4 internet") << SatisFisi::Internet << "4" << FisYazdirmaModu::Yazdirma;
        QTest::newRow("5 reads as 3") << SatisFisi::Nakit << "5" << FisYazdirmaModu::Sor;
        // This reader does not trim, so " 1" gives Sor and not Otomatik. The scale interval and
        // the counters further down do accept blanks around their digits, so the parsing cannot
        // simply be shared.
        QTest::newRow("blank before 1 is not 1") << SatisFisi::Nakit << " 1" << FisYazdirmaModu::Sor;
        QTest::newRow("blank after 4 is not 4") << SatisFisi::Internet << "4 " << FisYazdirmaModu::Sor;
        QTest::newRow("01 is not 1") << SatisFisi::KrediKart << "01" << FisYazdirmaModu::Sor;
        QTest::newRow("word") << SatisFisi::Veresiye << "Otomatik" << FisYazdirmaModu::Sor;
    }
    void receiptMode()
    {
        QFETCH(SatisFisi, tur);
        QFETCH(QString, metin);
        QFETCH(FisYazdirmaModu, mod);
        TestEnv env;
        // The name comes from degerAdi(), so this test would still pass if a name changed for
        // reader and seed alike. The literal names are pinned in receiptModeNamesAreSeparate.
        ayar(degerAdi(tur), metin);
        QCOMPARE(fisModu(tur), mod);
    }

    // Writes the mode of one receipt kind and checks that another kind still reads as missing,
    // which gives Sor. The raw "4" under a literal name fixes the stored format as well as the
    // round trip.
    void receiptModeNamesAreSeparate()
    {
        TestEnv env;
        QVERIFY(fisModuYaz(SatisFisi::KrediKart, FisYazdirmaModu::Yazdirma));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("KrediKartSatisFisi")), QStringLiteral("4"));
        QCOMPARE(fisModu(SatisFisi::KrediKart), FisYazdirmaModu::Yazdirma);
        QCOMPARE(fisModu(SatisFisi::Nakit), FisYazdirmaModu::Sor);
        // The prefix is in capitals although the enumerator is spelled Internet, so the stored
        // name cannot be derived from the enumerator's spelling.
        QCOMPARE(degerAdi(SatisFisi::Internet), QStringLiteral("INTERNETSatisFisi"));
    }

    // Only the exact text "1" prints here; "2", "3", " 1" and a missing value all preview. The
    // fallback differs from that of the receipt modes, which ask.
    void printMode_data()
    {
        QTest::addColumn<Belge>("belge");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<CiktiModu>("mod");
        QTest::newRow("informal receipt 1 prints") << Belge::KayitsizFis << "1" << CiktiModu::Yazdir;
        QTest::newRow("informal receipt missing previews") << Belge::KayitsizFis << kYok << CiktiModu::Onizle;
        QTest::newRow("shipping label 2 previews") << Belge::KargoKagidi << "2" << CiktiModu::Onizle;
        QTest::newRow("shipping label other text previews") << Belge::KargoKagidi << "3" << CiktiModu::Onizle;
        QTest::newRow("exchange slip 1 prints") << Belge::DegisimFisi << "1" << CiktiModu::Yazdir;
        QTest::newRow("return slip blank 1 previews") << Belge::IadeFisi << " 1" << CiktiModu::Onizle;
    }
    void printMode()
    {
        QFETCH(Belge, belge);
        QFETCH(QString, metin);
        QFETCH(CiktiModu, mod);
        TestEnv env;
        ayar(degerAdi(belge), metin);
        QCOMPARE(ciktiModu(belge), mod);
    }

    // Paper and output are judged separately. An unknown or missing paper gives Rulo80mm with
    // secili false, whereas a stored "80mm" gives the same paper with secili true, so the flag is
    // the only thing that tells a choice from the default.
    void zReport_data()
    {
        QTest::addColumn<QString>("kagitMetni");
        QTest::addColumn<QString>("sorguMetni");
        QTest::addColumn<ZRaporuKagidi>("kagit");
        QTest::addColumn<bool>("secili");
        QTest::addColumn<CiktiModu>("cikti");
        QTest::newRow("nothing set: 80 mm preview") << kYok << kYok << ZRaporuKagidi::Rulo80mm << false << CiktiModu::Onizle;
        // The output setting counts even when no paper was chosen: "1" still prints, on the
        // default paper.
        QTest::newRow("paper missing, 1 prints") << kYok << "1" << ZRaporuKagidi::Rulo80mm << false << CiktiModu::Yazdir;
        QTest::newRow("paper missing, 7 previews") << kYok << "7" << ZRaporuKagidi::Rulo80mm << false << CiktiModu::Onizle;
        QTest::newRow("A4, query missing: preview") << "A4" << kYok << ZRaporuKagidi::A4 << true << CiktiModu::Onizle;
        QTest::newRow("A4 and 1 prints") << "A4" << "1" << ZRaporuKagidi::A4 << true << CiktiModu::Yazdir;
        QTest::newRow("A4 and 2 previews") << "A4" << "2" << ZRaporuKagidi::A4 << true << CiktiModu::Onizle;
        QTest::newRow("58mm and other text: preview") << "58mm" << "x" << ZRaporuKagidi::Rulo58mm << true << CiktiModu::Onizle;
        QTest::newRow("80mm chosen, query empty: preview") << "80mm" << "" << ZRaporuKagidi::Rulo80mm << true << CiktiModu::Onizle;
        QTest::newRow("a4 lower case is no paper") << "a4" << kYok << ZRaporuKagidi::Rulo80mm << false << CiktiModu::Onizle;
        // "80 mm" with a blank is not the stored form "80mm". The paper comes out the same through
        // the default, and only secili being false shows that the text was not recognised.
        QTest::newRow("caption text is no paper") << "80 mm" << "1" << ZRaporuKagidi::Rulo80mm << false << CiktiModu::Yazdir;
    }
    void zReport()
    {
        QFETCH(QString, kagitMetni);
        QFETCH(QString, sorguMetni);
        QFETCH(ZRaporuKagidi, kagit);
        QFETCH(bool, secili);
        QFETCH(CiktiModu, cikti);
        TestEnv env;
        ayar(QStringLiteral("ZRAPORUTASARIM"), kagitMetni);
        ayar(QStringLiteral("ZRaporuYazdirmaSorgu"), sorguMetni);
        const ZRaporuAyari a = zRaporu();
        QCOMPARE(a.kagit, kagit);
        QCOMPARE(a.kagitSecili, secili);
        QCOMPARE(a.cikti, cikti);
        // No row sets a printer, so the reader has to answer with an empty name, not with a
        // made-up default.
        QCOMPARE(a.yazici, QString());
    }

    // The paper writer takes the printer along with the paper, while the output has a writer of
    // its own; zRaporu() brings the three together again. The printer name has letters outside
    // ASCII to check that they survive the store.
    void zReportWriters()
    {
        TestEnv env;
        QVERIFY(zRaporuKagidiYaz(ZRaporuKagidi::Rulo58mm, QStringLiteral("Kasa Yazıcısı")));
        QVERIFY(zRaporuCiktisiYaz(CiktiModu::Onizle));
        const ZRaporuAyari a = zRaporu();
        QCOMPARE(a.kagit, ZRaporuKagidi::Rulo58mm);
        QCOMPARE(a.yazici, QStringLiteral("Kasa Yazıcısı"));
        QCOMPARE(a.cikti, CiktiModu::Onizle);
        // The raw texts are compared as well, because a writer and a reader that changed together
        // would still agree with each other while no longer understanding settings stored earlier.
        QCOMPARE(AyarDeposu().oku(QStringLiteral("ZRAPORUTASARIM")), QStringLiteral("58mm"));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("ZRaporuYazdirmaSorgu")), QStringLiteral("2"));
    }

    // The printer and template names are plain texts that read as empty until written. Different
    // values go to the different settings, so two functions sharing one name by mistake would show
    // up in the comparisons.
    void printersAndTemplates()
    {
        TestEnv env;
        QCOMPARE(fisYazicisi(), QString());
        QCOMPARE(fisTasarim(), QString());
        QVERIFY(fisYazicisiYaz(QStringLiteral("EPSON TM-T20")));
        QVERIFY(fisTasarimYaz(QStringLiteral("fiş, yeni.fr3")));
        QVERIFY(barkodYazicisiYaz(QStringLiteral("Zebra")));
        QVERIFY(degisimTasarimYaz(QStringLiteral("degisim.fr3")));
        // Storing an empty name must succeed. The read below cannot tell it from a missing
        // setting, since QCOMPARE treats a null and an empty QString as equal.
        QVERIFY(iadeTasarimYaz(QString()));
        QCOMPARE(fisYazicisi(), QStringLiteral("EPSON TM-T20"));
        // A comma inside a name must not turn the value into a list.
        QCOMPARE(fisTasarim(), QStringLiteral("fiş, yeni.fr3"));
        QCOMPARE(barkodYazicisi(), QStringLiteral("Zebra"));
        QCOMPARE(degisimTasarim(), QStringLiteral("degisim.fr3"));
        QCOMPARE(iadeTasarim(), QString());
    }

    // At most one scale comes out, even when several flags are "1". With the flags 1, 1, 0, 0 the
    // result is ACLASPS1, and with 0, 1, 0, 1 it is CASERJR, so the order of the check decides.
    void scaleChoice_data()
    {
        QTest::addColumn<QStringList>("bayraklar"); // ACLASPS1, CASERJR, CASSW1, DENSI
        QTest::addColumn<bool>("densiDahil");
        QTest::addColumn<int>("model"); // -1: none
        QTest::newRow("no flags") << QStringList{kYok, kYok, kYok, kYok} << true << -1;
        QTest::newRow("all 0") << QStringList{"0", "0", "0", "0"} << true << -1;
        QTest::newRow("CAS SW 1 alone") << QStringList{"0", "0", "1", "0"} << true << int(TeraziModeli::CASSW1);
        QTest::newRow("two flags: ACLAS before CAS ER JR")
            << QStringList{"1", "1", "0", "0"} << true << int(TeraziModeli::ACLASPS1);
        QTest::newRow("two flags: CAS ER JR before DENSI")
            << QStringList{"0", "1", "0", "1"} << true << int(TeraziModeli::CASERJR);
        QTest::newRow("DENSI alone") << QStringList{kYok, kYok, kYok, "1"} << true << int(TeraziModeli::DENSI);
        // The flag is set exactly as in the row before; only densiDahil false takes DENSI out of
        // the choice, and with no other flag set nothing is chosen.
        QTest::newRow("DENSI left out after login") << QStringList{kYok, kYok, kYok, "1"} << false << -1;
        QTest::newRow("flag text must be exactly 1") << QStringList{" 1", "Aktif", "1 ", "0"} << true << -1;
    }
    void scaleChoice()
    {
        QFETCH(QStringList, bayraklar);
        QFETCH(bool, densiDahil);
        QFETCH(int, model);
        TestEnv env;
        // The order has to match both the flag columns and the enumerators' integer values,
        // because the checks below use the expected model number as the index of the port and
        // interval seeded here.
        const TeraziModeli modeller[] = {TeraziModeli::ACLASPS1, TeraziModeli::CASERJR, TeraziModeli::CASSW1,
                                         TeraziModeli::DENSI};
        for (int i = 0; i < 4; ++i) {
            const QString ad = degerAdi(modeller[i]);
            ayar(ad, bayraklar.at(i));
            // Ports and intervals are stored for the scales whose flag is off as well, and each
            // differs, so a reader that mixes up two scales is caught. For CASSW1, index 2, the
            // result must be /dev/ttyUSB2 and 102 ms.
            ayar(ad + QStringLiteral("Port"), QStringLiteral("/dev/ttyUSB%1").arg(i));
            ayar(ad + QStringLiteral("Hizi"), QString::number(100 + i));
        }
        const auto secilen = secilenTerazi(densiDahil);
        // Has to come before the block below: QCOMPARE leaves the test on a mismatch, so secilen
        // is dereferenced only when it holds a value.
        QCOMPARE(secilen.has_value(), model >= 0);
        if (model >= 0) {
            QCOMPARE(int(secilen->model), model);
            QCOMPARE(secilen->port, QStringLiteral("/dev/ttyUSB%1").arg(model));
            QCOMPARE(secilen->aralikMs, 100 + model);
        }
    }

    // Each model has its own default interval. An empty text takes it quietly, while a text that
    // is no usable number takes it with gecersiz set, so a caller can tell "not set" from "set
    // wrongly".
    void scaleInterval_data()
    {
        QTest::addColumn<TeraziModeli>("model");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("gecersiz");
        QTest::newRow("ACLAS empty 600") << TeraziModeli::ACLASPS1 << "" << 600 << false;
        QTest::newRow("CAS ER JR empty 333") << TeraziModeli::CASERJR << "" << 333 << false;
        QTest::newRow("CAS SW 1 empty 771") << TeraziModeli::CASSW1 << "" << 771 << false;
        QTest::newRow("DENSI empty 1777") << TeraziModeli::DENSI << "" << 1777 << false;
        QTest::newRow("digits taken") << TeraziModeli::CASERJR << "500" << 500 << false;
        // Blanks around the digits are dropped before the conversion, so " 250 " gives 250 and is
        // not marked.
        QTest::newRow("blanks around digits") << TeraziModeli::CASSW1 << " 250 " << 250 << false;
        QTest::newRow("letters: default, marked") << TeraziModeli::ACLASPS1 << "hızlı" << 600 << true;
        QTest::newRow("decimal: default, marked") << TeraziModeli::DENSI << "12,5" << 1777 << true;
        QTest::newRow("zero: default, marked") << TeraziModeli::CASERJR << "0" << 333 << true;
        QTest::newRow("negative: default, marked") << TeraziModeli::CASSW1 << "-5" << 771 << true;
        // 99999999999 is above 2147483647, the largest 32-bit int. It has to count as invalid and
        // give 600, not a wrapped or cut number.
        QTest::newRow("too large: default, marked") << TeraziModeli::ACLASPS1 << "99999999999" << 600 << true;
    }
    void scaleInterval()
    {
        QFETCH(TeraziModeli, model);
        QFETCH(QString, metin);
        QFETCH(int, ms);
        QFETCH(bool, gecersiz);
        TestEnv env;
        // No scale flag is set in this test: terazi() reads the settings of the model it is given,
        // whether or not that model is the selected one.
        ayar(degerAdi(model) + QStringLiteral("Hizi"), metin);
        const TeraziAyari a = terazi(model);
        QCOMPARE(a.aralikMs, ms);
        QCOMPARE(a.aralikGecersiz, gecersiz);
    }

    // Activating a second scale must switch off the first without touching its port, so the
    // settings of several scales can stay stored while one is in use.
    void scaleActivateAndDeactivate()
    {
        TestEnv env;
        QVERIFY(teraziAktifEt(TeraziModeli::CASERJR, QStringLiteral("/dev/ttyS3"), QString()));
        QVERIFY(teraziAktifEt(TeraziModeli::ACLASPS1, QStringLiteral("/dev/ttyS1"), QStringLiteral("500")));
        AyarDeposu d;
        QCOMPARE(d.oku(QStringLiteral("ACLASPS1")), QStringLiteral("1"));
        QCOMPARE(d.oku(QStringLiteral("CASERJR")), QStringLiteral("0"));
        // CASSW1 and DENSI were not activated here and yet hold "0", not a missing value:
        // activation writes the flags of the other models too.
        QCOMPARE(d.oku(QStringLiteral("CASSW1")), QStringLiteral("0"));
        QCOMPARE(d.oku(QStringLiteral("DENSI")), QStringLiteral("0"));
        QCOMPARE(d.oku(QStringLiteral("ACLASPS1Hizi")), QStringLiteral("500"));
        QCOMPARE(d.oku(QStringLiteral("CASERJRPort")), QStringLiteral("/dev/ttyS3"));
        QCOMPARE(secilenTerazi()->model, TeraziModeli::ACLASPS1);

        // Deactivation takes away the selection only. Port and interval stay in the store, for the
        // scale that was active and for the one replaced before it.
        QVERIFY(teraziPasifEt());
        QVERIFY(!secilenTerazi().has_value());
        QCOMPARE(d.oku(QStringLiteral("ACLASPS1Port")), QStringLiteral("/dev/ttyS1"));
        QCOMPARE(d.oku(QStringLiteral("ACLASPS1Hizi")), QStringLiteral("500"));
        QCOMPARE(d.oku(QStringLiteral("CASERJRPort")), QStringLiteral("/dev/ttyS3"));
    }

    // The fallbacks differ by field. A bad baud rate becomes 9600 with a message, bad data bits,
    // stop bits, parity or flow control stay unset with a message, and a bad line count becomes 0
    // without one.
    void poleDisplay_data()
    {
        QTest::addColumn<QStringList>("degerler"); // baud, data, stop, parity, flow, lines
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("dataBits");   // -1: the port keeps its own
        QTest::addColumn<int>("stopBits");   // -1: the port keeps its own
        QTest::addColumn<int>("parity");     // -1: the port keeps its own
        QTest::addColumn<int>("flow");       // -1: the port keeps its own
        QTest::addColumn<int>("satir");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::newRow("all valid")
            << QStringList{"19200", "8", "1", "None", "None", "2"} << 19200 << int(QSerialPort::Data8)
            << int(QSerialPort::OneStop) << int(QSerialPort::NoParity) << int(QSerialPort::NoFlowControl) << 2
            << QStringList();
        QTest::newRow("baud 9601 falls back to 9600")
            << QStringList{"9601", "7", "2", "Even", "Software", "1"} << 9600 << int(QSerialPort::Data7)
            << int(QSerialPort::TwoStop) << int(QSerialPort::EvenParity) << int(QSerialPort::SoftwareControl) << 1
            << QStringList{QStringLiteral("Gösterge  : Geçersiz baud rate: 9601. Varsayılan değer 9600 kullanılacak.")};
        // "Custom" is an accepted flow control text that maps to NoFlowControl without a message,
        // unlike an unknown text, which leaves the field unset.
        QTest::newRow("odd values of the lists")
            << QStringList{"256000", "5", "1.5", "Mark", "Custom", "2"} << 256000 << int(QSerialPort::Data5)
            << int(QSerialPort::OneAndHalfStop) << int(QSerialPort::MarkParity) << int(QSerialPort::NoFlowControl)
            << 2 << QStringList();
        // The messages are compared literally and in order: baud, data, stop, parity, flow. The
        // spacing before the first colon differs between them and has to be kept character by
        // character.
        QTest::newRow("nothing set: every message, no lines")
            << QStringList{kYok, kYok, kYok, kYok, kYok, kYok} << 9600 << -1 << -1 << -1 << -1 << 0
            << QStringList{QStringLiteral("Gösterge  : Geçersiz baud rate: . Varsayılan değer 9600 kullanılacak."),
                           QStringLiteral("Gösterge  : Geçersiz data bits: "),
                           QStringLiteral("Gösterge : Geçersiz stop bits: "),
                           QStringLiteral("Gösterge : Geçersiz parity: "),
                           QStringLiteral("Gösterge: Geçersiz flow control: ")};
        // " 9600" is refused for its leading blank and then replaced by the same number, so only
        // the message reveals it. The refused text is quoted untrimmed, which gives two blanks
        // after the colon.
        QTest::newRow("exact texts only")
            << QStringList{" 9600", "9", "1,5", "none", "hardware", "3"} << 9600 << -1 << -1 << -1 << -1 << 0
            << QStringList{QStringLiteral("Gösterge  : Geçersiz baud rate:  9600. Varsayılan değer 9600 kullanılacak."),
                           QStringLiteral("Gösterge  : Geçersiz data bits: 9"),
                           QStringLiteral("Gösterge : Geçersiz stop bits: 1,5"),
                           QStringLiteral("Gösterge : Geçersiz parity: none"),
                           QStringLiteral("Gösterge: Geçersiz flow control: hardware")};
        QTest::newRow("hardware flow and odd parity")
            << QStringList{"115200", "6", "2", "Odd", "Hardware", "1"} << 115200 << int(QSerialPort::Data6)
            << int(QSerialPort::TwoStop) << int(QSerialPort::OddParity) << int(QSerialPort::HardwareControl) << 1
            << QStringList();
    }
    void poleDisplay()
    {
        QFETCH(QStringList, degerler);
        QFETCH(int, baud);
        QFETCH(int, dataBits);
        QFETCH(int, stopBits);
        QFETCH(int, parity);
        QFETCH(int, flow);
        QFETCH(int, satir);
        QFETCH(QStringList, mesajlar);
        TestEnv env;
        // Paired by index with the texts of the degerler column, so both need the same order, and
        // a row needs six texts because at() does not allow an index past the end.
        const QStringList adlar = {"GostergeBoudRate", "GostergeDataBits", "GostergeStopBits",
                                   "GostergeParity",   "GostergeFlowControl", "GostergeSATIR"};
        for (int i = 0; i < adlar.size(); ++i)
            ayar(adlar.at(i), degerler.at(i));
        const GostergeAyari a = gosterge();
        QCOMPARE(a.baudRate, baud);
        // An unset optional is turned into -1, the table's mark for it, so that one int column can
        // hold both cases.
        QCOMPARE(a.dataBits ? int(*a.dataBits) : -1, dataBits);
        QCOMPARE(a.stopBits ? int(*a.stopBits) : -1, stopBits);
        QCOMPARE(a.parity ? int(*a.parity) : -1, parity);
        QCOMPARE(a.flowControl ? int(*a.flowControl) : -1, flow);
        QCOMPARE(a.satirSayisi, satir);
        QCOMPARE(a.mesajlar, mesajlar);
        // The table stores no on/off setting, and valid port parameters alone must not make the
        // display active.
        QVERIFY(!a.aktif);
    }

    // The writer takes its values as texts, the port first and then the order of the degerler
    // column above. An empty message list on reading back shows that the written texts are ones
    // the reader accepts, under the names it looks for.
    void poleDisplayWriters()
    {
        TestEnv env;
        QVERIFY(gostergeAktifEt({QStringLiteral("/dev/ttyUSB1"), QStringLiteral("9600"), QStringLiteral("8"),
                                 QStringLiteral("1"), QStringLiteral("None"), QStringLiteral("None"),
                                 QStringLiteral("2")}));
        GostergeAyari a = gosterge();
        QVERIFY(a.aktif);
        QCOMPARE(a.port, QStringLiteral("/dev/ttyUSB1"));
        QCOMPARE(a.satirModu, QStringLiteral("2"));
        QVERIFY(a.mesajlar.isEmpty());
        QVERIFY(gostergePasifEt());
        // The struct holds the values of the first read, so it has to be read again to see the
        // change. The port must outlast the deactivation.
        a = gosterge();
        QVERIFY(!a.aktif);
        QCOMPARE(a.port, QStringLiteral("/dev/ttyUSB1"));
    }

    // Only the exact word "Aktif" switches the screen on. The seconds are read independently of
    // it, so "Pasif" with "3" still gives 3, and an empty, non-numeric or zero value falls back to
    // 5.
    void secondMonitor_data()
    {
        QTest::addColumn<QString>("ekran");
        QTest::addColumn<QString>("sure");
        QTest::addColumn<bool>("aktif");
        QTest::addColumn<int>("saniye");
        QTest::newRow("missing: off, 5 s") << kYok << kYok << false << 5;
        QTest::newRow("Aktif, 10 s") << "Aktif" << "10" << true << 10;
        QTest::newRow("Pasif") << "Pasif" << "3" << false << 3;
        QTest::newRow("case matters") << "aktif" << "" << false << 5;
        QTest::newRow("seconds not a number") << "Aktif" << "beş" << true << 5;
        QTest::newRow("zero seconds") << "Aktif" << "0" << true << 5;
    }
    void secondMonitor()
    {
        QFETCH(QString, ekran);
        QFETCH(QString, sure);
        QFETCH(bool, aktif);
        QFETCH(int, saniye);
        TestEnv env;
        ayar(QStringLiteral("2Ekran"), ekran);
        ayar(QStringLiteral("2EkranSure"), sure);
        QCOMPARE(ikinciEkranAktif(), aktif);
        QCOMPARE(reklamSuresiSn(), saniye);
    }

    // Switching off stores the word "Pasif" instead of removing the setting, so the raw text is
    // checked for both states.
    void secondMonitorWriters()
    {
        TestEnv env;
        QVERIFY(ikinciEkranYaz(true));
        QVERIFY(reklamSuresiYaz(7));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("2Ekran")), QStringLiteral("Aktif"));
        QCOMPARE(reklamSuresiSn(), 7);
        QVERIFY(ikinciEkranYaz(false));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("2Ekran")), QStringLiteral("Pasif"));
    }

    // A counter text is either a whole number without a sign, blanks around it allowed, or it
    // counts as missing. "70000O5" contains the letter O, and reading just its leading digits
    // would yield a wrong number.
    void counters_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("var");
        QTest::addColumn<qint64>("deger");
        QTest::newRow("missing") << kYok << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("number") << "7000005" << true << qint64(7000005);
        QTest::newRow("blanks around") << " 7000005 " << true << qint64(7000005);
        QTest::newRow("letters read as missing") << "70000O5" << false << qint64(0);
        QTest::newRow("decimal read as missing") << "7000005,0" << false << qint64(0);
        QTest::newRow("negative read as missing") << "-1" << false << qint64(0);
    }
    void counters()
    {
        QFETCH(QString, metin);
        QFETCH(bool, var);
        QFETCH(qint64, deger);
        TestEnv env;
        // The same text goes under the three counter names, so one table checks both barcode kinds
        // and the drawer count.
        for (const char *ad : {"SonOlusanBarkod", "SonOlusanBarkod2", "cekmeceSN"})
            ayar(QString::fromLatin1(ad), metin);
        QCOMPARE(sonOlusanBarkod(BarkodTuru::Normal).has_value(), var);
        QCOMPARE(sonOlusanBarkod(BarkodTuru::Terazili).has_value(), var);
        // The drawer count is a plain number, not an optional, so a missing or unreadable text
        // reads as 0.
        QCOMPARE(cekmeceSayisi(), var ? deger : 0);
        if (var)
            QCOMPARE(*sonOlusanBarkod(BarkodTuru::Terazili), deger);
    }

    // The first numbers are available while nothing is stored. After that each barcode kind has
    // its own last number: writing 2700009 for one must leave 70000002 for the other.
    void counterWritersSeenByNextRead()
    {
        TestEnv env;
        QCOMPARE(ilkBarkod(BarkodTuru::Normal), qint64(70000001));
        QCOMPARE(ilkBarkod(BarkodTuru::Terazili), qint64(2700001));
        QVERIFY(sonOlusanBarkodYaz(BarkodTuru::Normal, 70000002));
        QVERIFY(sonOlusanBarkodYaz(BarkodTuru::Terazili, 2700009));
        QCOMPARE(sonOlusanBarkod(BarkodTuru::Normal).value(), qint64(70000002));
        QCOMPARE(sonOlusanBarkod(BarkodTuru::Terazili).value(), qint64(2700009));
    }

    // Each recorded opening adds one to the count, returns the new count and moves the last time
    // into the previous one. After 09:05, 10:00 and 18:30 on the next day, the count is 3, the
    // last time is 18:30 and the previous one 10:00.
    void drawerOpenings()
    {
        TestEnv env;
        // The 59 seconds show that the stored time is cut to the minute, not rounded: 09:05:59
        // becomes 09:05.
        const QDateTime ilk(QDate(2026, 3, 7), QTime(9, 5, 59));
        QCOMPARE(cekmeceAcilisiKaydet(ilk).value(), qint64(1));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("cekmeceSN")), QStringLiteral("1"));
        QCOMPARE(cekmeceSonTarih(), QStringLiteral("07.03.2026 09:05"));
        QCOMPARE(cekmeceOncekiTarih(), QString());

        QCOMPARE(cekmeceAcilisiKaydet(QDateTime(QDate(2026, 3, 7), QTime(10, 0))).value(), qint64(2));
        QCOMPARE(cekmeceAcilisiKaydet(QDateTime(QDate(2026, 3, 8), QTime(18, 30))).value(), qint64(3));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("cekmeceSN")), QStringLiteral("3"));
        QCOMPARE(cekmeceSonTarih(), QStringLiteral("08.03.2026 18:30"));
        QCOMPARE(cekmeceOncekiTarih(), QStringLiteral("07.03.2026 10:00"));
    }

    // Date and time are stored as two texts, day first and without seconds, so 23:59:30 comes back
    // as 23:59. Before the first write both readers answer with no value.
    void dayClose()
    {
        TestEnv env;
        QVERIFY(!gunSonuTarihi().has_value());
        QVERIFY(!gunSonuSaati().has_value());
        QVERIFY(gunSonuYaz(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30))));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("GunSonuTarih")), QStringLiteral("31.12.2026"));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("GunSonuSaat")), QStringLiteral("23:59"));
        QCOMPARE(gunSonuTarihi().value(), QDate(2026, 12, 31));
        QCOMPARE(gunSonuSaati().value(), QTime(23, 59));
        // Replaces the good date with one written with slashes. It must read as no date at all,
        // since the reader accepts the dotted form.
        ayar(QStringLiteral("GunSonuTarih"), QStringLiteral("31/12/2026"));
        QVERIFY(!gunSonuTarihi().has_value());
    }

    void appearanceAndPaths()
    {
        TestEnv env;
        QCOMPARE(tema(), QString());
        QVERIFY(!ikinciFiyatGoster());
        QCOMPARE(resimYolu(), QString());
        QCOMPARE(veritabaniYolu(), QString());

        QVERIFY(temaYaz(QStringLiteral("Koyu Gri")));
        QCOMPARE(tema(), QStringLiteral("Koyu Gri"));
        // An empty theme is stored as "0", and tema() has to turn that back into an empty text. A
        // reader that handed out the raw value would report a theme called "0".
        QVERIFY(temaYaz(QString()));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("TEMA")), QStringLiteral("0"));
        QCOMPARE(tema(), QString());

        QVERIFY(ikinciFiyatGosterYaz(true));
        QVERIFY(ikinciFiyatGoster());
        QVERIFY(ikinciFiyatGosterYaz(false));
        // Hiding the second price stores "0" under this name, and the reader takes that "0" as
        // false, just like a missing value.
        QCOMPARE(AyarDeposu().oku(QStringLiteral("gramajKAPAT")), QStringLiteral("0"));
        QVERIFY(!ikinciFiyatGoster());

        // The blank in the file name checks that the path is kept whole. After the removal below,
        // the reader is back at the empty text it gave at the start.
        QVERIFY(resimYoluYaz(env.filePath(QStringLiteral("arka plan.jpg"))));
        QCOMPARE(resimYolu(), env.filePath(QStringLiteral("arka plan.jpg")));
        QVERIFY(resimYoluSil());
        QCOMPARE(resimYolu(), QString());

        QVERIFY(veritabaniYoluYaz(QStringLiteral("/mnt/dukkan")));
        QCOMPARE(veritabaniYolu(), QStringLiteral("/mnt/dukkan"));
    }

    // The slot number becomes part of the stored name, as in serbestsatis12, so each slot has its
    // own colour and slot 2 stays empty after 1 and 12 are written. Colours are kept as the text
    // given, whether a name or a $ number.
    void productCatalogue()
    {
        TestEnv env;
        QVERIFY(urunEkleBarkodYaz(QStringLiteral("etiket.fr3")));
        QCOMPARE(urunEkleBarkod(), QStringLiteral("etiket.fr3"));
        QVERIFY(urunEkleBarkodSil());
        QCOMPARE(urunEkleBarkod(), QString());

        QCOMPARE(serbestSatisRengi(1), QString());
        QVERIFY(serbestSatisRengiYaz(1, QStringLiteral("clRed")));
        QVERIFY(serbestSatisRengiYaz(12, QStringLiteral("$0000FF00")));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("serbestsatis12")), QStringLiteral("$0000FF00"));
        QCOMPARE(serbestSatisRengi(1), QStringLiteral("clRed"));
        QCOMPARE(serbestSatisRengi(2), QString());
        QString hata;
        // Slot 12 was accepted above, 13 is past the end: the call has to return false and fill in
        // the error text instead of storing under a new name.
        QVERIFY(!serbestSatisRengiYaz(13, QStringLiteral("clRed"), &hata));
        QVERIFY(!hata.isEmpty());
    }

    // The record comes back as one optional holding scope and rate. The rate stays a text, so
    // "12,5" keeps its comma and does not depend on number conversion.
    void priceChangeUndoRecord()
    {
        TestEnv env;
        QVERIFY(!sonFiyatDegisikligi().has_value());
        QVERIFY(sonFiyatDegisikligiYaz({QStringLiteral("Tüm Kategoriler"), QStringLiteral("12,5")}));
        // Its own key: the program's key does not hold it.
        QCOMPARE(AyarDeposu().oku(QStringLiteral("SystemStartOptions2")), QString());
        const auto d = sonFiyatDegisikligi();
        QVERIFY(d.has_value());
        QCOMPARE(d->kapsam, QStringLiteral("Tüm Kategoriler"));
        QCOMPARE(d->oran, QStringLiteral("12,5"));
        QVERIFY(sonFiyatDegisikligiTemizle());
        QVERIFY(!sonFiyatDegisikligi().has_value());
        // The reader answering with no value does not by itself show that the stored texts are
        // gone, so one of them is also read directly from the System key.
        QCOMPARE(AyarDeposu(AyarDeposu::Anahtar::System).oku(QStringLiteral("SystemStartOptions3")), QString());
    }

    // The same name is written under two keys, and only the one under Eski may change the answer.
    // This guards against a reader that opens the default key.
    void olderKeyLabelDesign()
    {
        TestEnv env;
        QVERIFY(!eskiBarkodTasarimVar());
        ayar(QStringLiteral("BarkodTasarim"), QStringLiteral("x"));
        QVERIFY(!eskiBarkodTasarimVar()); // the program's key is not the older key
        ayar(QStringLiteral("BarkodTasarim"), QStringLiteral("etiket"), AyarDeposu::Anahtar::Eski);
        QVERIFY(eskiBarkodTasarimVar());
    }

    // With writes blocked, a writer has to report the failure through its return value, an empty
    // optional or false, and also through the error text.
    void refusedWriteIsReported()
    {
        TestEnv env;
        QVERIFY(env.blockSettings());
        QString hata;
        QVERIFY(!cekmeceAcilisiKaydet(QDateTime::currentDateTime(), &hata).has_value());
        QVERIFY(!hata.isEmpty());
        // Without clearing, the text left by the first call would satisfy the check on the second
        // one.
        hata.clear();
        QVERIFY(!teraziAktifEt(TeraziModeli::DENSI, QStringLiteral("/dev/ttyS0"), QString(), &hata));
        QVERIFY(!hata.isEmpty());
        // Readers still answer with their defaults.
        QCOMPARE(fisModu(SatisFisi::Nakit), FisYazdirmaModu::Sor);
        // 5 is the same default as for a missing setting: a store that refuses writes must not
        // make the readers fail.
        QCOMPARE(reklamSuresiSn(), 5);
    }
};

// The include that follows brings in the code moc generates for a Q_OBJECT class declared in a
// source file. It has to come after the class, and without it the program does not link.
VELD_TEST_GUILESS(TestAyarlar)
#include "tst_ayarlar.moc"
