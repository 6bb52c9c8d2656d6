#include "platform/VeldHata.h"
#include "platform/excel/ExcelOkuyucu.h"
#include "platform/excel/XlsxFixture.h"
#include "platform/store/MetinSiniri.h"
#include "platform/text/Nfc.h"
#include "support/SurecBellegi.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStringEncoder>
#include <QTimer>
#include <QtEndian>

#include <optional>


namespace {

QString kaynakDosyasi(const QString &ad)
{
    return qEnvironmentVariable("VELD_SOURCE_DIR") + QStringLiteral("/tests/platform/excel/") + ad;
}

// The sheet that xls_fixture.py writes into urunler.xls, cell for cell.
QList<XlsxFixture::Satir> urunSatirlari()
{
    const QDate tarih(2026, 12, 14);
    return {
        {"Ürün Adı", "Barkod", "Alış Fiyatı", "Satış Fiyatı", "Stok", "Not"},
        {"Çay Bardağı", 8690000000001.0, 12.5, 20.0, 5.0},
        {"Şeker 1 kg", "ABC-123", "7,25", 30.75, QVariant(), "yerli"},
        {},
        {"Un", "0042", 0.1, 1250.5, -3.0, tarih},
        {"Tuz", 869123.0, 3.14159265358979, 1e-05, 0.30000000000000004, QDateTime(tarih, QTime(12, 0))},
    };
}

QList<QStringList> beklenenSatirlar()
{
    return {
        {"Çay Bardağı", "8690000000001", "12,5", "20", "5"},
        {"Şeker 1 kg", "ABC-123", "7,25", "30,75", "", "yerli"},
        {"Un", "0042", "0,1", "1250,5", "-3", "14.12.2026"},
        {"Tuz", "869123", "3,14159265358979", "1e-05", "0,3", "14.12.2026 12:00"},
    };
}

// Cells without a value in a sheet, that take the reader a while. The
// sanitizers make the read about ten times slower: there four million took
// it to the 60 s bound of a read.
#if defined(__SANITIZE_ADDRESS__)
constexpr int BosHucreMilyon = 1;
#else
constexpr int BosHucreMilyon = 4;
#endif

// The files this process holds open.
int acikDosyalar()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// The most a workbook may cost the till while it is read.
constexpr qint64 OkumaBellegi = qint64(256) << 20;

// An .xls reader in place of the real one, a shell script.
class SahteXlsOkuyucu
{
public:
    SahteXlsOkuyucu(const QString &yol, const QByteArray &betik) : m_yol(yol)
    {
        QFile f(yol);
        if (f.open(QIODevice::WriteOnly))
            f.write("#!/bin/sh\n" + betik);
        f.close();
        QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_onceki = ExcelOkuyucu::setXlsOkuyucu(yol);
    }
    ~SahteXlsOkuyucu() { ExcelOkuyucu::setXlsOkuyucu(m_onceki); }

private:
    QString m_yol;
    QString m_onceki;
};

// A workbook whose read takes a while: an .xls through a reader that waits a
// second (one record, "Çay"), or an .xlsx of blank rows (no record: "Çay"
// is its title). Empty when it could not be made.
QString yavasKitap(const TestEnv &env, const QString &bicim, std::optional<SahteXlsOkuyucu> &okuyucu)
{
    if (bicim == QLatin1String("xls")) {
        okuyucu.emplace(env.filePath(QStringLiteral("yavas.sh")),
                        "sleep 1\nprintf 'VELDXLS 2\\nB\\tAd\\nS\\tÇay\\nSON\\n'\n");
        return kaynakDosyasi(QStringLiteral("urunler.xls"));
    }
    const QString iyi = env.filePath(QStringLiteral("iyi.xlsx"));
    const QString yol = env.filePath(QStringLiteral("yavas.xlsx"));
    const bool yazildi = XlsxFixture::yaz(iyi, {{"Sayfa1", urunSatirlari()}})
                         && XlsxFixture::parcaDegistir(iyi, yol, QStringLiteral("xl/worksheets/sheet1.xml"), [](QIODevice &d) {
                                d.write("<worksheet><sheetData>");
                                const QByteArray bos = QByteArray("<row><c/></row>").repeated(1000);
                                for (int i = 0; i < BosHucreMilyon * 1000; ++i)
                                    d.write(bos);
                                d.write("<row><c t=\"inlineStr\"><is><t>Çay</t></is></c></row></sheetData></worksheet>");
                            });
    return yazildi ? yol : QString();
}

// A button in a window of its own that counts its clicks, and a tap on it
// queued as the window system queues one while the program's thread is busy.
struct SayanDugme
{
    QPushButton dugme{QStringLiteral("AKTAR")};
    int basildi = 0;
    std::function<void()> dokun;

    bool goster()
    {
        dugme.resize(200, 80);
        dugme.show();
        if (!QTest::qWaitForWindowExposed(&dugme))
            return false;
        QObject::connect(&dugme, &QPushButton::clicked, [this] { ++basildi; });
        dokun = WindowInput::queuedClick(&dugme);
        return bool(dokun);
    }
};

const QString ExcelMesajiBozuk = QStringLiteral("Dosya okunamadı: bozuk ya da bir Excel çalışma kitabı değil.");

const QString XlsYapisiMesaji = QStringLiteral(
    "Dosya okunamadı: .xls dosyasının iç yapısı sonuna kadar izlenemiyor; dosya bozuk ya da eksik kaydedilmiş "
    "olabilir. Dosyayı Excel ya da LibreOffice ile .xlsx olarak (\"Farklı Kaydet\") kaydedip onu seçiniz; .xlsx "
    "dosyası okunur.");

const QString SureMesaji =
    QStringLiteral("Dosya okunamadı: çalışma kitabını okumak izin verilen süreyi aşıyor (en çok 1 saniye).");

QString cokBuyukMesaji(const QString &sinir)
{
    return QStringLiteral("Dosya okunamadı: çalışma kitabı açılınca izin verilen boyutu aşıyor (en çok %1).").arg(sinir);
}

QString uzunHucreliXlsYolu(const QString &ad)
{
    return qEnvironmentVariable("VELD_SOURCE_DIR") + QStringLiteral("/tests/fixtures/import/long-cell-xls/") + ad;
}

// Where an .xls compound file keeps its workbook: the workbook's entry in
// the directory, the first sector of the allocation table, and the
// workbook's first sector. LibreOffice's files have one table sector.
struct XlsYerleri
{
    qsizetype girdi = -1;
    qsizetype tablo = 0;
    quint32 ilk = 0;
};

XlsYerleri xlsYerleri(const QByteArray &d)
{
    const auto u32 = [&](qsizetype i) { return qFromLittleEndian<quint32>(d.constData() + i); };
    const qsizetype sektor = qsizetype(1) << qFromLittleEndian<quint16>(d.constData() + 0x1E);
    const qsizetype dizin = (u32(0x30) + 1) * sektor;
    XlsYerleri y;
    for (qsizetype g = dizin; g < dizin + sektor; g += 128) {
        if (d.mid(g, 16) == QByteArray(reinterpret_cast<const char *>(u"Workbook"), 16))
            y.girdi = g;
    }
    y.tablo = (u32(0x4C) + 1) * sektor;
    y.ilk = y.girdi < 0 ? 0 : u32(y.girdi + 0x74);
    return y;
}

void yaz32(QByteArray &d, qsizetype yer, quint32 deger)
{
    qToLittleEndian(deger, d.data() + yer);
}

using XlsDegisikligi = std::function<void(QByteArray &, const XlsYerleri &)>;

QString hataMetni(const std::function<void()> &islem)
{
    try {
        islem();
    } catch (const VeldHata &e) {
        return e.metin();
    }
    return QString();
}

// Reads a workbook whose sheet is `xml`: refused as damaged when no title
// is given, else read as one title and one record.
void sayfaOkunur(const TestEnv &env, const QByteArray &xml, const std::optional<QString> &baslik, const QString &kayit)
{
    const QString iyi = env.filePath(QStringLiteral("iyi.xlsx"));
    QVERIFY(XlsxFixture::yaz(iyi, {{"Sayfa1", urunSatirlari()}}));
    const QString yol = env.filePath(QStringLiteral("sayfa.xlsx"));
    QFile::remove(yol);
    QVERIFY(XlsxFixture::parcaDegistir(iyi, yol, QStringLiteral("xl/worksheets/sheet1.xml"), xml));
    ExcelSayfasi sayfa;
    const QString hata = hataMetni([&] { sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1")); });
    if (!baslik) {
        QCOMPARE(hata, ExcelMesajiBozuk);
        return;
    }
    QCOMPARE(hata, QString());
    QCOMPARE(sayfa.basliklar, QStringList{*baslik});
    QCOMPARE(sayfa.satirlar, QList<QStringList>{QStringList{kayit}});
}

} // namespace

Q_DECLARE_METATYPE(XlsDegisikligi)

class TestExcelOkuyucu : public QObject
{
    Q_OBJECT

private slots:
    void ikiBicimAyniSatirlariVerir_data();
    void ikiBicimAyniSatirlariVerir();
    void sayiMetinleri_data();
    void sayiMetinleri();
    void sayfa1YoksaReddedilir();
    void bozukDosyalarReddedilir_data();
    void bozukDosyalarReddedilir();
    void sinirlarAsilincaReddedilir();
    void basliksizSutunlarAdlandirilir();
    void satirlarDoldurulmaz_data();
    void satirlarDoldurulmaz();
    void xlsOkuyucusununTasmasiReddedilir_data();
    void xlsOkuyucusununTasmasiReddedilir();
    void sinirinaTakilanXlsOkuyucusuReddedilir_data();
    void sinirinaTakilanXlsOkuyucusuReddedilir();
    void cokenXlsOkuyucusuSoylenir_data();
    void cokenXlsOkuyucusuSoylenir();
    void hasarliPaketKapatilir_data();
    void hasarliPaketKapatilir();
    void xlsOkunurkenPencereCizilir();
    void sonsuzXlsOkuyucusuBellegiDoldurmaz();
    void xlsCiktisiBirKezTutulur();
    void paylasilanMetinBellegiDoldurmaz_data();
    void paylasilanMetinBellegiDoldurmaz();
    void okurkenGirdiAtilir_data();
    void okurkenGirdiAtilir();
    void okurkenAcilanKutuYanitlanir_data();
    void okurkenAcilanKutuYanitlanir();
    void ayrikHarflerBirlesikOkunur_data();
    void ayrikHarflerBirlesikOkunur();
    void xmlYapilariOkunur();
    void karakterKodlariOkunur_data();
    void gorunmeyenKarakterlerOkunur_data();
    void gorunmeyenKarakterlerOkunur();
    void karakterKodlariOkunur();
    void etiketlerSinirlanir_data();
    void etiketlerSinirlanir();
    void bildirilenKodlamalar_data();
    void bildirilenKodlamalar();
    void uzunBicimKoduKesilir();
    void uzunIsaretDizisiKesilir_data();
    void uzunIsaretDizisiKesilir();
    void uzunMetinBilesimdenOnceKesilir_data();
    void uzunMetinBilesimdenOnceKesilir();
    void kisaltilanHucrelerBilinir_data();
    void kisaltilanHucrelerBilinir();
    void kisaltmaNotuDenetlenir_data();
    void kisaltmaNotuDenetlenir();
    void xlsxSuresiSinirlidir();
    void bicimliPaketlerBellegiDoldurmaz_data();
    void bicimliPaketlerBellegiDoldurmaz();
    void libreOfficeListesiOkunur();
    void uzunHucreliXls_data();
    void uzunHucreliXls();
    void izlenemeyenXlsReddedilir_data();
    void izlenemeyenXlsReddedilir();

private:
    TestEnv m_env;
};

void TestExcelOkuyucu::ikiBicimAyniSatirlariVerir_data()
{
    QTest::addColumn<QString>("bicim");
    QTest::newRow("xls") << "xls";
    QTest::newRow("xlsx, shared strings") << "xlsx";
    QTest::newRow("xlsx, inline strings") << "xlsx-inline";
}

void TestExcelOkuyucu::ikiBicimAyniSatirlariVerir()
{
    QFETCH(QString, bicim);
    QString yol = kaynakDosyasi(QStringLiteral("urunler.xls"));
    if (bicim != QLatin1String("xls")) {
        yol = m_env.filePath(bicim + QStringLiteral(".xlsx"));
        XlsxFixture::Secenek s;
        s.satirIciMetin = bicim == QLatin1String("xlsx-inline");
        // A sheet before it, so the sheet is found by name, not by position.
        QVERIFY(XlsxFixture::yaz(yol, {{"Liste", {{"x"}, {"y"}}}, {"Sayfa1", urunSatirlari()}}, s));
    }
    const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
    QCOMPARE(sayfa.basliklar, QStringList({"Ürün Adı", "Barkod", "Alış Fiyatı", "Satış Fiyatı", "Stok", "Not"}));
    QCOMPARE(sayfa.satirlar, beklenenSatirlar());
}

void TestExcelOkuyucu::sayiMetinleri_data()
{
    QTest::addColumn<double>("deger");
    QTest::addColumn<QString>("metin");
    QTest::newRow("half") << 12.5 << "12,5";
    QTest::newRow("whole") << 20.0 << "20";
    QTest::newRow("EAN-13") << 8690000000001.0 << "8690000000001";
    QTest::newRow("binary noise") << 0.1 + 0.2 << "0,3";
    QTest::newRow("negative") << -1250.75 << "-1250,75";
    QTest::newRow("15 digits") << 123456789012345.0 << "123456789012345";
}

void TestExcelOkuyucu::sayiMetinleri()
{
    QFETCH(double, deger);
    QFETCH(QString, metin);
    QCOMPARE(ExcelOkuyucu::sayiMetni(deger), metin);
}

void TestExcelOkuyucu::sayfa1YoksaReddedilir()
{
    const QString xlsx = m_env.filePath(QStringLiteral("sayfa1yok.xlsx"));
    QVERIFY(XlsxFixture::yaz(xlsx, {{"Sayfa2", urunSatirlari()}}));
    const QString beklenen = QStringLiteral("Çalışma kitabında \"Sayfa1\" adlı sayfa bulunamadı.");
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(xlsx, QStringLiteral("Sayfa1")); }), beklenen);
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(kaynakDosyasi(QStringLiteral("sayfa1yok.xls")), QStringLiteral("Sayfa1")); }),
             beklenen);
}

void TestExcelOkuyucu::bozukDosyalarReddedilir_data()
{
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("mesajBasi");
    const QString bozuk = QStringLiteral("Dosya okunamadı: bozuk");
    const QString buyuk = cokBuyukMesaji(QStringLiteral("192 MB")); // the sheet's memory
    QTest::newRow("truncated xlsx") << "kesik" << bozuk;
    // Its directory and its workbook lie past the cut.
    QTest::newRow("truncated xls") << "kesikxls" << QStringLiteral("Dosya okunamadı: .xls dosyasının iç yapısı");
    QTest::newRow("not a workbook") << "metin" << bozuk;
    // 200 MB of blanks the XML reader would hold as one text.
    QTest::newRow("zip bomb in the sheet") << "bomba" << bozuk;
    QTest::newRow("200 MB of shared strings") << "paylasilan" << buyuk;
    QTest::newRow("sheet with a document type") << "dtd" << bozuk;
    // 2 MB of short tags ("<a>", with "]>" or "->" beside them) in one
    // piece of markup where they are plain text, and of '<' and '>' in a
    // comment of UTF-16, whose '<' and '>' are bytes apart from each other:
    // each is held whole by the XML reader. A filter that took them for
    // tags, or ended the piece early, would let them through.
    QTest::newRow("CDATA section past the bound") << "cdata" << bozuk;
    QTest::newRow("comment past the bound") << "yorum" << bozuk;
    QTest::newRow("processing instruction past the bound") << "islem" << bozuk;
    QTest::newRow("UTF-16 comment past the bound") << "utf16" << bozuk;
    // 2 MB in ISO-2022-JP: its bytes show many short tags, the XML reader
    // one text of their characters.
    QTest::newRow("declared in ISO-2022-JP") << "jis" << bozuk;
    QTest::newRow("sheet nested too deep") << "derin" << bozuk;
    QTest::newRow("shared string index out of range") << "sira" << bozuk;
    QTest::newRow("sheet part missing") << "eksik" << bozuk;
    QTest::newRow("no file") << "yok" << "Dosya açılamadı: yok.xlsx";
}

void TestExcelOkuyucu::bozukDosyalarReddedilir()
{
    QFETCH(QString, tur);
    QFETCH(QString, mesajBasi);
    const QString iyi = m_env.filePath(QStringLiteral("iyi.xlsx"));
    QVERIFY(XlsxFixture::yaz(iyi, {{"Sayfa1", urunSatirlari()}}));
    const QString yol = m_env.filePath(tur + QStringLiteral(".xlsx"));
    QFile::remove(yol);
    const QString sayfa = QStringLiteral("xl/worksheets/sheet1.xml");

    auto kes = [&](const QString &kaynak) {
        QFile f(kaynak);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        QFile o(yol);
        QVERIFY(o.open(QIODevice::WriteOnly));
        o.write(b.left(b.size() * 2 / 3));
    };
    if (tur == QLatin1String("kesik")) {
        kes(iyi);
    } else if (tur == QLatin1String("kesikxls")) {
        kes(kaynakDosyasi(QStringLiteral("urunler.xls")));
    } else if (tur == QLatin1String("metin")) {
        QFile o(yol);
        QVERIFY(o.open(QIODevice::WriteOnly));
        o.write("Ürün Adı;Barkod\nÇay;123\n");
    } else if (tur == QLatin1String("bomba")) {
        // A few hundred kilobytes that unpack to 200 MB.
        QVERIFY(XlsxFixture::parcaDegistir(iyi, yol, sayfa, [](QIODevice &d) {
            d.write("<worksheet><sheetData>");
            const QByteArray bosluk(1 << 20, ' ');
            for (int i = 0; i < 200; ++i)
                d.write(bosluk);
            d.write("</sheetData></worksheet>");
        }));
    } else if (tur == QLatin1String("paylasilan")) {
        QVERIFY(XlsxFixture::parcaDegistir(iyi, yol, QStringLiteral("xl/sharedStrings.xml"), [](QIODevice &d) {
            d.write("<sst>");
            const QByteArray si = "<si><t>" + QByteArray(1000, 'a') + "</t></si>";
            for (int i = 0; i < 200 * 1024; ++i)
                d.write(si);
            d.write("</sst>");
        }));
    } else if (tur == QLatin1String("dtd")) {
        QVERIFY(XlsxFixture::parcaDegistir(iyi, yol, sayfa,
                                           "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\">]>"
                                           "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&a;</t></is></c></row>"
                                           "</sheetData></worksheet>"));
    } else if (tur == QLatin1String("cdata") || tur == QLatin1String("yorum") || tur == QLatin1String("islem")
               || tur == QLatin1String("utf16")) {
        const QByteArray ac = tur == QLatin1String("cdata") ? "<![CDATA[" : tur == QLatin1String("islem") ? "<?veld " : "<!--";
        const QByteArray kapa = tur == QLatin1String("cdata") ? "]]>" : tur == QLatin1String("islem") ? "?>" : "-->";
        const QByteArray ic = tur == QLatin1String("utf16") ? QByteArray("<>")
                              : tur == QLatin1String("cdata") ? QByteArray("<a>]>")
                              : tur == QLatin1String("yorum") ? QByteArray("<a>->")
                                                              : QByteArray("<a>");
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        const auto kodla = [&](const QByteArray &b) {
            return tur == QLatin1String("utf16") ? QByteArray(utf16.encode(QString::fromLatin1(b))) : b;
        };
        QVERIFY(XlsxFixture::parcaDegistir(iyi, yol, sayfa, [&](QIODevice &d) {
            d.write(kodla("<worksheet><sheetData>" + ac));
            const QByteArray parca = kodla(ic.repeated((1 << 20) / ic.size()));
            for (int i = 0; i < 2; ++i)
                d.write(parca);
            d.write(kodla(kapa + "<row><c t=\"inlineStr\"><is><t>Çay</t></is></c></row></sheetData></worksheet>"));
        }));
    } else if (tur == QLatin1String("jis")) {
        QVERIFY(XlsxFixture::parcaDegistir(iyi, yol, sayfa, [&](QIODevice &d) {
            d.write("<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>"
                    "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>\x1b$B");
            const QByteArray parca = QByteArray("<x>0").repeated((1 << 20) / 4);
            for (int i = 0; i < 2; ++i)
                d.write(parca);
            d.write("\x1b(B</t></is></c></row></sheetData></worksheet>");
        }));
    } else if (tur == QLatin1String("derin")) {
        QByteArray x = "<worksheet><sheetData>";
        for (int i = 0; i < 1000; ++i)
            x += "<row>";
        QVERIFY(XlsxFixture::parcaDegistir(iyi, yol, sayfa, x));
    } else if (tur == QLatin1String("sira")) {
        QVERIFY(XlsxFixture::parcaDegistir(iyi, yol, sayfa,
                                           "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>99999</v></c></row>"
                                           "</sheetData></worksheet>"));
    } else if (tur == QLatin1String("eksik")) {
        QVERIFY(XlsxFixture::parcaDegistir(iyi, yol, QStringLiteral("xl/_rels/workbook.xml.rels"),
                                           "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" "
                                           "Target=\"worksheets/yok.xml\"/></Relationships>"));
    }
    ExcelOkuyucu::Sinirlar s;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers make the read about ten times slower, and three copies
    // of this test run at once: 200 MB of shared strings then pass the
    // read's 60 s before their memory bound, which is what is tested here;
    // the time bound has a test of its own.
    s.xlsxSuresi *= 10;
#endif
    // Shared strings kept whole, as a column as long as a cell would keep them.
    if (tur == QLatin1String("paylasilan"))
        s.saklananMetin = s.hucreMetni;
    const QString mesaj = hataMetni([&] { ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"), s); });
    QVERIFY2(mesaj.startsWith(mesajBasi), qPrintable(mesaj));
}

void TestExcelOkuyucu::sinirlarAsilincaReddedilir()
{
    const QString yol = m_env.filePath(QStringLiteral("sinir.xlsx"));
    QVERIFY(XlsxFixture::yaz(yol, {{"Sayfa1", urunSatirlari()}}));
    ExcelOkuyucu::Sinirlar az;
    az.satirSayisi = 3; // four records
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"), az); }),
             QStringLiteral("Dosya okunamadı: sayfada 3 satırdan fazla kayıt var."));
    az.satirSayisi = 4;
    QCOMPARE(ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"), az).satirlar.size(), 4);
    az.sutunSayisi = 5;
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"), az); }),
             QStringLiteral("Dosya okunamadı: sayfada 5 sütundan fazla sütun var."));
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(kaynakDosyasi(QStringLiteral("urunler.xls")), QStringLiteral("Sayfa1"), az); }),
             QStringLiteral("Dosya okunamadı: sayfada 5 sütundan fazla sütun var."));
    ExcelOkuyucu::Sinirlar kucuk;
    kucuk.dosyaBoyu = 100;
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"), kucuk); }),
             cokBuyukMesaji(QStringLiteral("100 bayt")));
    // The parts unpacked together, however little of them the sheet holds.
    ExcelOkuyucu::Sinirlar acilan;
    acilan.toplamBoyu = 2048;
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"), acilan); }),
             cokBuyukMesaji(QStringLiteral("2 KB")));
    // What the sheet holds in memory, on both roads.
    ExcelOkuyucu::Sinirlar bellek;
    bellek.sayfaBellegi = 1024;
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"), bellek); }),
             cokBuyukMesaji(QStringLiteral("1 KB")));
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(kaynakDosyasi(QStringLiteral("urunler.xls")), QStringLiteral("Sayfa1"), bellek); }),
             cokBuyukMesaji(QStringLiteral("1 KB")));
}

void TestExcelOkuyucu::basliksizSutunlarAdlandirilir()
{
    const QString yol = m_env.filePath(QStringLiteral("baslik.xlsx"));
    QVERIFY(XlsxFixture::yaz(yol, {{"Sayfa1", {{QVariant(), "Barkod"}, {"Çay", "1", QVariant(), "x"}}}}));
    const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
    QCOMPARE(sayfa.basliklar, QStringList({"F1", "Barkod", "F3", "F4"}));
    QCOMPARE(sayfa.satirlar, QList<QStringList>({{"Çay", "1", "", "x"}}));
}

// A row ends at its last cell with text, however wide the sheet: a column
// it lacks reads as empty. Both formats alike.
void TestExcelOkuyucu::satirlarDoldurulmaz_data()
{
    QTest::addColumn<QString>("bicim");
    QTest::newRow("xls") << "xls";
    QTest::newRow("xlsx") << "xlsx";
}

void TestExcelOkuyucu::satirlarDoldurulmaz()
{
    QFETCH(QString, bicim);
    QString yol = kaynakDosyasi(QStringLiteral("urunler.xls"));
    std::optional<SahteXlsOkuyucu> okuyucu;
    if (bicim == QLatin1String("xls")) {
        // Rows short of the titles, and one with empty cells to their width.
        okuyucu.emplace(m_env.filePath(QStringLiteral("dar.sh")),
                        "printf 'VELDXLS 2\\nB\\tAd\\tF2\\tF3\\tNot\\nS\\tÇay\\nS\\tUn\\t\\t\\t\\nS\\t\\t\\tx\\nSON\\n'\n");
    } else {
        yol = m_env.filePath(QStringLiteral("dar.xlsx"));
        QVERIFY(XlsxFixture::yaz(yol, {{"Sayfa1", {{"Ad", QVariant(), QVariant(), "Not"}, {"Çay"}, {"Un"}, {QVariant(), QVariant(), "x"}}}}));
    }
    const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
    QCOMPARE(sayfa.basliklar, QStringList({"Ad", "F2", "F3", "Not"}));
    QCOMPARE(sayfa.satirlar, QList<QStringList>({{"Çay"}, {"Un"}, {"", "", "x"}}));
    QCOMPARE(sayfa.hucre(0, 3), QString());
    QCOMPARE(sayfa.hucre(2, 2), QStringLiteral("x"));
}

// Files on which FreeXL reads tens of kilobytes past a stack buffer (a
// directory entry's name longer than the entry): the check in the reader
// process refuses them before FreeXL opens them, and the till only sees
// them refused (the sanitizer build reports any read of its own memory).
void TestExcelOkuyucu::xlsOkuyucusununTasmasiReddedilir_data()
{
    QTest::addColumn<QString>("dosya");
    const QDir klasor(qEnvironmentVariable("VELD_SOURCE_DIR") + QStringLiteral("/tests/fixtures/import/crafted-xls"));
    const QStringList dosyalar = klasor.entryList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name);
    QCOMPARE(dosyalar.size(), 3);
    for (const QString &ad : dosyalar)
        QTest::newRow(qPrintable(ad)) << klasor.filePath(ad);
}

void TestExcelOkuyucu::xlsOkuyucusununTasmasiReddedilir()
{
    QFETCH(QString, dosya);
    QCOMPARE(ExcelOkuyucu::turu(dosya), ExcelOkuyucu::Tur::Xls);
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(dosya, QStringLiteral("Sayfa1")); }), XlsYapisiMesaji);
    // The till goes on reading sound files after it.
    QCOMPARE(ExcelOkuyucu::oku(kaynakDosyasi(QStringLiteral("urunler.xls")), QStringLiteral("Sayfa1")).satirlar,
             beklenenSatirlar());
}

void TestExcelOkuyucu::sinirinaTakilanXlsOkuyucusuReddedilir_data()
{
    QTest::addColumn<int>("sure");
    QTest::addColumn<qint64>("bellek");
    QTest::addColumn<qint64>("metin");
    QTest::addColumn<QString>("mesaj");
    const ExcelOkuyucu::Sinirlar s;
    // Too little memory to load its own libraries: the reader dies at start.
    QTest::newRow("memory") << s.xlsSuresi << (qint64(4) << 20) << s.sayfaMetni << ExcelMesajiBozuk;
    // The sound file's rows are longer than that: the reader is stopped,
    // and the file is called too big, not damaged.
    QTest::newRow("rows' text") << s.xlsSuresi << s.xlsBellegi << qint64(64) << cokBuyukMesaji(QStringLiteral("64 bayt"));
    // No reader starts and reads a file in a millisecond: the refusal
    // says what was too long.
    QTest::newRow("time") << 1 << s.xlsBellegi << s.sayfaMetni << SureMesaji;
}

void TestExcelOkuyucu::sinirinaTakilanXlsOkuyucusuReddedilir()
{
    QFETCH(int, sure);
    QFETCH(qint64, bellek);
    QFETCH(qint64, metin);
    QFETCH(QString, mesaj);
    ExcelOkuyucu::Sinirlar s;
    s.xlsSuresi = sure;
    s.xlsBellegi = bellek;
    s.sayfaMetni = metin;
    const QString yol = kaynakDosyasi(QStringLiteral("urunler.xls"));
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"), s); }), mesaj);
    QCOMPARE(ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1")).satirlar.size(), 4);
}

// A reader that dies by a signal (the library that reads .xls crashing on
// a file) is told apart from a damaged file: the shop learns that the
// reader stopped and what reads the file. A reader that ends with an error
// of its own still calls the file damaged.
void TestExcelOkuyucu::cokenXlsOkuyucusuSoylenir_data()
{
    QTest::addColumn<QByteArray>("betik");
    QTest::addColumn<QString>("mesaj");
    const QString durdu = QStringLiteral("Dosya okunamadı: .xls dosyalarını okuyan program bu dosyada durdu. Dosyayı "
                                         "Excel ya da LibreOffice ile .xlsx olarak (\"Farklı Kaydet\") kaydedip onu "
                                         "seçiniz; .xlsx dosyası okunur.");
    QTest::newRow("segmentation fault") << QByteArray("kill -SEGV $$\n") << durdu;
    QTest::newRow("abort, half a sheet written") << QByteArray("printf 'VELDXLS 2\\nB\\tAd\\n'\nkill -ABRT $$\n") << durdu;
    QTest::newRow("error exit") << QByteArray("exit 1\n") << ExcelMesajiBozuk;
}

void TestExcelOkuyucu::cokenXlsOkuyucusuSoylenir()
{
    QFETCH(QByteArray, betik);
    QFETCH(QString, mesaj);
    SahteXlsOkuyucu okuyucu(m_env.filePath(QStringLiteral("coken.sh")), betik);
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(kaynakDosyasi(QStringLiteral("urunler.xls")), QStringLiteral("Sayfa1")); }),
             mesaj);
}

// Packages whose directory minizip opens but the reader refuses while
// looking through it: refused as damaged, and the file closed each time.
void TestExcelOkuyucu::hasarliPaketKapatilir_data()
{
    QTest::addColumn<QString>("dosya");
    const QDir klasor(qEnvironmentVariable("VELD_SOURCE_DIR") + QStringLiteral("/tests/fixtures/import/damaged-xlsx"));
    const QStringList dosyalar = klasor.entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
    QCOMPARE(dosyalar.size(), 2);
    for (const QString &ad : dosyalar)
        QTest::newRow(qPrintable(ad)) << klasor.filePath(ad);
}

void TestExcelOkuyucu::hasarliPaketKapatilir()
{
    QFETCH(QString, dosya);
    QCOMPARE(ExcelOkuyucu::turu(dosya), ExcelOkuyucu::Tur::Xlsx);
    const int once = acikDosyalar();
    for (int i = 0; i < 20; ++i)
        QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(dosya, QStringLiteral("Sayfa1")); }), ExcelMesajiBozuk);
    QCOMPARE(acikDosyalar(), once);
}

// A slow reader: the caller's timers and painting go on while it reads.
void TestExcelOkuyucu::xlsOkunurkenPencereCizilir()
{
    SahteXlsOkuyucu okuyucu(m_env.filePath(QStringLiteral("yavas.sh")),
                            "sleep 1\nprintf 'VELDXLS 2\\nB\\tAd\\nS\\tÇay\\nSON\\n'\n");
    int tik = 0;
    QTimer saat;
    QObject::connect(&saat, &QTimer::timeout, [&tik] { ++tik; });
    saat.start(50);
    const ExcelSayfasi sayfa = ExcelOkuyucu::oku(kaynakDosyasi(QStringLiteral("urunler.xls")), QStringLiteral("Sayfa1"));
    QCOMPARE(sayfa.basliklar, QStringList{QStringLiteral("Ad")});
    QCOMPARE(sayfa.satirlar, QList<QStringList>{QStringList{QStringLiteral("Çay")}});
    QVERIFY2(tik >= 5, qPrintable(QString::number(tik)));
}

// A reader that writes rows without end is stopped at the output limit:
// the till grows by the sheet those rows make, held to its bound, never by
// the text as well.
void TestExcelOkuyucu::sonsuzXlsOkuyucusuBellegiDoldurmaz()
{
    SahteXlsOkuyucu okuyucu(m_env.filePath(QStringLiteral("sonsuz.sh")),
                            "hucre=$(yes a | head -n 1000 | tr -d '\\n')\n"
                            "printf 'VELDXLS 2\\nB\\tAd\\n'\n"
                            "exec yes \"S\t$hucre\"\n");
    // The output's bound is what is tested here; the time bound has a test
    // of its own. Under the sanitizers, with three copies of this test at
    // once on a busy machine, 64 MB of rows took longer than the read's 60 s.
    ExcelOkuyucu::Sinirlar s;
    s.xlsSuresi *= 10;
    QVERIFY(SurecBellegi::tepeyiSifirla());
    const qint64 once = SurecBellegi::tepe();
    QVERIFY(once > 0);
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(kaynakDosyasi(QStringLiteral("urunler.xls")), QStringLiteral("Sayfa1"), s); }),
             cokBuyukMesaji(QStringLiteral("64 MB")));
    const qint64 artis = SurecBellegi::tepe() - once;
    qInfo("peak +%s", qPrintable(SurecBellegi::mb(artis)));
    if (SurecBellegi::olculur)
        QVERIFY2(artis < OkumaBellegi, qPrintable(SurecBellegi::mb(artis)));
}

// Rows near the limit are read while their text is held once: the reader's
// output (48 MB, in cells of three-byte letters) beside the sheet made of
// it (32 MB and the rows' own upkeep), never a joined, cut or split copy of
// the output as well.
void TestExcelOkuyucu::xlsCiktisiBirKezTutulur()
{
    // 24,000 rows of 2,000 bytes: "€" is three bytes in UTF-8, two in the sheet.
    SahteXlsOkuyucu okuyucu(m_env.filePath(QStringLiteral("buyuk.sh")),
                            "hucre=$(yes € | head -n 666 | tr -d '\\n')\n"
                            "printf 'VELDXLS 2\\nB\\tAd\\n'\n"
                            "yes \"S\t$hucre\" | head -n 24000\n"
                            "printf 'SON\\n'\n");
    // Held whole, as a column as long as a cell would keep them.
    ExcelOkuyucu::Sinirlar s;
    s.saklananMetin = s.hucreMetni;
    QVERIFY(SurecBellegi::tepeyiSifirla());
    const qint64 once = SurecBellegi::tepe();
    const ExcelSayfasi sayfa = ExcelOkuyucu::oku(kaynakDosyasi(QStringLiteral("urunler.xls")), QStringLiteral("Sayfa1"), s);
    const qint64 artis = SurecBellegi::tepe() - once;
    QCOMPARE(sayfa.satirlar.size(), 24000);
    QCOMPARE(sayfa.satirlar.last().first(), QString(666, QChar(0x20AC)));
    const qint64 cikti = 24000LL * (2 + 666 * 3 + 1);
    if (SurecBellegi::olculur)
        QVERIFY2(artis < cikti * 5 / 2, qPrintable(QString::number(artis >> 20) + QStringLiteral(" MB")));
}

// One long shared text used by many cells: a package of a few kilobytes.
// Its cells share one copy of the text, cut to a cell's length, and all of
// them together count against the limit of the sheet's text, so a sheet
// past it is refused before it fills the memory.
void TestExcelOkuyucu::paylasilanMetinBellegiDoldurmaz_data()
{
    QTest::addColumn<int>("satirlar");
    QTest::addColumn<bool>("okunur");
    // 150 × 10 cells of 32,767 characters: 47 MB of text, within the limit.
    QTest::newRow("within the limit, read") << 150 << true;
    // 1,000 × 10 cells: 312 MB of text, refused.
    QTest::newRow("past the limit, refused") << 1000 << false;
}

void TestExcelOkuyucu::paylasilanMetinBellegiDoldurmaz()
{
    QFETCH(int, satirlar);
    QFETCH(bool, okunur);
    const QString iyi = m_env.filePath(QStringLiteral("iyi.xlsx"));
    QVERIFY(XlsxFixture::yaz(iyi, {{"Sayfa1", urunSatirlari()}}));
    const QString ara = m_env.filePath(QStringLiteral("ara.xlsx"));
    const QString yol = m_env.filePath(QStringLiteral("cogaltan.xlsx"));
    QVERIFY(XlsxFixture::parcaDegistir(iyi, ara, QStringLiteral("xl/sharedStrings.xml"),
                                       "<sst><si><t>" + QByteArray(40000, 'a') + "</t></si></sst>"));
    QVERIFY(XlsxFixture::parcaDegistir(ara, yol, QStringLiteral("xl/worksheets/sheet1.xml"), [&](QIODevice &d) {
        d.write("<worksheet><sheetData>");
        for (int r = 0; r < satirlar; ++r)
            d.write("<row>" + QByteArray("<c t=\"s\"><v>0</v></c>").repeated(10) + "</row>");
        d.write("</sheetData></worksheet>");
    }));
    QVERIFY(QFileInfo(yol).size() < 16 * 1024);

    // The text kept to a cell's length, as a column as long as a cell
    // would keep it.
    ExcelOkuyucu::Sinirlar s;
    s.saklananMetin = s.hucreMetni;
    QVERIFY(SurecBellegi::tepeyiSifirla());
    const qint64 once = SurecBellegi::tepe();
    QString hata;
    try {
        const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"), s);
        QCOMPARE(sayfa.satirlar.size(), satirlar - 1);
        QCOMPARE(sayfa.satirlar.last().last().size(), 32767);
    } catch (const VeldHata &e) {
        hata = e.metin();
    }
    const qint64 artis = SurecBellegi::tepe() - once;
    QCOMPARE(hata, okunur ? QString() : cokBuyukMesaji(QStringLiteral("64 MB")));
    if (SurecBellegi::olculur)
        QVERIFY2(artis < (qint64(16) << 20), qPrintable(QString::number(artis >> 20) + QStringLiteral(" MB")));
}

// Input given to the program's windows while a workbook is read is dropped:
// a tap on a button during the read does nothing, then or after it. The
// windows' thread takes events (timers, painting) while either format is read.
void TestExcelOkuyucu::okurkenGirdiAtilir_data()
{
    QTest::addColumn<QString>("bicim");
    QTest::newRow("xls") << "xls";
    QTest::newRow("xlsx") << "xlsx";
}

void TestExcelOkuyucu::okurkenGirdiAtilir()
{
    QFETCH(QString, bicim);
    std::optional<SahteXlsOkuyucu> okuyucu;
    const QString yol = yavasKitap(m_env, bicim, okuyucu);
    QVERIFY(!yol.isEmpty());
    SayanDugme dugme;
    QVERIFY(dugme.goster());
    const std::function<void()> &dokun = dugme.dokun;
    const int &basildi = dugme.basildi;

    // A finger on the button as soon as the windows' thread takes events
    // again, which it does during the read when it is not held by it.
    bool dokundu = false;
    QTimer parmak;
    parmak.setSingleShot(true);
    QObject::connect(&parmak, &QTimer::timeout, [&] {
        dokun();
        dokundu = true;
    });
    parmak.start(0);
    const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
    QVERIFY2(dokundu, "no tap could be given during the read: it held the windows' thread");
    QCOMPARE(sayfa.satirlar.size(), bicim == QLatin1String("xls") ? 1 : 0);
    QTest::qWait(200);
    QCOMPARE(basildi, 0);
    // A tap after the read is taken as ever.
    dokun();
    QTRY_COMPARE(basildi, 1);
}

// A window opened while a workbook is read (a message a timer raises: a
// scale's "no answer", the server's word) takes a tap or a key through the
// window system, even as a child of the window that stood open; the read
// waits for it and ends once it is answered. A tap on the window that stood
// open is still dropped.
void TestExcelOkuyucu::okurkenAcilanKutuYanitlanir_data()
{
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<bool>("tusla");
    for (const char *bicim : {"xls", "xlsx"}) {
        QTest::addRow("%s, tap on Tamam", bicim) << bicim << false;
        QTest::addRow("%s, Enter", bicim) << bicim << true;
    }
}

void TestExcelOkuyucu::okurkenAcilanKutuYanitlanir()
{
    QFETCH(QString, bicim);
    QFETCH(bool, tusla);
    std::optional<SahteXlsOkuyucu> okuyucu;
    const QString yol = yavasKitap(m_env, bicim, okuyucu);
    QVERIFY(!yol.isEmpty());
    SayanDugme dugme;
    QVERIFY(dugme.goster());
    const std::function<void()> &dokun = dugme.dokun;
    const int &basildi = dugme.basildi;

    int cevap = -1;
    bool zorlaKapandi = false;
    QTimer parmak;
    parmak.setSingleShot(true);
    QObject::connect(&parmak, &QTimer::timeout, [&] {
        dokun();
        QMessageBox kutu(QMessageBox::Warning, QStringLiteral("VELDKAS"), QStringLiteral("Terazi cevap vermiyor."),
                         QMessageBox::Ok, &dugme.dugme);
        // The cashier answers once the box is on screen; a box that takes
        // no answer is put away after a while, and the row fails.
        QTimer yanit;
        QObject::connect(&yanit, &QTimer::timeout, [&] {
            if (!kutu.isVisible() || !kutu.windowHandle() || !kutu.windowHandle()->isExposed())
                return;
            yanit.stop();
            if (tusla)
                WindowInput::key(&kutu, Qt::Key_Return);
            else
                WindowInput::click(kutu.button(QMessageBox::Ok));
        });
        yanit.start(20);
        QTimer bekci;
        bekci.setSingleShot(true);
        QObject::connect(&bekci, &QTimer::timeout, [&] {
            zorlaKapandi = true;
            // Hidden, not closed: a close would be dropped with the input.
            kutu.hide();
        });
        bekci.start(10000);
        cevap = kutu.exec();
    });
    parmak.start(0);
    const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
    QVERIFY2(!zorlaKapandi, "the box raised during the read took no answer");
    QCOMPARE(cevap, int(QMessageBox::Ok));
    QCOMPARE(sayfa.satirlar.size(), bicim == QLatin1String("xls") ? 1 : 0);
    QTest::qWait(200);
    QCOMPARE(basildi, 0);
}

// A workbook may keep a letter as its base letter and a separate mark, as
// some programs write "Ş" ("S" and a cedilla): every road gives the cells
// composed, so 30 such letters are 30 characters, not 60.
void TestExcelOkuyucu::ayrikHarflerBirlesikOkunur_data()
{
    ikiBicimAyniSatirlariVerir_data(); // the same three roads
}

void TestExcelOkuyucu::ayrikHarflerBirlesikOkunur()
{
    QFETCH(QString, bicim);
    const QString ayrik = (QStringLiteral("S") + QChar(0x0327)).repeated(30);
    const QString baslik = QStringLiteral("Ad") + QStringLiteral("I") + QChar(0x0307);
    QString yol = kaynakDosyasi(QStringLiteral("urunler.xls"));
    std::optional<SahteXlsOkuyucu> okuyucu;
    if (bicim == QLatin1String("xls")) {
        okuyucu.emplace(m_env.filePath(QStringLiteral("ayrik.sh")),
                        "printf 'VELDXLS 2\\nB\\t" + baslik.toUtf8() + "\\nS\\t" + ayrik.toUtf8() + "\\nSON\\n'\n");
    } else {
        yol = m_env.filePath(bicim + QStringLiteral(".xlsx"));
        XlsxFixture::Secenek s;
        s.satirIciMetin = bicim == QLatin1String("xlsx-inline");
        QVERIFY(XlsxFixture::yaz(yol, {{"Sayfa1", {{baslik}, {ayrik}}}}, s));
    }
    const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
    QCOMPARE(sayfa.basliklar, QStringList{QStringLiteral("Adİ")});
    QCOMPARE(sayfa.satirlar, QList<QStringList>{QStringList{QString(30, QChar(0x015E))}});
}

// The constructs a workbook program may write around its cells (a
// declaration, comments and CDATA holding '<' and '>', a '>' inside a
// quoted attribute) are read as XML reads them.
void TestExcelOkuyucu::xmlYapilariOkunur()
{
    const QString iyi = m_env.filePath(QStringLiteral("iyi.xlsx"));
    QVERIFY(XlsxFixture::yaz(iyi, {{"Sayfa1", urunSatirlari()}}));
    const QString yol = m_env.filePath(QStringLiteral("yapilar.xlsx"));
    QVERIFY(XlsxFixture::parcaDegistir(
        iyi, yol, QStringLiteral("xl/worksheets/sheet1.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<!-- <row> is written by <veld> --><worksheet x='a>b' y=\"c&gt;\"><sheetData>"
        "<row><c t=\"inlineStr\"><is><t>Ad</t></is></c></row>"
        "<row><?veld <c> ?><c t=\"inlineStr\"><is><t><![CDATA[<Çay> & <Şeker>]]></t></is></c></row>"
        "<row><c t=\"inlineStr\"><is><t>Un &amp; &lt;Tuz&gt;</t></is></c></row>"
        "</sheetData></worksheet>"));
    ExcelSayfasi sayfa;
    QCOMPARE(hataMetni([&] { sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1")); }), QString());
    QCOMPARE(sayfa.basliklar, QStringList{QStringLiteral("Ad")});
    QCOMPARE(sayfa.satirlar, QList<QStringList>({{"<Çay> & <Şeker>"}, {"Un & <Tuz>"}}));
}

// A cell's text as spreadsheet programs read it: "_xHHHH_" is the character
// of that code (a control character, Excel's carriage return of a line
// break), "_x005F_" an underscore before a text that only looks like a
// code. Each text element is read on its own: its pieces around a comment
// or a CDATA section are one text, the runs of a rich text are not. Shared
// and inline texts, plain and rich, and a formula's text result alike.
void TestExcelOkuyucu::karakterKodlariOkunur_data()
{
    QTest::addColumn<QByteArray>("hucre");   // the cell of the sheet's second row
    QTest::addColumn<QByteArray>("metinler"); // the shared strings' <si> elements
    QTest::addColumn<QString>("okunan");

    const struct
    {
        const char *ad;
        QByteArray ham; // the XML of a text element's content
        QString okunan;
    } kodlar[] = {
        {"control character", "ÇAY_x0001_", QStringLiteral("ÇAY\x01")},
        {"Excel's line break", "ÇAY_x000D_\nİÇİM", QStringLiteral("ÇAY\r\nİÇİM")},
        {"lower-case digits", "_x000d__x001f_", QStringLiteral("\r\x1f")},
        {"escaped underscore", "_x005F_x0001_", QStringLiteral("_x0001_")},
        {"escaped underscore, lower case", "_x005f_x0001_", QStringLiteral("_x0001_")},
        {"underscore, then a code", "_x005F__x0001_", QStringLiteral("_\x01")},
        {"overlapping codes, the first read", "_x0041_x0042_", QStringLiteral("Ax0042_")},
        {"code of a letter", "_x00C7_AY", QStringLiteral("ÇAY")},
        // A code is whole only with its closing underscore: four digits
        // followed by anything else are letters of the text.
        {"code inside a text", "AB_x00C7_Z", QStringLiteral("ABÇZ")},
        {"code without its closing underscore", "AB_x00C7Z", QStringLiteral("AB_x00C7Z")},
        {"code closed by a blank", "AB_x00C7 Z", QStringLiteral("AB_x00C7 Z")},
        {"code closed by a digit", "AB_x00C70_", QStringLiteral("AB_x00C70_")},
        {"code, then an underscore", "AB_x00C7__Z", QStringLiteral("ABÇ_Z")},
        {"an underscore, then a code inside a text", "AB__x00C7_Z", QStringLiteral("AB_ÇZ")},
        {"two codes of one emoji", "_xD83D__xDE00_", QString::fromUtf8("\U0001F600")},
        {"NUL", "A_x0000_B", QStringLiteral("A") + QChar(0) + QStringLiteral("B")},
        {"incomplete", "_x00_", QStringLiteral("_x00_")},
        {"incomplete at the end", "ÇAY_x004", QStringLiteral("ÇAY_x004")},
        {"not hexadecimal", "_x00G1_", QStringLiteral("_x00G1_")},
        {"capital X", "_X0041_", QStringLiteral("_X0041_")},
        {"split by a comment", "_x00<!-- -->41_", QStringLiteral("A")},
        {"split by CDATA", "_x0<![CDATA[04]]>1_", QStringLiteral("A")},
        {"underscore by reference", "&#95;x0041_", QStringLiteral("A")},
    };
    const QByteArray baslik = "<si><t>Ad</t></si>";
    const QByteArray paylasilan = R"(<c r="A2" t="s"><v>1</v></c>)";
    for (const auto &k : kodlar) {
        QTest::addRow("shared, %s", k.ad) << paylasilan << baslik + "<si><t>" + k.ham + "</t></si>" << k.okunan;
        QTest::addRow("shared rich text, %s", k.ad)
            << paylasilan << baslik + "<si><r><t>Ş</t></r><r><rPr><b/></rPr><t>" + k.ham + "</t></r></si>"
            << QStringLiteral("Ş") + k.okunan;
        QTest::addRow("inline, %s", k.ad) << R"(<c r="A2" t="inlineStr"><is><t>)" + k.ham + "</t></is></c>" << baslik
                                          << k.okunan;
        QTest::addRow("inline rich text, %s", k.ad)
            << R"(<c r="A2" t="inlineStr"><is><r><t>Ş</t></r><r><t>)" + k.ham + "</t></r></is></c>" << baslik
            << QStringLiteral("Ş") + k.okunan;
        QTest::addRow("formula's text, %s", k.ad)
            << R"(<c r="A2" t="str"><f>A1</f><v>)" + k.ham + "</v></c>" << baslik << k.okunan;
    }
    QTest::newRow("shared rich text, a code split between runs")
        << paylasilan << baslik + "<si><r><t>_x00</t></r><r><t>41_</t></r></si>" << QStringLiteral("_x0041_");
    QTest::newRow("inline rich text, a code split between runs")
        << QByteArray(R"(<c r="A2" t="inlineStr"><is><r><t>_x00</t></r><r><t>41_</t></r></is></c>)") << baslik
        << QStringLiteral("_x0041_");
    // Only texts hold codes.
    QTest::newRow("number") << QByteArray(R"(<c r="A2"><v>1_x0031_</v></c>)") << baslik << QStringLiteral("1_x0031_");
}

void TestExcelOkuyucu::karakterKodlariOkunur()
{
    QFETCH(QByteArray, hucre);
    QFETCH(QByteArray, metinler);
    QFETCH(QString, okunan);
    const QString yol = m_env.filePath(QStringLiteral("kodlar.xlsx"));
    QFile::remove(yol);
    QVERIFY(XlsxFixture::paketYap(
        yol, [&](QIODevice &d) { d.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst>" + metinler + "</sst>"); },
        [&](QIODevice &d) {
            d.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet><sheetData><row r=\"1\"><c r=\"A1\" "
                    "t=\"s\"><v>0</v></c></row><row r=\"2\">"
                    + hucre + "</row></sheetData></worksheet>");
        }));
    ExcelSayfasi sayfa;
    QCOMPARE(hataMetni([&] { sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1")); }), QString());
    QCOMPARE(sayfa.basliklar, QStringList{QStringLiteral("Ad")});
    QCOMPARE(sayfa.satirlar, QList<QStringList>{{okunan}});
}

// A character no one sees is a character of the cell, at its start too
// (a byte-order mark, which a UTF-8 decoder would take for the text's
// mark), and both workbook formats give it: the imports refuse such a
// barcode rather than store another.
void TestExcelOkuyucu::gorunmeyenKarakterlerOkunur_data()
{
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<QString>("metin");
    const struct
    {
        const char *ad;
        QString metin;
    } metinler[] = {
        {"byte-order mark before a barcode", QChar(0xFEFF) + QStringLiteral("2300000000009")},
        {"zero-width space after a barcode", QStringLiteral("2300000000008") + QChar(0x200B)},
        {"byte-order mark alone", QString(QChar(0xFEFF))},
    };
    for (const char *bicim : {"xls", "xlsx", "xlsx-inline"})
        for (const auto &m : metinler)
            QTest::addRow("%s, %s", bicim, m.ad) << bicim << m.metin;
}

void TestExcelOkuyucu::gorunmeyenKarakterlerOkunur()
{
    QFETCH(QString, bicim);
    QFETCH(QString, metin);
    const QString yol = m_env.filePath(QStringLiteral("gorunmeyen.") + bicim.left(4));
    QFile::remove(yol);
    QVERIFY(XlsxFixture::metinKitabi(yol, bicim, {{QStringLiteral("Barkod"), QStringLiteral("Ad")}, {metin, QStringLiteral("ÇAY")}}));
    ExcelSayfasi sayfa;
    QCOMPARE(hataMetni([&] { sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1")); }), QString());
    QCOMPARE(sayfa.satirlar, QList<QStringList>({{metin, QStringLiteral("ÇAY")}}));
}

// What the filter lets through is what the XML reader holds: a tag's
// attributes are counted (the reader compares each with every other),
// '=' and '>' in quoted values and comments are text, and a tag and the
// text after it are pieces of their own.
void TestExcelOkuyucu::etiketlerSinirlanir_data()
{
    QTest::addColumn<QByteArray>("ek");
    QTest::addColumn<bool>("okunur");
    const auto nitelikler = [](int n) {
        QByteArray x = "<x";
        for (int i = 0; i < n; ++i)
            x += " a" + QByteArray::number(i) + "=\"\"";
        return x + "/>";
    };
    QTest::newRow("256 attributes, read") << nitelikler(256) << true;
    QTest::newRow("257 attributes, refused") << nitelikler(257) << false;
    QTest::newRow("100,000 attributes, refused") << nitelikler(100000) << false;
    QTest::newRow("'=' in values and comments, read")
        << "<!-- " + QByteArray("a=").repeated(300) + " --><x y=\"" + QByteArray("a=").repeated(300) + "\" z='"
               + QByteArray("b=").repeated(300) + "'/>"
        << true;
    QTest::newRow("'>' in a long value, a long text after it, read")
        << "<x y=\"a>" + QByteArray(700000, 'b') + "\" z='c>'>" + QByteArray(700000, 'c') + "</x>" << true;
    // Namespace declarations count while they are in force: the XML reader
    // goes through all of them for every element.
    const auto bildirimler = [](int n, const QByteArray &on) {
        QByteArray x;
        for (int i = 0; i < n; ++i)
            x += " xmlns:" + on + QByteArray::number(i) + "=\"u\"";
        return x;
    };
    const auto icIce = [&](int derinlik, int n, const QByteArray &ic) {
        QByteArray x;
        for (int d = 0; d < derinlik; ++d)
            x += "<n" + QByteArray::number(d) + bildirimler(n, "p" + QByteArray::number(d) + "_") + ">";
        x += ic;
        for (int d = derinlik - 1; d >= 0; --d)
            x += "</n" + QByteArray::number(d) + ">";
        return x;
    };
    QTest::newRow("60 nested elements of 250 namespaces, refused") << icIce(60, 250, QByteArray("<e/>").repeated(1000))
                                                                   << false;
    QTest::newRow("64 namespaces in force, read") << icIce(8, 8, "<e/>") << true;
    QTest::newRow("65 in force on an empty element, refused") << icIce(8, 8, "<e" + bildirimler(1, "q") + "/>") << false;
    QTest::newRow("65 in force, the last a default namespace, refused") << icIce(8, 8, "<e xmlns = 'v'><f/></e>")
                                                                        << false;
    QByteArray yanYana;
    for (int i = 0; i < 100; ++i)
        yanYana += "<e" + bildirimler(60, "p") + "><f/></e>";
    QTest::newRow("60 namespaces on each of 100 elements side by side, read") << yanYana << true;
}

void TestExcelOkuyucu::etiketlerSinirlanir()
{
    QFETCH(QByteArray, ek);
    QFETCH(bool, okunur);
    sayfaOkunur(m_env,
                "<worksheet><sheetData>" + ek
                    + "<row><c t=\"inlineStr\"><is><t>Ad</t></is></c></row>"
                      "<row><c t=\"inlineStr\"><is><t>Çay</t></is></c></row></sheetData></worksheet>",
                okunur ? std::optional<QString>(QStringLiteral("Ad")) : std::nullopt, QStringLiteral("Çay"));
}

// A part is read in the encodings whose bytes are the characters the
// filter sees (UTF-8, ASCII and the single-byte code pages); any other is
// refused, however it is written.
void TestExcelOkuyucu::bildirilenKodlamalar_data()
{
    QTest::addColumn<QByteArray>("bildirim");
    QTest::addColumn<QByteArray>("ad"); // the title's bytes in that encoding
    QTest::addColumn<bool>("okunur");
    QTest::addColumn<QString>("baslik"); // the title read
    const QString cay = QStringLiteral("Çay");
    QTest::newRow("UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")
                           << QByteArray("\xC3\x87" "ay") << true << cay;
    QTest::newRow("UTF-8 mark, no declaration") << QByteArray("\xEF\xBB\xBF") << QByteArray("\xC3\x87" "ay") << true << cay;
    QTest::newRow("windows-1254") << QByteArray("<?xml version='1.0' encoding='windows-1254'?>")
                                  << QByteArray("\xC7" "ay") << true << cay;
    QTest::newRow("ISO-8859-9") << QByteArray("<?xml version=\"1.0\" encoding = \"iso-8859-9\" ?>")
                                << QByteArray("\xC7" "ay") << true << cay;
    // Other names of the Turkish code pages, read as such: in Latin-1 these
    // bytes would be other letters.
    const QByteArray turkce("\xC7" "ay \xDE\xD0\xDD\xFD\xFE\xF0");
    const QString turkceBaslik = QStringLiteral("Çay ŞĞİışğ");
    QTest::newRow("latin5") << QByteArray("<?xml version=\"1.0\" encoding=\"latin5\"?>") << turkce << true << turkceBaslik;
    QTest::newRow("cp1254") << QByteArray("<?xml version=\"1.0\" encoding=\"cp1254\"?>") << turkce << true << turkceBaslik;
    // A code page the XML reader cannot read.
    QTest::newRow("ISO-8859-16") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-16\"?>")
                                 << QByteArray("\xC7" "ay") << false << cay;
    QTest::newRow("ISO-2022-JP") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>")
                                 << QByteArray("\x1b$B<x>0\x1b(B") << false << cay;
    QTest::newRow("ISO-2022-JP after UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"ISO-2022-JP\"?>")
                                             << QByteArray("\x1b$B<x>0\x1b(B") << false << cay;
}

void TestExcelOkuyucu::bildirilenKodlamalar()
{
    QFETCH(QByteArray, bildirim);
    QFETCH(QByteArray, ad);
    QFETCH(bool, okunur);
    QFETCH(QString, baslik);
    sayfaOkunur(m_env,
                bildirim + "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>" + ad
                    + "</t></is></c></row><row><c t=\"inlineStr\"><is><t>Un</t></is></c></row></sheetData></worksheet>",
                okunur ? std::optional<QString>(baslik) : std::nullopt, QStringLiteral("Un"));
}

// A number format is read as far as Excel lets a code go (255
// characters): a date code past it shows the number, one within it the
// date. Many cell styles on one long code cost no more than one.
void TestExcelOkuyucu::uzunBicimKoduKesilir()
{
    const QString iyi = m_env.filePath(QStringLiteral("iyi.xlsx"));
    QVERIFY(XlsxFixture::yaz(iyi, {{"Sayfa1", urunSatirlari()}}));
    const QString ara = m_env.filePath(QStringLiteral("bicim.1.xlsx"));
    const QString yol = m_env.filePath(QStringLiteral("bicim.xlsx"));
    QVERIFY(XlsxFixture::parcaDegistir(
        iyi, ara, QStringLiteral("xl/styles.xml"),
        "<styleSheet><numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"" + QByteArray(255, '0')
            + "d\"/><numFmt numFmtId=\"165\" formatCode=\"" + QByteArray(254, '0')
            + "d\"/></numFmts><cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/>"
              "<xf numFmtId=\"165\"/></cellXfs></styleSheet>"));
    QVERIFY(XlsxFixture::parcaDegistir(ara, yol, QStringLiteral("xl/worksheets/sheet1.xml"),
                                       "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>Uzun</t></is></c>"
                                       "<c t=\"inlineStr\"><is><t>Tarih</t></is></c></row>"
                                       "<row><c s=\"1\"><v>45000</v></c><c s=\"2\"><v>45000</v></c></row>"
                                       "</sheetData></worksheet>"));
    ExcelSayfasi sayfa;
    QCOMPARE(hataMetni([&] { sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1")); }), QString());
    QCOMPARE(sayfa.satirlar, QList<QStringList>{QStringList({"45000", "15.03.2023"})});
}

// A letter with 32,000 marks (in the order no program writes them) keeps
// its first 30 on every road, and the cell is read at once.
void TestExcelOkuyucu::uzunIsaretDizisiKesilir_data()
{
    ikiBicimAyniSatirlariVerir_data(); // the same three roads
}

void TestExcelOkuyucu::uzunIsaretDizisiKesilir()
{
    QFETCH(QString, bicim);
    const QString hucre = QStringLiteral("A") + QString(16000, QChar(0x0301)) + QString(16000, QChar(0x0327));
    QString yol = kaynakDosyasi(QStringLiteral("urunler.xls"));
    std::optional<SahteXlsOkuyucu> okuyucu;
    if (bicim == QLatin1String("xls")) {
        okuyucu.emplace(m_env.filePath(QStringLiteral("isaret.sh")),
                        "printf 'VELDXLS 2\\nB\\tAd\\nS\\t" + hucre.toUtf8() + "\\nSON\\n'\n");
    } else {
        yol = m_env.filePath(bicim + QStringLiteral(".xlsx"));
        XlsxFixture::Secenek s;
        s.satirIciMetin = bicim == QLatin1String("xlsx-inline");
        QVERIFY(XlsxFixture::yaz(yol, {{"Sayfa1", {{"Ad"}, {hucre}}}}, s));
    }
    const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
    QCOMPARE(sayfa.satirlar, QList<QStringList>{QStringList{QChar(0x00C1) + QString(29, QChar(0x0301))}});
}

// Cells of 10,000 letters that decompose, each road: only what the longest
// column an import stores them in needs goes to composition (Qt's takes
// time with the square of the length), shared strings no cell uses too,
// and what the column keeps of the cell is what it would keep of the
// whole cell composed.
void TestExcelOkuyucu::uzunMetinBilesimdenOnceKesilir_data()
{
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<QString>("hucre");
    auto tekrar = [](const QString &harf) { return harf.repeated(10000 / harf.size()); };
    auto bosluk = [](qsizetype n) { return QString(n, QLatin1Char(' ')); };
    // Blanks of every kind an import trims: a tab, no-break and ideographic
    // spaces, an em quad (composed into an em space).
    const QString karisik = (QStringLiteral("\t") + QChar(0x00A0) + QChar(0x3000) + QChar(0x2001)).repeated(80);
    const QList<std::pair<const char *, QString>> hucreler = {
        {"U+212B", tekrar(QString(QChar(0x212B)))},
        {"U+0958", tekrar(QString(QChar(0x0958)))}, // never composed again
        {"Hangul jamo", tekrar(QString(QChar(0x1100)) + QChar(0x1161) + QChar(0x11A8))}, // three letters, one syllable
        // A barcode, a name and prices behind blanks, and blanks behind them.
        {"30 blanks, 240 digits", bosluk(30) + QString(240, QLatin1Char('9'))},
        {"230 blanks, 60 letters", bosluk(230) + QString(60, QChar(u'Ş'))},
        {"120 blanks, 388 digits", bosluk(120) + QStringLiteral("8690000000001").repeated(30).left(388)},
        {"255 blanks, a price", bosluk(255) + QStringLiteral("12,50")},
        {"256 blanks, a price, 300 blanks", bosluk(256) + QStringLiteral("17,75") + bosluk(300)},
        {"300 blanks, a stock", bosluk(300) + QStringLiteral("9")},
        {"mixed blanks, a name, blanks", karisik + QStringLiteral("Çay") + karisik},
        {"300 letters, 300 blanks", QString(300, QChar(u'Ç')) + bosluk(300)},
        // Blanks the column keeps, inside the text: the early cut falls in
        // them, and trimmed there they would be lost.
        {"a name, 300 blanks, a letter", QStringLiteral("Çay") + bosluk(300) + QStringLiteral("x")},
        // Runs far longer than the cut: held shorter, the letter after them kept.
        {"a name, 600 blanks, a letter", QStringLiteral("Çay") + bosluk(600) + QStringLiteral("x")},
        {"a name, 1,000 blanks, a letter", QStringLiteral("Çay") + bosluk(1000) + QStringLiteral("x")},
        {"a name, 5,000 mixed blanks, a letter", QStringLiteral("Çay") + karisik.repeated(16).left(5000) + QStringLiteral("x")},
        {"two names, 600 and 5,000 blanks", QStringLiteral("Çay") + bosluk(600) + QStringLiteral("Şeker") + bosluk(5000)
                                                + QStringLiteral("Un")},
        {"a name, 260 blanks, an accent", QStringLiteral("Çay") + bosluk(260) + QChar(0x0301) + QStringLiteral("y")},
        {"blanks only", bosluk(600)},
    };
    for (const char *bicim : {"xls", "xlsx", "xlsx-inline", "xlsx-unused"}) {
        for (const auto &[ad, hucre] : hucreler)
            QTest::addRow("%s, %s", bicim, ad) << bicim << hucre;
    }
}

void TestExcelOkuyucu::uzunMetinBilesimdenOnceKesilir()
{
    QFETCH(QString, bicim);
    QFETCH(QString, hucre);
    QString yol = kaynakDosyasi(QStringLiteral("urunler.xls"));
    std::optional<SahteXlsOkuyucu> okuyucu;
    if (bicim == QLatin1String("xls")) {
        // In the reader's text a tab is written "\t"; printf takes "\\" for one backslash.
        const QByteArray metin = hucre.toUtf8().replace('\t', "\\\\t");
        okuyucu.emplace(m_env.filePath(QStringLiteral("uzun.sh")),
                        "printf 'VELDXLS 2\\nB\\tAd\\nS\\t" + metin + "\\nSON\\n'\n");
    } else if (bicim == QLatin1String("xlsx-unused")) {
        const QString iyi = m_env.filePath(QStringLiteral("iyi.xlsx"));
        const QString ara = m_env.filePath(QStringLiteral("ara.xlsx"));
        yol = m_env.filePath(QStringLiteral("kullanilmayan.xlsx"));
        QVERIFY(XlsxFixture::yaz(iyi, {{"Sayfa1", urunSatirlari()}}));
        QVERIFY(XlsxFixture::parcaDegistir(iyi, ara, QStringLiteral("xl/sharedStrings.xml"),
                                           "<sst><si><t>Ad</t></si><si><t xml:space=\"preserve\">"
                                               + hucre.toUtf8() + "</t></si></sst>"));
        QVERIFY(XlsxFixture::parcaDegistir(ara, yol, QStringLiteral("xl/worksheets/sheet1.xml"),
                                           "<worksheet><sheetData><row><c t=\"s\"><v>0</v></c></row>"
                                           "<row><c><v>7</v></c></row></sheetData></worksheet>"));
    } else {
        yol = m_env.filePath(bicim + QStringLiteral(".xlsx"));
        XlsxFixture::Secenek s;
        s.satirIciMetin = bicim == QLatin1String("xlsx-inline");
        QVERIFY(XlsxFixture::yaz(yol, {{"Sayfa1", {{"Ad"}, {hucre}}}}, s));
    }
    ExcelOkuyucu::Sinirlar s;
    qsizetype enUzun = 0;
    s.bilesim = [&enUzun](qsizetype n) { enUzun = qMax(enUzun, n); };
    const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"), s);
    QVERIFY2(enUzun <= 8 * (s.saklananMetin + 1), qPrintable(QString::number(enUzun)));
    QCOMPARE(sayfa.basliklar, QStringList{QStringLiteral("Ad")});
    if (bicim == QLatin1String("xlsx-unused")) {
        QCOMPARE(sayfa.satirlar, QList<QStringList>{QStringList{QStringLiteral("7")}});
        return;
    }
    // A cell of blanks is a cell all the same: its row is a record.
    QCOMPARE(sayfa.satirlar.size(), 1);
    // What an import makes of the cell (trimmed, then cut to a column of the
    // product's name, of the longest column) is what it makes of the whole.
    const QString okunan = sayfa.hucre(0, 0);
    const QString butun = Nfc::composed(hucre).trimmed();
    QVERIFY2(okunan == butun || MetinSiniri::karakterSayisi(okunan) > s.saklananMetin,
             qPrintable(QString::number(okunan.size())));
    for (const int sutun : {50, s.saklananMetin})
        QCOMPARE(MetinSiniri::kirp(okunan, sutun), MetinSiniri::kirp(butun, sutun));
    // A cell held shorter is known so, with its whole length, and held in a
    // few times what the longest column takes, however long the cell.
    QCOMPARE(sayfa.kisaltildi(0, 0), okunan != butun);
    QCOMPARE(sayfa.butunBoy(0, 0), MetinSiniri::karakterSayisi(butun));
    QVERIFY2(MetinSiniri::karakterSayisi(okunan) <= 4 * (s.saklananMetin + 1), qPrintable(QString::number(okunan.size())));
}

// Long cells through each road as a workbook gives them, the .xls one
// through its reader process: a cell of a number's characters alone is
// held whole (its leading zeros may make it long), any other long cell is
// held in part and known so, with the length of its whole text, in its own
// row and column. A long title is held in part too, and no record's cell
// takes its note.
void TestExcelOkuyucu::kisaltilanHucrelerBilinir_data()
{
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<QString>("hucre");
    QTest::addColumn<bool>("butunTutulur");
    auto bosluk = [](qsizetype n) { return QString(n, QLatin1Char(' ')); };
    const QString sifirlar(300, QLatin1Char('0'));
    const struct
    {
        const char *ad;
        QString hucre;
        bool butunTutulur;
    } hucreler[] = {
        {"a price of 260 zeros and 12,5", QString(260, QLatin1Char('0')) + QStringLiteral("12,5"), true},
        {"a stock of 300 zeros and 7 between blanks", bosluk(20) + sifirlar + QStringLiteral("7") + bosluk(300), true},
        {"a barcode of 300 digits", QString(300, QLatin1Char('9')), true},
        {"a signed amount with grouping and an exponent", QStringLiteral("-") + sifirlar + QStringLiteral("1.250,5e3"), true},
        {"300 zeros, then a letter", sifirlar + QStringLiteral("x"), false},
        {"300 zeros, then a blank and 7", sifirlar + QStringLiteral(" 7"), false},
        {"2,000 Turkish letters", QString(2000, QChar(u'Ş')), false},
        {"1,000 Turkish letters, marks apart", (QStringLiteral("S") + QChar(0x0327)).repeated(1000), false},
        {"a name, 600 blanks, a letter", QStringLiteral("Çay") + bosluk(600) + QStringLiteral("x"), false},
        {"a name, 1,000 blanks, a letter", QStringLiteral("Çay") + bosluk(1000) + QStringLiteral("x"), false},
    };
    for (const char *bicim : {"xls", "xlsx", "xlsx-inline"}) {
        for (const auto &h : hucreler)
            QTest::addRow("%s, %s", bicim, h.ad) << bicim << h.hucre << h.butunTutulur;
    }
}

void TestExcelOkuyucu::kisaltilanHucrelerBilinir()
{
    QFETCH(QString, bicim);
    QFETCH(QString, hucre);
    QFETCH(bool, butunTutulur);
    const QString baslik(300, QChar(u'T'));
    const QList<QStringList> satirlar = {{QStringLiteral("Ad"), baslik, QStringLiteral("Not")},
                                         {QStringLiteral("Çay"), QStringLiteral("1"), baslik},
                                         {QStringLiteral("Şeker"), hucre, QStringLiteral("kısa")}};
    const QString yol = m_env.filePath(QStringLiteral("uzun.") + bicim.left(4));
    QVERIFY(XlsxFixture::metinKitabi(yol, bicim, satirlar));
    const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
    QCOMPARE(sayfa.satirlar.size(), 2);
    const QString okunan = sayfa.hucre(1, 1);
    const QString butun = Nfc::composed(hucre).trimmed();
    if (butunTutulur) {
        QCOMPARE(okunan.size(), butun.size());
        QCOMPARE(okunan, butun);
    } else {
        QVERIFY2(MetinSiniri::karakterSayisi(okunan) < MetinSiniri::karakterSayisi(butun),
                 qPrintable(QString::number(okunan.size())));
    }
    QCOMPARE(sayfa.kisaltildi(1, 1), !butunTutulur);
    QCOMPARE(sayfa.butunBoy(1, 1), MetinSiniri::karakterSayisi(butun));
    for (const int sutun : {50, 255})
        QCOMPARE(MetinSiniri::kirp(okunan, sutun), MetinSiniri::kirp(butun, sutun));
    // The other cells: the long title's column in the first record, the
    // first record's long cell, the short ones.
    QCOMPARE(sayfa.kisaltildi(0, 1), false);
    QCOMPARE(sayfa.kisaltildi(0, 2), true);
    QCOMPARE(sayfa.butunBoy(0, 2), 300);
    QCOMPARE(sayfa.kisaltildi(1, 0), false);
    QCOMPARE(sayfa.kisaltildi(1, 2), false);
    QCOMPARE(sayfa.butunBoy(1, 2), 4);
    QCOMPARE(sayfa.kisaltilanlar.size(), butunTutulur ? 1 : 2);
}

// What the .xls reader process says of a cell it held in part is read as
// any text from outside: a note that is not a length a cell may have, or
// stands on a title or an empty cell, makes the file damaged.
void TestExcelOkuyucu::kisaltmaNotuDenetlenir_data()
{
    // The title's and the record's cell as the reader writes them, for
    // printf: "\\k" is the note's start.
    QTest::addColumn<QByteArray>("baslik");
    QTest::addColumn<QByteArray>("kayit");
    QTest::addColumn<int>("butunBoy"); // -1: no note; 0: refused as damaged
    QTest::newRow("a note") << QByteArray("Ad") << QByteArray("\\k300;abc") << 300;
    QTest::newRow("no note") << QByteArray("Ad") << QByteArray("abc") << -1;
    QTest::newRow("no length") << QByteArray("Ad") << QByteArray("\\k;abc") << 0;
    QTest::newRow("length 0") << QByteArray("Ad") << QByteArray("\\k0;abc") << 0;
    QTest::newRow("longer than any cell") << QByteArray("Ad") << QByteArray("\\k98302;abc") << 0;
    QTest::newRow("not a number") << QByteArray("Ad") << QByteArray("\\k3a0;abc") << 0;
    QTest::newRow("no end") << QByteArray("Ad") << QByteArray("\\k300abc") << 0;
    QTest::newRow("on an empty cell") << QByteArray("Ad") << QByteArray("\\k300;") << 0;
    QTest::newRow("on a title") << QByteArray("\\k300;Ad") << QByteArray("abc") << 0;
}

void TestExcelOkuyucu::kisaltmaNotuDenetlenir()
{
    QFETCH(QByteArray, baslik);
    QFETCH(QByteArray, kayit);
    QFETCH(int, butunBoy);
    SahteXlsOkuyucu okuyucu(m_env.filePath(QStringLiteral("not.sh")),
                            "printf 'VELDXLS 2\\nB\\t" + baslik + "\\nS\\t" + kayit + "\\nSON\\n'\n");
    ExcelSayfasi sayfa;
    const QString hata = hataMetni(
        [&] { sayfa = ExcelOkuyucu::oku(kaynakDosyasi(QStringLiteral("urunler.xls")), QStringLiteral("Sayfa1")); });
    if (butunBoy == 0) {
        QCOMPARE(hata, ExcelMesajiBozuk);
        return;
    }
    QCOMPARE(hata, QString());
    QCOMPARE(sayfa.satirlar, QList<QStringList>{QStringList{QStringLiteral("abc")}});
    QCOMPARE(sayfa.kisaltildi(0, 0), butunBoy > 0);
    QCOMPARE(sayfa.butunBoy(0, 0), butunBoy > 0 ? butunBoy : 3);
}

// An .xlsx read is held to its deadline as it goes, by a clock that here
// moves one step each time it is read: a sheet that keeps the reader
// busy is stopped with the reason, a small workbook is read within the
// same bound.
void TestExcelOkuyucu::xlsxSuresiSinirlidir()
{
    std::optional<SahteXlsOkuyucu> okuyucu;
    const QString yavas = yavasKitap(m_env, QStringLiteral("xlsx"), okuyucu);
    QVERIFY(!yavas.isEmpty());
    const QString kucuk = m_env.filePath(QStringLiteral("kucuk.xlsx"));
    QVERIFY(XlsxFixture::yaz(kucuk, {{"Sayfa1", urunSatirlari()}}));
    qint64 adim = 0;
    ExcelOkuyucu::Sinirlar s;
    s.xlsxSuresi = 200;
    s.saat = [&adim] { return adim++; };
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(yavas, QStringLiteral("Sayfa1"), s); }), SureMesaji);
    adim = 0;
    ExcelSayfasi sayfa;
    QCOMPARE(hataMetni([&] { sayfa = ExcelOkuyucu::oku(kucuk, QStringLiteral("Sayfa1"), s); }), QString());
    QCOMPARE(sayfa.satirlar, beklenenSatirlar());
}

// Packages of a few kilobytes shaped to fill the memory: the till grows by
// no more than what one workbook may cost while it is read, and once the
// sheet is refused, or read and let go, the memory is the system's again.
void TestExcelOkuyucu::bicimliPaketlerBellegiDoldurmaz_data()
{
    QTest::addColumn<QString>("tur");
    QTest::addColumn<int>("satirlar"); // records read; -1 when refused
    QTest::addColumn<QString>("mesaj");
    // One title far right: rows were padded to it, 51 million cells.
    QTest::newRow("title in column IV, 200,000 one-letter rows") << "genis" << 200000 << QString();
#if !defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers, which measure no memory here and read about ten
    // times slower, millions of cells take minutes a row, three copies of
    // the test at once: the release build runs these.
    // 2.2 million numbers, each a text of its own in the sheet: read.
    QTest::newRow("2.2 million small cells") << "kucuk" << 199999 << QString();
    // 10 million of them: refused before they fill the memory.
    QTest::newRow("10 million small cells") << "cok" << -1 << cokBuyukMesaji(QStringLiteral("192 MB"));
    // 10 million formatted cells without a value: nothing to hold.
    QTest::newRow("10 million empty cells") << "bos" << 0 << QString();
#endif
}

void TestExcelOkuyucu::bicimliPaketlerBellegiDoldurmaz()
{
    QFETCH(QString, tur);
    QFETCH(int, satirlar);
    QFETCH(QString, mesaj);
    const QString yol = m_env.filePath(tur + QStringLiteral(".xlsx"));
    const auto metinler = [](QIODevice &d) { d.write("<sst><si><t>Ad</t></si><si><t>a</t></si></sst>"); };
    const auto sayfa = [&](QIODevice &d) {
        d.write("<worksheet><sheetData>");
        if (tur == QLatin1String("genis")) {
            d.write("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"IV1\" t=\"s\"><v>0</v></c></row>");
            const QByteArray satir = "<row><c t=\"s\"><v>1</v></c></row>";
            for (int r = 0; r < 200000; ++r)
                d.write(satir);
        } else if (tur == QLatin1String("kucuk") || tur == QLatin1String("cok")) {
            const int sutunlar = tur == QLatin1String("kucuk") ? 11 : 50;
            const QByteArray satir = "<row>" + QByteArray("<c><v>7</v></c>").repeated(sutunlar) + "</row>";
            for (int r = 0; r < 200000; ++r)
                d.write(satir);
        } else {
            d.write("<row><c t=\"s\"><v>0</v></c></row>");
            const QByteArray satir = "<row>" + QByteArray("<c s=\"1\"/>").repeated(50) + "</row>";
            for (int r = 0; r < 200000; ++r)
                d.write(satir);
        }
        d.write("</sheetData></worksheet>");
    };
    QVERIFY(XlsxFixture::paketYap(yol, metinler, sayfa));
    QVERIFY2(QFileInfo(yol).size() < 1024 * 1024, qPrintable(QString::number(QFileInfo(yol).size())));

    QVERIFY(SurecBellegi::tepeyiSifirla());
    const qint64 once = SurecBellegi::simdi();
    QString hata;
    qsizetype okunanSatir = -1;
    qsizetype genislik = 0;
    QStringList sonSatir;
    ExcelOkuyucu::Sinirlar sinirlar;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers make the read about ten times slower, and three copies
    // of this test run at once: millions of cells then pass the read's
    // 60 s, whose bound has a test of its own.
    sinirlar.xlsxSuresi *= 10;
#endif
    try {
        const ExcelSayfasi okunan = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"), sinirlar);
        okunanSatir = okunan.satirlar.size();
        genislik = okunan.basliklar.size();
        sonSatir = okunan.satirlar.value(okunanSatir - 1);
    } catch (const VeldHata &e) {
        hata = e.metin();
    }
    // The window lets the sheet go when it closes, and gives its memory back.
    ExcelOkuyucu::bellegiBirak();
    const qint64 tepe = SurecBellegi::tepe() - once;
    const qint64 kalan = SurecBellegi::simdi() - once;
    qInfo("%s: peak +%s, held after +%s", qPrintable(tur), qPrintable(SurecBellegi::mb(tepe)), qPrintable(SurecBellegi::mb(kalan)));
    if (SurecBellegi::olculur) {
        QVERIFY2(tepe < OkumaBellegi, qPrintable(SurecBellegi::mb(tepe)));
        QVERIFY2(kalan < (qint64(16) << 20), qPrintable(SurecBellegi::mb(kalan)));
    }
    QCOMPARE(hata, mesaj);
    QCOMPARE(okunanSatir, qsizetype(satirlar));
    if (tur == QLatin1String("genis")) {
        QCOMPARE(genislik, 256);
        QCOMPARE(sonSatir, QStringList{QStringLiteral("a")});
    }
}

// A product list of the 200,000 records an import takes, as LibreOffice
// saves it (every text shared, every cell with its reference): read whole,
// within what a workbook may cost.
void TestExcelOkuyucu::libreOfficeListesiOkunur()
{
    const QString yol = m_env.filePath(QStringLiteral("liste.xlsx"));
    QVERIFY(XlsxFixture::libreOfficeListesi(yol, 200000));
    QVERIFY(SurecBellegi::tepeyiSifirla());
    const qint64 once = SurecBellegi::simdi();
    ExcelOkuyucu::Sinirlar sinirlar;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers make the read about ten times slower, and three copies
    // of this test run at once: the whole read and its memory are what is
    // tested here, the time bound has a test of its own.
    sinirlar.xlsxSuresi *= 10;
#endif
    {
        ExcelSayfasi sayfa;
        const QString hata = hataMetni([&] { sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"), sinirlar); });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(sayfa.basliklar, QStringList({"Ürün Adı", "Barkod", "Alış Fiyatı", "Satış Fiyatı", "Stok", "Grup"}));
        QCOMPARE(sayfa.satirlar.size(), 200000);
        QCOMPARE(sayfa.satirlar.first(), QStringList({"ÜRÜN 1 ÇAY", "8690000000001", "1,5", "2,25", "1", "TEMİZLİK"}));
        QCOMPARE(sayfa.satirlar.last(),
                 QStringList({"ÜRÜN 200000 ÇAY", "8690000200000", "83,5", "18,25", "8", "GIDA"}));
    }
    ExcelOkuyucu::bellegiBirak();
    const qint64 tepe = SurecBellegi::tepe() - once;
    qInfo("peak +%s, held after +%s", qPrintable(SurecBellegi::mb(tepe)), qPrintable(SurecBellegi::mb(SurecBellegi::simdi() - once)));
    if (SurecBellegi::olculur)
        QVERIFY2(tepe < OkumaBellegi, qPrintable(SurecBellegi::mb(tepe)));
}

// LibreOffice's .xls of a product list with one long text in a free column.
// The library that reads the format takes a shared text over at most one
// record boundary: 9,000 letters are read and cut as the .xlsx road cuts
// them; 12,000 two-byte letters or 30,000 letters are refused with the
// reason, whether the library would have refused them or, at two bytes a
// letter, read the next product's name as letters of that cell.
void TestExcelOkuyucu::uzunHucreliXls_data()
{
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QString>("hucre"); // the long cell; empty: the file is refused
    QTest::newRow("9,000 letters") << uzunHucreliXlsYolu("9000-letters.xls") << QString(9000, QLatin1Char('a'));
    // Its letters run on into a third record, and no further.
    QTest::newRow("12,000 two-byte letters, over three records")
        << uzunHucreliXlsYolu("12000-turkish-letters.xls") << QString();
    QTest::newRow("30,000 letters") << uzunHucreliXlsYolu("30000-letters.xls") << QString();
    QTest::newRow("30,000 two-byte letters") << uzunHucreliXlsYolu("30000-turkish-letters.xls") << QString();
    // A small workbook, kept in the mini stream, whose text of 60 letters
    // runs over three records of 64 bytes (xls_fixture.py).
    QTest::newRow("a small workbook's text over three records") << kaynakDosyasi("kucuk-uc-kayit.xls") << QString();
}

void TestExcelOkuyucu::uzunHucreliXls()
{
    QFETCH(QString, yol);
    QFETCH(QString, hucre);
    QCOMPARE(ExcelOkuyucu::turu(yol), ExcelOkuyucu::Tur::Xls);
    if (!hucre.isEmpty()) {
        const QString xlsx = m_env.filePath(QStringLiteral("ayni.xlsx"));
        QVERIFY(XlsxFixture::yaz(xlsx, {{"Sayfa1",
                                         {{"Ürün Adı", "Barkod", "Alış Fiyatı", "Satış Fiyatı", "Stok", "Not"},
                                          {"Çay", 8690000000001.0, 10.0, 12.5, 3.0, hucre},
                                          {"Şeker", 8690000000002.0, 20.0, 25.0, 4.0, "kısa not"}}}}));
        const ExcelSayfasi okunan = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
        const ExcelSayfasi beklenen = ExcelOkuyucu::oku(xlsx, QStringLiteral("Sayfa1"));
        QCOMPARE(okunan.basliklar, beklenen.basliklar);
        QCOMPARE(okunan.satirlar, beklenen.satirlar);
        QCOMPARE(okunan.hucre(1, 0), QStringLiteral("Şeker"));
        return;
    }
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1")); }),
             QStringLiteral("Dosya okunamadı: .xls dosyasında, metni dosyanın ikiden fazla kaydına bölünmüş bir hücre var; "
                            ".xls dosyalarını okuyan program böyle bir hücreyi okuyamıyor (Excel ile LibreOffice bir "
                            "hücreyi ancak 4.000 karakterden uzunsa bu kadar böler). Dosyayı Excel ya da LibreOffice "
                            "ile .xlsx olarak (\"Farklı Kaydet\") kaydedip onu seçiniz; .xlsx dosyası okunur."));
}

// LibreOffice's .xls files with one field of the compound file changed, so
// that the check before the library that reads the format cannot follow
// the workbook to its end. Each is refused with the reason, never handed
// on: with its size past the file, the 30,000 two-byte letters were read
// and the next product's name came back as letters of the long cell.
void TestExcelOkuyucu::izlenemeyenXlsReddedilir_data()
{
    QTest::addColumn<QString>("dosya");
    QTest::addColumn<XlsDegisikligi>("degisiklik");
    const auto boy = [](qint64 fark) {
        return XlsDegisikligi([fark](QByteArray &d, const XlsYerleri &y) {
            yaz32(d, y.girdi + 0x78, quint32(qFromLittleEndian<quint32>(d.constData() + y.girdi + 0x78) + fark));
        });
    };
    // The workbook's sector `adim` steps after its first is followed by `sonraki`.
    const auto zincir = [](quint32 adim, std::function<quint32(const XlsYerleri &)> sonraki) {
        return XlsDegisikligi([adim, sonraki](QByteArray &d, const XlsYerleri &y) {
            yaz32(d, y.tablo + 4 * (y.ilk + adim), sonraki(y));
        });
    };
    QTest::newRow("size past the file, 30,000 two-byte letters") << "30000-turkish-letters.xls" << boy(70000);
    QTest::newRow("size past the file") << "9000-letters.xls" << boy(20000);
    QTest::newRow("size short of the chain") << "9000-letters.xls" << boy(-2048);
    QTest::newRow("chain ended early") << "9000-letters.xls" << zincir(3, [](const XlsYerleri &) { return 0xFFFFFFFEu; });
    QTest::newRow("chain broken by a free sector")
        << "9000-letters.xls" << zincir(3, [](const XlsYerleri &) { return 0xFFFFFFFFu; });
    QTest::newRow("chain in a loop") << "9000-letters.xls" << zincir(5, [](const XlsYerleri &y) { return y.ilk + 2; });
    QTest::newRow("sector out of range")
        << "9000-letters.xls" << zincir(3, [](const XlsYerleri &) { return 0x00FFFFFFu; });
    QTest::newRow("table sector out of range")
        << "9000-letters.xls" << XlsDegisikligi([](QByteArray &d, const XlsYerleri &) { yaz32(d, 0x4C, 0x00FFFFFF); });
}

void TestExcelOkuyucu::izlenemeyenXlsReddedilir()
{
    QFETCH(QString, dosya);
    QFETCH(XlsDegisikligi, degisiklik);
    QFile kaynak(uzunHucreliXlsYolu(dosya));
    QVERIFY(kaynak.open(QIODevice::ReadOnly));
    QByteArray d = kaynak.readAll();
    const XlsYerleri yerler = xlsYerleri(d);
    QVERIFY(yerler.girdi > 0);
    degisiklik(d, yerler);
    const QString yol = m_env.filePath(QStringLiteral("degismis.xls"));
    QFile hedef(yol);
    QVERIFY(hedef.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(hedef.write(d), d.size());
    hedef.close();
    QCOMPARE(hataMetni([&] { ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1")); }), XlsYapisiMesaji);
}

VELD_TEST(TestExcelOkuyucu)
#include "tst_excelokuyucu.moc"
