/*
 * Tests bringing customers in from an Excel sheet and writing them out to one, first through the
 * plain functions and then through the windows. An import reads the sheet with ExcelOkuyucu::oku,
 * asks CariExcelAktarimi::denetle for the first complaint about it, and has yaz store the records
 * and report new, changed and refused ones. Input is built in memory with sayfa or as a real
 * workbook with calismaKitabi, and the outcome is read back from the store with musteriler. The
 * window tests swap static hooks for choosing and opening files, which must be put back before the
 * locals they refer to go away.
 */
#include "customers/CariExcelAktarimi.h"
#include "customers/TFormEXCELUYARI.h"
#include "customers/TFormExcelCariAktar.h"
#include "platform/excel/ExcelAktarimi.h"
#include "platform/excel/ExcelYazici.h"
#include "platform/excel/XlsxFixture.h"
#include "platform/store/Baglanti.h"
#include "platform/store/MetinSiniri.h"
#include "platform/text/Texts.h"
#include "sales/SatisTestDeposu.h"
#include "support/MessageRecorder.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"
#include "support/XlsxIcerigi.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

using Satirlar = QList<QStringList>;

// The titles are kept apart from the records, so a refusal's satir counts from the first record:
// index 0 is the first customer, not the title row.
ExcelSayfasi sayfa(const Satirlar &kayitlar)
{
    ExcelSayfasi s;
    s.basliklar = {QStringLiteral("Adı Soyadı"), QStringLiteral("Telefon")};
    s.satirlar = kayitlar;
    return s;
}

// A workbook of the kind named ("xls" or "xlsx") with the sheet "Sayfa1":
// a title row, then the records.
bool calismaKitabi(const QString &bicim, const QString &yol, const Satirlar &kayitlar)
{
    // With the title row joined in front, record i lands on sheet row i + 2: record 0 is row 2.
    // The end message of an import names rows in that way.
    return XlsxFixture::metinKitabi(yol, bicim, Satirlar{{QStringLiteral("Adı Soyadı"), QStringLiteral("Telefon")}} + kayitlar);
}

bool xlsxYaz(const QString &yol, const Satirlar &kayitlar)
{
    return calismaKitabi(QStringLiteral("xlsx"), yol, kayitlar);
}

// A customer as the tests compare it, with values already turned into text.
struct Musteri
{
    QString ad;
    QString telefon;
    // Formatted like "40,00", or "-" when the store holds NULL, so that a missing debt cannot pass
    // for a zero one.
    QString borc;
    // Read from the column BabaAdi.
    QString karaListe;
};

// Sorted by customer number, so the list follows the order in which customers were added: a seeded
// customer is m[0] and the first new one m[1].
QList<Musteri> musteriler(SatisTestDeposu &depo)
{
    QList<Musteri> out;
    Sorgu q(depo.baglanti(), QStringLiteral("SELECT AdiSoyadi, TelefonNumarasi, ToplamBorc, BabaAdi FROM Musteriler "
                                            "ORDER BY MusteriNo"));
    q.exec();
    // NULL is tested before the value is formatted; a new customer whose debt was left unset would
    // then fail a comparison with "0,00".
    while (q.next())
        out.append({q.text(0), q.text(1), q.isNull(2) ? QStringLiteral("-") : Texts::money(q.money(2)), q.text(3)});
    return out;
}

// Opens the desktop's program for a file: records the file instead.
class AcilanDosyalar : public QObject
{
    Q_OBJECT
public:
    QStringList dosyalar;
public slots:
    // Must stay a slot taking a QUrl, because QDesktopServices::setUrlHandler finds it by its name
    // "ac".
    void ac(const QUrl &url) { dosyalar << url.toLocalFile(); }
};

// The shared tail of the messages from denetle. It starts with a blank, so it is joined straight
// onto the reason.
const QString Bitis = QStringLiteral(" Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");

} // namespace

// Qt Test runs the private slots as tests, and one with a twin ending in _data runs once per row
// of that twin. The tests that touch the store build their own, so no customer carries over from
// one to the next.
class TestCariExcelAktarimi : public QObject
{
    Q_OBJECT

private slots:
    // Pairs records with the message expected from denetle; an empty message means that the sheet
    // passes.
    void denetim_data()
    {
        QTest::addColumn<Satirlar>("kayitlar");
        QTest::addColumn<QString>("mesaj");
        const QString ad = QStringLiteral("AYŞE");
        const QString tel = QStringLiteral("05321234567");
        // The second number is 13 characters long with its two blanks and still passes: it is
        // trimmed to 11 before it is judged.
        QTest::newRow("all pass") << Satirlar{{ad, tel}, {QStringLiteral("ALİ"), QStringLiteral(" 05001112233 ")}}
                                  << QString();
        // A name of blanks alone counts as empty.
        QTest::newRow("empty name") << Satirlar{{ad, tel}, {QStringLiteral("  "), tel}}
                                    << QStringLiteral("Müşteri Adı Soyadı Boş") + Bitis;
        QTest::newRow("empty number") << Satirlar{{ad, QString()}} << QStringLiteral("Telefon Numarası Boş") + Bitis;
        // This record has no second cell at all, so the check must treat a short row as an empty
        // number and not read past its end.
        QTest::newRow("one column only") << Satirlar{{ad}} << QStringLiteral("Telefon Numarası Boş") + Bitis;
        QTest::newRow("10 digits") << Satirlar{{ad, tel}, {ad, QStringLiteral("0532123456")}}
                                   << QStringLiteral("Telefon Numarası 11 haneli olamayan") + Bitis;
        QTest::newRow("12 digits") << Satirlar{{ad, QStringLiteral("053212345678")}}
                                   << QStringLiteral("Telefon Numarası 11 haneli olamayan") + Bitis;
        // Eleven digits, so the length is right and the start of the number alone decides.
        QTest::newRow("not 05") << Satirlar{{ad, QStringLiteral("02121234567")}}
                                << QStringLiteral("Telefon Numarası 05 ile başlamayan") + Bitis;
        // Eleven characters but 8 digits (4 + 4 around the letters), and the complaint is about
        // the length: digits are counted, not characters.
        QTest::newRow("letter inside") << Satirlar{{ad, QStringLiteral("0532ABC4567")}}
                                       << QStringLiteral("Telefon Numarası 11 haneli olamayan") + Bitis;
        // Eleven digits and a character no one sees: the message names the
        // character, since the cell shows eleven digits.
        QTest::newRow("zero-width space among eleven digits")
            << Satirlar{{ad, tel}, {ad, QStringLiteral("0530000001") + QChar(0x200B) + QStringLiteral("0")}}
            << QStringLiteral("Telefon Numarası görünmeyen bir karakter (U+200B) içeren") + Bitis;
        // The mark stands at the edge of the text, where blanks are trimmed away, and must be
        // reported all the same.
        QTest::newRow("byte order mark before eleven digits")
            << Satirlar{{ad, QChar(0xFEFF) + tel}} << QStringLiteral("Telefon Numarası görünmeyen bir karakter (U+FEFF) içeren") + Bitis;
        // Ten digits and the hyphen make 11 characters. The number is too short as well, yet the
        // message names the character, so that check comes before the one on length.
        QTest::newRow("soft hyphen among ten digits")
            << Satirlar{{ad, QStringLiteral("05321") + QChar(0x00AD) + QStringLiteral("23456")}}
            << QStringLiteral("Telefon Numarası görünmeyen bir karakter (U+00AD) içeren") + Bitis;
        // The first failing row decides, checks in their order within a row.
        QTest::newRow("first row first") << Satirlar{{ad, QStringLiteral("02121234567")}, {QString(), tel}}
                                         << QStringLiteral("Telefon Numarası 05 ile başlamayan") + Bitis;
        // The number "1" would fail too, but the name is looked at first within a row.
        QTest::newRow("name before number") << Satirlar{{QString(), QStringLiteral("1")}}
                                            << QStringLiteral("Müşteri Adı Soyadı Boş") + Bitis;
    }

    // Needs no store, since denetle works on the sheet alone.
    void denetim()
    {
        QFETCH(Satirlar, kayitlar);
        QFETCH(QString, mesaj);
        QCOMPARE(CariExcelAktarimi::denetle(sayfa(kayitlar)), mesaj);
    }

    // Customers are matched on the number: a known one is renamed and keeps
    // everything else, a number twice in the sheet makes one customer.
    void birlestirme()
    {
        TestEnv env;
        SatisTestDeposu depo;
        // The known customer gets a debt, a BabaAdi and a SirketAdi, so that an import overwriting
        // more than the name would show.
        depo.calistir(QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc, BabaAdi, SirketAdi) "
                                     "VALUES ('ESKİ AD', '05321234567', ?, '1', 'K-1')"),
                      {QVariant::fromValue(Money::fromWhole(40))});
        // One character over the limit of 50, which makes yaz refuse the record.
        const QString uzun(51, QLatin1Char('X'));
        // Record 0 renames the known customer, 1 is new, 2 is refused for its length, 3 has the
        // number of record 1 and renames it, 4 is new. That makes 2 new, 2 changed and 1 refused.
        // The apostrophe in the last name shows whether names reach the store without breaking the
        // SQL.
        const auto s = CariExcelAktarimi::yaz(depo.baglanti(),
                                              sayfa({{QStringLiteral("YENİ AD"), QStringLiteral("05321234567")},
                                                     {QStringLiteral("BİRİNCİ"), QStringLiteral("05550000001")},
                                                     {uzun, QStringLiteral("05550000002")},
                                                     {QStringLiteral("İKİNCİ"), QStringLiteral("05550000001")},
                                                     {QStringLiteral("O'NEIL"), QStringLiteral("05550000003")}}));
        QCOMPARE(s.yeni, 2);
        QCOMPARE(s.guncellenen, 2);
        QCOMPARE(s.redler.size(), 1);
        QCOMPARE(s.redler[0].satir, 2);
        // Nobody has the number of the refused record, so it is reported as a failed insert and
        // not as a failed update.
        QVERIFY(!s.redler[0].guncelleme);
        const QList<Musteri> m = musteriler(depo);
        QCOMPARE(m.size(), 3);
        QCOMPARE(m[0].ad, QStringLiteral("YENİ AD"));
        QCOMPARE(m[0].borc, QStringLiteral("40,00"));
        QCOMPARE(m[0].karaListe, QStringLiteral("1"));
        // SirketAdi is not part of Musteri and is asked for separately.
        QCOMPARE(Sorgu(depo.baglanti(), QStringLiteral("SELECT SirketAdi FROM Musteriler WHERE MusteriNo = 1")).scalar().toString(),
                 QStringLiteral("K-1"));
        // When a number comes twice, the later name wins.
        QCOMPARE(m[1].ad, QStringLiteral("İKİNCİ"));
        QCOMPARE(m[1].telefon, QStringLiteral("05550000001"));
        // A new customer starts with a debt of zero, not NULL, which would read "-" here.
        QCOMPARE(m[1].borc, QStringLiteral("0,00"));
        QCOMPARE(m[2].ad, QStringLiteral("O'NEIL"));
        // Index 2 is shown as row 4, counted as in the workbook with its title row.
        QVERIFY(CariExcelAktarimi::sonucMetni(s).startsWith(
            QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.\nKaydedilirken Sorun Yaşanan : 1\n4. satır")));
    }

    // A row the store refuses is listed and leaves no trace; the rows after it
    // are stored with their own names and numbers, not the refused row's.
    void reddedilenSatirdanSonra()
    {
        TestEnv env;
        SatisTestDeposu depo;
        depo.calistir(QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) "
                                     "VALUES ('ESKİ', '05321234567', ?)"),
                      {QVariant::fromValue(Money::fromWhole(7))});
        // The triggers make the store itself refuse a record that the import has no objection to.
        // ABORT undoes the whole statement that met it, so when several records share a statement,
        // the good ones must still end up stored.
        depo.calistir(QStringLiteral("CREATE TRIGGER ret_ekle BEFORE INSERT ON Musteriler WHEN NEW.AdiSoyadi = 'BOZUK' "
                                     "BEGIN SELECT RAISE(ABORT, 'müşteri reddedildi'); END"));
        depo.calistir(QStringLiteral("CREATE TRIGGER ret_guncelle BEFORE UPDATE ON Musteriler WHEN NEW.AdiSoyadi = 'KIRIK' "
                                     "BEGIN SELECT RAISE(ABORT, 'değişiklik reddedildi'); END"));
        // Records 0 and 2 are refused, 1 and 3 are new, and 4 renames the customer whose change
        // failed in record 2. That makes 2 new, 1 changed and 2 refused.
        const auto s = CariExcelAktarimi::yaz(depo.baglanti(),
                                              sayfa({{QStringLiteral("BOZUK"), QStringLiteral("05550000001")},
                                                     {QStringLiteral("ALİ"), QStringLiteral("05550000002")},
                                                     {QStringLiteral("KIRIK"), QStringLiteral("05321234567")},
                                                     {QStringLiteral("VELİ"), QStringLiteral("05550000003")},
                                                     {QStringLiteral("YENİ"), QStringLiteral("05321234567")}}));
        QCOMPARE(s.yeni, 2);
        QCOMPARE(s.guncellenen, 1);
        QCOMPARE(s.redler.size(), 2);
        QCOMPARE(s.redler[0].satir, 0);
        QVERIFY(!s.redler[0].guncelleme);
        // The reason carries the store's own text, so the user can see why the record was turned
        // down.
        QVERIFY(s.redler[0].neden.contains(QStringLiteral("müşteri reddedildi")));
        QCOMPARE(s.redler[1].satir, 2);
        QVERIFY(s.redler[1].guncelleme);
        QVERIFY(s.redler[1].neden.contains(QStringLiteral("değişiklik reddedildi")));
        const QList<Musteri> m = musteriler(depo);
        QCOMPARE(m.size(), 3);
        // The refused change does not stop a later record with the same number from renaming the
        // customer.
        QCOMPARE(m[0].ad, QStringLiteral("YENİ"));
        QCOMPARE(m[0].borc, QStringLiteral("7,00"));
        // The names and numbers are compared as pairs, because a value left over from the refused
        // record before it would appear here.
        QCOMPARE(m[1].ad, QStringLiteral("ALİ"));
        QCOMPARE(m[1].telefon, QStringLiteral("05550000002"));
        QCOMPARE(m[2].ad, QStringLiteral("VELİ"));
        QCOMPARE(m[2].telefon, QStringLiteral("05550000003"));
    }

    // On a server another till waits for the customers an import changes
    // until it ends: many records are written by a few statements, not some
    // per record, with the same customers as record by record.
    void cokKayitAzIfadeyle_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgresql") << true;
    }
    void cokKayitAzIfadeyle()
    {
        QFETCH(bool, sunucuda);
        // Fails instead of skipping, so a run without a server cannot look like a passed one.
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        TestEnv env;
        // The server's database goes after the till's connections to it.
        std::unique_ptr<SunucuDeposu> sunucu;
        // Locals are destroyed in reverse order, so this has to stay below sunucu.
        SatisTestDeposu depo;
        if (sunucuda) {
            sunucu = std::make_unique<SunucuDeposu>();
            // Linked before the first customer is stored, so the seeded customer and both imports
            // use the same store.
            QVERIFY(depo.veri().uzakVeritabaniBagla(sunucu->uri()).basarili);
        }
        depo.calistir(QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) "
                                     "VALUES ('ESKİ', '05321234567', ?)"),
                      {QVariant::fromValue(Money::fromWhole(7))});
        // The quotes and the backslash would damage a name sent inside a quoted batch if they were
        // not escaped. Of these four records one is new, two are changes and one is refused.
        const Satirlar ozel = {{QStringLiteral("YENİ \"AD\" \\ 1"), QStringLiteral("05321234567")},
                               {QStringLiteral("BİRİNCİ"), QStringLiteral("05550000001")},
                               {QString(51, QLatin1Char('X')), QStringLiteral("05550000002")},
                               {QStringLiteral("İKİNCİ"), QStringLiteral("05550000001")}};
        Baglanti &b = depo.baglanti();
        // Setting up the store has already sent statements, so the cost of an import is taken as a
        // difference of the counter.
        quint64 once = b.statementsSent();
        const auto s = CariExcelAktarimi::yaz(b, sayfa(ozel));
        const quint64 az = b.statementsSent() - once;
        QCOMPARE(s.yeni, 1);
        QCOMPARE(s.guncellenen, 2);
        QCOMPARE(s.redler.size(), 1);
        QCOMPARE(s.redler[0].satir, 2);
        QVERIFY(!s.redler[0].guncelleme);

        Satirlar cok;
        // The index is padded to 7 digits behind "0560", giving 11 in all: 2999 becomes
        // 05600002999.
        for (int i = 0; i < 3000; ++i)
            cok.append({QStringLiteral("MÜŞTERİ %1").arg(i), QStringLiteral("0560%1").arg(i, 7, 10, QLatin1Char('0'))});
        cok += ozel;
        // Gives the overlong record a number that a customer already has, so this time its refusal
        // must be marked as a failed update. In the first import its number was unknown.
        cok[3000 + 2][1] = QStringLiteral("05550000001");
        once = b.statementsSent();
        const auto t = CariExcelAktarimi::yaz(b, sayfa(cok));
        const quint64 fazla = b.statementsSent() - once;
        // The 3000 generated customers are new. Of the four special records, 3000, 3001 and 3003
        // are changes, since their numbers are known from the first import, and 3002 is refused.
        QCOMPARE(t.yeni, 3000);
        QCOMPARE(t.guncellenen, 3);
        QCOMPARE(t.redler.size(), 1);
        QCOMPARE(t.redler[0].satir, 3002);
        QVERIFY(t.redler[0].guncelleme);
        const QList<Musteri> m = musteriler(depo);
        // The seeded customer, the one added by the first import and the 3000 generated ones.
        QCOMPARE(m.size(), 3002);
        QCOMPARE(m[0].ad, QStringLiteral("YENİ \"AD\" \\ 1"));
        QCOMPARE(m[0].borc, QStringLiteral("7,00"));
        QCOMPARE(m[1].ad, QStringLiteral("İKİNCİ"));
        // The highest customer number belongs to the last generated record, so new customers are
        // numbered in the order of the sheet even when written in batches.
        QCOMPARE(m.last().ad, QStringLiteral("MÜŞTERİ 2999"));
        QCOMPARE(m.last().telefon, QStringLiteral("05600002999"));
        QCOMPARE(m.last().borc, QStringLiteral("0,00"));
        // Going from 4 records to 3004 may cost at most 4 more statements. One statement per
        // record would add thousands and fail here.
        QVERIFY2(fazla <= az + 4, qPrintable(QStringLiteral("%1 statements for %2 records, %3 for %4")
                                                 .arg(az).arg(ozel.size()).arg(fazla).arg(cok.size())));
    }

    // A cell's codes are read as spreadsheet programs read them ("_x0001_"
    // the control character, "_x000D_" Excel's carriage return, "_x005F_"
    // an underscore), and a name holding a character no one sees is refused
    // as a typed one is. The end message lists the first ten refused
    // records, each on one line quoting the start of its name, as every
    // message quotes a text: ten long names leave a box of a few lines.
    void kodluVeUzunAdlar()
    {
        TestEnv env;
        SatisTestDeposu depo;
        // Taken from the shared text limits, so the import must give the same reason as they do.
        const QString denetim = MetinSiniri::denetimKarakteriMesaji(QStringLiteral("Cari Adı Soyadı"), false);
        // %1 takes the length after trimming: "SATIR" and a line break 200 times is 1200
        // characters, and 1199 without the last break.
        const QString uzunluk = QStringLiteral("Cari Adı Soyadı en çok 50 karakter olabilir; girilen %1 karakter. "
                                               "Lütfen kısaltıp tekrar deneyiniz.");
        const struct
        {
            QString ad;      // as the workbook holds it
            QString alinti;  // as the end message quotes it; empty: stored
            // Left empty for a name that is stored.
            QString neden;
        } kayitlar[] = {
            {QStringLiteral("ALİ"), {}, {}},
            {QStringLiteral("ÇAY_x0001_"), QStringLiteral("ÇAY\uFFFD"), denetim},
            {QStringLiteral("ÇAY_x000D_\nİÇİM"), QStringLiteral("ÇAY\uFFFD\uFFFDİÇİM"), denetim},
            {QStringLiteral("ÇAY_x005F_x0001_"), {}, {}},
            {QStringLiteral("ÇAY\u200BİÇİM"), QStringLiteral("ÇAY\uFFFDİÇİM"), denetim},
            {QStringLiteral("ÇAY\u202EİÇİM"), QStringLiteral("ÇAY\uFFFDİÇİM"), denetim},
            {QStringLiteral("SATIR\n").repeated(200), QStringLiteral("SATIR\uFFFD").repeated(5) + QStringLiteral("…"),
             uzunluk.arg(1199)},
        };
        Satirlar satirlar;
        QStringList beklenen;
        // Adds a record and, if it is to be refused, the line expected for it. Both the number and
        // the row come from the size before the append, so the append must stay last: record 1
        // gets 05000000001 and is quoted as row 3.
        auto ekle = [&](const QString &ad, const QString &alinti, const QString &neden) {
            const QString telefon = QStringLiteral("050000000%1").arg(satirlar.size(), 2, 10, QLatin1Char('0'));
            if (!alinti.isEmpty())
                beklenen.append(QStringLiteral("%1. satır %2 %3: %4").arg(satirlar.size() + 2).arg(alinti, telefon, neden));
            satirlar.append({ad, telefon});
        };
        for (const auto &k : kayitlar)
            ekle(k.ad, k.alinti, k.neden);
        // Each name is 7 + 3000 = 3007 characters, and its quote shows 7 + 23 = 30 of them before
        // the dots. With the five refused above, these six make 11, one more than the message
        // lists.
        for (int i = 0; i < 6; ++i)
            ekle(QStringLiteral("UZUN %1 ").arg(i) + QString(3000, u'Ş'),
                 QStringLiteral("UZUN %1 ").arg(i) + QString(23, u'Ş') + QStringLiteral("…"), uzunluk.arg(3007));
        // A real workbook is needed here, because the codes in the names are resolved when the
        // file is read.
        const QString kitap = env.filePath(QStringLiteral("cari.xlsx"));
        QVERIFY(xlsxYaz(kitap, satirlar));
        const ExcelSayfasi okunan = ExcelOkuyucu::oku(kitap, QStringLiteral("Sayfa1"));
        // The check of the sheet has no objection to these names. They are refused one by one in
        // yaz, so the good records can still be stored.
        QCOMPARE(CariExcelAktarimi::denetle(okunan), QString());
        const CariExcelAktarimi::Sonuc s = CariExcelAktarimi::yaz(depo.baglanti(), okunan);
        const QList<Musteri> m = musteriler(depo);
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0].ad, QStringLiteral("ALİ"));
        // "_x005F_" turns into an underscore, and together with the "x0001_" after it the name
        // looks like a code again. It must not be decoded a second time.
        QCOMPARE(m[1].ad, QStringLiteral("ÇAY_x0001_"));
        QCOMPARE(s.redler.size(), 11);
        const QStringList metin = CariExcelAktarimi::sonucMetni(s).split(QLatin1Char('\n'));
        QCOMPARE(metin.mid(0, 2), QStringList({QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir."),
                                               QStringLiteral("Kaydedilirken Sorun Yaşanan : 11")}));
        // Ten lines are listed, and the eleventh refusal is replaced by a line of dots.
        QCOMPARE(metin.mid(2), beklenen.mid(0, 10) + QStringList{QStringLiteral("…")});
    }

    // A name is held to the 50 characters of the customer's name field,
    // counted as letters, whatever the letters are and however the workbook
    // and the store keep them. A longer name is refused whole, never cut,
    // with the length of the whole cell, also of one the reader held only
    // the start of.
    void adUzunlugu_data()
    {
        QTest::addColumn<QString>("bicim");
        QTest::addColumn<bool>("sunucuda");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("girilen"); // the length the refusal names; 0: stored
        const QString harfler = QStringLiteral("ŞĞÜİÖÇşğüıöçâ");
        QString elli;
        // Repeats the 13 letters until there are 50. Each takes one UTF-16 unit, so size() equals
        // the number of letters.
        while (elli.size() < 50)
            elli += harfler.at(elli.size() % harfler.size());
        // Letters outside the basic plane take two UTF-16 units each.
        const QString iki = QString::fromUcs4(U"\U0001D400", 1);
        // 25 letters in 50 units: under the limit whichever way it is counted.
        const QString yirmiBesIki = iki.repeated(25);
        // 50 letters in 100 units: stored only if letters are counted and not units.
        const QString elliIki = iki.repeated(50);
        // The same letters as a workbook may keep them: base letter and mark apart.
        const QString ayrik = elli.normalized(QString::NormalizationForm_D);
        // Emoji joined into one as a reader sees them: five code points, and
        // the store counts five.
        const QString aile = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        // Far longer than the reader holds of a cell, as long as an .xls of
        // the fixture writer takes.
        const QString ucBin = harfler.repeated(240).left(3000);
        // The joined emoji adds 5 to the count, so 45 letters with it make 50 and are stored,
        // while 46 make 51 and are refused. Blanks around a name do not count, and a letter with
        // its mark apart counts as one.
        const struct
        {
            const char *ad;
            QString metin;
            int girilen;
        } adlar[] = {
            {"50 Turkish letters", elli, 0},
            {"51 Turkish letters", elli + QStringLiteral("Ş"), 51},
            {"50 letters between blanks", QStringLiteral("  ") + elli + QStringLiteral("  "), 0},
            {"50 Turkish letters, marks apart", ayrik, 0},
            {"25 letters of two units each", yirmiBesIki, 0},
            {"50 letters of two units each", elliIki, 0},
            {"51 letters of two units each", elliIki + iki, 51},
            {"45 letters and joined emoji", elli.left(45) + aile, 0},
            {"46 letters and joined emoji, never cut", elli.left(46) + aile, 51},
            {"3,000 Turkish letters", ucBin, 3000},
            {"1,500 Turkish letters, marks apart", ucBin.left(1500).normalized(QString::NormalizationForm_D), 1500},
            {"1,000 digits", QString(1000, QLatin1Char('5')), 1000},
        };
        // Each of the 12 names runs in both formats, since the two may keep and read a cell's text
        // differently.
        for (const char *bicim : {"xlsx", "xls"})
            for (const auto &a : adlar)
                QTest::addRow("%s, %s", bicim, a.ad) << bicim << false << a.metin << a.girilen;
        // One format is enough here, as the sheet is already in memory when the store is first
        // written to.
        for (const auto &a : adlar)
            QTest::addRow("shared server, %s", a.ad) << "xlsx" << true << a.metin << a.girilen;
    }
    void adUzunlugu()
    {
        QFETCH(QString, bicim);
        QFETCH(bool, sunucuda);
        QFETCH(QString, ad);
        QFETCH(int, girilen);
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        TestEnv env;
        SatisTestDeposu depo;
        std::unique_ptr<SunucuDeposu> sunucu;
        if (sunucuda) {
            sunucu = std::make_unique<SunucuDeposu>();
            QVERIFY(depo.veri().uzakVeritabaniBagla(sunucu->uri()).basarili);
        }
        const QString kitap = env.filePath(QStringLiteral("cari.") + bicim);
        // The short name in front shows that refusing the second record leaves the first one
        // stored.
        QVERIFY(calismaKitabi(bicim, kitap, {{QStringLiteral("ALİ"), QStringLiteral("05000000001")},
                                             {ad, QStringLiteral("05000000002")}}));
        const ExcelSayfasi okunan = ExcelOkuyucu::oku(kitap, QStringLiteral("Sayfa1"));
        // A name that is too long passes the check of the sheet; yaz is what refuses it.
        QCOMPARE(CariExcelAktarimi::denetle(okunan), QString());
        const CariExcelAktarimi::Sonuc s = CariExcelAktarimi::yaz(depo.baglanti(), okunan);
        QCOMPARE(s.yeni, girilen == 0 ? 2 : 1);
        const QList<Musteri> m = musteriler(depo);
        QCOMPARE(m.size(), s.yeni);
        QCOMPARE(m.first().ad, QStringLiteral("ALİ"));
        if (girilen == 0) {
            QVERIFY(s.redler.isEmpty());
            // The store holds the trimmed name with letters and marks joined, so a name that
            // arrived with its marks apart is compared in the joined form.
            QCOMPARE(m.last().ad, ad.trimmed().normalized(QString::NormalizationForm_C));
        } else {
            QCOMPARE(s.redler.size(), 1);
            QCOMPARE(s.redler.first().satir, 1);
            // The length is that of the joined letters of the whole cell: 1500 letters with their
            // marks apart are reported as 1500.
            QCOMPARE(s.redler.first().neden, QStringLiteral("Cari Adı Soyadı en çok 50 karakter olabilir; girilen %1 "
                                                            "karakter. Lütfen kısaltıp tekrar deneyiniz.")
                                                 .arg(girilen));
        }
    }

    // Loading both formats through the window: a failing sheet leaves the
    // window empty and free for another workbook; a loaded one blocks a second.
    void pencereYukleme_data()
    {
        QTest::addColumn<QString>("bicim");
        QTest::newRow("xls") << "xls";
        QTest::newRow("xlsx") << "xlsx";
    }

    void pencereYukleme()
    {
        QFETCH(QString, bicim);
        TestEnv env;
        SatisTestDeposu depo;
        depo.calistir(QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) "
                                     "VALUES ('ESKİ AD', '05321234567', ?)"),
                      {QVariant::fromValue(Money::fromWhole(12))});
        MessageRecorder mesajlar;
        const QString kotu = env.filePath(QStringLiteral("kotu.") + bicim);
        const QString iyi = env.filePath(QStringLiteral("iyi.") + bicim);
        // Two good records come before a number of 10 digits, so a window that kept the rows ahead
        // of the fault would be noticed.
        QVERIFY(calismaKitabi(bicim, kotu,
                              {{QStringLiteral("A"), QStringLiteral("05000000001")},
                               {QStringLiteral("B"), QStringLiteral("05000000002")},
                               {QStringLiteral("C"), QStringLiteral("0500000000")}}));
        QVERIFY(calismaKitabi(bicim, iyi,
                              {{QStringLiteral("YENİ AD"), QStringLiteral("05321234567")},
                               {QStringLiteral("ŞÜKRÜ ÇAĞ"), QStringLiteral("05441112233")}}));
        // The picker below holds a reference to this, so assigning another path decides what the
        // next click on BitBtn14 loads.
        QString secilen = kotu;
        // Replaces the file dialog, which would wait for a user. The setter hands back the
        // previous picker, to be restored at the end.
        const auto onceki = TFormExcelCariAktar::setDosyaSecici([&](QWidget *, const QString &) { return secilen; });

        bool yenilendi = false;
        auto *secici = new TFormEXCELUYARI(nullptr, depo.baglanti(), [&] { yenilendi = true; }, 1366);
        // Turns null when the window is deleted, so the test can follow windows that it may no
        // longer own.
        QPointer<QWidget> sp = secici;
        secici->show();
        secici->Label1->click();
        // The click on Label1 has created the import window as a child of this one.
        auto *f = secici->findChild<TFormExcelCariAktar *>();
        QVERIFY(f);
        QPointer<QWidget> fp = f;

        // Storing before a sheet is loaded.
        f->BitBtn16->click();
        QCOMPARE(mesajlar.last(), QStringLiteral("Lütfen önce excel verisi ekleyiniz."));

        f->BitBtn14->click();
        // The label counts the 3 records read even though the sheet is then rejected and the grid
        // stays empty.
        QCOMPARE(f->Label29->text(), QStringLiteral("Toplam Müşteri Sayısı :3"));
        QCOMPARE(mesajlar.last(), QStringLiteral("Telefon Numarası 11 haneli olamayan") + Bitis);
        QCOMPARE(f->satirSayisi(), 0);
        QVERIFY(!f->yuklu());

        secilen = iyi;
        f->BitBtn14->click();
        // The same window takes the second workbook, and its count replaces the earlier one.
        QCOMPARE(f->Label29->text(), QStringLiteral("Toplam Müşteri Sayısı :2"));
        QCOMPARE(f->satirSayisi(), 2);
        QCOMPARE(f->DBGrid1->model()->index(1, 0).data().toString(), QStringLiteral("ŞÜKRÜ ÇAĞ"));
        // Cleared so that the list below holds just what the second load says.
        mesajlar.clear();
        f->BitBtn14->click();
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Aktif Bir işleminiz bulunmktadır.")});

        mesajlar.clear();
        f->BitBtn16->click();
        QCOMPARE(mesajlar.texts(),
                 QStringList{QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.\nKaydedilirken Sorun Yaşanan : 0")});
        // The window goes away through the event loop after storing, so the test has to wait for
        // it.
        QTRY_VERIFY(fp.isNull());
        // The callback given to the first window has run, which lets its caller show the changed
        // customers.
        QVERIFY(yenilendi);
        const QList<Musteri> m = musteriler(depo);
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0].ad, QStringLiteral("YENİ AD"));
        // The renamed customer keeps the debt from before the import.
        QCOMPARE(m[0].borc, QStringLiteral("12,00"));
        QCOMPARE(m[1].ad, QStringLiteral("ŞÜKRÜ ÇAĞ"));
        QCOMPARE(m[1].borc, QStringLiteral("0,00"));

        // The picker refers to the local secilen, so it must not stay installed after this test.
        TFormExcelCariAktar::setDosyaSecici(onceki);
        delete sp.data();
    }

    // A workbook without the sheet or one that is no workbook: the reader's
    // reason is shown and the window can load another.
    void okunamayanKitap()
    {
        TestEnv env;
        SatisTestDeposu depo;
        MessageRecorder mesajlar;
        const QString sayfa2 = env.filePath(QStringLiteral("sayfa2.xlsx"));
        // A valid workbook whose single sheet has another name than the "Sayfa1" the other
        // workbooks use.
        QVERIFY(XlsxFixture::yaz(sayfa2, {{QStringLiteral("Sayfa2"), {{QStringLiteral("a")}}}}));
        const QString iyi = env.filePath(QStringLiteral("iyi.xlsx"));
        QVERIFY(xlsxYaz(iyi, {{QStringLiteral("A"), QStringLiteral("05000000001")}}));
        QString secilen = sayfa2;
        const auto onceki = TFormExcelCariAktar::setDosyaSecici([&](QWidget *, const QString &) { return secilen; });
        // Can live on the stack because nothing is stored here; after storing, the window deletes
        // itself.
        TFormExcelCariAktar f(depo.baglanti());
        f.BitBtn14->click();
        // Just the number of messages is checked, since the wording comes from the reader.
        QCOMPARE(mesajlar.texts().size(), 1);
        QVERIFY(!f.yuklu());
        secilen = iyi;
        f.BitBtn14->click();
        QVERIFY(f.yuklu());
        QCOMPARE(f.satirSayisi(), 1);
        TFormExcelCariAktar::setDosyaSecici(onceki);
    }

    // Exports twice, first from an empty store and then with three customers, and checks the
    // written workbook cell by cell.
    void disariAktarim()
    {
        TestEnv env;
        SatisTestDeposu depo;
        MessageRecorder mesajlar;
        auto *secici = new TFormEXCELUYARI(nullptr, depo.baglanti(), {}, 1366);
        QPointer<QWidget> sp = secici;
        int soruldu = 0;
        const QString hedef = env.filePath(QStringLiteral("cariler.xlsx"));
        // Stands in for the save dialog and counts how often it is asked, so the test can tell
        // that an empty store leads to no question.
        ExcelAktarimi::setYerSecici([&](QWidget *, const QString &) {
            ++soruldu;
            return hedef;
        });
        AcilanDosyalar acilan;
        // Files that would be opened on the desktop go to acilan instead. The handler must be
        // removed while acilan still exists.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &acilan, "ac");

        // Without customers nothing is asked and nothing written.
        secici->Label2->click();
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Lütfen Önce Müşteri Ekleyiniz.")});
        QCOMPARE(soruldu, 0);

        // The three customers cover a plain debt, a NULL debt beside a name that looks like a
        // formula, and a negative debt: -102500 units are -10.25, ten thousand to one.
        depo.calistir(QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi, ToplamBorc, BabaAdi) "
                                     "VALUES (1, 'ZEYNEP', '05321234567', ?, '1'), (2, '=1+1', '05000000001', NULL, ''), "
                                     "(3, 'ALİ', '05000000002', ?, '')"),
                      {QVariant::fromValue(Money::fromWhole(4500)), QVariant::fromValue(Money::fromUnits(-102500))});
        mesajlar.clear();
        secici->Label2->click();
        // Both hooks are removed before the checks, because a failing QCOMPARE leaves the function
        // at once and would skip anything placed after it.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        ExcelAktarimi::setYerSecici({});
        QCOMPARE(mesajlar.texts(), QStringList());
        QCOMPARE(acilan.dosyalar, QStringList{hedef});

        const XlsxIcerigi xl = XlsxIcerigi::oku(hedef);
        QVERIFY2(xl.hata.isEmpty(), qPrintable(xl.hata));
        const auto hucre = [&](const char *ref) { return xl.hucreler.value(QLatin1String(ref)); };
        // The table starts on row 2: titles there, the customers on rows 3 to 5 and the total on
        // row 6, which makes the 6 rows checked below.
        QVERIFY(!xl.hucreler.contains(QStringLiteral("A1")));
        QCOMPARE(hucre("A2").deger, QStringLiteral("MÜŞTERİ NO"));
        QCOMPARE(hucre("B2").deger, QStringLiteral("MÜŞTERİ ADI SOYADI"));
        QCOMPARE(hucre("C2").deger, QStringLiteral("TELEFON NUMARASI"));
        QCOMPARE(hucre("D2").deger, QStringLiteral("BAKİYE"));
        QCOMPARE(xl.satirSayisi, 6);
        QCOMPARE(hucre("A3").tur, XlsxIcerigi::Tur::Metin);
        QCOMPARE(hucre("A3").deger, QStringLiteral("1"));
        QCOMPARE(hucre("B3").deger, QStringLiteral("ZEYNEP"));
        // The telephone number is written as text, since a number would lose its leading zero.
        QCOMPARE(hucre("C3").tur, XlsxIcerigi::Tur::Metin);
        QCOMPARE(hucre("C3").deger, QStringLiteral("05321234567"));
        // The debt is a real number, so a spreadsheet can calculate with it.
        QCOMPARE(hucre("D3").tur, XlsxIcerigi::Tur::Sayi);
        QCOMPARE(hucre("D3").deger, QStringLiteral("4500"));
        // The name has to stay text; as a formula it would show 2.
        QCOMPARE(hucre("B4").tur, XlsxIcerigi::Tur::Metin);
        QCOMPARE(hucre("B4").deger, QStringLiteral("=1+1"));
        // A NULL debt is exported as zero.
        QCOMPARE(hucre("D4").deger, QStringLiteral("0"));
        QCOMPARE(hucre("D5").deger, QStringLiteral("-10.25"));
        QCOMPARE(hucre("C6").deger, QStringLiteral("TOPLAM :"));
        QCOMPARE(hucre("D6").tur, XlsxIcerigi::Tur::Metin);
        // 4500 + 0 - 10.25 = 4489.75, written as text with a point for thousands and a comma for
        // decimals, unlike the numeric cells above it.
        QCOMPARE(hucre("D6").deger, QStringLiteral("4.489,75"));
        delete sp.data();
    }

    // The workbook is written whether or not a program opens it; when none
    // does, the user is told where it is and why nothing opened.
    void acilmayanKitap_data()
    {
        // acildi is what the replaced opener answers, uyarilir whether a message is expected.
        QTest::addColumn<bool>("acildi");
        QTest::addColumn<bool>("uyarilir");
        QTest::newRow("program açtı") << true << false;
        QTest::newRow("açan program yok") << false << true;
    }

    void acilmayanKitap()
    {
        QFETCH(bool, acildi);
        QFETCH(bool, uyarilir);
        TestEnv env;
        SatisTestDeposu depo;
        depo.calistir(QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi, BabaAdi) "
                                     "VALUES (1, ?, '05321234567', '')"),
                      {QStringLiteral("ZEYNEP")});
        MessageRecorder mesajlar;
        const QString hedef = env.filePath(QStringLiteral("cariler.xlsx"));
        ExcelAktarimi::setYerSecici([&](QWidget *, const QString &) { return hedef; });
        QStringList verilen;
        // Replaces the step that hands the file to a program. Its return value tells the export
        // whether something opened, and verilen records each path it was given.
        const auto onceki = ExcelAktarimi::setAcici([&](const QString &yol) {
            verilen << yol;
            return acildi;
        });
        TFormEXCELUYARI secici(nullptr, depo.baglanti(), {}, 1366);
        secici.Label2->click();
        // Restored before the checks, so a failing one cannot leave hooks behind that refer to
        // locals of this test.
        ExcelAktarimi::setAcici(onceki);
        ExcelAktarimi::setYerSecici({});

        // The opener is asked once, with the path that was chosen.
        QCOMPARE(verilen, QStringList{hedef});
        // The workbook must be readable in both cases, not just when a program opened it.
        QVERIFY(XlsxIcerigi::oku(hedef).hata.isEmpty());
        const QStringList beklenen =
            uyarilir ? QStringList{QStringLiteral("Excel dosyası şuraya kaydedildi:\n%1\n\n"
                                                  "Bu bilgisayarda .xlsx dosyalarını açmak için ayarlanmış bir program yok.")
                                       .arg(hedef)}
                     : QStringList{};
        QCOMPARE(mesajlar.texts(), beklenen);
        if (uyarilir)
            QCOMPARE(mesajlar.messages().first().simge, Mesaj::Simge::Uyari);
    }

    // A tap on "Excel'i Veritabanına Yükle / Güncelle", which stores without
    // asking, that reaches the window while its thread fills the grid after
    // the read: dropped, then and afterwards.
    void dolarkenKaydetDokunusuAtilir()
    {
        TestEnv env;
        SatisTestDeposu depo;
        MessageRecorder mesajlar;
        const QString yol = env.filePath(QStringLiteral("cariler.xlsx"));
        QVERIFY(xlsxYaz(yol, {{QStringLiteral("ŞÜKRÜ ÇAĞ"), QStringLiteral("05441112233")}}));
        const auto onceki = TFormExcelCariAktar::setDosyaSecici([&](QWidget *, const QString &) { return yol; });
        // Created on the heap, because the window deletes itself once the sheet is stored.
        auto *f = new TFormExcelCariAktar(depo.baglanti());
        QPointer<TFormExcelCariAktar> fp = f;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Made ahead of time so the same tap can be used twice: while the grid is being filled,
        // and again when the sheet is on screen.
        const std::function<void()> dokun = WindowInput::queuedClick(f->BitBtn16);
        QVERIFY(dokun);
        int dokunus = 0;
        // The grid takes the sheet: the finger comes down then.
        QObject::connect(f->DBGrid1->model(), &QAbstractItemModel::modelReset, f, [&] {
            // A reset that leaves the grid empty is passed over. The counter rises with each reset
            // that brings rows, and just the first of them taps.
            if (f->DBGrid1->model()->rowCount() > 0 && dokunus++ == 0)
                dokun();
        });
        f->BitBtn14->click();
        QCOMPARE(dokunus, 1);
        QCOMPARE(f->satirSayisi(), 1);
        // Gives a tap that was merely postponed time to arrive; without the wait, a late store
        // would go unnoticed.
        QTest::qWait(200);
        QCOMPARE(musteriler(depo).size(), 0);
        // No message either, so the tap was not answered with a warning or a result.
        QCOMPARE(mesajlar.texts(), QStringList());
        // A tap once the sheet is on screen stores it, and the window closes.
        dokun();
        QTRY_VERIFY(fp.isNull());
        QCOMPARE(musteriler(depo).size(), 1);
        // The picker refers to the local yol and must be gone before this function ends.
        TFormExcelCariAktar::setDosyaSecici(onceki);
    }
};

// The .moc file included after this holds the meta-object code for the Q_OBJECT classes declared
// here. It is needed because they live in a source file and not in a header.
VELD_TEST(TestCariExcelAktarimi)
#include "tst_cariexcelaktarimi.moc"
