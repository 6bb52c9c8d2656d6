/*
 * Tests the sales window against a real store: its layout on three screen sizes, the quick button
 * pages, the cart and its total, user rights, closing, and changes of store. SatisTestDeposu
 * supplies the database and data module, ekranOturumu() wraps them in a session, satisEkraniniAc()
 * opens the window and satisEkraniniKapat() closes it and frees it while the store is still open.
 * Controls are found by object name, and what the cashier would be told is read from a
 * MessageRecorder. Most data is written before the window opens, since opening is what loads
 * pages, lists and a cart left over from an earlier session.
 */
#include "SatisTestDeposu.h"

#include "customers/CariDefteri.h"
#include "customers/CariExcelAktarimi.h"
#include "core/Oturum.h"
#include "dashboard/TFORMANA.h"
#include "platform/store/Sorgu.h"
#include "platform/store/StorePlace.h"

#include "platform/settings/AyarDeposu.h"
#include "platform/store/Gorunum.h"
#include "quickbuttons/HizliButonIzgarasi.h"
#include "sales/Sepet.h"
#include "sales/SepetGirisi.h"
#include "quickbuttons/HizliButonModeli.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/TFormUrunSatis.h"
#include "products/TFormUrunKayit2.h"
#include "platform/store/VeriHatasi.h"
#include "platform/ui/RakamGosterimi.h"
#include "support/BozukSayfa.h"
#include "support/CizilenHucreler.h"
#include "support/EkranBoyutlari.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDriver>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Counts the statements SQLite runs that read the product table.
struct UrunSorgusuSayaci
{
    // Qt hands out the native handle inside a QVariant. constData() points at the stored sqlite3
    // pointer, hence the cast to a pointer to a pointer and the dereference. This holds for Qt's
    // SQLite driver and no other, and the connection has to outlive the counter.
    explicit UrunSorgusuSayaci(Baglanti &b)
        : m_handle(*static_cast<sqlite3 *const *>(b.database().driver()->handle().constData()))
    {
        // SQLite calls izle() as each statement starts and passes this object back as the context.
        // A connection has one trace callback, so a second counter on it would replace the first.
        // The object's address is registered, so it must not be copied or moved while counting.
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &UrunSorgusuSayaci::izle, this);
    }
    // An empty mask with a null callback ends the tracing. Without it the connection would go on
    // calling into a destroyed object.
    ~UrunSorgusuSayaci() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }

    // Static, because SQLite takes a plain C function. For the statement event the last argument
    // is the SQL text in UTF-8.
    static int izle(unsigned, void *ctx, void *, void *x)
    {
        const QString sql = QString::fromUtf8(static_cast<const char *>(x));
        // Both fragments have to appear, so a product query that does not mention the button
        // number column is not counted.
        if (sql.contains(QLatin1String("FROM Urunler")) && sql.contains(QLatin1String("HIZLIBUTON_NO")))
            ++static_cast<UrunSorgusuSayaci *>(ctx)->sayi;
        return 0;
    }

    sqlite3 *m_handle;
    int sayi = 0;
};

// The session borrows pointers to the store's two connections and its data module, so the store
// must be declared before the window and outlive it. The user name follows the type: the
// administrator is YÖNETİCİ, any other type is AYŞE. Callbacks such as posKapali are left for the
// test to set.
SatisOturumu ekranOturumu(SatisTestDeposu &depo, const QString &tip = QStringLiteral("Yönetici"))
{
    SatisOturumu o;
    o.baglanti = &depo.baglanti();
    o.baglanti2 = &depo.baglanti2();
    o.veriModulu = &depo.veri();
    o.kullaniciAdi = tip == QLatin1String("Yönetici") ? QStringLiteral("YÖNETİCİ") : QStringLiteral("AYŞE");
    o.kullaniciTipi = tip;
    return o;
}

// Searches the whole child tree by object name and type, so a control of the right name but
// another class counts as missing. A miss ends the test program with the name printed, which lets
// callers use the result without a null check.
template<typename T = QWidget>
T *satistaBul(QWidget *w, const QString &ad)
{
    T *c = w->findChild<T *>(ad);
    if (!c)
        qFatal("no control %s", qPrintable(ad));
    return c;
}

// Closes the window and frees it at once, while the store it uses is open.
void satisEkraniniKapat(QPointer<TFormUrunSatis> &w)
{
    if (w)
        w->close();
    // Closing posts a deferred deletion that would otherwise wait for the event loop and might run
    // after the test's store is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A failing check here returns from this helper and not from the test that called it; Qt Test
    // still records the failure. The same goes for the helpers below.
    QVERIFY(w.isNull());
}

// A figure in its label as the cashier reads it: the whole text drawn
// within the label, at the largest size that fits (the label's own size when
// that fits).
void tamGorunur(QLabel *etiket, const QString &metin)
{
    // The tests fetch the label as a plain QLabel. The cast reaches the drawn font, which can be
    // smaller than the font set on the label.
    auto *rakam = qobject_cast<RakamEtiketi *>(etiket);
    QVERIFY2(rakam, qPrintable(etiket->objectName()));
    QCOMPARE(rakam->text(), metin);
    const int yer = rakam->contentsRect().width();
    const QFont gosterilen = rakam->gosterilenFont();
    const int genislik = QFontMetrics(gosterilen).horizontalAdvance(metin);
    QVERIFY2(rakam->sigiyor() && genislik <= yer,
             qPrintable(QStringLiteral("%1 needs %2 px at %3 pt, has %4")
                            .arg(metin).arg(genislik).arg(gosterilen.pointSizeF()).arg(yer)));
    QVERIFY(gosterilen.pointSizeF() <= rakam->font().pointSizeF());
    // When the font was shrunk, one point more must overflow. Together with the fit above, this
    // pins the size to the largest that fits, within a point; a label that shrank further than
    // needed would fail.
    if (gosterilen != rakam->font()) {
        QFont buyuk = gosterilen;
        buyuk.setPointSizeF(gosterilen.pointSizeF() + 1);
        QVERIFY(QFontMetrics(buyuk).horizontalAdvance(metin) > yer);
    }
}

// The figures of a grid's columns as drawn: each whole within its cell.
void hucrelerTamGorunur(CizilenHucreler &cizim, const QList<int> &sutunlar)
{
    const QList<CizilenHucreler::Hucre> hucreler = cizim.ciz();
    // With no drawn cells the loop below would pass without checking anything.
    QVERIFY(!hucreler.isEmpty());
    for (const CizilenHucreler::Hucre &h : hucreler) {
        if (!sutunlar.contains(h.index.column()))
            continue;
        const QString metin = h.index.data().toString();
        // Compares the text that was painted with the model's text, so a figure shortened with an
        // ellipsis fails even though the shortened form would fit its cell.
        QCOMPARE(h.metin, metin);
        const int genislik = QFontMetrics(h.font).horizontalAdvance(metin);
        QVERIFY2(genislik <= h.yer, qPrintable(QStringLiteral("%1 needs %2 px, has %3 in column %4")
                                                   .arg(metin).arg(genislik).arg(h.yer).arg(h.index.column())));
    }
}

// Writes a picture of one plain colour into the current directory and returns its full path, ready
// to be stored with a product. JPEG is lossy, so tests on the colour compare with a margin and not
// for equality.
QString ekranResmiYaz(const QString &ad, const QColor &renk)
{
    QImage resim(640, 480, QImage::Format_RGB32);
    resim.fill(renk);
    const QString yol = QDir::current().filePath(ad);
    resim.save(yol, "JPG");
    return yol;
}

} // namespace

class TestTFormUrunSatis : public QObject
{
    Q_OBJECT

private slots:
    // The layout tests change the screen, so the size is set again before each test and each data
    // row.
    void init() { QVERIFY(OffscreenScreens::set(1366, 768)); }

    void duzen_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<int>("durumCubugu");
        QTest::addColumn<int>("sekme");
        QTest::addColumn<int>("kutu");
        QTest::addColumn<int>("sekmeSol");
        QTest::addColumn<int>("sayfaSol");
        QTest::addColumn<int>("butonG");
        QTest::addColumn<int>("butonY");
        QTest::addColumn<int>("toplamFontu");
        QTest::addColumn<int>("baslikFontu");
        QTest::addColumn<int>("hucreFontu");
        // The heights come from the space above the status bar, split in eight. At 768 high, 768 -
        // 31 leaves 737; an eighth is about 92, the height of a box, and a tab is one pixel less,
        // 91. Across, the page starts at 639 and leaves 385 pixels for four buttons of 95 with a
        // pixel between them. The total's font does not grow in step with the width: it is 32 here
        // and 78 on the next size.
        QTest::newRow("1024 x 768") << QSize(1024, 768) << 23 << 92 << 93 << 569 << 639 << 95 << 92 << 32 << 11 << 9;
        QTest::newRow("1366 x 768") << QSize(1366, 768) << 31 << 91 << 92 << 759 << 853 << 127 << 91 << 78 << 15 << 12;
        QTest::newRow("1920 x 1080")
            << QSize(1920, 1080) << 44 << 129 << 130 << 1068 << 1199 << 179 << 128 << 109 << 21 << 17;
    }
    void duzen()
    {
        QFETCH(QSize, ekran);
        QFETCH(int, durumCubugu);
        QFETCH(int, sekme);
        QFETCH(int, kutu);
        QFETCH(int, sekmeSol);
        QFETCH(int, sayfaSol);
        QFETCH(int, butonG);
        QFETCH(int, butonY);
        QFETCH(int, toplamFontu);
        QFETCH(int, baslikFontu);
        QFETCH(int, hucreFontu);
        TestEnv env;
        SatisTestDeposu depo;
        MessageRecorder kayit;
        // Set before the window opens, since the window takes its geometry from the screen. The
        // first check below compares the two.
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        const int H = ekran.height();
        // The height left above the status bar; the side columns and the pages are measured
        // against it.
        const int govde = H - durumCubugu;

        QCOMPARE(w->geometry(), QRect(QPoint(0, 0), ekran));
        QCOMPARE(satistaBul(w, "Panel32")->geometry(), QRect(0, govde, ekran.width(), durumCubugu));

        // Tab slots: both sets share eight slots, each one pixel below the previous.
        const char *setA[] = {"sPanel2", "sPanel3", "sPanel4", "sPanel5", "sPanel6", "sPanel7", "sPanel8", "sPanel1"};
        const char *setB[] = {"sPanel19", "sPanel18", "sPanel17", "sPanel16", "sPanel15", "sPanel14", "sPanel13", "sPanel20"};
        // At 1366 x 768 a slot is 91 high and the next starts 92 lower, so the eighth starts at
        // 644 and ends at 735, inside the 737 available. The two sets cover the same places, which
        // works because one set is hidden while the other shows.
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(satistaBul(w, setA[k])->geometry().top(), k * (sekme + 1));
            QCOMPARE(satistaBul(w, setA[k])->height(), sekme);
            QCOMPARE(satistaBul(w, setB[k])->geometry().top(), k * (sekme + 1));
            QCOMPARE(satistaBul(w, setB[k])->height(), sekme);
        }
        QCOMPARE(satistaBul(w, "Panel23")->x(), sekmeSol);
        QCOMPARE(satistaBul(w, "Panel23")->height(), govde);

        // Tiles of both side columns and the payment rows.
        for (const char *ad : {"sSpeedButton39", "sSpeedButton32", "sSpeedButton63", "sSpeedButton40"})
            QCOMPARE(satistaBul(w, ad)->parentWidget()->height(), kutu);
        // The eighth tile of the column starts below seven others: 7 x 92 = 644 at 1366 x 768.
        QCOMPARE(satistaBul(w, "sSpeedButton32")->parentWidget()->y(), 7 * kutu);
        QCOMPARE(satistaBul(w, "Panel19")->height(), 2 * kutu);
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so
        // 1 is added to get the edge where the next area begins. At 1366 x 768 the panel is 184
        // high and runs from 553 to 737.
        QCOMPARE(satistaBul(w, "Panel19")->geometry().bottom() + 1, govde);
        QCOMPARE(satistaBul(w, "Panel21")->height(), kutu);
        QCOMPARE(satistaBul(w, "Panel22")->height(), kutu);
        // The cart grid ends exactly where the payment rows start, with neither a gap nor an
        // overlap.
        QCOMPARE(satistaBul(w, "DBGrid1")->geometry().bottom() + 1, satistaBul(w, "Panel19")->y());

        // Pages fill the rest of the screen; buttons sit in their cells.
        for (int k = 1; k <= 14; ++k)
            QCOMPARE(satistaBul(w, QStringLiteral("Panel%1").arg(k))->geometry(),
                     QRect(sayfaSol, 0, ekran.width() - sayfaSol, govde));
        // The place cannot be read off the number: 2 and 34 are both the lowest tested on their
        // page, yet one stands in the third row of the first column and the other in the first row
        // of the second. Buttons 33 and 449 stand in the last of the 4 x 8 cells. At 1366 x 768
        // that cell starts at 3 x 128 = 384 and 7 x 92 = 644.
        struct { int n, sutun, satir; } hucreler[] = {{2, 0, 2}, {10, 0, 0}, {33, 3, 7}, {34, 1, 0}, {418, 1, 0}, {449, 3, 7}};
        for (const auto &h : hucreler)
            QCOMPARE(satistaBul(w, HizliButonModeli::panelAdi(h.n))->geometry(),
                     QRect(h.sutun * (butonG + 1), h.satir * (butonY + 1), butonG, butonY));

        QCOMPARE(satistaBul<QLabel>(w, "labelToplamTutar")->font().pointSize(), toplamFontu);
        auto *grid = satistaBul<QTableView>(w, "DBGrid1");
        // The titles' size, made smaller only as far as each title needs to
        // fit its column whole.
        QHeaderView *baslik = grid->horizontalHeader();
        // The titles may shrink to three quarters of their design size, in whole points: 15 gives
        // 11, since 15 x 3 / 4 is cut to a whole number. The loop below asks for strictly less
        // than the column width, so a title that fills its column to the last pixel fails.
        QVERIFY(baslik->font().pointSize() <= baslikFontu);
        QVERIFY(baslik->font().pointSize() >= baslikFontu * 3 / 4);
        for (int i = 0; i < baslik->count(); ++i)
            QVERIFY(QFontMetrics(baslik->font()).horizontalAdvance(grid->model()->headerData(i, Qt::Horizontal).toString())
                    < baslik->sectionSize(i));
        // Cells, captions and field labels share one size, nine thousandths of the screen width
        // rounded to nearest: 1366 gives 12.
        QCOMPARE(grid->font().pointSize(), hucreFontu);
        QCOMPARE(satistaBul<QLabel>(w, "Label2")->font().pointSize(), hucreFontu);
        QCOMPARE(satistaBul<QLabel>(w, "Label449")->font().pointSize(), hucreFontu);
        QCOMPARE(kayit.texts(), QStringList());
        satisEkraniniKapat(w);
    }

    // One store holds the ordinary cases and the odd ones side by side: a missing price, an
    // unreadable colour, a lost picture, two products on one button and a number with a leading
    // zero. Each must end in a usable button, with no message to the cashier.
    void doldurma()
    {
        TestEnv env;
        SatisTestDeposu depo;
        const QString kirmizi = ekranResmiYaz(QStringLiteral("buton7.jpg"), Qt::red);
        const QString yesil = ekranResmiYaz(QStringLiteral("buton18.jpg"), Qt::green);
        // Colours are stored as Delphi writes them, by name or as a number with blue in the
        // highest of three bytes. "$00408000" is therefore blue 40, green 80, red 00 in hex, which
        // is the QColor(0, 128, 64) expected below.
        depo.sayfaBasliklari({QStringLiteral("MEYVE"), QStringLiteral("SEBZE  "), QString(), QString(), QString(),
                              QString(), QString(), QStringLiteral("SÜT")},
                             QStringLiteral("clNavy"), QStringLiteral("$00408000"));
        // Money counts in ten-thousandths, so 125000 is 12,50 on the button. This product has no
        // colour of its own and takes the common one.
        depo.urunEkle(QStringLiteral("ELMA"), Money::fromUnits(125000), QStringLiteral("7"), kirmizi);
        depo.urunEkle(QStringLiteral("ARMUT"), Money::fromUnits(99900), QStringLiteral("18"), yesil, QStringLiteral("clRed"));
        depo.urunEkle(QStringLiteral("KİVİ"), std::nullopt, QStringLiteral("2"), QString(), QStringLiteral("mor"));
        // The colour is stored as a decimal number here: 12939041 is C56F21 in hex, so blue 197,
        // green 111, red 33. The price has more decimals than are shown, and 123456,7890 is
        // rounded to 123.456,79. The picture file is never created.
        depo.urunEkle(QStringLiteral("MUZ"), Money::fromUnits(1234567890), QStringLiteral("449"),
                      QDir::current().filePath(QStringLiteral("silinmis.jpg")), QStringLiteral("12939041"));
        // A second product for button 7. The expectations below show that the one added first
        // keeps the button.
        depo.urunEkle(QStringLiteral("İKİNCİ ELMA"), Money::fromUnits(10000), QStringLiteral("7"));
        depo.urunEkle(QStringLiteral("ÜZÜM"), Money::fromUnits(10000), QStringLiteral("40"), ekranResmiYaz(QStringLiteral("b40.jpg"), Qt::blue));
        depo.urunEkle(QStringLiteral("SIFIRLI"), Money::fromUnits(10000), QStringLiteral("03"));
        // Products without a button. They make it visible in the statement count if the filling
        // ran a query for each product.
        for (int i = 0; i < 50; ++i)
            depo.urunEkle(QStringLiteral("BAĞSIZ %1").arg(i), Money::fromUnits(10000));

        MessageRecorder kayit;
        // Started after the inserts and before the window opens, so the count covers the opening
        // alone. Being declared after the store, it is also destroyed before it.
        UrunSorgusuSayaci sayac(depo.baglanti());
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        QCOMPARE(kayit.texts(), QStringList());
        // The whole grid is filled from a single read of the product table. A query for each
        // button or page would raise this number.
        QCOMPARE(sayac.sayi, 1);

        HizliButonIzgarasi *g = w->izgara();
        QCOMPARE(g->buton(7).etiket->text(), QStringLiteral("ELMA\n12,50"));
        QVERIFY(!g->buton(7).resim->pixmap().isNull());
        // The file is 640 x 480; the picture is scaled to cover its panel exactly.
        QCOMPARE(g->buton(7).resim->pixmap().size(), g->buton(7).panel->size());
        QCOMPARE(HizliButonIzgarasi::panelRengi(g->buton(7).panel), QColor(0, 128, 64));

        QCOMPARE(g->buton(18).etiket->text(), QStringLiteral("ARMUT\n9,99"));
        QVERIFY(!g->buton(18).resim->pixmap().isNull());
        const QColor ortasi = g->buton(18).resim->pixmap().toImage().pixelColor(10, 10);
        // A margin and not an exact colour, because JPEG compression and scaling shift the values
        // a little.
        QVERIFY(ortasi.green() > 200 && ortasi.red() < 60);
        QCOMPARE(HizliButonIzgarasi::panelRengi(g->buton(18).panel), QColor(255, 0, 0));

        // Unreadable colour: the common colour stays; empty price shows zero.
        QCOMPARE(g->buton(2).etiket->text(), QStringLiteral("KİVİ\n0,00"));
        QCOMPARE(HizliButonIzgarasi::panelRengi(g->buton(2).panel), QColor(0, 128, 64));
        QVERIFY(g->buton(2).resim->pixmap().isNull());

        // Missing picture: caption and colour, no picture.
        QCOMPARE(g->buton(449).etiket->text(), QStringLiteral("MUZ\n123.456,79"));
        QVERIFY(g->buton(449).resim->pixmap().isNull());
        QCOMPARE(HizliButonIzgarasi::panelRengi(g->buton(449).panel), QColor(33, 111, 197));

        // "03" names no button; unbound buttons are empty in the common colour.
        for (int n : {3, 8, 17, 448}) {
            QCOMPARE(g->buton(n).etiket->text(), QString());
            QCOMPARE(HizliButonIzgarasi::panelRengi(g->buton(n).panel), QColor(0, 128, 64));
            QVERIFY(g->buton(n).resim->pixmap().isNull());
        }

        // Page names exactly as stored, tab colour on all 16 tab panels.
        QCOMPARE(satistaBul<QToolButton>(w, "sSpeedButton42")->text(), QStringLiteral("MEYVE"));
        QCOMPARE(satistaBul<QToolButton>(w, "sSpeedButton43")->text(), QStringLiteral("SEBZE  "));
        QCOMPARE(satistaBul<QToolButton>(w, "sSpeedButton44")->text(), QString());
        QCOMPARE(satistaBul<QToolButton>(w, "sSpeedButton55")->text(), QStringLiteral("SÜT"));
        // Six panels stand for the sixteen: the first, seventh and eighth slot of each set.
        for (const char *ad : {"sPanel2", "sPanel8", "sPanel1", "sPanel19", "sPanel13", "sPanel20"})
            QCOMPARE(HizliButonIzgarasi::panelRengi(satistaBul<QFrame>(w, ad)), QColor(0, 0, 128));

        // A picture on another page is on its button when that page shows.
        satistaBul<QToolButton>(w, "sSpeedButton43")->click();
        QVERIFY(!g->buton(40).resim->pixmap().isNull());
        QCOMPARE(g->buton(40).resim->pixmap().toImage().pixelColor(5, 5).blue() > 200, true);
        QCOMPARE(kayit.texts(), QStringList());
        satisEkraniniKapat(w);
    }

    // Page settings that cannot be read must not stop the window or leave it colourless. First a
    // row with an empty tab colour and an unknown button colour, then no row at all; both fall
    // back to the design colours or names, and the products still reach their buttons.
    void bozukBasliklarTasarimiKorur()
    {
        TestEnv env;
        SatisTestDeposu depo;
        depo.sayfaBasliklari({QStringLiteral("A")}, QString(), QStringLiteral("yok"));
        depo.urunEkle(QStringLiteral("ELMA"), Money::fromUnits(125000), QStringLiteral("7"));
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        QCOMPARE(kayit.texts(), QStringList());
        HizliButonIzgarasi *g = w->izgara();
        QCOMPARE(satistaBul<QToolButton>(w, "sSpeedButton42")->text(), QStringLiteral("A"));
        QCOMPARE(HizliButonIzgarasi::panelRengi(satistaBul<QFrame>(w, "sPanel2")), HizliButonIzgarasi::TasarimSekmeRengi);
        QCOMPARE(HizliButonIzgarasi::panelRengi(g->buton(3).panel), HizliButonIzgarasi::TasarimButonRengi);
        QCOMPARE(g->buton(7).etiket->text(), QStringLiteral("ELMA\n12,50"));
        satisEkraniniKapat(w);

        // No row at all: design names and colours, buttons still filled.
        depo.calistir(QStringLiteral("DELETE FROM PLUBASLIKTUSLARI"));
        // The QPointer can be used again because closing left it null. The new window reads the
        // headings afresh from the same store.
        w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        QCOMPARE(satistaBul<QToolButton>(w, "sSpeedButton42")->text(), QStringLiteral("GENEL"));
        QCOMPARE(satistaBul<QToolButton>(w, "sSpeedButton49")->text(), QStringLiteral("PULU 14"));
        QCOMPARE(w->izgara()->buton(7).etiket->text(), QStringLiteral("ELMA\n12,50"));
        QCOMPARE(kayit.texts(), QStringList());
        satisEkraniniKapat(w);
    }

    void filtrelerKaldirilir()
    {
        TestEnv env;
        SatisTestDeposu depo;
        VeriModulu &v = depo.veri();
        // The views belong to the data module and are shared beyond this window, so a filter set
        // elsewhere is still there when it opens. Each view is given a filter on its own first
        // column, which avoids relying on any column name.
        for (Gorunum *g : {&v.tableUrunler, &v.tableMusteriler, &v.tableSatislar, &v.tableSatilanUrunler}) {
            g->setFilter(QStringLiteral("[%1]=1").arg(g->columnNames().value(0)));
            g->setFiltered(true);
        }
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        QVERIFY(!v.tableUrunler.isFiltered());
        QVERIFY(!v.tableMusteriler.isFiltered());
        // Opening clears the filters of products and customers, whose lists the window needs in
        // full, and leaves the one on sales alone. That one and the filter on sold products have
        // to be gone after closing.
        QVERIFY(v.tableSatislar.isFiltered());
        satisEkraniniKapat(w);
        QVERIFY(!v.tableSatislar.isFiltered());
        QVERIFY(!v.tableSatilanUrunler.isFiltered());
    }

    void kombolar()
    {
        TestEnv env;
        SatisTestDeposu depo;
        // Inserted in an order that differs from the expected list, so a list that merely follows
        // insertion would fail.
        for (const char *ad : {"ŞEKER", "SU", "ÇAY", "CEVİZ"})
            depo.urunEkle(QString::fromUtf8(ad), Money::fromWhole(1));
        depo.calistir(QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES ('ÖMER'), ('OSMAN')"));
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        auto liste = [&](const char *ad) {
            QStringList l;
            auto *c = satistaBul<QComboBox>(w, QLatin1String(ad));
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            return l;
        };
        // The lists follow the store's name index: folded to lower case,
        // then by code point.
        QCOMPARE(liste("urunAdi"), (QStringList{"", "CEVİZ", "ÇAY", "SU", "ŞEKER"}));
        QCOMPARE(liste("comboMusteriAdi"), (QStringList{"", "OSMAN", "ÖMER"}));
        // The lists start with an empty entry, and it is the one selected: nothing is chosen when
        // the window opens.
        QCOMPARE(satistaBul<QComboBox>(w, "urunAdi")->currentText(), QString());
        satisEkraniniKapat(w);
    }

    // A customer added, renamed or deleted by another window is in the
    // "Müşteri" list at once, and the sale's chosen customer stays.
    void musteriListesiYenilenir_data()
    {
        QTest::addColumn<int>("islem"); // 0 add, 1 rename, 2 delete, 3 import
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("added") << 0 << QStringList{"", "ALİ", "OSMAN", "ÖMER"};
        // The renamed customer also changes place: OSMAN stood before ÖMER, ŞÜKRÜ comes after.
        // Replacing the text of the entry where it stands would not be enough.
        QTest::newRow("renamed") << 1 << QStringList{"", "ÖMER", "ŞÜKRÜ"};
        QTest::newRow("deleted") << 2 << QStringList{"", "ÖMER"};
        QTest::newRow("imported") << 3 << QStringList{"", "OSMAN", "ÖMER", "VELİ"};
    }
    void musteriListesiYenilenir()
    {
        QFETCH(int, islem);
        QFETCH(QStringList, beklenen);
        TestEnv env;
        SatisTestDeposu depo;
        depo.calistir(QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) "
                                     "VALUES ('ÖMER', '05000000001', 0), ('OSMAN', '05000000002', 0)"));
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        auto *c = satistaBul<QComboBox>(w, QStringLiteral("comboMusteriAdi"));
        // ÖMER is the sale's customer and none of the four changes touches that record, so the
        // text must survive the refill of the list.
        c->setEditText(QStringLiteral("ÖMER"));
        // Works on the window's own connection and plays the part of another window. The sales
        // window is not told directly by the test.
        CariDefteri defter(depo.baglanti());
        // The store assigns the customer number, so it is looked up by name before the name can
        // change.
        const qint64 osman = Sorgu(depo.baglanti(), QStringLiteral("SELECT MusteriNo FROM Musteriler WHERE AdiSoyadi = ?"))
                                 .bind(QStringLiteral("OSMAN"))
                                 .scalar()
                                 .toLongLong();
        const CariDefteri::YeniMusteri yeni{QStringLiteral("ALİ"), QString(), QStringLiteral("Şahıs"),
                                            QStringLiteral("05000000003"), QString(), QString()};
        if (islem == 0) {
            defter.musteriEkle(yeni);
        } else if (islem == 1) {
            CariDefteri::YeniMusteri ad = yeni;
            ad.AdiSoyadi = QStringLiteral("ŞÜKRÜ");
            // Keeps the number OSMAN already has, so the template's own number is not carried over
            // to the renamed record.
            ad.TelefonNumarasi = QStringLiteral("05000000002");
            defter.musteriGuncelle(osman, ad);
        } else if (islem == 2) {
            defter.musteriSil(osman);
        } else {
            ExcelSayfasi sayfa;
            sayfa.satirlar.append(QStringList{QStringLiteral("VELİ"), QStringLiteral("05000000009")});
            CariExcelAktarimi::yaz(depo.baglanti(), sayfa);
        }
        auto liste = [&] {
            QStringList l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            return l;
        };
        // Tried again until it matches, since the refresh may need a turn of the event loop after
        // the change.
        QTRY_COMPARE(liste(), beklenen);
        QCOMPARE(c->currentText(), QStringLiteral("ÖMER"));
        satisEkraniniKapat(w);
    }

    void sekmeler()
    {
        TestEnv env;
        SatisTestDeposu depo;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        HizliButonIzgarasi *g = w->izgara();
        QCOMPARE(g->gorunenSayfa(), 1);
        // Two tabs in a row, so the loop below also proves that the page shown in between was
        // hidden again.
        satistaBul<QToolButton>(w, "sSpeedButton44")->click();
        satistaBul<QToolButton>(w, "sSpeedButton46")->click(); // "PULU 5"
        QCOMPARE(g->gorunenSayfa(), 5);
        // isHidden() tells whether a widget itself was hidden, whatever the state of its parents,
        // so the check does not depend on the window being on screen.
        for (int k = 1; k <= 14; ++k)
            QCOMPARE(satistaBul(w, QStringLiteral("Panel%1").arg(k))->isHidden(), k != 5);

        satistaBul<QToolButton>(w, "sSpeedButton41")->click(); // arrow of set A
        // The arrow does two things at once: it swaps the tab sets and turns to the first page of
        // the new set, page 8.
        QCOMPARE(g->gorunenSayfa(), 8);
        QVERIFY(satistaBul(w, "sPanel2")->isHidden());
        QVERIFY(!satistaBul(w, "sPanel19")->isHidden());
        QVERIFY(!satistaBul(w, "sPanel20")->isHidden());
        satistaBul<QToolButton>(w, "sSpeedButton51")->click(); // "PULU 12"
        QCOMPARE(g->gorunenSayfa(), 12);
        satistaBul<QToolButton>(w, "sSpeedButton56")->click(); // arrow of set B
        // Going back leads to page 1 and not to page 5, which was the page shown before set B was
        // opened.
        QCOMPARE(g->gorunenSayfa(), 1);
        QVERIFY(!satistaBul(w, "sPanel2")->isHidden());
        QVERIFY(satistaBul(w, "sPanel13")->isHidden());
        satisEkraniniKapat(w);
    }

    // A caption too long for its key takes the largest font at which every
    // word and every line fits the key; a short one keeps the grid's font.
    // So it is on whichever page it stands, once that page is shown.
    void basliklarSigar_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QStringList>("sekmeler"); // tabs pressed, in turn
        QTest::addColumn<int>("buton");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("kisa");
        // The first long text can be broken between words, so its height is the limit. The second
        // is one word that wrapping cannot break, so its width is the limit.
        const QString uzun = QStringLiteral("KAŞAR PEYNİRİ KAŞAR PEYNİRİ KAŞAR PEYNİRİ KAŞAR");
        const QString uzunKelime = QStringLiteral("SÜPERMARKETÇİLİKTEKİLERDENMİŞSİNİZ");
        QTest::newRow("1024, page 1, long") << QSize(1024, 768) << QStringList() << 2 << uzun << false;
        QTest::newRow("1366, page 1, short") << QSize(1366, 768) << QStringList() << 9 << QStringLiteral("ELMA") << true;
        // The tabs listed must lead to the page the button is on. Button 130 is on page 5, whose
        // tab is in the first set. Page 8 appears as soon as the arrow is pressed, while page 14
        // needs the arrow first and then its tab in the second set.
        QTest::newRow("1366, page 5, long") << QSize(1366, 768) << QStringList{QStringLiteral("sSpeedButton46")} << 130
                                            << uzun << false;
        QTest::newRow("1920, page 8, one long word")
            << QSize(1920, 1080) << QStringList{QStringLiteral("sSpeedButton41")} << 226 << uzunKelime << false;
        QTest::newRow("1366, page 14, long")
            << QSize(1366, 768) << QStringList{QStringLiteral("sSpeedButton41"), QStringLiteral("sSpeedButton49")}
            << 449 << uzun << false;
        QTest::newRow("1366, page 14, short, after page 8")
            << QSize(1366, 768) << QStringList{QStringLiteral("sSpeedButton41"), QStringLiteral("sSpeedButton49")}
            << 448 << QStringLiteral("MUZ") << true;
    }
    void basliklarSigar()
    {
        QFETCH(QSize, ekran);
        QFETCH(QStringList, sekmeler);
        QFETCH(int, buton);
        QFETCH(QString, ad);
        QFETCH(bool, kisa);
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        TestEnv env;
        SatisTestDeposu depo;
        MessageRecorder kayit;
        depo.urunEkle(ad, Money::fromUnits(12345600), QString::number(buton));
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        // The clicks below go to the native window by position, so it has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (const QString &sekme : sekmeler) {
            auto *tus = satistaBul<QToolButton>(w, sekme);
            // Sent to the window and not to the button, so the click lands on whatever lies at
            // that point. A tab covered by another widget would not turn the page, and the page
            // check below would fail.
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, tus->mapTo(w, tus->rect().center()));
        }
        QCOMPARE(w->izgara()->gorunenSayfa(), HizliButonModeli::sayfa(buton));

        const QLabel *etiket = w->izgara()->buton(buton).etiket;
        QCOMPARE(etiket->text(), ad + QStringLiteral("\n1.234,56"));
        const QRect yer = etiket->contentsRect();
        // Repeats the fit test apart from the window's own code. Word wrap does not break inside a
        // word, so each word is measured by itself first; then the wrapped text is laid out in a
        // practically endless height and compared with the key's.
        const auto sigar = [&](int punto) {
            QFont f = etiket->font();
            f.setPointSize(punto);
            const QFontMetrics fm(f);
            for (const QString &kelime : etiket->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (fm.horizontalAdvance(kelime) > yer.width())
                    return false;
            return fm.boundingRect(QRect(0, 0, yer.width(), 100000), Qt::TextWordWrap | Qt::AlignCenter, etiket->text())
                       .height()
                   <= yer.height();
        };
        // The grid's normal font for this screen width: 9, 12 or 17 points for 1024, 1366 or 1920.
        const int tam = qRound(ekran.width() * 9 / 1000.0);
        const int punto = etiket->font().pointSize();
        if (kisa) {
            QCOMPARE(punto, tam);
        } else {
            QVERIFY2(punto < tam, qPrintable(QString::number(punto)));
            // 7 points is the floor: at that size the caption may stay too large for its key.
            // Above it the caption must fit, and in both cases one point more must not, so a font
            // smaller than needed fails too.
            QVERIFY2(sigar(punto) || punto == 7, qPrintable(QString::number(punto)));
            QVERIFY2(!sigar(punto + 1), qPrintable(QString::number(punto)));
        }
        QCOMPARE(kayit.texts(), QStringList());
        satisEkraniniKapat(w);
    }

    void kullaniciyaGore_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("menu");
        // The same key carries another caption for each kind of user, so it is found by its object
        // name and not by its text.
        QTest::newRow("cashier") << "Kullanıcı 2" << "KAPAT";
        QTest::newRow("administrator") << "Yönetici" << "•MENÜ•";
    }
    void kullaniciyaGore()
    {
        QFETCH(QString, tip);
        QFETCH(QString, menu);
        TestEnv env;
        SatisTestDeposu depo;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo, tip));
        QCOMPARE(satistaBul<QToolButton>(w, "sSpeedButton40")->text(), menu);
        QCOMPARE(satistaBul<QLabel>(w, "KuallaniciLabel")->text(), QStringLiteral("KULLANICI : ") + w->oturum().kullaniciAdi);
        satisEkraniniKapat(w);
    }

    void sepetDevamEderVeYetkisizKapanisKorur()
    {
        TestEnv env;
        SatisTestDeposu depo;
        // Takes one right away from this user type; the refusal further down rests on it.
        depo.hakAyarla(QStringLiteral("Kullanıcı 1"), QStringLiteral("MASAUSTU"), 0);
        // The amounts are chosen so that the exact sum has more than two decimals: 12,50 x 0,333 =
        // 4,1625. The total keeps them, and rounding happens when it is shown.
        depo.sepetSatiriEkle(QStringLiteral("ELMA"), *Money::parse(QStringLiteral("12,50")), 0.333);
        depo.sepetSatiriEkle(QStringLiteral("ARMUT"), *Money::parse(QStringLiteral("100")), 1);
        depo.sepetSatiriEkle(QStringLiteral("MUZ"), *Money::parse(QStringLiteral("20,25")), 2);

        MessageRecorder kayit;
        QList<bool> posKapali;
        SatisOturumu o = ekranOturumu(depo, QStringLiteral("Kullanıcı 1"));
        // Records the calls in order. The list expected after logging out is false from the
        // opening and true from the closing.
        o.posKapali = [&](bool k) { posKapali << k; };
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, o);
        // 4,1625 + 100 + 40,50 = 144,6625: shown with two decimals at the six-character size.
        QCOMPARE(w->AcikSatisToplami().units(), 1446625);
        QCOMPARE(satistaBul<QLabel>(w, "labelToplamTutar")->text(), QStringLiteral("144,66"));
        QCOMPARE(satistaBul<QLabel>(w, "labelToplamTutar")->font().pointSize(), 67);
        // New lines follow the numbered ones that came back.
        QCOMPARE(w->SiraNo(), 1);
        QVERIFY(satistaBul(w, "DBGrid1")->isEnabled());
        // The grid shows the cart newest line first, with the five titled columns.
        QAbstractItemModel *izgara = satistaBul<QTableView>(w, "DBGrid1")->model();
        // An item model may load its rows in portions, so the rest is fetched before they are
        // counted.
        while (izgara->canFetchMore({}))
            izgara->fetchMore({});
        QCOMPARE(izgara->rowCount(), 3);
        auto *baslik = satistaBul<QTableView>(w, "DBGrid1")->horizontalHeader();
        QStringList gorunen;
        // Walks the header in the order seen on screen and skips hidden sections, so the titles
        // are compared as the cashier reads them, whatever the order of the columns in the model.
        for (int v = 0; v < baslik->count(); ++v)
            if (!baslik->isSectionHidden(baslik->logicalIndex(v)))
                gorunen << izgara->headerData(baslik->logicalIndex(v), Qt::Horizontal).toString();
        QCOMPARE(gorunen, (QStringList{"S.No", "Stok Adı", "Miktar", "Fiyat", "Tutar"}));
        // The column is a position on screen and is turned into the model's column through the
        // header, so 1 means the second title from the left.
        auto hucre = [&](int satir, int gorsel) { return izgara->index(satir, baslik->logicalIndex(gorsel)).data().toString(); };
        QCOMPARE(hucre(0, 1), QStringLiteral("MUZ"));
        QCOMPARE(hucre(2, 1), QStringLiteral("ELMA"));
        QCOMPARE(hucre(2, 2), QStringLiteral("0,333"));
        QCOMPARE(hucre(2, 3), QStringLiteral("12,50"));
        QCOMPARE(hucre(2, 4), QStringLiteral("4,16"));

        // A cashier without the cancel right logs out: refused, the cart stays.
        satistaBul<TiklanirEtiket>(w, "KuallaniciLabel")->ciftTiklandi();
        // Refused or not, the window still goes: the refusal concerns the cart, which keeps its
        // three rows in the store, and not the logging out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Yetkiniz Bulunmamaktadır.")});
        // One opening and one closing. A list with a repeated or missing call would fail, as the
        // whole sequence is compared.
        QCOMPARE(posKapali, (QList<bool>{false, true}));
        QCOMPARE(depo.sayi(QStringLiteral("SELECT COUNT(*) FROM GeciciSatilanUrunler")), qint64(3));

        // The next login resumes it; the administrator's close empties it.
        w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        QCOMPARE(satistaBul<QLabel>(w, "labelToplamTutar")->text(), QStringLiteral("144,66"));
        satisEkraniniKapat(w);
        QCOMPARE(depo.sayi(QStringLiteral("SELECT COUNT(*) FROM GeciciSatilanUrunler")), qint64(0));
        // Still the one refusal from before; resuming the cart and emptying it on the
        // administrator's close happen without a message.
        QCOMPARE(kayit.texts().size(), 1);
    }

    void satisIptali()
    {
        TestEnv env;
        SatisTestDeposu depo;
        depo.sepetSatiriEkle(QStringLiteral("ELMA"), Money::fromWhole(5), 1);
        MessageRecorder kayit;
        // A cashier type whose rights the test leaves as the store has them. The cancel goes
        // through without a message.
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo, QStringLiteral("Kullanıcı 4")));
        satistaBul<QToolButton>(w, "sSpeedButton57")->click(); // "SATIŞ İPTAL"
        QCOMPARE(depo.sayi(QStringLiteral("SELECT COUNT(*) FROM GeciciSatilanUrunler")), qint64(0));
        QCOMPARE(satistaBul<QLabel>(w, "labelToplamTutar")->text(), QStringLiteral("0,00"));
        // The size depends on the length of the text: four characters take 78 points here, while
        // the six of 144,66 took 67 in the test above.
        QCOMPARE(satistaBul<QLabel>(w, "labelToplamTutar")->font().pointSize(), 78);
        QVERIFY(w->AcikSatisToplami().isZero());
        // With an empty cart the grid is disabled; with lines in it, it was enabled in the test
        // above.
        QVERIFY(!satistaBul(w, "DBGrid1")->isEnabled());
        QCOMPARE(kayit.texts(), QStringList());
        satisEkraniniKapat(w);
    }

    // "ÜRÜN EKLE" opens an empty product record for a user with the right,
    // and only the refusal for one without it.
    void urunEkle()
    {
        TestEnv env;
        SatisTestDeposu depo;
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        satistaBul<QToolButton>(w, "sSpeedButton27")->click();
        QPointer<TFormUrunKayit2> kart;
        // The click returns nothing, so the record window is looked for among the application's
        // top-level widgets by its class.
        for (QWidget *p : QApplication::topLevelWidgets())
            if (auto *k = qobject_cast<TFormUrunKayit2 *>(p))
                kart = k;
        QVERIFY(kart);
        QCOMPARE(kayit.texts(), QStringList());
        // Closed and freed before the sales window and the store, so nothing of it is left for the
        // next test.
        kart->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        satisEkraniniKapat(w);
    }

    // A store found damaged (and told once) is not written on closing: the
    // open sale's cancel, refused, would tell the damage a second time.
    void bozukDepodaKapanisYazmaz()
    {
        TestEnv env;
        SatisTestDeposu depo;
        depo.sepetSatiriEkle(QStringLiteral("ELMA"), Money::fromWhole(5), 1);
        // The recursive query writes 300 sales in one statement, which gives the table data for
        // the page that is damaged next.
        depo.calistir(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                     "INSERT INTO Satislar (SatisNo, SatisTipi, ToplamTutar) SELECT i, 'NAKIT', 50000 FROM n"));
        // The store hands over the file's path while it is closed, as the change is made to the
        // file itself and not through SQL. The damage goes into the sales table; the cart's table
        // stays readable, which the last check relies on.
        depo.kapaliyken([](const QString &dosya) { BozukSayfa::boz(dosya, QStringLiteral("Satislar")); });
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        // The sum has to read the rows, so it meets the bad page and throws. The window was
        // already open by then, so the damage is found during its lifetime.
        QVERIFY_THROWS_EXCEPTION(BozukDepoHatasi,
                                 Sorgu(depo.baglanti(), QStringLiteral("SELECT SUM(ToplamTutar) FROM Satislar")).scalar());
        // The bad read went through the first connection, yet the second one reports the damage as
        // well. Closing can therefore know of it without a failing write of its own.
        QVERIFY(depo.baglanti2().isDamaged());
        satisEkraniniKapat(w);
        QCOMPARE(kayit.texts(), QStringList());
        // The cart line is still there: the administrator's close would normally empty the cart,
        // as the resume test shows, but here it leaves the store as it is.
        QCOMPARE(depo.sayi(QStringLiteral("SELECT COUNT(*) FROM GeciciSatilanUrunler")), qint64(1));
    }

    void cikisOturumuKapatir()
    {
        TestEnv env;
        SatisTestDeposu depo;
        bool kapatildi = false;
        // Starts as true so that the expected false can come from nowhere but the callback.
        bool formanaBilgisi = true;
        SatisOturumu o = ekranOturumu(depo);
        o.oturumKapat = [&](bool formana) { kapatildi = true; formanaBilgisi = formana; };
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, o);
        QVERIFY(w->isVisible());
        // Calls the handler of the double click on the user label directly. Logging out has to
        // report through the callback and also close and free the window.
        w->KuallaniciLabelDblClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kapatildi);
        QVERIFY(!formanaBilgisi);
        QVERIFY(w.isNull());
    }

    void gramajKapali_data()
    {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<bool>("ikinciFiyat");
        QTest::newRow("second price shown") << "1" << true;
        QTest::newRow("weight shown") << "0" << false;
        // Just "1" turns the second price on; "0" and an empty value both mean weight.
        QTest::newRow("missing means weight") << "" << false;
    }
    void gramajKapali()
    {
        QFETCH(QString, ayar);
        QFETCH(bool, ikinciFiyat);
        TestEnv env;
        // Written before the window opens, so the setting is in place when the fields are
        // arranged.
        AyarDeposu().yaz(QStringLiteral("gramajKAPAT"), ayar);
        SatisTestDeposu depo;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        QCOMPARE(satistaBul<QLabel>(w, "Label451")->text(),
                 ikinciFiyat ? QStringLiteral("STOK İKİNCİ FİYAT") : QStringLiteral("TERAZİ GRAMAJ"));
        // The two fields exclude each other: one is hidden exactly when the other is not, and the
        // caption goes with the one that shows.
        QCOMPARE(satistaBul(w, "gramaj")->isHidden(), ikinciFiyat);
        QCOMPARE(satistaBul(w, "gramajKAPALI")->isHidden(), !ikinciFiyat);
        satisEkraniniKapat(w);
    }

    void uzakDepoyaGecinceBulmaVeKayitAyniDepoda()
    {
        // The business store is re-pointed while the window is open: the
        // product is found in the new store and the sale stored there.
        TestEnv env;
        SatisTestDeposu depo;
        AyarDeposu().yaz(QStringLiteral("NakitSatisFisi"), QStringLiteral("4"));
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        const QString uzak = QDir::current().filePath(QStringLiteral("uzak"));
        QVERIFY(QDir().mkpath(uzak));
        // Creates a separate store in the new folder. It has no sale yet, so the counts at the end
        // start from nothing.
        DeliveredStore::create(uzak);
        // From here on the store's connection leads to the new place. The insert after it and the
        // counts at the end go through that same connection, so they concern the new store.
        const VeriModulu::BaglantiSonucu sonuc = depo.veri().uzakVeritabaniBagla(uzak);
        QVERIFY2(sonuc.basarili, qPrintable(sonuc.metin));
        depo.calistir(QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati) VALUES ('UZAK', '555', ?)"),
                      {QVariant::fromValue(Money::fromWhole(4))});

        auto *barkod = satistaBul<QLineEdit>(w, "seriNumarasi");
        barkod->setText(QStringLiteral("555"));
        // Return in the barcode field is what starts the search, as a scanner that ends its code
        // with Return would do.
        QTest::keyClick(barkod, Qt::Key_Return);
        QCOMPARE(kayit.texts(), QStringList());
        QCOMPARE(w->sepet().satirlar().size(), 1);
        // The product exists in the new store alone, so finding it proves that the open window
        // follows the change.
        QCOMPARE(w->sepet().satirlar().first().UrunAdi, QStringLiteral("UZAK"));
        satistaBul<QToolButton>(w, "NakitSatis")->click();
        QCOMPARE(kayit.texts(), QStringList());
        QCOMPARE(depo.sayi(QStringLiteral("SELECT COUNT(*) FROM Satislar")), qint64(1));
        // The sale and its line are both looked for, so a sale header in the new store with the
        // lines left behind in the old one would fail.
        QCOMPARE(depo.sayi(QStringLiteral("SELECT COUNT(*) FROM SatilanUrunler WHERE UrunAdi = 'UZAK'")), qint64(1));
        satisEkraniniKapat(w);
    }

    // The status line says the sales go to this till's own file only while
    // the store the till is set to use is another one that could not be
    // used. A failed try from the dashboard keeps the store the till had,
    // and with it what the line said; a store connected there is the one.
    void yerelDepoNotu_data()
    {
        // Stores: "" none, "bozuk…" a damaged file, "yok" a missing folder,
        // "dolu" a sound store, "sunucu-yok" a server that does not answer.
        QTest::addColumn<QString>("ayarli");      // set to use at start
        QTest::addColumn<QStringList>("denenen"); // then tried in turn on the dashboard
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("own file") << "" << QStringList{} << false;
        QTest::newRow("own file, a damaged folder tried") << "" << QStringList{"bozuk"} << false;
        QTest::newRow("own file, a silent server tried") << "" << QStringList{"sunucu-yok"} << false;
        QTest::newRow("own file, a sound store connected") << "" << QStringList{"dolu"} << false;
        QTest::newRow("set store damaged") << "bozuk" << QStringList{} << true;
        QTest::newRow("set folder missing") << "yok" << QStringList{} << true;
        QTest::newRow("set server silent") << "sunucu-yok" << QStringList{} << true;
        // A second failed try must not make the line disappear: the till still works on its own
        // file.
        QTest::newRow("set store damaged, another damaged tried") << "bozuk" << QStringList{"bozuk2"} << true;
        QTest::newRow("set store damaged, a sound one connected") << "bozuk" << QStringList{"dolu"} << false;
        // A store in use stays in use when another one fails, so there is nothing to warn of.
        QTest::newRow("sound store, a damaged one tried") << "dolu" << QStringList{"bozuk"} << false;
        // The till's own folder given as the shared place: the sales do go to the till's own file,
        // but that is the store asked for, so the line stays away.
        QTest::newRow("own folder set") << "." << QStringList{"bozuk"} << false;
    }

    // Follows a till's day in order: the set store is tried, the sales window opens, then the
    // dashboard tries the listed stores one after another, and last the status line is read. The
    // line must agree with where the sales go at that moment, not with the latest try.
    void yerelDepoNotu()
    {
        QFETCH(QString, ayarli);
        QFETCH(QStringList, denenen);
        QFETCH(bool, gorunur);
        TestEnv env;
        SatisTestDeposu depo;
        MessageRecorder kayit;
        // Turns a kind into a path and prepares what the kind calls for: a complete store, a text
        // file under the database's name, or nothing at all for the missing folder. It is called
        // again for each try, so a kind is built when it is first needed.
        auto depoYolu = [&](const QString &tur) {
            if (tur == QLatin1String("sunucu-yok"))
                return QStringLiteral("postgresql://kasa@127.0.0.1:1/dukkan");
            if (tur == QLatin1String("."))
                return env.path();
            const QString klasor = env.filePath(tur);
            if (tur == QLatin1String("dolu")) {
                QDir().mkpath(klasor);
                DeliveredStore::create(klasor);
            } else if (tur.startsWith(QLatin1String("bozuk"))) {
                QDir().mkpath(klasor);
                QFile dosya(klasor + QStringLiteral("/veritabani.mdb"));
                if (dosya.open(QIODevice::WriteOnly))
                    dosya.write("bu bir veritabanı değil");
            }
            return klasor;
        };
        if (!ayarli.isEmpty()) {
            // As at start: the set store is tried when it is a server or its file is there.
            const QString yol = depoYolu(ayarli);
            QVERIFY(AyarDeposu().yaz(QStringLiteral("VeritabaniYOLU"), yol));
            // A missing folder is not tried at all, yet its row still expects the warning. For the
            // others the result is checked here, so a store that connects against expectation
            // fails at this point and not later at the label.
            if (StorePlace::isServerAddress(yol) || QFileInfo::exists(yol + QStringLiteral("/veritabani.mdb")))
                QCOMPARE(depo.veri().uzakVeritabaniBagla(yol).basarili, ayarli == QLatin1String("dolu") || ayarli == ".");
        }
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        // The trailing underscore is needed because "not" is an operator name in C++.
        auto *not_ = satistaBul<QLabel>(w, "YerelDepoLabel");
        {
            // The dashboard shares the data module with the open sales window, so a store
            // connected there is the one the window uses. The block destroys it before the status
            // line is read.
            Oturum yonetici;
            yonetici.veriModulu = &depo.veri();
            yonetici.kullaniciTipi = Oturum::Yonetici;
            TFORMANA pano(yonetici, QSize(1366, 768));
            emit pano.Image2->ciftTiklandi();
            for (const QString &tur : std::as_const(denenen)) {
                // Emptied before each try, so the first message below belongs to this store and
                // not to the one before.
                kayit.clear();
                pano.Edit1->setText(depoYolu(tur));
                pano.Button1->click();
                QVERIFY(!kayit.messages().isEmpty());
                // Success is told without an icon and failure with the error icon. The icon is
                // enough to tell them apart, so the wording can change without breaking this test.
                QCOMPARE(kayit.messages().first().simge, tur == QLatin1String("dolu") ? Mesaj::Simge::Yok : Mesaj::Simge::Hata);
            }
        }
        kayit.clear();
        // Runs the periodic refresh by hand, as the label is brought up to date there and waiting
        // for the timer would slow the test.
        w->Timer999Timer();
        // isVisibleTo() asks whether the label would show if the window did, so the result does
        // not depend on the window being on screen.
        QCOMPARE(not_->isVisibleTo(w), gorunur);
        QCOMPARE(not_->text(),
                 QStringLiteral("Ortak veritabanına bağlanılamadı: satışlar şu an bu kasanın kendi dosyasına kaydediliyor."));
        QCOMPARE(kayit.texts(), QStringList());
        satisEkraniniKapat(w);
    }

    // A refused scan leaves the barcode field empty and focused, so the
    // next scan is read on its own.
    void reddedilenBarkodAlaniBosaltir_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("mesaj");
        // The seven digits are the product's own code without anything after them. This is the one
        // row with a message, since the cashier can act on it by weighing.
        QTest::newRow("weighed product without a weight")
            << "2000001" << SepetGirisi::TeraziAgirligiYokMesaji;
        // Thirteen digits that begin with the code of SABUN, which is not in the weighed group. It
        // is turned down without a message, like the next row, whose first seven digits belong to
        // no product.
        QTest::newRow("scale code of a piece product") << "2000002001500" << QString();
        QTest::newRow("scale code of no product") << "2999999001500" << QString();
    }
    void reddedilenBarkodAlaniBosaltir()
    {
        QFETCH(QString, barkod);
        QFETCH(QString, mesaj);
        TestEnv env;
        SatisTestDeposu depo;
        // PEYNİR is put in the weighed group and SABUN in an ordinary one. The group is what
        // separates the first two rows.
        depo.calistir(QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati, GrupAdi) "
                                     "VALUES ('PEYNİR', '2000001', ?, ?), ('SABUN', '2000002', ?, 'Genel')"),
                      {QVariant::fromValue(Money::fromWhole(200)), SepetGirisi::TeraziliGrup,
                       QVariant::fromValue(Money::fromWhole(30))});
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *alan = satistaBul<QLineEdit>(w, "seriNumarasi");
        alan->setText(barkod);
        QTest::keyClick(alan, Qt::Key_Return);
        QCOMPARE(kayit.texts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QVERIFY(w->sepet().satirlar().isEmpty());
        QCOMPARE(alan->text(), QString());
        // focusWidget() gives the control that holds the focus inside this window, even if the
        // test's window is not the active one.
        QCOMPARE(w->focusWidget(), alan);
        satisEkraniniKapat(w);
    }

    void toplamTamGorunur_data()
    {
        // The screen sizes come from a shared helper, which fills the "ekran" column fetched
        // below.
        ekranSatirlari();
    }

    // The total is read whole at every screen size, whatever its length and
    // whichever road brings it: a cart taken up again, a line posted, the
    // sale cancelled. 12 characters, 13 (a length the size rule leaves
    // alone) and a negative total as an exchange leaves.
    void toplamTamGorunur()
    {
        QFETCH(QSize, ekran);
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        TestEnv env;
        SatisTestDeposu depo;
        // Twice 900.449,91 is 1.800.899,82, the twelve character total that a resumed cart brings.
        depo.sepetSatiriEkle(QStringLiteral("ALTIN"), *Money::parse(QStringLiteral("900449,91")), 2);
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *toplam = satistaBul<QLabel>(w, "labelToplamTutar");
        tamGorunur(toplam, QStringLiteral("1.800.899,82"));
        // The cart's figures: line number, quantity, price and amount.
        auto *grid = satistaBul<QTableView>(w, "DBGrid1");
        // Columns by number: 1 holds the product name, which is no figure and is left out.
        hucrelerTamGorunur(*new CizilenHucreler(grid), {0, 2, 3, 4});

        // The amount the cart's single line has now. Each step replaces it, so it has to be handed
        // over as the old amount of the next.
        Money satir = *Money::parse(QStringLiteral("1800899,82"));
        const struct { const char *tutar, *metin; } adimlar[] = {
            {"10000000", "10.000.000,00"},
            {"-100000", "-100.000,00"},
            {"123456789,12", "123.456.789,12"},
        };
        for (const auto &a : adimlar) {
            const Money yeni = *Money::parse(QString::fromLatin1(a.tutar));
            // Takes the line's old and new amount and moves the total by the difference. As the
            // cart has one line, the total comes out as the new amount: from 10.000.000,00 to
            // -100.000,00 and not to the sum of both. Passing a stale old amount would leave the
            // difference in the total.
            w->tableGeciciSatilanUrunlerBeforePost(satir, yeni);
            satir = yeni;
            tamGorunur(toplam, QString::fromLatin1(a.metin));
        }

        satistaBul<QToolButton>(w, "sSpeedButton57")->click(); // "SATIŞ İPTAL"
        tamGorunur(toplam, QStringLiteral("0,00"));
        // After a long figure had to shrink, the short one must be drawn in the label's full font
        // again; a size kept from the earlier total would fail.
        QCOMPARE(qobject_cast<RakamEtiketi *>(toplam)->gosterilenFont(), toplam->font());
        QCOMPARE(kayit.texts(), QStringList());
        satisEkraniniKapat(w);
    }

    // Posts one line twice with different amounts and checks that the total follows the line
    // instead of adding up.
    void yenidenFiyatlama()
    {
        TestEnv env;
        SatisTestDeposu depo;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, ekranOturumu(depo));
        const Money satir = w->tableGeciciSatilanUrunlerBeforePost(
            Money(), Sepet::satirTutari(Money::parse(QStringLiteral("12,50")), Quantity::fromUnits(3330)));
        // 12,50 x 0,333 is 4,1625, and the line's amount is rounded to two decimals: 4,16, or
        // 41600 units. The returned amount is what the next call needs as its old one.
        QCOMPARE(satir.units(), 41600);
        QCOMPARE(satistaBul<QLabel>(w, "labelToplamTutar")->text(), QStringLiteral("4,16"));
        QCOMPARE(satistaBul<QLabel>(w, "labelToplamTutar")->font().pointSize(), 78);
        w->tableGeciciSatilanUrunlerBeforePost(satir, Sepet::satirTutari(Money::fromWhole(617), Quantity::fromWhole(2)));
        // 4,16 is taken out and 617 x 2 put in, so the total reads 1.234,00. Had the first amount
        // stayed in, it would be 1.238,16.
        QCOMPARE(satistaBul<QLabel>(w, "labelToplamTutar")->text(), QStringLiteral("1.234,00"));
        // Eight characters take 48 points where four took 78, so the size is worked out again each
        // time the total changes.
        QCOMPARE(satistaBul<QLabel>(w, "labelToplamTutar")->font().pointSize(), 48);
        satisEkraniniKapat(w);
    }
};

// The test class is declared in a source file and not in a header, so the .moc file has to be
// included here at the end, after the class, for its signals and slots to be compiled in.
VELD_TEST(TestTFormUrunSatis)
#include "tst_tformurunsatis.moc"
