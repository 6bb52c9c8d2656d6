/*
 * Tests how money collected from or paid to a customer is stored, edited, deleted and printed,
 * both by calling CariDefteri directly and by driving the windows that use it. A collection lowers
 * the customer's debt by amount plus discount, and a payment raises it by the amount. The tests
 * read the outcome back from Musteriler, Finans and cariHareketleri with plain SQL, so the
 * ledger's own reading code does not vouch for itself. Tests that touch the ledger build a fresh
 * TahsilatDukkani, whereas the CUPS queue is set up once and shared. Window tests queue the answer
 * to a question before the click that raises it.
 */
#include "customers/CariDefteri.h"
#include "customers/CariDekontu.h"
#include "customers/TFormTahsilatOdeme.h"
#include "customers/TahsilatGirisi.h"
#include "platform/VeldHata.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "support/CupsQueue.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/Tutar.h"
#include "support/VeldTestMain.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Handed to the ledger calls the tests make themselves; the windows are constructed without such
// an argument.
const CariDefteri::Kullanici tahsilatKasiyeri{QStringLiteral("AYŞE"), QStringLiteral("Kasiyer")};

// Customer 1 "AHMET YILMAZ" owes 300; customer 2 carries the same name and owes 0.
struct TahsilatDukkani : TestDeposu
{
    TahsilatDukkani()
    {
        // The shared name is deliberate test data: an update that matched customers by name
        // instead of MusteriNo would also move customer 2, whose debt is checked to stay zero.
        for (const auto &[no, borc] : {std::pair{1, "300"}, std::pair{2, "0"}})
            Sorgu(b(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, ToplamBorc) VALUES (?, ?, ?)")
                .bind(no)
                .bind(QStringLiteral("AHMET YILMAZ"))
                .bind(tl(QString::fromLatin1(borc)))
                .exec();
    }

    // A missing customer yields Money(), which compares equal to a debt of 0, so only a non-zero
    // expectation also shows that the row exists.
    Money borc(int no = 1)
    {
        Sorgu s(b(), "SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?");
        s.bind(no).exec();
        const Money m = s.next() ? s.money(0) : Money();
        // Steps past the last row so that the SELECT has finished before the value is handed back.
        while (s.next()) {
        }
        return m;
    }

    // The SQL needs exactly one placeholder, which receives the entry number. Queries on
    // cariHareketleri wrap it in CAST(? AS TEXT), because SatisNo is matched as text there.
    QVariant deger(const char *sql, qint64 finansNo)
    {
        return Sorgu(b(), QString::fromUtf8(sql)).bind(finansNo).scalar();
    }
    // Works like deger but reads the column as Money. No row gives Money(), so a zero result does
    // not tell an empty column from a missing entry.
    Money para(const char *sql, qint64 finansNo)
    {
        Sorgu s(b(), QString::fromUtf8(sql));
        s.bind(finansNo).exec();
        const Money m = s.next() ? s.money(0) : Money();
        while (s.next()) {
        }
        return m;
    }

    // The table name is joined into the SQL because a placeholder can stand for a value but not
    // for an identifier. Pass fixed names only.
    qint64 sayi(const char *tablo)
    {
        return Sorgu(b(), QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tablo)).scalar().toLongLong();
    }

    // Stores a collection for customer 1 and returns its entry number. With "100" and "10" the
    // debt goes from 300 to 190. Tests that need a fixed time call CariDefteri themselves.
    qint64 tahsilat(const char *tutar, const char *indirim)
    {
        return CariDefteri(b()).tahsilat(1, tl(QString::fromLatin1(tutar)), tl(QString::fromLatin1(indirim)),
                                         QStringLiteral("Nakit"), QStringLiteral("not"), tahsilatKasiyeri,
                                         QDateTime::currentDateTime());
    }
    // Payments take no discount and work the other way: "75" raises the debt of customer 1 from
    // 300 to 375.
    qint64 odeme(const char *tutar)
    {
        return CariDefteri(b()).odeme(1, tl(QString::fromLatin1(tutar)), QStringLiteral("Nakit"),
                                      QStringLiteral("not"), tahsilatKasiyeri, QDateTime::currentDateTime());
    }
};

// Looks a control up by type and object name, so renaming a control breaks its callers. A miss
// ends the whole test program through qFatal, which is why callers use the result without a null
// check.
template <typename T> T *tahsilattaBul(QWidget *w, const char *ad)
{
    T *c = w->findChild<T *>(QLatin1String(ad));
    if (!c)
        qFatal("no control %s", ad);
    return c;
}

// Pipes the PDF through pdftotext; the two dashes select standard input and standard output. If
// the tool is missing or takes over 30 seconds, the text comes back empty or cut short, and the
// caller's contains checks fail. simplified() folds the padding and line breaks of the -layout
// output into single spaces, so that a label and its value can be searched as one string.
QString pdfMetni(const QByteArray &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")});
    p.write(pdf);
    // Without the end of input the tool would go on waiting for more data and the wait below would
    // run into its limit.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which Qt Test then runs
// once per row.
class TestTahsilatOdeme : public QObject
{
    Q_OBJECT

    std::unique_ptr<CupsQueue> m_cups;

private slots:
    void initTestCase()
    {
        // Before anything asks for printers: the queue is the process's CUPS.
        m_cups = std::make_unique<CupsQueue>(QStringLiteral("VELD_DEKONT"));
        // Only a warning, so that the tests without a printer still run; the two printing tests
        // check problem() again and fail there.
        if (!m_cups->problem().isEmpty())
            qWarning("CUPS queue tests fail: %s", qPrintable(m_cups->problem()));
    }
    void cleanupTestCase() { m_cups.reset(); }

    // An edit keeps amount and discount apart and moves the balance by what
    // the stored entry did against what the new one does.
    void duzenlemeBakiyeyiFarkKadarOynatir_data()
    {
        QTest::addColumn<bool>("tahsilat");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<QString>("yeniTutar");
        QTest::addColumn<QString>("yeniIndirim");
        // Debt of customer 1 once the entry is stored, and once it has been edited; both start
        // from 300.
        QTest::addColumn<QString>("kayittanSonra");
        QTest::addColumn<QString>("duzenlemedenSonra");
        QTest::newRow("indirimli tahsilat aynen") << true << "100" << "10" << "100" << "10" << "190" << "190";
        // The edit returns the old 110 and takes the new 100: 190 + 110 - 100 = 200.
        QTest::newRow("indirim kaldırıldı") << true << "100" << "10" << "100" << "0" << "190" << "200";
        // 190 + 110 - (150 + 20) = 130. Using the amounts alone would give 140.
        QTest::newRow("tutar ve indirim arttı") << true << "100" << "10" << "150" << "20" << "190" << "130";
        QTest::newRow("indirimsiz tahsilat küçüldü") << true << "12,50" << "0" << "2,50" << "0" << "287,50" << "297,50";
        // A payment has the opposite sign: 300 + 50 = 350, then 350 - 50 + 80 = 380.
        QTest::newRow("ödeme 50'den 80'e") << false << "50" << "0" << "80" << "0" << "350" << "380";
    }
    // Follows one entry through storing, reading back, editing and deleting, and checks the
    // balance and both tables along the way.
    void duzenlemeBakiyeyiFarkKadarOynatir()
    {
        QFETCH(bool, tahsilat);
        QFETCH(QString, tutar);
        QFETCH(QString, indirim);
        QFETCH(QString, yeniTutar);
        QFETCH(QString, yeniIndirim);
        QFETCH(QString, kayittanSonra);
        QFETCH(QString, duzenlemedenSonra);
        TahsilatDukkani d;
        CariDefteri defter(d.b());
        const QDateTime zaman(QDate(2026, 3, 4), QTime(9, 0));
        const qint64 no = tahsilat ? defter.tahsilat(1, tl(tutar), tl(indirim), QStringLiteral("Nakit"),
                                                     QStringLiteral("peşin"), tahsilatKasiyeri, zaman)
                                   : defter.odeme(1, tl(tutar), QStringLiteral("Nakit"), QStringLiteral("peşin"),
                                                  tahsilatKasiyeri, zaman);
        QCOMPARE(d.borc(), tl(kayittanSonra));

        // The discount comes back as its own value, 100 and 10 rather than 110, and the note comes
        // back without any discount text.
        const auto kayit = defter.finansOku(no);
        QVERIFY(kayit);
        QCOMPARE(kayit->tahsilatMi, tahsilat);
        QCOMPARE(kayit->tutar, tl(tutar));
        QCOMPARE(kayit->indirim, tl(indirim));
        QCOMPARE(kayit->not_, QStringLiteral("peşin"));

        // Changes type, note and time along with the amounts. The entry number and the kind of
        // entry stay as they were.
        defter.finansDuzenle(no, tl(yeniTutar), tl(yeniIndirim), QStringLiteral("Kredi Kartı"), QStringLiteral("kart"),
                             zaman.addDays(1));
        QCOMPARE(d.borc(), tl(duzenlemedenSonra));
        QCOMPARE(d.borc(2), Money());
        // Finans has one column per kind of entry, and the other one must stay zero; an edit never
        // turns a collection into a payment.
        QCOMPARE(d.para("SELECT TahsilatMiktari FROM Finans WHERE FinansNo = ?", no), tahsilat ? tl(yeniTutar) : Money());
        QCOMPARE(d.para("SELECT OdemeMiktari FROM Finans WHERE FinansNo = ?", no), tahsilat ? Money() : tl(yeniTutar));
        QCOMPARE(d.para("SELECT indirim FROM Finans WHERE FinansNo = ?", no), tl(yeniIndirim));
        // The movement holds one sum where Finans holds two values: an edit to 150 with discount
        // 20 gives an Alacak of 170.
        QCOMPARE(d.para("SELECT Alacak FROM cariHareketleri WHERE SatisNo = CAST(? AS TEXT)", no),
                 tahsilat ? tl(yeniTutar) + tl(yeniIndirim) : Money());
        QCOMPARE(d.para("SELECT Borc FROM cariHareketleri WHERE SatisNo = CAST(? AS TEXT)", no),
                 tahsilat ? Money() : tl(yeniTutar));
        QCOMPARE(d.deger("SELECT islemTipi FROM cariHareketleri WHERE SatisNo = CAST(? AS TEXT)", no).toString(),
                 QStringLiteral("Kredi Kartı"));
        const QString aciklama
            = d.deger("SELECT Aciklama FROM Finans WHERE FinansNo = ?", no).toString();
        // The description starts with the discount text exactly when the new discount is not zero;
        // the user's note stays at its end in both cases.
        QCOMPARE(aciklama.startsWith(QStringLiteral("İndirim:")), !tl(yeniIndirim).isZero());
        QVERIFY(aciklama.endsWith(QStringLiteral("kart")));
        // The movement keeps the balance it was written with.
        QCOMPARE(d.para("SELECT Bakiye FROM cariHareketleri WHERE SatisNo = CAST(? AS TEXT)", no), tl("300"));

        // Deleting takes off exactly what the stored entry does now.
        defter.finansSil(no);
        // Returns the edited sums, not the first ones: in the 150 and 20 row, 130 + 170 = 300.
        QCOMPARE(d.borc(), tl("300"));
        QCOMPARE(d.sayi("Finans"), 0);
        QCOMPARE(d.sayi("cariHareketleri"), 0);
    }

    // An edit touches several tables, and a failure in one of them must leave the others as they
    // were.
    void duzenlemeYarimKalirsaHicbirSeyDegismez()
    {
        TahsilatDukkani d;
        const qint64 no = d.tahsilat("100", "10");
        // Makes the movement update fail inside the edit. In SQLite, RAISE(ABORT) undoes just the
        // failing statement and keeps the transaction open, so restoring the balance and the
        // Finans row depends on the rollback around the edit.
        Sorgu(d.b(), "CREATE TRIGGER bozuk BEFORE UPDATE ON cariHareketleri BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")
            .exec();
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, CariDefteri(d.b()).finansDuzenle(no, tl("50"), Money(), QStringLiteral("Çek"),
                                                                               QString(), QDateTime::currentDateTime()));
        // Still 300 - 110; an edit applied by half could show 250 here, the debt for the new
        // amount of 50.
        QCOMPARE(d.borc(), tl("190"));
        QCOMPARE(d.para("SELECT TahsilatMiktari FROM Finans WHERE FinansNo = ?", no), tl("100"));
        QCOMPARE(d.deger("SELECT islemTipi FROM Finans WHERE FinansNo = ?", no).toString(), QStringLiteral("Nakit"));
    }

    void tutarAlaniTuslari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("tus");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("boşa virgül") << "" << "," << false;
        QTest::newRow("rakamdan sonra virgül") << "12" << "," << true;
        QTest::newRow("ikinci virgül") << "12,5" << "," << false;
        QTest::newRow("virgülden sonra rakam") << "12," << "5" << true;
        QTest::newRow("harf") << "1" << "a" << false;
        QTest::newRow("eksi") << "1" << "-" << false;
        QTest::newRow("nokta") << "1" << "." << false;
        // QChar::isDigit accepts this character as well, so the row requires a check limited to 0
        // to 9.
        QTest::newRow("Arapça rakam") << "1" << "٣" << false;
    }
    void tutarAlaniTuslari()
    {
        QFETCH(QString, metin);
        QFETCH(QString, tus);
        QFETCH(bool, kabul);
        // Called without a window or a database: the decision depends on the text so far and the
        // one key. Rows need a non-empty key, since at(0) reads its first character.
        QCOMPARE(TahsilatGirisi::tusKabul(metin, tus.at(0)), kabul);
    }

    void tutarAlaniYazarken()
    {
        TahsilatDukkani d;
        auto *w = new TFormTahsilat2(nullptr, d.b(), 1);
        // The window is not deleted here; it has to destroy itself after closing, and the QPointer
        // then turns null. QTRY_VERIFY keeps the event loop running while it waits, as the
        // deletion may come later than close().
        QPointer<QWidget> p = w;
        w->show();
        QLineEdit *miktar = tahsilattaBul<QLineEdit>(w, "tahsilatMiktari");
        QCOMPARE(miktar->text(), QStringLiteral("0"));
        miktar->setFocus();
        // The first digit replaces the starting "0"; the second comma and the letter are dropped.
        QTest::keyClicks(miktar, QStringLiteral("12,,5a"));
        QCOMPARE(miktar->text(), QStringLiteral("12,5"));
        // Four keys remove the four characters of "12,5", and the emptied field falls back to "0"
        // instead of staying blank.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(miktar, Qt::Key_Backspace);
        QCOMPARE(miktar->text(), QStringLiteral("0"));
        w->close();
        QTRY_VERIFY(!p);
    }

    // The "0" an emptied amount field holds is a placeholder: a paste
    // replaces it, as a typed digit does, wherever the cursor stood; a typed
    // "," keeps it ("0,5").
    void yapistirmaYerTutucuyuDegistirir_data()
    {
        QTest::addColumn<QString>("yapistirilan");
        QTest::addColumn<bool>("basa");   // the cursor before the "0"
        QTest::addColumn<QString>("alan"); // the field afterwards
        QTest::addColumn<QString>("mesaj"); // at "Kaydet"; empty: stored
        // A dot is refused as a key but gets in by paste, so it is saving that has to refuse it.
        QTest::newRow("2.75 after the 0") << "2.75" << false << "2.75" << "'2.75' geçerli bir tutar değil.";
        // If the "0" stayed, this paste would read "2.750", and the one in the row above "02.75".
        QTest::newRow("2.75 before the 0") << "2.75" << true << "2.75" << "'2.75' geçerli bir tutar değil.";
        QTest::newRow("2,75 after the 0") << "2,75" << false << "2,75" << "";
        QTest::newRow("0,5 after the 0") << "0,5" << false << "0,5" << "";
        QTest::newRow("a single 7") << "7" << false << "7" << "";
    }
    void yapistirmaYerTutucuyuDegistirir()
    {
        QFETCH(QString, yapistirilan);
        QFETCH(bool, basa);
        QFETCH(QString, alan);
        QFETCH(QString, mesaj);
        TahsilatDukkani d;
        MessageRecorder mesajlar;
        auto *w = new TFormTahsilat2(nullptr, d.b(), 1);
        QPointer<QWidget> p = w;
        w->show();
        QLineEdit *miktar = tahsilattaBul<QLineEdit>(w, "tahsilatMiktari");
        miktar->setFocus();
        // Empties the field by typing and deleting, so the paste meets a "0" that the field put
        // back itself.
        QTest::keyClicks(miktar, QStringLiteral("12"));
        QTest::keyClick(miktar, Qt::Key_Backspace);
        QTest::keyClick(miktar, Qt::Key_Backspace);
        QCOMPARE(miktar->text(), QStringLiteral("0"));
        miktar->setCursorPosition(basa ? 0 : 1);
        QGuiApplication::clipboard()->setText(yapistirilan);
        QTest::keyClick(miktar, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(miktar->text(), alan);
        // Saving also demands a type; without one the message would be about that and not about
        // the amount.
        w->TahsilatTipi->setCurrentIndex(0);
        w->kaydet->click();
        if (mesaj.isEmpty()) {
            // An accepted paste must be stored at its exact value: "2,75" leaves 297,25.
            QCOMPARE(d.sayi("Finans"), 1);
            QCOMPARE(d.borc(), tl("300") - tl(alan));
        } else {
            QCOMPARE(mesajlar.texts(), QStringList{mesaj});
            QCOMPARE(d.sayi("Finans"), 0);
        }
        // A refused entry leaves the window open, so it is closed here; after a stored one it
        // closes by itself and p may already be null.
        if (p)
            p->close();
        QTRY_VERIFY(!p);
    }

    // A typed "," after the placeholder keeps it: "0,5" is half a lira.
    void virgulYerTutucuyuKorur()
    {
        TahsilatDukkani d;
        auto *w = new TFormTahsilat2(nullptr, d.b(), 1);
        QPointer<QWidget> p = w;
        w->show();
        QLineEdit *miktar = tahsilattaBul<QLineEdit>(w, "tahsilatMiktari");
        miktar->setFocus();
        // Puts the cursor behind the "0" and clears any selection, which the typed comma would
        // otherwise overwrite.
        miktar->end(false);
        QTest::keyClicks(miktar, QStringLiteral(",5"));
        QCOMPARE(miktar->text(), QStringLiteral("0,5"));
        w->close();
        QTRY_VERIFY(!p);
    }

    void kaydetDenetimleri_data()
    {
        QTest::addColumn<bool>("tahsilat");
        QTest::addColumn<QString>("tutar");
        // Index into the type list; -1 leaves no type selected.
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("tahsilat sıfır") << true << "0" << 0 << "Tahsilat Miktarınız \"0\" dan büyük olmalıdır.";
        QTest::newRow("tahsilat tipsiz") << true << "5" << -1 << "Lütfen Tahsilat Tipini Seçiniz.";
        // A lone space counts as an empty field, not as an invalid amount.
        QTest::newRow("tahsilat boşluk") << true << " " << 0 << "Tahsilat Miktarınız boş olamaz.";
        // Zero is judged by value, so "0,00" is refused just as "0" is.
        QTest::newRow("ödeme sıfır") << false << "0,00" << 1 << "Ödeme Miktarınız \"0\" dan büyük olmalıdır.";
        QTest::newRow("ödeme tipsiz") << false << "5" << -1 << "Lütfen Ödeme Tipini Seçiniz.";
        // Pasted in another form: refused, never stored a hundred times larger.
        QTest::newRow("tahsilat noktalı ondalık") << true << "1234.56" << 0 << "'1234.56' geçerli bir tutar değil.";
        QTest::newRow("tahsilat ingilizce gruplu") << true << "1,234.56" << 0 << "'1,234.56' geçerli bir tutar değil.";
        // A dot could be a thousands separator, but four digits after it do not form a group.
        QTest::newRow("ödeme dört haneli grup") << false << "12.3456" << 1 << "'12.3456' geçerli bir tutar değil.";
        // A paste of 10,000 characters is quoted by its start only.
        QTest::newRow("tahsilat 10.000 karakter")
            << true << QStringLiteral("ÇAY İÇİM 500 GR ").repeated(625) << 0
            << QStringLiteral("'ÇAY İÇİM 500 GR ÇAY İÇİM 500 G…' geçerli bir tutar değil.");
    }
    // Each row breaks one rule and expects exactly one message, an open window and an untouched
    // ledger. The long row repeats 16 characters 625 times; its message quotes the first 30 and
    // adds an ellipsis.
    void kaydetDenetimleri()
    {
        QFETCH(bool, tahsilat);
        QFETCH(QString, tutar);
        QFETCH(int, tur);
        QFETCH(QString, mesaj);
        TahsilatDukkani d;
        MessageRecorder mesajlar;
        // The two window classes are siblings, so one branch is cast to the common base to give
        // the conditional expression a single type.
        TahsilatOdemePenceresi *w = tahsilat ? static_cast<TahsilatOdemePenceresi *>(new TFormTahsilat2(nullptr, d.b(), 1))
                                             : new TFormOdeme2(nullptr, d.b(), 1);
        QPointer<QWidget> p = w;
        w->show();
        // setText brings in text that the key check would refuse, as a paste can.
        w->miktar->setText(tutar);
        w->TahsilatTipi->setCurrentIndex(tur);
        w->kaydet->click();
        QCOMPARE(mesajlar.texts(), QStringList{mesaj});
        QVERIFY(w->isVisible());
        QCOMPARE(d.sayi("Finans"), 0);
        QCOMPARE(d.borc(), tl("300"));
        w->close();
        QTRY_VERIFY(!p);
    }

    void panodaIndirimYalnizPosSatistaGecer_data()
    {
        QTest::addColumn<QStringList>("gruplar");
        QTest::addColumn<QString>("borc");
        QTest::addColumn<QString>("indirim");
        // The discount counts only while "POS SATIŞ" is the chosen group: 300 - 100 - 10 = 190
        // with it, 300 - 100 = 200 otherwise. In the last row 10 was entered before the group
        // changed, and it must be ignored.
        QTest::newRow("grup seçilmedi") << QStringList() << "200" << "0";
        QTest::newRow("POS SATIŞ") << QStringList{QStringLiteral("POS SATIŞ")} << "190" << "10";
        QTest::newRow("POS SATIŞ, sonra TAHSİLAT")
            << QStringList{QStringLiteral("POS SATIŞ"), QStringLiteral("TAHSİLAT")} << "200" << "0";
    }
    void panodaIndirimYalnizPosSatistaGecer()
    {
        QFETCH(QStringList, gruplar);
        QFETCH(QString, borc);
        QFETCH(QString, indirim);
        TahsilatDukkani d;
        MessageRecorder mesajlar;
        auto *w = new TFormTahsilat2(nullptr, d.b(), 1);
        QPointer<QWidget> p = w;
        w->show();
        QCOMPARE(w->Label5->text(), QStringLiteral("AHMET YILMAZ"));
        QCOMPARE(w->Label6->text(), QStringLiteral("300,00"));
        QVERIFY(!w->Edit1->isVisible());
        // The open state is kept per window class, so an open TFormTahsilat2 does not mark
        // TFormTahsilat3 as open.
        QVERIFY(TFormTahsilat2::TahsilatAcik());
        QVERIFY(!TFormTahsilat3::TahsilatAcik());
        for (const QString &g : gruplar) {
            w->ComboBox1->setCurrentText(g);
            if (g == QStringLiteral("POS SATIŞ")) {
                QVERIFY(w->Edit1->isVisible());
                w->Edit1->setText(QStringLiteral("10"));
            }
        }
        w->miktar->setText(QStringLiteral("100"));
        w->TahsilatTipi->setCurrentText(QStringLiteral("Nakit"));
        w->kaydet->click();
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Tahsilatınız başarılı bir şekilde kaydedildi.")});
        QTRY_VERIFY(!p);
        QVERIFY(!TFormTahsilat2::TahsilatAcik());
        QCOMPARE(d.borc(), tl(borc));
        // The window does not hand out the number of the entry it stored. The highest one is the
        // right one because this database holds a single entry.
        const qint64 no = Sorgu(d.b(), "SELECT MAX(FinansNo) FROM Finans").scalar().toLongLong();
        QCOMPARE(d.para("SELECT indirim FROM Finans WHERE FinansNo = ?", no), tl(indirim));
        // Finans records the debt before the entry, whatever the entry then takes off.
        QCOMPARE(d.para("SELECT bakiye FROM Finans WHERE FinansNo = ?", no), tl("300"));
        QCOMPARE(d.para("SELECT Alacak FROM cariHareketleri WHERE SatisNo = CAST(? AS TEXT)", no),
                 tl("100") + tl(indirim));
    }

    void turListedenSecilir()
    {
        TahsilatDukkani d;
        // Lives on the stack and is therefore not closed here: these windows delete themselves
        // after closing, which must not happen to a local object.
        TFormOdeme3 w(nullptr, d.b(), 1, 1366);
        QVERIFY(!w.TahsilatTipi->isEditable());
        QCOMPARE(w.TahsilatTipi->count(), 3);
        // Nothing is preselected, so the user has to choose a type before saving.
        QCOMPARE(w.TahsilatTipi->currentIndex(), -1);
        QCOMPARE(w.aciklama->objectName(), QStringLiteral("Aciklama"));
        // The object name differs from the member name, and lookups by name depend on it.
        QCOMPARE(tahsilattaBul<QLineEdit>(&w, "odemeMiktari"), w.miktar);
    }

    void ikinciPencereAcilmaz()
    {
        TahsilatDukkani d;
        using T = TahsilatOdemePenceresi;
        // The limit applies per kind and family, not per customer: with this window open, the same
        // kind for customer 2 yields null, while the Pano family still opens one.
        QPointer<T> ilk = tahsilatOdemeAc(nullptr, d.b(), T::Tur::Odeme, T::Aile::Satis, 1, 1366);
        QVERIFY(ilk);
        QVERIFY(!tahsilatOdemeAc(nullptr, d.b(), T::Tur::Odeme, T::Aile::Satis, 2, 1366));
        QPointer<T> baska = tahsilatOdemeAc(nullptr, d.b(), T::Tur::Odeme, T::Aile::Pano, 2);
        QVERIFY(baska);
        ilk->close();
        baska->close();
        QTRY_VERIFY(!ilk && !baska);
        // The open state must be cleared with the window, or no further one of this kind could be
        // opened.
        QVERIFY(!TFormOdeme3::OdemeAcik());
    }

    // Edit mode shows amount and discount apart; "Sil" takes off exactly the
    // stored entry whatever the amount field shows.
    void silmeSaklananHareketiGeriAlir()
    {
        TahsilatDukkani d;
        MessageRecorder mesajlar;
        const qint64 no = d.tahsilat("100", "10");
        QCOMPARE(d.borc(), tl("190"));
        auto *w = new TFormTahsilat2(nullptr, d.b(), 1);
        QPointer<QWidget> p = w;
        // Loads the stored entry into the window and switches it to edit mode; the checks below
        // rely on its success.
        QVERIFY(w->duzenle(no));
        w->show();
        QVERIFY(w->duzenleBayragi->isChecked());
        QVERIFY(w->BitBtn2->isVisible());
        QCOMPARE(w->miktar->text(), QStringLiteral("100,00"));
        QCOMPARE(w->Edit1->text(), QStringLiteral("10,00"));
        // Visible although no group was picked, because the stored entry carries a discount.
        QVERIFY(w->Edit1->isVisible());
        QCOMPARE(w->aciklama->toPlainText(), QStringLiteral("not"));
        QCOMPARE(tahsilattaBul<QLabel>(w, "Label11")->text(), QString::number(no));
        // The delete button shown in edit mode must lie wholly to the left of the save button, so
        // that the two do not overlap.
        QVERIFY(w->kaydet->geometry().left() > w->BitBtn2->geometry().right());
        // An unsaved change that deletion must ignore: 190 + 110 = 300, whereas going by the field
        // would give 195 or 205.
        w->miktar->setText(QStringLiteral("5"));
        mesajlar.answerNext(Mesaj::Cevap::Evet);
        w->BitBtn2->click();
        // The first message is the question answered with Evet, the last one the confirmation.
        QCOMPARE(mesajlar.messages().first().baslik, QStringLiteral("Cari Hesap Ekstresi"));
        QCOMPARE(mesajlar.texts().last(), QStringLiteral("Silme İşleminiz Başarılı Bir Şekilde Gerçekleştirilmiştir"));
        QTRY_VERIFY(!p);
        QCOMPARE(d.borc(), tl("300"));
        QCOMPARE(d.sayi("Finans"), 0);
        QCOMPARE(d.sayi("cariHareketleri"), 0);
    }

    // Declining the question must leave both the entry and the 300 + 75 = 375 debt in place.
    void silmedenVazgecilir()
    {
        TahsilatDukkani d;
        MessageRecorder mesajlar;
        const qint64 no = d.odeme("75");
        TFormOdeme2 w(nullptr, d.b(), 1);
        QVERIFY(w.duzenle(no));
        mesajlar.answerNext(Mesaj::Cevap::Hayir);
        w.BitBtn2->click();
        QCOMPARE(d.borc(), tl("375"));
        QCOMPARE(d.sayi("Finans"), 1);
    }

    void dekontSatirlari_data()
    {
        QTest::addColumn<bool>("tahsilat");
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("indirimSatiri");
        QTest::newRow("indirimli tahsilat") << true << "10" << "TAHSİLAT DEKONTU" << "Tahsilat Tipi : Nakit"
                                            << "TAHSİLAT TUTAR : 100,00" << "İNDİRİM : 10";
        QTest::newRow("indirimsiz tahsilat") << true << "" << "TAHSİLAT DEKONTU" << "Tahsilat Tipi : Nakit"
                                             << "TAHSİLAT TUTAR : 100,00" << "";
        // A discount is passed in here on purpose: a payment slip must leave the line out even
        // then.
        QTest::newRow("ödemede indirim satırı yok") << false << "10" << "ÖDEME DEKONTU" << "Ödeme Tipi : Nakit"
                                                   << "TUTAR : 100,00" << "";
    }
    void dekontSatirlari()
    {
        QFETCH(bool, tahsilat);
        QFETCH(QString, indirim);
        QFETCH(QString, baslik);
        QFETCH(QString, tip);
        QFETCH(QString, tutar);
        QFETCH(QString, indirimSatiri);
        TahsilatDukkani d;
        // Sets the shop name and phone the slip prints. It only updates, so the row has to exist
        // already.
        Sorgu(d.b(), "UPDATE Ureticiler SET UreticiAdi = ?, TelefonNumarasi = ?")
            .bind(QStringLiteral("KÖŞE BAKKAL"))
            .bind(QStringLiteral("05321234567"))
            .exec();
        // Values go by position. The balance is passed in and not looked up: the slip shows
        // 1.190,00 although customer 1 owes 300. The amount "100" is printed as 100,00, while the
        // discount text appears as given.
        CariDekontu::Satir s{QStringLiteral("17"), QStringLiteral("AHMET YILMAZ"), 1, QStringLiteral("100"),
                             QStringLiteral("Nakit"), QStringLiteral("not"), tl("1190"), indirim};
        const RenderedReport r = CariDekontu::hazirla(d.b(), tahsilat, s, QDateTime(QDate(2026, 3, 4), QTime(10, 5)));
        QCOMPARE(r.pages.size(), 1);
        const RenderedPage &sayfa = r.pages.first();
        QCOMPARE(sayfa.size.width(), 80.0);
        // An item that is absent reads as empty text, so rows expecting no discount line accept
        // both a missing and an empty item.
        auto metin = [&](const char *ad) { return sayfa.item(QLatin1String(ad)) ? sayfa.item(QLatin1String(ad))->text : QString(); };
        QCOMPARE(metin("DukkanAdi"), QStringLiteral("KÖŞE BAKKAL"));
        QCOMPARE(metin("Baslik"), baslik);
        QCOMPARE(metin("TarihSaat"), QStringLiteral("Tarih : 04.03.2026  Saat : 10:05"));
        QCOMPARE(metin("BelgeKodu"), QStringLiteral("Belge Kodu : 17"));
        QCOMPARE(metin("CariNo"), QStringLiteral("Cari No : 1"));
        QCOMPARE(metin("Sayin"), QStringLiteral("AHMET YILMAZ"));
        QCOMPARE(metin("Tip"), tip);
        QCOMPARE(metin("Tutar"), tutar);
        QCOMPARE(metin("Indirim"), indirimSatiri);
        QCOMPARE(metin("Bakiye"), QStringLiteral("GÜNCEL BAKİYE : 1.190,00"));
        QCOMPARE(metin("Telefon"), QStringLiteral("05321234567"));
    }

    // The sales-window family asks after storing; Yes prints the slip on the
    // receipt printer with the balance after the edit.
    void satisAilesiDuzenlemedenSonraDekontBasar()
    {
        // Fails instead of skipping, so a machine without a working queue does not pass unnoticed.
        if (!m_cups->problem().isEmpty())
            QFAIL(qPrintable(m_cups->problem()));
        // The queue outlives each test; clearing it makes the job count below start from zero.
        m_cups->clear();
        TahsilatDukkani d;
        MessageRecorder mesajlar;
        // The window takes its receipt printer from this setting, so it must be written before
        // saving.
        QVERIFY(AyarDeposu().yaz(QStringLiteral("FisYazicisi"), m_cups->queueName()));
        const qint64 no = d.tahsilat("100", "10");
        auto *w = new TFormTahsilat3(nullptr, d.b(), 1, 1366);
        QPointer<QWidget> p = w;
        QVERIFY(w->duzenle(no));
        w->show();
        QVERIFY(w->Edit1->isVisible());
        // Only the amount changes and the loaded discount of 10 stays: 300 - (120 + 10) = 170, the
        // balance the slip must show.
        w->miktar->setText(QStringLiteral("120"));
        mesajlar.answerNext(Mesaj::Cevap::Evet);
        w->kaydet->click();
        QTRY_VERIFY(!p);
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Tahsilat Başarıyla Güncellendi. Yazdırmak İster misiniz?")});
        QCOMPARE(mesajlar.messages().first().baslik, QStringLiteral("TAHSİLAT - PARA ALDIM"));
        QCOMPARE(d.borc(), tl("170"));
        // The job may reach the queue after the window has gone, hence the wait of up to 20
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->jobs(), 1, 20000);
        const QString basilan = pdfMetni(m_cups->received());
        QVERIFY2(basilan.contains(QStringLiteral("TAHSİLAT DEKONTU")), qPrintable(basilan));
        QVERIFY2(basilan.contains(QStringLiteral("Belge Kodu : %1").arg(no)), qPrintable(basilan));
        QVERIFY2(basilan.contains(QStringLiteral("İNDİRİM : 10")), qPrintable(basilan));
        QVERIFY2(basilan.contains(QStringLiteral("TAHSİLAT TUTAR : 120,00")), qPrintable(basilan));
        QVERIFY2(basilan.contains(QStringLiteral("GÜNCEL BAKİYE : 170,00")), qPrintable(basilan));
    }

    void hayirDenirseBasilmaz()
    {
        if (!m_cups->problem().isEmpty())
            QFAIL(qPrintable(m_cups->problem()));
        m_cups->clear();
        TahsilatDukkani d;
        MessageRecorder mesajlar;
        QVERIFY(AyarDeposu().yaz(QStringLiteral("FisYazicisi"), m_cups->queueName()));
        auto *w = new TFormOdeme3(nullptr, d.b(), 1, 1366);
        QPointer<QWidget> p = w;
        w->show();
        w->miktar->setText(QStringLiteral("75"));
        w->TahsilatTipi->setCurrentText(QStringLiteral("Çek"));
        mesajlar.answerNext(Mesaj::Cevap::Hayir);
        w->kaydet->click();
        QTRY_VERIFY(!p);
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Ödeme Başarıyla Eklendi. Yazdırmak İster misiniz?")});
        QCOMPARE(d.borc(), tl("375"));
        // Waits for the queue to settle first; a count of zero taken at once could just mean that
        // a job had not arrived yet.
        QVERIFY(m_cups->waitUntilIdle());
        QCOMPARE(m_cups->jobs(), 0);
    }
};

// The .moc include after this is needed because a class with Q_OBJECT is defined in a source file
// and not in a header.
VELD_TEST(TestTahsilatOdeme)
#include "tst_tahsilatodeme.moc"
