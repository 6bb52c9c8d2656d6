// A field the program fills shows the start of its text; what a person types
// keeps the cursor where the typing is.

#include "../products/UrunTestDeposu.h"
#include "support/TestDeposu.h"

#include "customers/TformAylikOdemeler.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "products/TFormUrunKayit2.h"
#include "products/UrunKartiAcici.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QtTest>

#include <functional>

namespace {

// Both texts are too long for the 80-pixel field below, so the cursor's place decides which end of
// them can be seen.
const QString Uzun = QStringLiteral("Rize Turist Çayı 1 kg");
const QString Baska = QStringLiteral("ÇAYKUR RİZE TURİST ÇAYI DEMLİK POŞET 1000 GR");

// Bas expects the cursor at position 0, Son behind the last character; alan() turns them into
// numbers.
enum class Beklenen { Bas, Son };

// A field narrower than its text, in a shown window.
struct Kutu
{
    QWidget w;
    QLineEdit *alan;
    Kutu()
    {
        w.resize(200, 60);
        alan = new QLineEdit(&w);
        alan->setGeometry(10, 10, 80, 28);
    }
    // Kept apart from the constructor so that a step can fill the field before the window is shown
    // as well as after.
    void goster()
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
};

using Adim = std::function<void(Kutu &)>;

} // namespace

// Qt Test keeps column values by their meta type, so both types have to be declared before they
// can be used as columns.
Q_DECLARE_METATYPE(Adim)
Q_DECLARE_METATYPE(Beklenen)

class TestAlanBasi : public QObject
{
    Q_OBJECT

private slots:
    // Each row carries its steps as a function that alan() runs on a new Kutu. The lambdas are
    // wrapped in Adim because the type streamed in must be the column's type, and a bare lambda
    // has a type of its own.
    void alan_data()
    {
        QTest::addColumn<Adim>("adim");
        QTest::addColumn<Beklenen>("beklenen");
        QTest::newRow("filled by the program") << Adim([](Kutu &p) {
            p.goster();
            p.alan->setText(Uzun);
        }) << Beklenen::Bas;
        QTest::newRow("filled again with another text") << Adim([](Kutu &p) {
            p.goster();
            p.alan->setText(Uzun);
            // Baska neither continues nor shortens Uzun, which sets this row apart from the keypad
            // rows below, where the new text differs from the old by one character at the end.
            p.alan->setText(Baska);
        }) << Beklenen::Bas;
        QTest::newRow("filled before the window shows") << Adim([](Kutu &p) {
            p.alan->setText(Uzun);
            p.goster();
        }) << Beklenen::Bas;
        QTest::newRow("filled while it has the focus") << Adim([](Kutu &p) {
            p.goster();
            p.alan->setFocus();
            p.alan->setText(Uzun);
        }) << Beklenen::Bas;
        QTest::newRow("filled with its signals blocked") << Adim([](Kutu &p) {
            p.goster();
            {
                // With signals blocked no textChanged goes out, so a rule that listens to that
                // signal alone would miss this fill.
                const QSignalBlocker sessiz(p.alan);
                p.alan->setText(Uzun);
            }
            // grab() draws the window at once, so anything put right while painting has happened
            // before the cursor is checked.
            p.w.grab();
        }) << Beklenen::Bas;
        // A window that rewrites the field on each key (a leading "0"
        // replaced by the first digit) must not send the next key to the
        // front.
        QTest::newRow("rewritten while being typed in") << Adim([](Kutu &p) {
            p.goster();
            p.alan->setText(QStringLiteral("0"));
            // textEdited is sent for typing but not for setText, so the rewrite does not set
            // itself off again. Key 1 makes 01, which is cut to 1; keys 2 and 5 then give 125.
            // Were the cursor sent to the front after the cut, key 2 would give 21.
            QObject::connect(p.alan, &QLineEdit::textEdited, p.alan, [a = p.alan](const QString &t) {
                if (t.startsWith(QLatin1Char('0')) && t.size() > 1)
                    a->setText(t.mid(1));
            });
            p.alan->setFocus();
            QTest::keyClicks(p.alan, QStringLiteral("125"));
            QCOMPARE(p.alan->text(), QStringLiteral("125"));
        }) << Beklenen::Son;
        // A keypad or the on-screen keyboard writes the whole text again for
        // each key.
        QTest::newRow("a keypad adds a key") << Adim([](Kutu &p) {
            p.goster();
            p.alan->setText(Uzun);
            p.alan->setText(p.alan->text() + QLatin1Char('5'));
        }) << Beklenen::Son;
        QTest::newRow("a keypad deletes a key") << Adim([](Kutu &p) {
            p.goster();
            p.alan->setText(Uzun);
            // The counterpart of the row above: one character fewer at the end still counts as
            // typing and keeps the cursor there.
            p.alan->setText(p.alan->text().chopped(1));
        }) << Beklenen::Son;
        QTest::newRow("typed on the keyboard") << Adim([](Kutu &p) {
            p.goster();
            p.alan->setFocus();
            QTest::keyClicks(p.alan, QStringLiteral("RIZE TURIST CAYI 1 KG"));
            // Drawing the window must not bring the typed text back to its start.
            p.w.grab();
        }) << Beklenen::Son;
        QTest::newRow("typed after the program filled it") << Adim([](Kutu &p) {
            p.goster();
            p.alan->setText(Uzun);
            p.alan->setFocus();
            // The fill leaves the cursor at the front, where the added word would land before the
            // name; end(false) moves it behind the text without selecting anything.
            p.alan->end(false);
            QTest::keyClicks(p.alan, QStringLiteral(" EKSTRA"));
            p.w.grab();
        }) << Beklenen::Son;
    }

    void alan()
    {
        QFETCH(Adim, adim);
        QFETCH(Beklenen, beklenen);
        Kutu p;
        adim(p);
        QCOMPARE(p.alan->cursorPosition(), beklenen == Beklenen::Bas ? 0 : int(p.alan->text().size()));
    }

    // A window's own selection after filling a field stays as it made it.
    void secimKalir()
    {
        Kutu p;
        p.goster();
        {
            // Blocked signals and a later grab(), as in the row for blocked signals, but with a
            // selection in between: moving the cursor while painting would clear it.
            const QSignalBlocker sessiz(p.alan);
            p.alan->setText(Uzun);
            p.alan->selectAll();
        }
        p.w.grab();
        QCOMPARE(p.alan->selectedText(), Uzun);
    }

    // A spin box or date picker keeps its own cursor: it steps the part of
    // the value the cursor is in.
    void tarihAlaniKendiImleci()
    {
        QWidget w;
        auto *tarih = new QDateEdit(QDate(2026, 12, 15), &w);
        tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        tarih->setFocus();
        // In dd.MM.yyyy the year comes last, so a cursor sent to the front would make the day the
        // current section and the arrows would then step days.
        tarih->setCurrentSection(QDateTimeEdit::YearSection);
        tarih->setDate(QDate(2027, 1, 2));
        w.grab();
        QCOMPARE(tarih->currentSection(), QDateTimeEdit::YearSection);
    }

    // The windows' own fields, filled from the store.
    void urunKartiAdi()
    {
        MessageRecorder mesajlar;
        UrunTestDeposu depo;
        depo.urunEkle(Baska, QStringLiteral("8690000000017"));
        // A QPointer turns null if the window deletes itself, and deleting null does nothing, so
        // the delete at the end holds in both cases.
        QPointer<TFormUrunKayit2> w = urunKartiniAc(nullptr, *depo.veri, QStringLiteral("AHMET"), 0);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->seriNumarasi->setFocus();
        // Typing the code and pressing Return makes the window fetch the product and fill in its
        // name, the program's own way of filling this field.
        QTest::keyClicks(w->seriNumarasi, QStringLiteral("8690000000017"));
        QTest::keyClick(w->seriNumarasi, Qt::Key_Return);
        QCOMPARE(w->urunAdi->text(), Baska);
        w->grab();
        QCOMPARE(w->urunAdi->cursorPosition(), 0);
        delete w.data();
    }

    void cariKaydi()
    {
        MessageRecorder mesajlar;
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        Sorgu(veri.baglanti, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, MusteriTipi, FirmaAdi) VALUES (?, ?, ?, ?)")
            .bind(1)
            .bind(QStringLiteral("AYŞEGÜL KARABULUT YILDIRIMOĞLU"))
            .bind(QStringLiteral("Şahıs"))
            .bind(QStringLiteral("KARABULUT GIDA TEKSTİL İNŞAAT SANAYİ VE TİCARET"))
            .exec();
        QPointer<TformAylikOdemeler> w = new TformAylikOdemeler(nullptr, veri.baglanti, TformAylikOdemeler::Aile::Pano, 1024);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Makes the only customer's row the current one before C1Click, which fills the name
        // fields.
        w->DBGrid1->setCurrentCell(0, 1);
        w->C1Click();
        w->grab();
        for (QLineEdit *alan : {w->adiSoyadi, w->Edit2}) {
            // An empty field has its cursor at 0 anyway, so the check below would prove nothing
            // without text in it.
            QVERIFY(!alan->text().isEmpty());
            QCOMPARE(alan->cursorPosition(), 0);
        }
        delete w.data();
    }
};

VELD_TEST(TestAlanBasi)
#include "tst_alanbasi.moc"
