/*
 * Drives the real sales window the way a cashier does and checks what follows in the cart table,
 * the labels, the message boxes and the tones. SepetEkrani sets up such a window over its own
 * store; okut scans a code, tikla presses a key, and sepet reads the lines back by SQL, so the
 * store is checked apart from the grid. Messages collect in kayit and tones in tonlar, and many
 * tests also assert that these stay empty, so a new message or tone on a path can break them.
 * Expected totals build on the prices the constructor gives its products.
 */
#include "GirisTestDeposu.h"

#include "platform/store/Sorgu.h"
#include "platform/ui/Ses.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/SepetGirisi.h"
#include "sales/TFormFiyatGor.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

using Ton = QPair<int, int>;

// For a product of this group miktarBelirle takes the scale weight and not the multiplier; PEYNİR
// is the one put into it here.
const QString kTerazili = SepetGirisi::TeraziliGrup;

// One cart line as the store holds it.
struct EkranSatiri
{
    qlonglong satisNo;
    QString ad;
    double miktar;
    QVariant fiyat; // Money, or null
    Money tutar;
    // Read from the MasaAdi column, which carries the line's place in the receipt: "1" for the
    // first line, "2" for the second.
    QString siraNo;
    QString barkod;
};

// A sales window of the administrator over the delivered store, with the
// message boxes and tones recorded.
struct SepetEkrani
{
    // The tone handler is set before the window exists and captures this, so the destructor has to
    // put the old one back. The products are ÇAY 3,00 (second price 2,50, stock 12,5), PEYNİR
    // 10,00 sold by weight, SU 1,00, KIZ'IN ÇİKOLATASI 4,50 and %50 İNDİRİMLİ 2,00.
    explicit SepetEkrani(const QString &kullaniciTipi = QStringLiteral("Yönetici"))
    {
        m_eskiSes = Ses::setHandler([this](int f, int t) { tonlar.append({f, t}); });
        depo.urunEkle(QStringLiteral("ÇAY"), QStringLiteral("8690002"), Money::fromWhole(3), Money::fromUnits(25000),
                      QStringLiteral("GENEL"), Money::fromUnits(125000));
        depo.urunEkle(QStringLiteral("PEYNİR"), QStringLiteral("2000123"), Money::fromWhole(10), std::nullopt,
                      kTerazili);
        depo.urunEkle(QStringLiteral("SU"), QStringLiteral("2000124"), Money::fromWhole(1));
        depo.urunEkle(QStringLiteral("KIZ'IN ÇİKOLATASI"), QStringLiteral("8690005"), Money::fromUnits(45000));
        depo.urunEkle(QStringLiteral("%50 İNDİRİMLİ"), QStringLiteral("8690006"), Money::fromWhole(2));
        SatisOturumu o;
        o.baglanti = &depo.baglanti;
        o.baglanti2 = &depo.baglanti2;
        o.kullaniciAdi = QStringLiteral("AYŞE");
        o.kullaniciTipi = kullaniciTipi;
        w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
        QApplication::setActiveWindow(w);
        barkod()->setFocus();
    }
    ~SepetEkrani()
    {
        // The window goes first, while the connections it was given by pointer and the tone list
        // are still alive; members are destroyed only after this body. w is a QPointer, so a
        // window already deleted reads as null and the delete does nothing.
        delete w.data();
        Ses::setHandler(std::move(m_eskiSes));
    }

    // A control that is missing or of another class stops the program with its name, so callers
    // may use the result without a null check.
    template<typename T = QWidget>
    T *bul(const char *ad) const
    {
        T *c = w->findChild<T *>(QLatin1String(ad));
        if (!c)
            qFatal("no control %s", ad);
        return c;
    }
    QLineEdit *barkod() const { return bul<QLineEdit>("seriNumarasi"); }
    QTableView *izgara() const { return bul<QTableView>("DBGrid1"); }
    QString toplam() const { return bul<QLabel>("labelToplamTutar")->text(); }
    QString carpan() const { return bul<QLineEdit>("Edit2")->text(); }

    // Puts the code in as a whole, without key events, and then presses Return. The field's key
    // filter is therefore not exercised here but in keyboardFiltersAndFocusColours.
    void okut(const QString &kod)
    {
        barkod()->setText(kod);
        QTest::keyClick(barkod(), Qt::Key_Return);
    }
    void tikla(const char *ad) { bul<QAbstractButton>(ad)->click(); }

    // Ordered by UrunSatisNo, the lines come in the order of entry. A null price stays a null
    // QVariant, apart from a price of 0,00, which secondPriceMode relies on.
    QList<EkranSatiri> sepet()
    {
        Sorgu q(depo.baglanti2,
                QStringLiteral("SELECT SatisNo, UrunAdi, BirimAdedi, BirimSatisFiyati, UrunSatisTutari, MasaAdi, barkod "
                               "FROM GeciciSatilanUrunler ORDER BY UrunSatisNo"));
        q.exec();
        QList<EkranSatiri> satirlar;
        while (q.next())
            satirlar.append({q.integer(0), q.text(1), q.number(2),
                             q.value(3).isNull() ? QVariant() : QVariant::fromValue(q.money(3)), q.money(4), q.text(5),
                             q.text(6)});
        return satirlar;
    }

    TestEnv env;
    GirisTestDeposu depo;
    MessageRecorder kayit;
    QList<Ton> tonlar;
    QPointer<TFormUrunSatis> w;

private:
    Ses::Handler m_eskiSes;
};

// Types letters one key at a time, Turkish ones included (QTest's key
// clicks take ASCII only).
void yaz(QWidget *alan, const QString &metin)
{
    // Key_unknown carries no meaning of its own, so the field takes the letter from the event's
    // text. One press per letter lets the name completion run after each, as in real typing.
    for (const QChar c : metin) {
        QKeyEvent bas(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(alan, &bas);
        QKeyEvent birak(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(alan, &birak);
    }
}

// A price window that was closed but not yet deleted would still be among the top-level widgets,
// so only a visible one counts; null means none is open.
TFormFiyatGor *fiyatPenceresi()
{
    for (QWidget *p : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TFormFiyatGor *>(p); f && f->isVisible())
            return f;
    return nullptr;
}

} // namespace

class TestSepetGirisiEkrani : public QObject
{
    Q_OBJECT

private slots:
    void scanningTwiceAddsTwoLinesOfOneReceipt();
    void multiplierCountsForTheNextLineOnly();
    void multiplierKeysTurnThroughThreePages();
    void weighedBarcodeSellsTheWeightOnTheLabel();
    void weighedBarcodeOfNoWeighedProductDoesNothing_data();
    void weighedBarcodeOfNoWeighedProductDoesNothing();
    void unregisteredBarcodeIsReported_data();
    void unregisteredBarcodeIsReported();
    void secondPriceMode();
    void priceLookShowsThePriceForOneBarcode();
    void priceLookIgnoresNameEntry();
    void typedNameIsCompletedFromTheStore();
    void nameEntryFindsTheWholeNameLiterally_data();
    void nameEntryFindsTheWholeNameLiterally();
    void weighedProductNeedsAValidScaleWeight();
    void customerField_data();
    void customerField();
    void keyboardFiltersAndFocusColours();
    void gridEditsRepriceTheLineWithTheLineRights();
    void gridEditsGiveTheFocusBackAndRefuseHugeQuantities_data();
    void gridEditsGiveTheFocusBackAndRefuseHugeQuantities();
    void gridPaintsTheSelectedCellOrange();
};

void TestSepetGirisiEkrani::scanningTwiceAddsTwoLinesOfOneReceipt()
{
    SepetEkrani e;
    QVERIFY(!e.izgara()->isEnabled());
    e.okut(QStringLiteral("8690002"));
    e.okut(QStringLiteral("8690002"));

    const QList<EkranSatiri> s = e.sepet();
    QCOMPARE(s.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Both scans belong to one receipt number; the same product scanned again gives a second
        // line in place 2, not a quantity of 2.
        QCOMPARE(s[i].satisNo, 7000001);
        QCOMPARE(s[i].ad, QStringLiteral("ÇAY"));
        QCOMPARE(s[i].miktar, 1.0);
        QCOMPARE(s[i].tutar, Money::fromWhole(3));
        QCOMPARE(s[i].siraNo, QString::number(i + 1));
        QCOMPARE(s[i].barkod, QStringLiteral("8690002"));
    }
    // 700, 200 is the tone of a sold scan; the price look sounds 700, 500 and an unknown code 472,
    // 571.
    QCOMPARE(e.tonlar, QList<Ton>({{700, 200}, {700, 200}}));
    QCOMPARE(e.toplam(), QStringLiteral("6,00"));
    QCOMPARE(e.w->AcikSatisToplami(), Money::fromWhole(6));
    QCOMPARE(e.barkod()->text(), QString());
    QCOMPARE(e.bul<QLineEdit>("sEdit1")->text(), QStringLiteral("12,5"));
    QCOMPARE(e.bul<QLabel>("gramajKAPALI")->text(), QStringLiteral("2,50"));
    // The grid shows the lines in entry order, the new one selected.
    QVERIFY(e.izgara()->isEnabled());
    QCOMPARE(e.izgara()->model()->rowCount(), 2);
    QCOMPARE(e.izgara()->currentIndex().row(), 1);
    QCOMPARE(e.izgara()->model()->index(1, 0).data().toString(), QStringLiteral("2"));
    QCOMPARE(e.kayit.texts(), QStringList());
}

void TestSepetGirisiEkrani::multiplierCountsForTheNextLineOnly()
{
    SepetEkrani e;
    e.tikla("sSpeedButton7"); // "5x"
    QCOMPARE(e.carpan(), QStringLiteral("5"));
    // The press must hand the focus back to the barcode field, or the next scan would go to the
    // button.
    QVERIFY(e.barkod()->hasFocus());
    e.okut(QStringLiteral("8690002"));
    // One sale uses the multiplier up: 5 × 3,00 = 15,00 for the first line and 1 × 3,00 for the
    // second, 18,00 together.
    QCOMPARE(e.carpan(), QStringLiteral("1"));
    e.okut(QStringLiteral("8690002"));

    const QList<EkranSatiri> s = e.sepet();
    QCOMPARE(s[0].miktar, 5.0);
    QCOMPARE(s[0].tutar, Money::fromWhole(15));
    QCOMPARE(s[1].miktar, 1.0);
    QCOMPARE(e.toplam(), QStringLiteral("18,00"));
}

void TestSepetGirisiEkrani::multiplierKeysTurnThroughThreePages()
{
    SepetEkrani e;
    const char *tuslar[] = {"sSpeedButton2", "sSpeedButton3", "sSpeedButton4",  "sSpeedButton7",
                            "sSpeedButton8", "sSpeedButton9", "sSpeedButton10", "sSpeedButton11"};
    const char *sayfaTusu[] = {"BitBtn14", "BitBtn15", "BitBtn16"};
    const char *ileri[] = {"sSpeedButton12", "sSpeedButton13", "sSpeedButton14"};
    // The eight keys stand for 2 to 9, 10 to 17 and 18 to 25, so key i of page sayfa reads 2 + 8 ×
    // sayfa + i. The fourth round meets the first page again, which shows that the pages wrap
    // round.
    for (int tur = 0; tur < 4; ++tur) {
        const int sayfa = tur % 3;
        for (int i = 0; i < 8; ++i)
            QCOMPARE(e.bul<QAbstractButton>(tuslar[i])->text(), QStringLiteral("%1x").arg(2 + 8 * sayfa + i));
        for (int k = 0; k < 3; ++k)
            QCOMPARE(e.bul<QFrame>(sayfaTusu[k])->isVisibleTo(e.w), k == sayfa);
        e.tikla(ileri[sayfa]);
    }
    // Now on page 2: "12x".
    e.tikla("sSpeedButton4");
    QCOMPARE(e.carpan(), QStringLiteral("12"));
}

void TestSepetGirisiEkrani::weighedBarcodeSellsTheWeightOnTheLabel()
{
    SepetEkrani e;
    e.tikla("sSpeedButton7"); // "5x"
    // 2000123 is PEYNİR and 01250 its grams: 1,25 × 10,00 = 12,50. The weight on the label
    // replaces the multiplier 5, and no scale reading is needed.
    e.okut(QStringLiteral("2000123012505"));

    QList<EkranSatiri> s = e.sepet();
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].ad, QStringLiteral("PEYNİR"));
    QCOMPARE(s[0].miktar, 1.25);
    QCOMPARE(s[0].tutar, Money::fromUnits(125000));
    QCOMPARE(s[0].barkod, QStringLiteral("2000123"));
    QCOMPARE(e.toplam(), QStringLiteral("12,50"));
    // A sale by label is silent and leaves the stock field empty, unlike an ordinary scan.
    QCOMPARE(e.tonlar, QList<Ton>());
    QCOMPARE(e.bul<QLineEdit>("sEdit1")->text(), QString());

    // The multiplier is still there for the next ordinary line.
    QCOMPARE(e.carpan(), QStringLiteral("5"));
    e.okut(QStringLiteral("8690002"));
    s = e.sepet();
    QCOMPARE(s[1].miktar, 5.0);
    QCOMPARE(s[1].siraNo, QStringLiteral("2"));
    QCOMPARE(e.kayit.texts(), QStringList());
}

void TestSepetGirisiEkrani::weighedBarcodeOfNoWeighedProductDoesNothing_data()
{
    QTest::addColumn<QString>("kod");
    QTest::newRow("unknown product code") << "2999999012505";
    // SU has the code 2000124 but was not put into the weighed group, so a weight label for it
    // must not sell it.
    QTest::newRow("product of another group") << "2000124012505";
}

void TestSepetGirisiEkrani::weighedBarcodeOfNoWeighedProductDoesNothing()
{
    QFETCH(QString, kod);
    SepetEkrani e;
    e.okut(kod);
    QCOMPARE(e.sepet().size(), 0);
    // The refused code is cleared, so the next scan is not glued to it.
    QCOMPARE(e.barkod()->text(), QString());
    // Unlike an unknown ordinary barcode, a refused label opens no report and sounds no tone.
    QVERIFY(e.bul<QPlainTextEdit>("Memo1")->isHidden());
    QCOMPARE(e.tonlar, QList<Ton>());
    QCOMPARE(e.kayit.texts(), QStringList());
    QCOMPARE(e.toplam(), QStringLiteral("0,00"));
}

void TestSepetGirisiEkrani::unregisteredBarcodeIsReported_data()
{
    QTest::addColumn<QString>("kod");
    QTest::newRow("12 digits") << "869000000000";
    QTest::newRow("13 digits, not starting with 2") << "3000123012505";
    QTest::newRow("200 digits") << QString(200, QLatin1Char('7'));
}

void TestSepetGirisiEkrani::unregisteredBarcodeIsReported()
{
    QFETCH(QString, kod);
    SepetEkrani e;
    auto *memo = e.bul<QPlainTextEdit>("Memo1");
    auto *kapat = e.bul<QPushButton>("sBitBtn1");
    e.okut(kod);
    // The second unknown code must add its report below the first rather than replace it.
    e.okut(QStringLiteral("1"));

    QCOMPARE(e.sepet().size(), 0);
    QVERIFY(memo->isVisibleTo(e.w));
    QVERIFY(kapat->isVisibleTo(e.w));
    const auto rapor = [](const QString &k) {
        return QStringList{QStringLiteral("Hatalı Barkod Okundu !!!"), QString(), QStringLiteral("Okunan Barkod: "), k,
                           QString()};
    };
    QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), rapor(kod) + rapor(QStringLiteral("1")));
    QCOMPARE(e.tonlar, QList<Ton>({{472, 571}, {472, 571}}));
    QCOMPARE(e.barkod()->text(), QString());
    QCOMPARE(e.kayit.texts(), QStringList());

    // Closing hides the memo and its button and also drops the old reports, so they do not
    // reappear with the next one.
    kapat->click();
    QVERIFY(memo->isHidden());
    QVERIFY(kapat->isHidden());
    QCOMPARE(memo->toPlainText(), QString());
}

void TestSepetGirisiEkrani::secondPriceMode()
{
    SepetEkrani e;
    // EKMEK has no second price. It is added after the window was opened and must still be found
    // when its code is scanned.
    e.depo.urunEkle(QStringLiteral("EKMEK"), QStringLiteral("8690009"), Money::fromWhole(5));
    e.w->acikSatis().setIkinciFiyat(true);
    e.okut(QStringLiteral("8690002"));
    e.okut(QStringLiteral("8690009"));

    const QList<EkranSatiri> s = e.sepet();
    QCOMPARE(s[0].fiyat, QVariant::fromValue(Money::fromUnits(25000)));
    QCOMPARE(s[0].tutar, Money::fromUnits(25000));
    // In this mode a product without a second price is sold with a null price and total 0; it does
    // not fall back to its 5,00.
    QVERIFY(s[1].fiyat.isNull());
    QCOMPARE(s[1].tutar, Money());
    QCOMPARE(e.toplam(), QStringLiteral("2,50"));

    for (const auto &[kod, fiyat] : {std::pair{"8690002", "2,50"}, std::pair{"8690009", "0,00"}}) {
        e.tikla("sSpeedButton37");
        e.okut(QLatin1String(kod));
        TFormFiyatGor *f = fiyatPenceresi();
        QVERIFY(f);
        QCOMPARE(f->findChild<QLabel *>(QStringLiteral("UrunFiyati"))->text(), QLatin1String(fiyat));
        // Calls the timer's slot directly instead of waiting five seconds; the closing may need
        // the event loop, hence QTRY.
        f->Timer1Timer();
        QTRY_VERIFY(!fiyatPenceresi());
    }
}

void TestSepetGirisiEkrani::priceLookShowsThePriceForOneBarcode()
{
    SepetEkrani e;
    auto *tus = e.bul<QAbstractButton>("sSpeedButton37");
    auto *mod = e.bul<QCheckBox>("FiyatGorAktif");
    e.tikla("sSpeedButton37");
    QCOMPARE(tus->text(), QStringLiteral("FİYAT GÖR\nAKTİF"));
    QVERIFY(mod->isChecked());

    // Codes the lookup does not find leave the mode armed.
    e.okut(QStringLiteral("2999999012505"));
    e.okut(QStringLiteral("123"));
    QVERIFY(mod->isChecked());
    e.tonlar.clear();

    e.okut(QStringLiteral("8690002"));
    TFormFiyatGor *f = fiyatPenceresi();
    QVERIFY(f);
    QCOMPARE(f->findChild<QLabel *>(QStringLiteral("UrunAdi"))->text(), QStringLiteral("ÇAY"));
    QCOMPARE(f->findChild<QLabel *>(QStringLiteral("UrunFiyati"))->text(), QStringLiteral("3,00"));
    QCOMPARE(f->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 5000);
    QVERIFY(f->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    QVERIFY(!f->mask().isEmpty());
    QCOMPARE(QApplication::activeModalWidget(), f);
    QCOMPARE(e.tonlar, QList<Ton>({{700, 500}}));
    // Showing the price must not sell: the cart stays empty, and the mode is off again while the
    // window is still open.
    QCOMPARE(e.sepet().size(), 0);
    QVERIFY(!mod->isChecked());
    QCOMPARE(tus->text(), QStringLiteral("FİYAT\nGÖR"));

    f->Timer1Timer();
    QTRY_VERIFY(!fiyatPenceresi());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(e.barkod()->text(), QString());

    e.okut(QStringLiteral("8690002"));
    QCOMPARE(e.sepet().size(), 1);
    // Pressed twice, the key disarms the mode.
    e.tikla("sSpeedButton37");
    e.tikla("sSpeedButton37");
    QVERIFY(!mod->isChecked());
    QCOMPARE(tus->text(), QStringLiteral("FİYAT\nGÖR"));
}

void TestSepetGirisiEkrani::priceLookIgnoresNameEntry()
{
    SepetEkrani e;
    e.tikla("sSpeedButton37");
    auto *ad = e.bul<QComboBox>("urunAdi");
    ad->setEditText(QStringLiteral("ÇAY"));
    // The handler is called directly, so the entry does not depend on the focus. A name sells ÇAY
    // even while the price look is armed, and the mode waits on for the next barcode.
    e.w->urunAdiKeyDown(Qt::Key_Return);
    QCOMPARE(e.sepet().size(), 1);
    QVERIFY(!fiyatPenceresi());
    QVERIFY(e.bul<QCheckBox>("FiyatGorAktif")->isChecked());
}

// The typed letters are completed to the first name they begin, folded the
// Turkish way; deleting does not bring the completion back, and the
// completed name is the one Return sells.
void TestSepetGirisiEkrani::typedNameIsCompletedFromTheStore()
{
    SepetEkrani e;
    auto *alan = e.bul<QComboBox>("urunAdi");
    QLineEdit *yazi = alan->lineEdit();
    alan->setFocus();
    // p alone completes to PEYNİR with EYNİR selected; e then replaces the selection and completes
    // again, leaving YNİR selected. The text takes the stored spelling, so pe becomes PE.
    yaz(yazi, QStringLiteral("pe"));
    QCOMPARE(yazi->text(), QStringLiteral("PEYNİR"));
    QCOMPARE(yazi->selectedText(), QStringLiteral("YNİR"));
    // Backspace removes only the selected rest. Completing again at this point would bring YNİR
    // straight back, and the text could never be shortened.
    QTest::keyClick(yazi, Qt::Key_Backspace);
    QCOMPARE(yazi->text(), QStringLiteral("PE"));
    yaz(yazi, QStringLiteral("x"));
    QCOMPARE(yazi->text(), QStringLiteral("PEx"));
    QVERIFY(!yazi->hasSelectedText());

    // Emptied by the program, the field completes again from the start.
    alan->setEditText(QString());
    yaz(yazi, QStringLiteral("ç"));
    QCOMPARE(yazi->text(), QStringLiteral("ÇAY"));
    yaz(yazi, QStringLiteral("ı"));
    QCOMPARE(yazi->text(), QStringLiteral("Çı"));
    alan->setEditText(QString());
    // Dotless ı folds to I, so kız' matches KIZ'; Return then sells the whole completed name, the
    // selected part included.
    yaz(yazi, QStringLiteral("kız'"));
    QCOMPARE(yazi->text(), QStringLiteral("KIZ'IN ÇİKOLATASI"));
    QTest::keyClick(yazi, Qt::Key_Return);
    const QList<EkranSatiri> s = e.sepet();
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].ad, QStringLiteral("KIZ'IN ÇİKOLATASI"));
    QCOMPARE(e.kayit.texts(), QStringList());
}

void TestSepetGirisiEkrani::nameEntryFindsTheWholeNameLiterally_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("eklenen"); // empty: "Ürün Mevcut Değil."

    QTest::newRow("quote") << "KIZ'IN ÇİKOLATASI" << "KIZ'IN ÇİKOLATASI";
    QTest::newRow("percent") << "%50 İNDİRİMLİ" << "%50 İNDİRİMLİ";
    QTest::newRow("lower case") << "çay" << "ÇAY";
    // Set by the program, the text is not completed, so ÇA reaches the lookup as it is and must
    // not sell ÇAY.
    QTest::newRow("part of a name") << "ÇA" << "";
    QTest::newRow("wildcard") << "%" << "";
    QTest::newRow("quote alone") << "'" << "";
}

void TestSepetGirisiEkrani::nameEntryFindsTheWholeNameLiterally()
{
    QFETCH(QString, ad);
    QFETCH(QString, eklenen);
    SepetEkrani e;
    auto *alan = e.bul<QComboBox>("urunAdi");
    alan->setFocus();
    alan->setEditText(ad);
    QTest::keyClick(alan->lineEdit(), Qt::Key_Return);

    const QList<EkranSatiri> s = e.sepet();
    if (eklenen.isEmpty()) {
        QCOMPARE(s.size(), 0);
        // A name that is not found gives a message box, where an unknown barcode writes to the
        // memo and sounds a tone.
        QCOMPARE(e.kayit.texts(), QStringList{QStringLiteral("Ürün Mevcut Değil.")});
    } else {
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].ad, eklenen);
        QCOMPARE(e.kayit.texts(), QStringList());
        QVERIFY(e.barkod()->hasFocus());
    }
    QCOMPARE(alan->currentText(), QString());
    QCOMPARE(e.tonlar, QList<Ton>());
}

void TestSepetGirisiEkrani::weighedProductNeedsAValidScaleWeight()
{
    SepetEkrani e;
    auto *alan = e.bul<QComboBox>("urunAdi");
    alan->setEditText(QStringLiteral("PEYNİR"));
    e.w->urunAdiKeyDown(Qt::Key_Return);
    QCOMPARE(e.sepet().size(), 0);
    QCOMPARE(e.kayit.texts(), QStringList{SepetGirisi::TeraziAgirligiYokMesaji});
    QCOMPARE(e.toplam(), QStringLiteral("0,00"));

    // Scanned by its own code: refused without the scan tone.
    e.okut(QStringLiteral("2000123"));
    QCOMPARE(e.sepet().size(), 0);
    QCOMPARE(e.tonlar, QList<Ton>());
    QCOMPARE(e.kayit.texts().size(), 2);

    // A recorded weight counts only for a limited time, so the sale has to follow at once. 0,75 ×
    // 10,00 = 7,50.
    e.w->teraziAgirligi().kaydet(0.75);
    e.tikla("sSpeedButton7"); // the multiplier does not weigh
    alan->setEditText(QStringLiteral("PEYNİR"));
    e.w->urunAdiKeyDown(Qt::Key_Return);
    const QList<EkranSatiri> s = e.sepet();
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].miktar, 0.75);
    QCOMPARE(s[0].tutar, Money::fromUnits(75000));
    QCOMPARE(s[0].siraNo, QStringLiteral("1"));
    // The unused multiplier 5 still falls back to 1 here, whereas a weighed label leaves it
    // standing.
    QCOMPARE(e.carpan(), QStringLiteral("1"));
}

void TestSepetGirisiEkrani::customerField_data()
{
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("alanda");
    QTest::addColumn<bool>("secildi");
    QTest::addColumn<QStringList>("mesajlar");

    // A single letter that names no customer is wiped without a message; the blacklisted name is
    // wiped too, but with one.
    QTest::newRow("one letter") << "A" << "" << false << QStringList();
    QTest::newRow("blacklisted") << "KARA LİSTE" << "" << false << QStringList{SepetGirisi::KaraListeMesaji};
    QTest::newRow("good name") << "ali veli" << "ALİ VELİ" << true << QStringList();
    QTest::newRow("name with a quote") << "O'NEIL" << "O'NEIL" << true << QStringList();
}

void TestSepetGirisiEkrani::customerField()
{
    QFETCH(QString, yazilan);
    QFETCH(QString, alanda);
    QFETCH(bool, secildi);
    SepetEkrani e;
    e.depo.musteriEkle(QStringLiteral("ZEYNEP"));
    const qlonglong ali = e.depo.musteriEkle(QStringLiteral("ALİ VELİ"), QStringLiteral("0"));
    const qlonglong oneil = e.depo.musteriEkle(QStringLiteral("O'NEIL"));
    e.depo.musteriEkle(QStringLiteral("KARA LİSTE"), QStringLiteral("1"));
    auto *alan = e.bul<QComboBox>("comboMusteriAdi");
    auto *musterino = e.bul<QLabel>("musterino");

    // A customer chosen before must not stay behind a refused one.
    alan->setEditText(QStringLiteral("ZEYNEP"));
    // Setting the text is enough to choose a customer; no Return is needed. The check makes sure
    // there is a choice to lose.
    QVERIFY(e.w->odeme().musteriNo.has_value());
    e.kayit.clear();

    alan->setFocus();
    if (yazilan.size() == 1)
        QTest::keyClicks(alan, yazilan);
    else
        alan->setEditText(yazilan);

    QCOMPARE(alan->currentText(), alanda);
    QTEST(e.kayit.texts(), "mesajlar");
    if (secildi) {
        // Only the typed ali veli begins with a small a, which tells the two accepted rows apart;
        // the payment then holds the stored spelling, ALİ VELİ.
        QCOMPARE(e.w->odeme().musteriNo, std::optional<qint64>(yazilan.startsWith(QLatin1Char('a')) ? ali : oneil));
        QCOMPARE(e.w->odeme().musteriAdi, alanda);
        QVERIFY(e.barkod()->hasFocus());
    } else {
        // Nothing refused stays chosen.
        QVERIFY(!e.w->odeme().musteriNo);
        QCOMPARE(e.w->odeme().musteriAdi, QString());
    }
    // The hidden label shows the payment's customer.
    QCOMPARE(musterino->text(), e.w->odeme().musteriNo ? QString::number(*e.w->odeme().musteriNo) : QString());
}

void TestSepetGirisiEkrani::keyboardFiltersAndFocusColours()
{
    SepetEkrani e;
    QLineEdit *barkod = e.barkod();
    // Only the digits get through; letters, minus, comma, dot and space are dropped, and so is the
    // ç sent below.
    QTest::keyClicks(barkod, QStringLiteral("12a-3,.4 b"));
    QKeyEvent turkceHarf(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ç"));
    QApplication::sendEvent(barkod, &turkceHarf);
    QCOMPARE(barkod->text(), QStringLiteral("1234"));
    QTest::keyClick(barkod, Qt::Key_Backspace);
    QCOMPARE(barkod->text(), QStringLiteral("123"));
    barkod->clear();

    // Enter on an empty field does nothing at all.
    QTest::keyClick(barkod, Qt::Key_Return);
    QCOMPARE(e.sepet().size(), 0);
    QCOMPARE(e.tonlar, QList<Ton>());
    QVERIFY(e.bul<QPlainTextEdit>("Memo1")->isHidden());

    auto *indirim = e.bul<QLineEdit>("indirim");
    // The first comma is dropped because no digit precedes it, and the third because the text
    // already has one; letters, dot and minus never enter, so 1,23 remains.
    QTest::keyClicks(indirim, QStringLiteral(",a1x,2,3.-"));
    QCOMPARE(indirim->text(), QStringLiteral("1,23"));

    // keyClicks sends its events without moving the focus, so the barcode field still shows its
    // focus colour here.
    QCOMPARE(barkod->palette().color(QPalette::Base), QColor(0x00, 0x8b, 0xfd));
    auto *ad = e.bul<QComboBox>("urunAdi");
    ad->setFocus();
    QCOMPARE(barkod->palette().color(QPalette::Base), QColor(Qt::red));
    ad->setEditText(QStringLiteral("ÇAY"));
    barkod->setFocus();
    QCOMPARE(barkod->palette().color(QPalette::Base), QColor(0x00, 0x8b, 0xfd));
    // Leaving the name field drops a name that was not confirmed, without selling it or showing a
    // message.
    QCOMPARE(ad->currentText(), QString());
    QCOMPARE(e.kayit.texts(), QStringList());
}

void TestSepetGirisiEkrani::gridEditsRepriceTheLineWithTheLineRights()
{
    // This user may change a line's quantity but not its price, so one test sees both outcomes.
    SepetEkrani e(QStringLiteral("Kullanıcı 1"));
    Sorgu(e.depo.baglanti2, QStringLiteral("UPDATE Kullanicilar SET SATIRFIYAT = 0, SATIRMIKTAR = 1 "
                                           "WHERE KullaniciTipi = 'Kullanıcı 1'"))
        .exec();
    e.okut(QStringLiteral("8690002"));
    e.okut(QStringLiteral("8690005"));
    QTableView *g = e.izgara();
    // Qt's own edit triggers stay off; a cell is opened through DBGrid1DblClick, which refuses a
    // user without the right.
    QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Quantity of the first line typed over: 3 × 3,00.
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 2));
    e.w->DBGrid1DblClick();
    QCOMPARE(g->selectionBehavior(), QAbstractItemView::SelectItems);
    auto *editor = g->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("3"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The edit may reach the store only once the event loop runs, hence QTRY. 9,00 and the second
    // line's 4,50 make 13,50.
    QTRY_COMPARE(e.sepet()[0].tutar, Money::fromWhole(9));
    QCOMPARE(e.w->AcikSatisToplami(), Money::fromUnits(135000));
    QCOMPARE(e.toplam(), QStringLiteral("13,50"));
    QTRY_COMPARE(g->model()->index(0, 4).data().toString(), QStringLiteral("9,00"));
    // The next scan goes to the barcode field, not into the grid.
    QTRY_VERIFY(e.barkod()->hasFocus());

    // Text that is no number changes nothing and says why.
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 2));
    e.w->DBGrid1DblClick();
    // The previous editor may still be waiting for deletion among the grid's children, so the
    // newest is taken from the end of the list.
    editor = g->findChildren<QLineEdit *>().last();
    editor->setText(QStringLiteral("üç"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(e.kayit.texts().size(), 1);
    QCOMPARE(e.sepet()[0].miktar, 3.0);
    e.kayit.clear();
    QTRY_VERIFY(e.barkod()->hasFocus());

    // The price needs the line-price right.
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 3));
    e.w->DBGrid1DblClick();
    QVERIFY(!g->findChild<QLineEdit *>());
    QCOMPARE(e.kayit.texts(), QStringList{QStringLiteral("Yetkiniz Bulunmamaktadır.")});
    QCOMPARE(e.sepet()[0].fiyat, QVariant::fromValue(Money::fromWhole(3)));

    // Leaving the grid ends cell editing.
    g->setFocus();
    e.barkod()->setFocus();
    QCOMPARE(g->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Editing is open only between the double click and the loss of focus, so the model must
    // refuse it again here.
    QVERIFY(!(g->model()->flags(g->model()->index(0, 2)) & Qt::ItemIsEditable));
}

void TestSepetGirisiEkrani::gridEditsGiveTheFocusBackAndRefuseHugeQuantities_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("vazgec"); // Esc instead of Enter
    QTest::addColumn<double>("miktar");
    QTest::addColumn<bool>("mesaj");
    QTest::newRow("stored") << "2" << false << 2.0 << false;
    QTest::newRow("cancelled") << "5" << true << 1.0 << false;
    // Quantities of this size are refused as in Sepet::satirDuzenle: the quantity stays 1 and a
    // message appears.
    QTest::newRow("1e300 refused") << "1e300" << false << 1.0 << true;
    QTest::newRow("twenty nines refused") << "99999999999999999999" << false << 1.0 << true;
    QTest::newRow("thirteen digits refused") << "1000000000000" << false << 1.0 << true;
}

void TestSepetGirisiEkrani::gridEditsGiveTheFocusBackAndRefuseHugeQuantities()
{
    QFETCH(QString, metin);
    QFETCH(bool, vazgec);
    QFETCH(double, miktar);
    QFETCH(bool, mesaj);
    SepetEkrani e;
    e.okut(QStringLiteral("8690002"));
    const QString toplam = e.toplam();
    QTableView *g = e.izgara();
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 2));
    e.w->DBGrid1DblClick();
    auto *editor = g->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText(metin);
    QTest::keyClick(editor, vazgec ? Qt::Key_Escape : Qt::Key_Return);
    // Stored, cancelled or refused, the edit gives the focus back; otherwise the next scan would
    // be typed into the grid.
    QTRY_VERIFY(e.barkod()->hasFocus());
    QCOMPARE(e.sepet()[0].miktar, miktar);
    if (mesaj) {
        QCOMPARE(e.kayit.texts().size(), 1);
        QVERIFY2(e.kayit.texts().first().contains(QStringLiteral("çok büyük")), qPrintable(e.kayit.texts().first()));
        QCOMPARE(e.toplam(), toplam);
    } else {
        QCOMPARE(e.kayit.texts(), QStringList());
    }
}

void TestSepetGirisiEkrani::gridPaintsTheSelectedCellOrange()
{
    SepetEkrani e;
    e.okut(QStringLiteral("8690002"));
    e.okut(QStringLiteral("8690005"));
    QTableView *g = e.izgara();
    // The second line is selected as the newest one. visualRect gives viewport coordinates, so the
    // viewport is grabbed and not the whole grid with its headers.
    const QRect hucre = g->visualRect(g->model()->index(1, 1));
    const QImage resim = g->viewport()->grab().toImage();
    QCOMPARE(resim.pixelColor(hucre.left() + 2, hucre.center().y()), QColor(0xef, 0x9b, 0x3f));
    const QRect diger = g->visualRect(g->model()->index(0, 1));
    QVERIFY(resim.pixelColor(diger.left() + 2, diger.center().y()) != QColor(0xef, 0x9b, 0x3f));
}

// A class with Q_OBJECT declared in a .cpp needs its moc output included in that same file, after
// the class. Renaming the file means renaming the included .moc as well.
VELD_TEST(TestSepetGirisiEkrani)
#include "tst_sepetgirisiekrani.moc"
