/*
 * Tests the login window against a real store made afresh for each test or data row: keypad,
 * login, scaling to the screen, shop-name shadow, choice of store at start, background picture and
 * exit. MdiDukkani prepares the local store, and each TMdiForm is then given its own VeriModulu.
 * Settings, passwords and pictures must be in place before the window is built, because its
 * constructor acts on them. Key presses go through bas, messages are caught by MessageRecorder,
 * and a successful login is seen through the girisYapildi signal.
 */
#include "core/GirisKontrolu.h"
#include "core/GirisOlcegi.h"
#include "core/Md5Hex.h"
#include "core/TMdiForm.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Gorunum.h"
#include "platform/store/StorePlace.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Ses.h"
#include "support/MessageRecorder.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/OffscreenScreens.h"
#include "support/VeldTestMain.h"
#include "support/LibpqOrtami.h"
#include "support/YaziGozcusu.h"

#include <QCheckBox>
#include <QDir>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// A shop with the delivered store in the test's working directory: the
// administrator still on the delivered password "1", a cashier "ayşe" with
// password 3553, and the shop's name.
struct MdiDukkani
{
    // As a member it is ready before the constructor body runs, which creates the store in its
    // path.
    TestEnv env;

    MdiDukkani()
    {
        DeliveredStore::create(env.path());
        VeriModulu veri;
        Gorunum &k = veri.tableKullanicilar;
        // The filter leaves only the row to be changed, so edit() and post() work on user 2. It is
        // taken off again once the row is posted.
        k.setFilter(QStringLiteral("[no]=2"));
        k.setFiltered(true);
        k.edit();
        k.setText(QStringLiteral("KullaniciAdi"), QStringLiteral("ayşe"));
        // The table holds the MD5 hex of a password, so the plain digits would never match at
        // login.
        k.setText(QStringLiteral("Sifre"), Md5Hex(QStringLiteral("3553")));
        k.post();
        k.setFiltered(false);
        Gorunum &u = veri.tableUreticiler;
        u.first();
        u.edit();
        u.setText(QStringLiteral("UreticiAdi"), QStringLiteral("ÇINAR BAKKAL"));
        u.post();
    }

    static void yoneticiSifresi(const QString &sifre)
    {
        // Works through a data module of its own that closes on return. A window built afterwards
        // finds the new password.
        VeriModulu veri;
        Gorunum &k = veri.tableKullanicilar;
        k.setFilter(QStringLiteral("[no]=1"));
        k.setFiltered(true);
        k.edit();
        k.setText(QStringLiteral("Sifre"), Md5Hex(sifre));
        k.post();
    }

    // Returned as a unique_ptr because the window takes over its data module; the tests reach it
    // later through f.veriModulu().
    static std::unique_ptr<VeriModulu> veri() { return std::make_unique<VeriModulu>(); }
};

// Records every login the window announces, in place of the navigation
// that would open the sales window.
struct SatisAcilisi
{
    SatisAcilisi(TMdiForm &f, std::function<void(TMdiForm *)> kayit)
    {
        // The connection belongs to f and holds a copy of the callback, so this object has no
        // state of its own. The callback runs inside the signal and sees the window as it is at
        // that moment.
        QObject::connect(&f, &TMdiForm::girisYapildi, &f, [&f, kayit] { kayit(&f); });
    }
};

QPushButton *tus(TMdiForm &f, int n)
{
    return f.findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(n));
}

void bas(TMdiForm &f, int n)
{
    // A missing key fails here and returns to the caller, which goes on with its next step.
    QPushButton *t = tus(f, n);
    QVERIFY(t);
    QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
}

// Two pictures of a window look the same: every channel of every pixel
// within 2 of the other's (the shadow is laid over the background in another
// order, which rounds differently).
bool ayniGorunur(const QImage &a, const QImage &b)
{
    // Besides telling the pictures apart, this keeps the loops below, which run over the size of
    // a, from reading outside b.
    if (a.size() != b.size())
        return false;
    // Both pictures are brought to 32 bits per pixel, which the cast of each scan line to QRgb
    // relies on.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int r = 0; r < x.height(); ++r) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(r));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c)
            if (qAbs(qRed(p[c]) - qRed(q[c])) > 2 || qAbs(qGreen(p[c]) - qGreen(q[c])) > 2
                || qAbs(qBlue(p[c]) - qBlue(q[c])) > 2 || qAbs(qAlpha(p[c]) - qAlpha(q[c])) > 2)
                return false;
    }
    return true;
}

} // namespace

// QtTest runs a slot once for each row made by the slot of the same name ending in _data. Every
// run builds its own MdiDukkani, so no changed user, setting or file reaches the next one.
class TestTMdiForm : public QObject
{
    Q_OBJECT

private slots:
    void controlsAreNamed()
    {
        MdiDukkani dukkan;
        TMdiForm f(MdiDukkani::veri());
        const QStringList adlar = {
            "sGradientPanel1", "Image1", "sLabelFX1", "sLabelFX2", "tsifre", "kullaniciAdi", "kullaniciTipi",
            "sLabelFX3", "sLabelFX4", "Label1", "Label3", "ikinciEkran", "POSKapali", "sEdit9", "sBitBtn7",
            "StatusBar1",
        };
        for (const QString &ad : adlar)
            QVERIFY2(f.findChild<QWidget *>(ad), qPrintable(ad));
        for (int n = 1; n <= 12; ++n)
            QVERIFY(tus(f, n));
        // Keys 1 to 9 carry their own digit. The other tests rely on these three: 10 types a zero,
        // 11 logs in and 12 cancels.
        QCOMPARE(tus(f, 10)->text(), QStringLiteral("0"));
        QCOMPARE(tus(f, 11)->text(), QStringLiteral("SİSTEME\nGİR"));
        QCOMPARE(tus(f, 12)->text(), QStringLiteral("VAZGEÇ"));
        QCOMPARE(f.windowTitle(), QStringLiteral("VELDKAS GIRIS"));
        QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(f.sLabelFX2->text(), QStringLiteral("ÇINAR BAKKAL"));
        // The window is never shown here, so isVisible() would be false for every control;
        // isHidden() is true only for one that was hidden on purpose.
        QVERIFY(f.tsifre->isHidden());
        QVERIFY(!f.POSKapali->isChecked());
    }

    void keypadAtDesignPositions()
    {
        MdiDukkani dukkan;
        TMdiForm f(MdiDukkani::veri(), QRect(0, 0, 1025, 768)); // a width that keeps the design size
        const QString sira = QStringLiteral("123456789");
        for (int i = 0; i < 9; ++i) {
            QPushButton *t = tus(f, i + 1);
            QCOMPARE(t->text(), QString(sira.at(i)));
            // The column is i % 3 and the row i / 3: key 6 has i = 5, so it stands at x 248 and y
            // 176.
            QCOMPARE(t->geometry(), QRect(QList<int>{40, 144, 248}[i % 3], QList<int>{72, 176, 280}[i / 3], 100, 100));
        }
        QCOMPARE(tus(f, 12)->geometry(), QRect(40, 383, 100, 100));
        QCOMPARE(tus(f, 10)->geometry(), QRect(144, 383, 100, 100));
        QCOMPARE(tus(f, 11)->geometry(), QRect(248, 383, 100, 100));
        // Rounded keys: the corners are cut, the face is there.
        QVERIFY(!tus(f, 5)->mask().contains(QPoint(1, 1)));
        QVERIFY(tus(f, 5)->mask().contains(QPoint(50, 50)));
    }

    void digitKeysBeepThenAppend()
    {
        MdiDukkani dukkan;
        TMdiForm f(MdiDukkani::veri());
        QStringList tonlar;
        // The handler notes the digits already in tsifre when the tone sounds, which is how the
        // order of tone and digit becomes visible. For the first key the last part is therefore
        // empty.
        const auto eski = Ses::setHandler([&](int hz, int ms) {
            tonlar << QStringLiteral("%1/%2/%3").arg(hz).arg(ms).arg(f.tsifre->text());
        });
        // A failed QCOMPARE returns at once, so the old handler is put back by the guard;
        // otherwise the static handler would keep references to locals that are gone.
        auto geriAl = qScopeGuard([&] { Ses::setHandler(eski); });
        for (int n : {7, 2, 2, 10, 9})
            bas(f, n);
        QCOMPARE(f.tsifre->text(), QStringLiteral("72209"));
        // One tone per key, sounded before its digit is added.
        QCOMPARE(tonlar, (QStringList{"777/177/", "777/177/7", "777/177/72", "777/177/722", "777/177/7220"}));
    }

    void rightPasswordOpensSales()
    {
        MdiDukkani dukkan;
        MessageRecorder mesajlar;
        TMdiForm f(MdiDukkani::veri());
        QStringList acilislar;
        // The labels are read while the signal is being sent, so the test also proves that they
        // are filled in before the login is announced.
        const SatisAcilisi kayit(f, [&](TMdiForm *m) {
            acilislar << m->kullaniciAdi->text() + QLatin1Char('|') + m->kullaniciTipi->text() + QLatin1Char('|')
                             + m->sLabelFX1->text();
        });
        // No user name is entered anywhere: the password alone selects ayşe, whose name is then
        // shown in capitals.
        for (int n : {3, 5, 5, 3})
            bas(f, n);
        bas(f, 11);
        QVERIFY(mesajlar.texts().isEmpty());
        QCOMPARE(acilislar, QStringList{QStringLiteral("AYŞE|Kullanıcı 1|Hoşgeldin AYŞE")});
        QVERIFY(f.sLabelFX1->isVisibleTo(&f));
        // The test screen is 1366 wide, which gives a factor of 1.366: 36 * 1.366 = 49.176,
        // rounded to 49 pixels.
        QCOMPARE(f.sLabelFX1->font().pixelSize(), Texts::roundHalfEven(36 * 1.366)); // a short text keeps its size
        // The users table is left on the logged-in user's row.
        Gorunum &k = f.veriModulu().tableKullanicilar;
        QVERIFY(k.isFiltered());
        QCOMPARE(k.count(), 1);
        QCOMPARE(k.text(QStringLiteral("KullaniciAdi")), QStringLiteral("ayşe"));
        QVERIFY(f.tsifre->text().isEmpty());
    }

    void wrongPasswordEmptiesDigits()
    {
        MdiDukkani dukkan;
        MessageRecorder mesajlar;
        TMdiForm f(MdiDukkani::veri());
        int acilis = 0;
        const SatisAcilisi kayit(f, [&](TMdiForm *) { ++acilis; });
        // Stands in for an earlier login, so that the checks below can tell whether a refused
        // password disturbs it.
        f.kullaniciAdi->setText(QStringLiteral("ADMIN"));
        f.kullaniciTipi->setText(QStringLiteral("Yönetici"));

        bas(f, 1);
        bas(f, 1);
        bas(f, 11);
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Şifreniz doğru değildir.")});
        QVERIFY(f.tsifre->text().isEmpty());
        QCOMPARE(acilis, 0);
        // The earlier user stays current.
        QCOMPARE(f.kullaniciAdi->text(), QStringLiteral("ADMIN"));
        QCOMPARE(f.kullaniciTipi->text(), QStringLiteral("Yönetici"));

        mesajlar.clear();
        // The refusal has emptied the digits, so pressing the login key again must ask for a
        // password instead of refusing one.
        bas(f, 11);
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Lütfen Önce Şifreyi Giriniz.")});
    }

    void loginWithoutUsableStore_data()
    {
        QTest::addColumn<bool>("baglantiKapali");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("terminal store closed") << true << "Yerel veritabanı bağlantısı açık değil. Giriş yapılamıyor.";
        QTest::newRow("no users") << false << "Kullanıcı tablosunda kayıt bulunamadı. Giriş yapılamıyor.";
    }
    void loginWithoutUsableStore()
    {
        QFETCH(bool, baglantiKapali);
        QFETCH(QString, mesaj);
        MdiDukkani dukkan;
        MessageRecorder mesajlar;
        TMdiForm f(MdiDukkani::veri());
        int acilis = 0;
        const SatisAcilisi kayit(f, [&](TMdiForm *) { ++acilis; });
        Gorunum &k = f.veriModulu().tableKullanicilar;
        if (baglantiKapali) {
            // The connection is closed after the window was built, so the login itself has to
            // notice it when the key is pressed.
            f.veriModulu().baglanti2.close();
        } else {
            // Each pass removes the current row until the view is empty; the store stays open,
            // which keeps this case apart from the closed one.
            while (!k.isEmpty())
                k.remove();
        }
        // A digit is typed first because an empty password has a message of its own.
        bas(f, 1);
        bas(f, 11);
        QCOMPARE(mesajlar.texts(), QStringList{mesaj});
        QCOMPARE(mesajlar.messages().first().simge, Mesaj::Simge::Hata);
        QCOMPARE(acilis, 0);
        QVERIFY(f.kullaniciAdi->text().isEmpty());
    }

    void scaling_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<double>("carpan");
        QTest::addColumn<int>("punto"); // shop-name font in points; 0: pixel size scaled
        // The rows stand on both sides of each switch. Width 1024 is a case by itself between
        // unscaled neighbours, 1028 to 2566 divide by 1000, and 2567 divides by 1335. The factor
        // therefore drops from 2.566 to about 1.923 there, and the shop name gets a size in
        // points.
        QTest::newRow("1023 unscaled") << 1023 << 1.0 << 0;
        QTest::newRow("1024") << 1024 << 1024.0 / 817 << 62;
        QTest::newRow("1025 unscaled") << 1025 << 1.0 << 0;
        QTest::newRow("1027 unscaled") << 1027 << 1.0 << 0;
        QTest::newRow("1028") << 1028 << 1.028 << 0;
        QTest::newRow("1366") << 1366 << 1.366 << 0;
        QTest::newRow("2566") << 2566 << 2.566 << 0;
        QTest::newRow("2567") << 2567 << 2567.0 / 1335 << 157;
        QTest::newRow("3500 half to even") << 3500 << 3500.0 / 1335 << 214;
    }
    void scaling()
    {
        QFETCH(int, genislik);
        QFETCH(double, carpan);
        QFETCH(int, punto);
        const GirisOlcegi olcek = girisOlcegi(genislik);
        QCOMPARE(olcek.carpan, carpan);
        QCOMPARE(olcek.dukkanAdiPuntosu, punto);

        MdiDukkani dukkan;
        const int yukseklik = 700;
        TMdiForm f(MdiDukkani::veri(), QRect(0, 0, genislik, yukseklik));
        // Every expected measure is rounded by itself. At 1366 key 6 has x 248 * 1.366 = 338.768,
        // so 339, y 240.416, so 240, and a side of 136.6, so 137.
        auto olc = [carpan](int v) { return Texts::roundHalfEven(v * carpan); };
        // Never wider than the screen: at 1024 the scaled design would be 1253.
        QCOMPARE(f.width(), qMin(olc(1000), genislik));
        QCOMPARE(f.height(), yukseklik);
        QPushButton *alti = tus(f, 6);
        QCOMPARE(alti->geometry(), QRect(olc(248), olc(176), olc(100), olc(100)));
        QCOMPARE(tus(f, 1)->font().pixelSize(), olc(96));
        // A font has either a point size or a pixel size, and the other one reads -1, so only the
        // one that was set can be compared.
        if (punto)
            QCOMPARE(f.sLabelFX2->font().pointSize(), punto);
        else
            QCOMPARE(f.sLabelFX2->font().pixelSize(), olc(95));
        // The shop name fills the screen right of the keypad.
        QCOMPARE(f.sLabelFX2->width(), genislik - (alti->x() + alti->width()));
        QPushButton *uc = tus(f, 3);
        // The left edge is scaled from 348 and not taken from the key: at 1366 it is 475, while
        // key 3 ends at 339 + 137 = 476. Only at 1024 does it follow the key, 3 pixels further
        // right.
        QCOMPARE(f.sLabelFX2->x(), genislik == 1024 ? uc->x() + uc->width() + 3 : olc(348));
        QCOMPARE(f.sLabelFX1->x(), tus(f, 1)->x());
        // The status bar follows the bottom edge of the screen-high window.
        QCOMPARE(f.findChild<QWidget *>(QStringLiteral("StatusBar1"))->geometry().bottom(), yukseklik - 1);
    }

    // The shop's name and its shadow look as Qt's drop shadow draws them, at
    // every screen size and after the name changes on a window already drawn.
    void dukkanAdiGolgesi_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QString>("yeniAd");
        QTest::newRow("1024") << QSize(1024, 768) << QStringLiteral("YENİ ÇARŞI MARKET");
        QTest::newRow("1366") << QSize(1366, 768) << QStringLiteral("Ş");
        QTest::newRow("1920") << QSize(1920, 1080) << QStringLiteral("ÇOK UZUN ADLI MAHALLE BAKKALI VE ŞARKÜTERİSİ");
    }
    void dukkanAdiGolgesi()
    {
        QFETCH(QSize, ekran);
        QFETCH(QString, yeniAd);
        MdiDukkani dukkan;
        TMdiForm f(MdiDukkani::veri(), QRect(QPoint(0, 0), ekran));
        const auto *golge = qobject_cast<QGraphicsDropShadowEffect *>(f.sLabelFX2->graphicsEffect());
        QVERIFY(golge);
        // Copies the offset, blur and colour of the window's own effect into a plain Qt effect, so
        // that the two windows can differ only in how the shadow is drawn.
        const auto qtGolgesi = [golge] {
            auto *e = new QGraphicsDropShadowEffect;
            e->setOffset(golge->offset());
            e->setBlurRadius(golge->blurRadius());
            e->setColor(golge->color());
            return e;
        };
        // Qt's own shadow on a twin window, drawn afresh for every picture.
        TMdiForm ikiz(MdiDukkani::veri(), QRect(QPoint(0, 0), ekran));
        // The label takes ownership of the new effect and deletes the one it had. Only the twin
        // loses its effect; golge belongs to f and stays valid.
        ikiz.sLabelFX2->setGraphicsEffect(qtGolgesi());

        // The name, its shadow and the room the blur takes around them.
        const auto ad = [](TMdiForm &w) {
            // The label's geometry is in its parent's coordinates while grab() wants the window's,
            // so the corner is mapped. The 20 pixels on each side take in the blur.
            const QRect yer = w.sLabelFX2->geometry().adjusted(-20, -20, 20, 20);
            return w.grab(QRect(w.sLabelFX2->parentWidget()->mapTo(&w, yer.topLeft()), yer.size())).toImage();
        };
        const QImage ilk = ad(f);
        QVERIFY(ayniGorunur(ilk, ad(ikiz)));
        // f has already been drawn with the old name, so a shadow kept from that picture would
        // show up as a difference from the twin.
        f.sLabelFX2->setText(yeniAd);
        ikiz.sLabelFX2->setText(yeniAd);
        const QImage yeni = ad(f);
        QVERIFY(ayniGorunur(yeni, ad(ikiz)));
        // Guards the comparisons themselves: if the grabbed area missed the name, both windows
        // would match whatever was drawn.
        QVERIFY(!ayniGorunur(ilk, yeni));
        // Another font and size.
        for (TMdiForm *w : {&f, &ikiz}) {
            QFont yazi = w->sLabelFX2->font();
            // pixelSize() is -1 when the font was set in points, as at 1024, so a fixed 30 is used
            // there instead of half of it.
            yazi.setPixelSize(yazi.pixelSize() > 0 ? yazi.pixelSize() / 2 : 30);
            w->sLabelFX2->setFont(yazi);
            w->sLabelFX2->resize(w->sLabelFX2->width() - 100, w->sLabelFX2->height());
        }
        QVERIFY(ayniGorunur(ad(f), ad(ikiz)));
    }

    void networkStoreAtStart_data()
    {
        QTest::addColumn<QString>("klasor"); // "" none; else a folder made as the row says
        QTest::addColumn<bool>("gorunur");
        QTest::addColumn<QString>("metin");  // the text, or its start for an error
        QTest::addColumn<bool>("denendi");   // the folder was handed to the connection
        // The label is hidden in this row, but its text is still compared.
        QTest::newRow("no folder set") << "" << false << "HOŞGELDİN ADMİN" << false;
        // The folder exists but has no store in it, so it is not handed to the connection and
        // denendi is false.
        QTest::newRow("folder without store")
            << "bos" << true
            << "Uzak Veritabanı, bağlantıda problem yaşıyoruz. İşleyişi aksatmamak adına işleminize devam ediliyor "
               "ama veriler uzak bağlantı cihazı yerine yerel cihazınıza kaydediliyor olacaktır."
            << false;
        QTest::newRow("folder with store") << "dolu" << true << "Uzak Bağlantı başarıyla sağlandı." << true;
        // A failure says first, plainly, where the sales go from now on.
        QTest::newRow("folder with a damaged store")
            << "bozuk" << true
            << "Ortak veritabanına bağlanılamadı: satışlar şu an bu kasanın kendi dosyasına kaydediliyor.\n"
               "Uzak Bağlantı sırasında hata: "
            << true;
        // A server's URI is tried as it is; a failure says what failed and the
        // local store stays in use.
        QTest::newRow("server unreachable")
            << "postgresql://kasa@127.0.0.1:1/dukkan" << true
            << "Ortak veritabanına bağlanılamadı: satışlar şu an bu kasanın kendi dosyasına kaydediliyor.\n"
               "Uzak Bağlantı sırasında hata: Veritabanı sunucusuna ulaşılamıyor"
            << true;
        // A marker and not a folder name: the test puts the address of a running server in its
        // place.
        QTest::newRow("server store") << "sunucu" << true << "Uzak Bağlantı başarıyla sağlandı." << true;
    }
    void networkStoreAtStart()
    {
        QFETCH(QString, klasor);
        QFETCH(bool, gorunur);
        QFETCH(QString, metin);
        QFETCH(bool, denendi);
        MdiDukkani dukkan;
        QString yol;
        std::unique_ptr<SunucuDeposu> sunucu;
        if (klasor == QLatin1String("sunucu")) {
            // Without a server the row fails with the reason; it is not skipped.
            if (!SunucuDeposu::available())
                QFAIL(qPrintable(SunucuDeposu::missingReason()));
            // Held outside this block and declared before the window, so the server store lives
            // until the window has gone.
            sunucu = std::make_unique<SunucuDeposu>();
            klasor = sunucu->uri();
        }
        // Covers the unreachable address from the table as well as the running server's. Neither
        // may be turned into a folder below the test's directory.
        if (StorePlace::isServerAddress(klasor)) {
            yol = klasor;
            QVERIFY(AyarDeposu().yaz(QStringLiteral("VeritabaniYOLU"), yol));
        } else if (!klasor.isEmpty()) {
            yol = dukkan.env.filePath(klasor);
            QVERIFY(QDir().mkpath(yol));
            if (klasor == QLatin1String("dolu")) {
                // Only the local store was renamed to ÇINAR BAKKAL, so the name check at the end
                // can tell the two stores apart.
                DeliveredStore::create(yol);
            } else if (klasor == QLatin1String("bozuk")) {
                // The file has the name of a store but holds plain text, so the folder is tried
                // and opening it fails.
                QFile dosya(yol + QStringLiteral("/veritabani.mdb"));
                QVERIFY(dosya.open(QIODevice::WriteOnly));
                dosya.write("bu bir veritabanı değil");
            }
            QVERIFY(AyarDeposu().yaz(QStringLiteral("VeritabaniYOLU"), yol));
        }
        // The setting has to be written by now, since the store is tried while the window is being
        // built.
        TMdiForm f(MdiDukkani::veri());
        QCOMPARE(f.sLabelFX1->isVisibleTo(&f), gorunur);
        QVERIFY2(f.sLabelFX1->text().startsWith(metin), qPrintable(f.sLabelFX1->text()));
        QCOMPARE(f.sEdit9->text(), denendi ? yol : QString());
        // However long the text, the status line leaves the keys in sight.
        QVERIFY(f.sLabelFX1->geometry().bottom() < tus(f, 1)->y());
        QCOMPARE(f.sLabelFX1->x(), tus(f, 1)->x());
        // For the unreachable server sunucu is null, so Sqlite is expected: the failed attempt
        // must leave the local store in use.
        QCOMPARE(f.veriModulu().baglanti.dialect(), sunucu ? Dialect::Postgres : Dialect::Sqlite);
        const QString isletme = QFileInfo(f.veriModulu().baglanti.filePath()).absolutePath();
        // The folder of the open file shows which store was taken. Only "dolu" moves it; with no
        // folder, an empty one or a damaged store it stays in the test's own directory.
        if (!sunucu)
            QCOMPARE(isletme, klasor == QLatin1String("dolu") ? QFileInfo(yol).absoluteFilePath()
                                                           : QFileInfo(dukkan.env.path()).absoluteFilePath());
        // Whatever the network store, the name is the local one's.
        QCOMPARE(f.sLabelFX2->text(), QStringLiteral("ÇINAR BAKKAL"));
    }

    void noPasswordInTheStatusLine_data()
    {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QStringList>("sirlar");
        QTest::addColumn<QString>("hizmet");
        QTest::addColumn<QString>("ortam");
        for (const ParolaYazimi &y : YaziGozcusu::parolaYazimlari())
            QTest::newRow(y.ad) << y.yer << y.sirlar << y.hizmet << y.ortam;
    }

    // A store's place kept in the settings with a password in it (written
    // by hand) is tried at start and refused: what the login window then
    // shows, and what the program writes out, carries no password.
    void noPasswordInTheStatusLine()
    {
        QFETCH(QString, yer);
        QFETCH(QStringList, sirlar);
        QFETCH(QString, hizmet);
        QFETCH(QString, ortam);
        LibpqOrtami libpq;
        // The service file and the variables must be set before the window is built, because the
        // connection is attempted in its constructor.
        QVERIFY(libpq.hizmetDosyasi(hizmet));
        libpq.degiskenler(ortam);
        MdiDukkani dukkan;
        QVERIFY(AyarDeposu().yaz(QStringLiteral("VeritabaniYOLU"), yer));
        // Created before the window, so that what is written out during the attempt to connect is
        // watched too.
        YaziGozcusu gozcu;
        TMdiForm f(MdiDukkani::veri());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Without a visible status line the search below would find no password simply because
        // nothing was said.
        QVERIFY2(f.sLabelFX1->isVisible(), "the status line says what became of the store");
        gozcu.pencere(&f);
        // On failure every text that contains the secret is printed, separated by dashes.
        for (const QString &sir : sirlar)
            QVERIFY2(gozcu.icerenler(sir).isEmpty(), qPrintable(gozcu.icerenler(sir).join(QStringLiteral("\n---\n"))));
    }

    void backgroundPicture()
    {
        MdiDukkani dukkan;
        MessageRecorder mesajlar;
        QImage resim(40, 30, QImage::Format_RGB32);
        resim.fill(Qt::darkBlue);
        const QString yol = dukkan.env.filePath(QStringLiteral("arka plan.png"));
        QVERIFY(resim.save(yol));
        QVERIFY(AyarDeposu().yaz(QStringLiteral("ResimYolu"), yol));
        {
            // The block ends this window before the file is removed, so the second one has to load
            // the picture anew.
            TMdiForm f(MdiDukkani::veri());
            QVERIFY(mesajlar.texts().isEmpty());
            QVERIFY(f.Image1->isVisibleTo(&f));
            // The picture keeps its own 40 x 30 while the control showing it fills the whole
            // panel.
            QCOMPARE(f.Image1->pixmap().size(), QSize(40, 30));
            QCOMPARE(f.Image1->size(), f.findChild<QWidget *>(QStringLiteral("sGradientPanel1"))->size());
        }
        // The setting still names the file. A lost picture gives a message and leaves the control
        // shown but empty, whereas with no picture set it is hidden and nothing is said.
        QVERIFY(QFile::remove(yol));
        TMdiForm f(MdiDukkani::veri());
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Arka Plan Resmi Silinmiş Veya Konumu Değiştirilmiş!")});
        QVERIFY(f.Image1->isVisibleTo(&f));
        QVERIFY(f.Image1->pixmap().isNull());
    }

    void noPictureSetKeepsGradient()
    {
        MdiDukkani dukkan;
        MessageRecorder mesajlar;
        TMdiForm f(MdiDukkani::veri());
        // The control stays hidden so that it does not cover the panel behind it.
        QVERIFY(f.Image1->isHidden());
        QVERIFY(mesajlar.texts().isEmpty());
    }

    void defaultPasswordNote()
    {
        MdiDukkani dukkan;
        {
            TMdiForm f(MdiDukkani::veri());
            QVERIFY(f.Label1->isVisibleTo(&f));
            QCOMPARE(f.Label1->text(), QStringLiteral("NOT:Varsayılan giriş şifresi 1 'dir."));
        }
        // Changed between two windows, because the note is checked on a newly built one: it shows
        // only while the administrator has the delivered password.
        MdiDukkani::yoneticiSifresi(QStringLiteral("9631"));
        TMdiForm f(MdiDukkani::veri());
        QVERIFY(f.Label1->isHidden());
    }

    void cancelEndsTheProgram()
    {
        MdiDukkani dukkan;
        TMdiForm f(MdiDukkani::veri());
        f.show();
        // The click waits for the event loop, since ending the program has no effect before exec()
        // is running.
        QTimer::singleShot(0, &f, [&] { bas(f, 12); });
        // If the cancel key does not end the loop, this does so after ten seconds with 99, so the
        // test fails instead of hanging.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

// Windows built without a rectangle take their size from this screen, which is where the factor
// 1.366 in the login test comes from.
VELD_TEST_WITH_SCREEN(TestTMdiForm, 1366, 768)
#include "tst_tmdiform.moc"
