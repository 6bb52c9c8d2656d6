#include "platform/VeldHata.h"
#include "platform/excel/ExcelOkuyucu.h"
#include "platform/excel/ExcelYazici.h"
#include "support/MakineDili.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "support/XlsxIcerigi.h"

#include <QFile>
#include <QtTest>

#include <clocale>

using Tur = XlsxIcerigi::Tur;

class TestExcelYazici : public QObject
{
    Q_OBJECT

private slots:
    void writesTextsAsTextsAndNumbersAsNumbers_data();
    void writesTextsAsTextsAndNumbersAsNumbers();
    void writesDatesAsDateValuesShownTheTurkishWay_data();
    void writesDatesAsDateValuesShownTheTurkishWay();
    void readsEveryTextBackAsItWasWritten_data();
    void readsEveryTextBackAsItWasWritten();
    void fitsColumnsToTheirLongestValue();
    void refusesRowsOutOfOrderAndKeepsAnOldFileWhenNotSaved();
    void savedFileIsTheOwnersOnly();
    void theSheetIsNamedAsTheImportsRequire();
    void writesTheSameBytesWhateverTheMachinesLanguage_data();
    void writesTheSameBytesWhateverTheMachinesLanguage();
};

void TestExcelYazici::writesTextsAsTextsAndNumbersAsNumbers_data()
{
    QTest::addColumn<QVariant>("deger");
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("okunan");

    QTest::newRow("plain text") << QVariant(QStringLiteral("ÇAY İÇ")) << int(Tur::Metin) << QStringLiteral("ÇAY İÇ");
    QTest::newRow("a name that looks like a formula") << QVariant(QStringLiteral("=HYPERLINK(\"x\")")) << int(Tur::Metin)
                                                       << QStringLiteral("=HYPERLINK(\"x\")");
    QTest::newRow("plus and at signs") << QVariant(QStringLiteral("+1-2@A")) << int(Tur::Metin) << QStringLiteral("+1-2@A");
    QTest::newRow("barcode digits as text keep leading zero") << QVariant(QStringLiteral("0086901234567"))
                                                              << int(Tur::Metin) << QStringLiteral("0086901234567");
    QTest::newRow("integer") << QVariant(qlonglong(70000001)) << int(Tur::Sayi) << QStringLiteral("70000001");
    QTest::newRow("money") << QVariant::fromValue(Money::fromUnits(125000)) << int(Tur::Sayi) << QStringLiteral("12.5");
    QTest::newRow("negative money") << QVariant::fromValue(Money::fromUnits(-30001)) << int(Tur::Sayi)
                                    << QStringLiteral("-3.0001");
}

void TestExcelYazici::writesTextsAsTextsAndNumbersAsNumbers()
{
    QFETCH(QVariant, deger);
    TestEnv env;
    {
        ExcelYazici x;
        x.metin(1, 1, QStringLiteral("BAŞLIK"));
        x.deger(3, 2, deger);
        x.deger(4, 1, QVariant()); // an empty cell
        x.kaydet(env.filePath(QStringLiteral("a.xlsx")));
    }
    const XlsxIcerigi xl = XlsxIcerigi::oku(env.filePath(QStringLiteral("a.xlsx")));
    QVERIFY2(xl.hata.isEmpty(), qPrintable(xl.hata));
    QCOMPARE(xl.hucreler.value(QStringLiteral("A1")).deger, QStringLiteral("BAŞLIK"));
    QTEST(int(xl.hucreler.value(QStringLiteral("B3")).tur), "tur");
    QTEST(xl.hucreler.value(QStringLiteral("B3")).deger, "okunan");
    QVERIFY(!xl.hucreler.contains(QStringLiteral("A4")));
}

void TestExcelYazici::writesDatesAsDateValuesShownTheTurkishWay_data()
{
    QTest::addColumn<QVariant>("deger");
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("okunan");
    QTest::addColumn<QString>("bicim");

    // The value is the spreadsheet's day count; its format shows the day first.
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 12, 10), QTime(14, 35, 12))) << int(Tur::Sayi)
                                   << QStringLiteral("46366.607777777775") << QStringLiteral("dd.mm.yyyy hh:mm:ss");
    QTest::newRow("date") << QVariant(QDate(2026, 12, 10)) << int(Tur::Sayi) << QStringLiteral("46366")
                          << QStringLiteral("dd.mm.yyyy");
    // The spreadsheet counts a 29 February 1900 that never was.
    QTest::newRow("1 March 1900") << QVariant(QDate(1900, 3, 1)) << int(Tur::Sayi) << QStringLiteral("61")
                                  << QStringLiteral("dd.mm.yyyy");
    // Wall-clock times that the local clock skipped where summer time began
    // (New York in 2026, Istanbul in 2015) are still the times written.
    QTest::newRow("an hour New York skipped")
        << QVariant(QDateTime(QDate(2026, 3, 8), QTime(2, 30))) << int(Tur::Sayi)
        << QStringLiteral("46089.104166666664") << QStringLiteral("dd.mm.yyyy hh:mm:ss");
    QTest::newRow("an hour Istanbul skipped")
        << QVariant(QDateTime(QDate(2015, 3, 29), QTime(3, 30))) << int(Tur::Sayi)
        << QStringLiteral("42092.145833333336") << QStringLiteral("dd.mm.yyyy hh:mm:ss");
    QTest::newRow("before the spreadsheet's first day")
        << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << int(Tur::Metin)
        << QStringLiteral("30.12.1899 00:00:00") << QString();
}

void TestExcelYazici::writesDatesAsDateValuesShownTheTurkishWay()
{
    QFETCH(QVariant, deger);
    QFETCH(QString, okunan);
    TestEnv env;
    {
        ExcelYazici x;
        x.deger(3, 1, deger);
        x.deger(4, 1, QVariant(QDateTime())); // no date: an empty cell
        x.kaydet(env.filePath(QStringLiteral("t.xlsx")));
    }
    const XlsxIcerigi xl = XlsxIcerigi::oku(env.filePath(QStringLiteral("t.xlsx")));
    QVERIFY2(xl.hata.isEmpty(), qPrintable(xl.hata));
    const XlsxIcerigi::Hucre h = xl.hucreler.value(QStringLiteral("A3"));
    QTEST(int(h.tur), "tur");
    if (h.tur == Tur::Sayi)
        QCOMPARE(h.deger.toDouble(), okunan.toDouble());
    else
        QCOMPARE(h.deger, okunan);
    QTEST(h.bicim, "bicim");
    QVERIFY(!xl.hucreler.contains(QStringLiteral("A4")));
}

// A spreadsheet reads "_xHHHH_" in a text as the character of that code:
// the library writes control characters so, and a text that only looks
// like a code must be written so that it is read back as itself. Read by
// an independent reader and by the imports' own, from the workbook the
// writer made, every text is what was written: the list of refused
// records is loaded again as it is.
void TestExcelYazici::readsEveryTextBackAsItWasWritten_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("okunan");

    const auto ayni = [](const char *ad, const QString &metin) { QTest::newRow(ad) << metin << metin; };
    ayni("a code", QStringLiteral("_x0041_"));
    ayni("a code in a name", QStringLiteral("ÇAY_x0001_ İÇİM"));
    ayni("lower-case digits", QStringLiteral("_x000d_"));
    ayni("the code of an underscore", QStringLiteral("_x005F_x0041_"));
    ayni("overlapping codes", QStringLiteral("_x0041_x0042_"));
    ayni("adjacent codes", QStringLiteral("_x0041__x0042_"));
    ayni("underscores before a code", QStringLiteral("__x0041_"));
    ayni("a code beside a control character", QStringLiteral("_x0041_\x01_x0042_"));
    ayni("control characters", QStringLiteral("A\x01 B\x1f C\rD"));
    ayni("NUL", QStringLiteral("A") + QChar(0) + QStringLiteral("B"));
    ayni("codes of an emoji", QStringLiteral("_xD83D__xDE00_"));
    ayni("capital X", QStringLiteral("_X0041_"));
    ayni("incomplete", QStringLiteral("_x00_ _x004"));
    // The cell's 32,767 characters count as the library counts what it is
    // given, the codes written for the text too: the text is cut at its
    // end rather than the workbook refused.
    const QString uzun = QStringLiteral("_x0041_") + QString(32760, QLatin1Char('a'));
    QTest::newRow("32,767 characters with a code") << uzun << uzun.left(32761);
    const QString uzunNul = QString(32766, QLatin1Char('a')) + QChar(0);
    QTest::newRow("32,767 characters ending in NUL") << uzunNul << uzunNul.left(32766);
}

void TestExcelYazici::readsEveryTextBackAsItWasWritten()
{
    QFETCH(QString, metin);
    QFETCH(QString, okunan);
    TestEnv env;
    const QString yol = env.filePath(QStringLiteral("k.xlsx"));
    {
        ExcelYazici x;
        x.metin(1, 1, QStringLiteral("Ad"));
        x.metin(2, 1, metin);
        x.metin(2, 2, QStringLiteral("son"));
        x.kaydet(yol);
    }
    const XlsxIcerigi xl = XlsxIcerigi::oku(yol);
    QVERIFY2(xl.hata.isEmpty(), qPrintable(xl.hata));
    QCOMPARE(xl.hucreler.value(QStringLiteral("A2")).deger, okunan);
    QCOMPARE(xl.hucreler.value(QStringLiteral("B2")).deger, QStringLiteral("son"));
    ExcelOkuyucu::Sinirlar s;
    s.saklananMetin = s.hucreMetni; // the whole cell
    const ExcelSayfasi sayfa = ExcelOkuyucu::okuXlsx(yol, QString::fromLatin1(ExcelYazici::SayfaAdi), s);
    QCOMPARE(sayfa.satirlar, QList<QStringList>({{okunan, QStringLiteral("son")}}));
}

void TestExcelYazici::fitsColumnsToTheirLongestValue()
{
    TestEnv env;
    ExcelYazici x;
    x.metin(1, 1, QStringLiteral("VELDKAS"));
    x.metin(2, 1, QStringLiteral("No"));
    x.metin(2, 2, QStringLiteral("Ürün Adı"));
    x.sayi(3, 1, 1);
    x.metin(3, 2, QString(40, QLatin1Char('X')));
    x.kaydet(env.filePath(QStringLiteral("g.xlsx")));
    const XlsxIcerigi xl = XlsxIcerigi::oku(env.filePath(QStringLiteral("g.xlsx")));
    QVERIFY2(xl.hata.isEmpty(), qPrintable(xl.hata));
    QVERIFY(xl.genislik(1) >= 8.43);
    QVERIFY2(xl.genislik(2) >= 40, qPrintable(QString::number(xl.genislik(2))));
    QVERIFY(xl.genislik(2) > xl.genislik(1));
    QCOMPARE(xl.genislik(3), 0.0);
}

void TestExcelYazici::refusesRowsOutOfOrderAndKeepsAnOldFileWhenNotSaved()
{
    TestEnv env;
    const QString yol = env.filePath(QStringLiteral("eski.xlsx"));
    {
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("eski");
    }
    {
        ExcelYazici x;
        x.metin(3, 1, QStringLiteral("a"));
        x.metin(3, 2, QStringLiteral("b")); // the same row again is fine
        QVERIFY_THROWS_EXCEPTION(VeldHata, x.metin(2, 1, QStringLiteral("c")));
        QVERIFY_THROWS_EXCEPTION(VeldHata, x.metin(0, 1, QStringLiteral("c")));
        // Dropped without saving: the file there stays as it was.
    }
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("eski"));

    ExcelYazici y;
    y.metin(1, 1, QStringLiteral("x"));
    QVERIFY_THROWS_EXCEPTION(VeldHata, y.kaydet(env.filePath(QStringLiteral("yok/klasor/a.xlsx"))));
}

void TestExcelYazici::savedFileIsTheOwnersOnly()
{
    TestEnv env;
    ExcelYazici x;
    x.metin(1, 1, QStringLiteral("x"));
    x.kaydet(env.filePath(QStringLiteral("p.xlsx")));
    QCOMPARE(QFile::permissions(env.filePath(QStringLiteral("p.xlsx")))
                 & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
}

// Every import of the till reads the sheet "Sayfa1": an exported list loads
// again as it is.
void TestExcelYazici::theSheetIsNamedAsTheImportsRequire()
{
    TestEnv env;
    const QString yol = env.filePath(QStringLiteral("liste.xlsx"));
    {
        ExcelYazici x;
        x.metin(1, 1, QStringLiteral("ÜRÜN ADI"));
        x.metin(2, 1, QStringLiteral("ÇAY"));
        x.kaydet(yol);
    }
    const XlsxIcerigi xl = XlsxIcerigi::oku(yol);
    QVERIFY2(xl.hata.isEmpty(), qPrintable(xl.hata));
    QCOMPARE(xl.sayfalar, QStringList{QStringLiteral("Sayfa1")});
    const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
    QCOMPARE(sayfa.basliklar, QStringList{QStringLiteral("ÜRÜN ADI")});
    QCOMPARE(sayfa.satirlar, QList<QStringList>{QStringList{QStringLiteral("ÇAY")}});
}

namespace {

// The C library's locale of the process while it lives, put back afterwards.
class CKutuphanesiYereli
{
public:
    explicit CKutuphanesiYereli(const char *yerel)
        : m_onceki(std::setlocale(LC_ALL, nullptr))
        , m_tamam(std::setlocale(LC_ALL, yerel) != nullptr)
    {
    }
    ~CKutuphanesiYereli() { std::setlocale(LC_ALL, m_onceki.constData()); }
    bool tamam() const { return m_tamam; }

private:
    QByteArray m_onceki;
    bool m_tamam;
};

// Prices of the shop (0,05, 12,50 and 1.250,50), a fraction, a date-time
// and a long name (a column width with decimals) in one sheet.
void fiyatListesiYaz(const QString &yol)
{
    ExcelYazici x;
    x.metin(1, 1, QStringLiteral("VELDKAS"));
    x.metin(2, 1, QStringLiteral("Ürün Adı"));
    x.metin(2, 2, QStringLiteral("Satış Fiyatı"));
    x.metin(3, 1, QStringLiteral("SAKIZ"));
    x.para(3, 2, Money::fromUnits(500));
    x.metin(4, 1, QStringLiteral("ÇAY İÇ BİRİNCİ SINIF TAZE YAPRAK"));
    x.para(4, 2, Money::fromUnits(125000));
    x.metin(5, 1, QStringLiteral("TERAZİ"));
    x.para(5, 2, Money::fromUnits(12505000));
    x.sayi(6, 1, 0.375);
    x.tarihSaat(6, 2, QDateTime(QDate(2026, 12, 10), QTime(14, 35, 12)));
    x.kaydet(yol);
}

// Where two texts part first, with a little of each around it.
QString ilkFark(const QByteArray &a, const QByteArray &b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
        ++i;
    const qsizetype bas = std::max<qsizetype>(0, i - 40);
    return QStringLiteral("«%1» != «%2»").arg(QString::fromUtf8(a.mid(bas, 80)), QString::fromUtf8(b.mid(bas, 80)));
}

} // namespace

void TestExcelYazici::writesTheSameBytesWhateverTheMachinesLanguage_data()
{
    QTest::addColumn<QByteArray>("yerel");
    QTest::newRow("Turkish") << QByteArrayLiteral("tr_TR.UTF-8");
    QTest::newRow("German") << QByteArrayLiteral("de_DE.UTF-8");
}

// A spreadsheet reads "0,05" in a sheet's XML as 0 and a width of "10,4" as
// none at all: the package is the same bytes on a machine whose C library
// writes decimal commas as on one that writes points.
void TestExcelYazici::writesTheSameBytesWhateverTheMachinesLanguage()
{
    QFETCH(QByteArray, yerel);
    TestEnv env;
    MakineDili makine(yerel);
    QVERIFY2(makine.cKutuphanesiBilsin({yerel}), "localedef (package locales) made no " + yerel);
    const QString cde = env.filePath(QStringLiteral("c.xlsx"));
    const QString makinede = env.filePath(QStringLiteral("makine.xlsx"));
    {
        const CKutuphanesiYereli c("C");
        QVERIFY(c.tamam());
        fiyatListesiYaz(cde);
    }
    {
        // As the application object sets it: from the machine's variables.
        const CKutuphanesiYereli m("");
        QVERIFY(m.tamam());
        QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), yerel);
        fiyatListesiYaz(makinede);
    }
    const QHash<QString, QByteArray> beklenen = XlsxIcerigi::parcalar(cde);
    const QHash<QString, QByteArray> yazilan = XlsxIcerigi::parcalar(makinede);
    QVERIFY(beklenen.value(QStringLiteral("xl/worksheets/sheet1.xml")).contains("<v>0.05</v>"));
    QCOMPARE(yazilan.keys().size(), beklenen.keys().size());
    for (auto it = beklenen.begin(); it != beklenen.end(); ++it) {
        // The time the package was made is the clock's.
        if (it.key() == QLatin1String("docProps/core.xml"))
            continue;
        const QByteArray b = yazilan.value(it.key());
        QVERIFY2(b == it.value(), qPrintable(it.key() + QStringLiteral(": ") + ilkFark(b, it.value())));
    }
}

VELD_TEST_GUILESS(TestExcelYazici)
#include "tst_excelyazici.moc"
