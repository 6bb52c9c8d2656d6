#include "platform/store/VeriHatasi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/MesajKutusu.h"
#include "platform/ui/Tema.h"
#include "support/EkranBoyutlari.h"
#include "support/ModalPencere.h"
#include "support/OffscreenScreens.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

bool ayirici(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// The widest of the lines, as the label's type draws them (a blank where a
// line breaks between words does not count).
int enGenisSatir(const QStringList &satirlar, const QFont &font)
{
    const QFontMetricsF olcu(font);
    qreal en = 0;
    for (const QString &satir : satirlar) {
        QString yazi = satir;
        while (!yazi.isEmpty() && yazi.back().isSpace())
            yazi.chop(1);
        en = qMax(en, olcu.horizontalAdvance(yazi));
    }
    return qCeil(en);
}

// Where a line ends inside a word of the text, the text goes on without a
// blank on either side.
bool sozcukIcindeBiter(const QString &metin, qsizetype son)
{
    return son > 0 && son < metin.size() && !metin.at(son - 1).isSpace() && !metin.at(son).isSpace();
}

// The window a box opens over, half as large as a screen of `ekran`, shown.
bool ekranda(QWidget &acan, const QSize &ekran)
{
    if (!OffscreenScreens::set(ekran.width(), ekran.height()))
        return false;
    acan.resize(ekran / 2);
    acan.show();
    return QTest::qWaitForWindowExposed(&acan);
}

// A box over `acan` shown by `goster`, looked at by `bak` once it stands on
// the screen, then closed with its "Tamam" through the window system.
void kutuyaBak(const std::function<void()> &goster, const std::function<void(QMessageBox *)> &bak)
{
    bool bakildi = false;
    acilinca<QMessageBox>([&](QMessageBox *kutu) {
        bak(kutu);
        bakildi = true;
        QVERIFY(WindowInput::click(kutu->button(QMessageBox::Ok)));
    });
    goster();
    QVERIFY2(bakildi, "no box was shown");
}

} // namespace

// The message box as the till shows it: however long its text, the box
// stays on the screen it shows on, so its buttons can be touched on a
// 768-pixel screen; its text is the message as written, wherever it is read
// from; and it never dies with a window that closes under it.
class TestMesajKutusu : public QObject
{
    Q_OBJECT

private slots:
    void ekranaSigar_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QString>("metin");
        const QString sozcukler = QStringLiteral("'") + QStringLiteral("ÇAY İÇİM 500 GR ").repeated(625)
                                  + QStringLiteral("' geçerli bir sayı değil");
        const QString tekSozcuk = QStringLiteral("'") + QString(10000, QLatin1Char('9')) + QStringLiteral("'");
        QStringList satirlar;
        for (int i = 1; i <= 300; ++i)
            satirlar << QStringLiteral("Satır %1: Birim Satış Fiyatı geçerli bir sayı değil").arg(i);
        for (const QSize ekran : ekranBoyutlari()) {
            const QByteArray boy = ekranAdi(ekran);
            QTest::addRow("10,000 characters of words, %s", boy.constData()) << ekran << sozcukler;
            QTest::addRow("one word of 10,000 digits, %s", boy.constData()) << ekran << tekSozcuk;
            QTest::addRow("300 lines, %s", boy.constData()) << ekran << satirlar.join(QLatin1Char('\n'));
            QTest::addRow("a name of 255 bytes, %s", boy.constData())
                << ekran << QStringLiteral("PDF kaydedilemedi: /tmp/") + QString(251, QLatin1Char('z')) + QStringLiteral(".pdf\nNeden: Dosya ismi çok uzun");
            QTest::addRow("a short text, %s", boy.constData()) << ekran << QStringLiteral("Yeni Stok Kaydedildi.");
        }
    }
    void ekranaSigar()
    {
        QFETCH(QSize, ekran);
        QFETCH(QString, metin);
        QWidget acan;
        QVERIFY(ekranda(acan, ekran));

        QRect kutuYeri, dugmeYeri, ekranAlani;
        QString gosterilen;
        bool basildi = false;
        bool metinSigar = false;
        QTimer bakici;
        bakici.setInterval(20);
        connect(&bakici, &QTimer::timeout, this, [&] {
            auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!kutu || !kutu->isVisible() || basildi)
                return;
            QAbstractButton *tamam = kutu->button(QMessageBox::Ok);
            if (!tamam)
                return;
            // A frame may stand past a screen the box fills; the box may not.
            kutuYeri = kutu->geometry();
            dugmeYeri = QRect(tamam->mapToGlobal(QPoint(0, 0)), tamam->size());
            ekranAlani = kutu->screen()->availableGeometry();
            gosterilen = kutu->text();
            // The text stands whole in the box, none of it past an edge.
            const auto *yazi = kutu->findChild<MesajMetni *>();
            const int en = yazi ? yazi->contentsRect().width() : 0;
            metinSigar = yazi && yazi->isVisible() && yazi->metin() == gosterilen
                         && kutu->rect().contains(QRect(yazi->mapTo(kutu, QPoint(0, 0)), yazi->size()))
                         && enGenisSatir(yazi->satirlar(en), yazi->font()) <= en
                         && yazi->heightForWidth(yazi->width()) <= yazi->height();
            // Touched where it stands, through the window system.
            basildi = WindowInput::click(tamam);
        });
        bakici.start();
        Mesaj::uyari(metin, &acan);
        bakici.stop();

        QVERIFY2(basildi, "the box's button was not touched");
        QVERIFY2(ekranAlani.contains(kutuYeri), qPrintable(QStringLiteral("box %1,%2 %3x%4 on a screen of %5x%6")
                                                                  .arg(kutuYeri.x())
                                                                  .arg(kutuYeri.y())
                                                                  .arg(kutuYeri.width())
                                                                  .arg(kutuYeri.height())
                                                                  .arg(ekranAlani.width())
                                                                  .arg(ekranAlani.height())));
        QVERIFY(ekranAlani.contains(dugmeYeri));
        QVERIFY(metinSigar);
        // What did not fit is cut, and says so.
        if (gosterilen != metin) {
            QVERIFY(gosterilen.endsWith(QChar(0x2026)));
            QVERIFY(metin.startsWith(gosterilen.chopped(1)));
        }
        if (metin.size() < 1000)
            QCOMPARE(gosterilen, metin);
    }

    // Long paths and names, as the till's sentences quote them: the box's
    // text, what is selected and copied from it and what a screen reader
    // reads are the message itself, and its lines break after a folder, a
    // part of a name or of a date, never past the box's edge.
    void metniMesajin_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QString>("metin");
        const QString klasor = QStringLiteral("/home/kasa/Belgeler/VELDKAS_DISA_AKTARILANLAR_2026_ARALIK_SUBE_KADIKOY_"
                                              "MERKEZ_DEPO_YEDEKLERI_VE_RAPORLARI");
        const QMap<QByteArray, QString> metinler = {
            {"an export's file", QStringLiteral("Excel dosyası şuraya kaydedildi: ") + klasor
                                     + QStringLiteral("/urunler_2026-12-18_kadikoy.xlsx")},
            {"a folder without a store", QStringLiteral("Veritabanı dosyası bulunamadı: ") + klasor
                                             + QStringLiteral("/veritabani.mdb")},
            {"a damaged store's mark", QStringLiteral("Veritabanı dosyası bozuk.\n\nTeknik bilgi: the file was found "
                                                      "damaged (")
                                           + klasor + QStringLiteral("/veritabani.mdb.bozuk)")},
            {"a name of parts", QStringLiteral("Satır 12: RAPOR_2026_ARALIK_ŞUBE_KADIKÖY_tutar_1.234.567,89_barkod_"
                                               "8690000000001_ÇAY_İÇİM_500_GR_KOLİ_İÇİ_24_ADET geçerli değil")},
        };
        for (const QSize ekran : ekranBoyutlari()) {
            for (auto i = metinler.cbegin(); i != metinler.cend(); ++i)
                QTest::addRow("%s, %s", i.key().constData(), ekranAdi(ekran).constData()) << ekran << i.value();
        }
    }
    void metniMesajin()
    {
        QFETCH(QSize, ekran);
        QFETCH(QString, metin);
        QWidget acan;
        QVERIFY(ekranda(acan, ekran));
        QGuiApplication::clipboard()->clear();

        QString kutununMetni, okunan, surukleyerek, tumu, bolunmusSatir, tasan;
        QStringList gorunmezler;
        kutuyaBak([&] { Mesaj::hata(metin, &acan); },
                  [&](QMessageBox *kutu) {
                      kutununMetni = kutu->text();
                      auto *yazi = kutu->findChild<MesajMetni *>();
                      QVERIFY(yazi && yazi->isVisible());
                      QVERIFY(kutu->rect().contains(QRect(yazi->mapTo(kutu, QPoint(0, 0)), yazi->size())));

                      // What a screen reader is given, of the text and of
                      // everything else in the box.
                      okunan = QAccessible::queryAccessibleInterface(yazi)->text(QAccessible::Name);
                      std::function<void(QAccessibleInterface *)> oku = [&](QAccessibleInterface *a) {
                          for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
                              if (a->text(t).contains(QChar(0x200B)))
                                  gorunmezler << a->text(t);
                          for (int i = 0; i < a->childCount(); ++i)
                              oku(a->child(i));
                      };
                      oku(QAccessible::queryAccessibleInterface(kutu));

                      // Selected with the finger from its first letter to
                      // past its last, then Ctrl+C.
                      QWindow *pencere = kutu->windowHandle();
                      const QRect alan = yazi->contentsRect();
                      QTest::mousePress(pencere, Qt::LeftButton, {}, yazi->mapTo(kutu, alan.topLeft() + QPoint(0, 2)));
                      QTest::mouseMove(pencere, yazi->mapTo(kutu, alan.center()));
                      QTest::mouseMove(pencere, yazi->mapTo(kutu, alan.bottomRight()));
                      QTest::mouseRelease(pencere, Qt::LeftButton, {}, yazi->mapTo(kutu, alan.bottomRight()));
                      QVERIFY(WindowInput::key(yazi, Qt::Key_C, Qt::ControlModifier));
                      surukleyerek = QGuiApplication::clipboard()->text();
                      // And all of it at once.
                      QGuiApplication::clipboard()->clear();
                      QVERIFY(WindowInput::key(yazi, Qt::Key_A, Qt::ControlModifier));
                      QVERIFY(WindowInput::key(yazi, Qt::Key_C, Qt::ControlModifier));
                      tumu = QGuiApplication::clipboard()->text();

                      // Its lines: none past the edge; one that ends inside
                      // a word ends after a "/", "_", "-" or ".".
                      const int en = alan.width();
                      const QStringList satirlar = yazi->satirlar(en);
                      if (enGenisSatir(satirlar, yazi->font()) > en)
                          tasan = QString::number(enGenisSatir(satirlar, yazi->font())) + QStringLiteral(" > ")
                                  + QString::number(en);
                      qsizetype son = 0;
                      for (const QString &satir : satirlar) {
                          son = metin.indexOf(satir, son) + satir.size();
                          if (sozcukIcindeBiter(metin, son) && !ayirici(satir.back()))
                              bolunmusSatir = satir;
                      }
                  });
        QCOMPARE(kutununMetni, metin);
        QCOMPARE(okunan, metin);
        QCOMPARE(gorunmezler, QStringList());
        QCOMPARE(surukleyerek, metin);
        QCOMPARE(tumu, metin);
        QCOMPARE(tasan, QString());
        QCOMPARE(bolunmusSatir, QString());
    }

    // A skin's colours reach the box's text as they reached Qt's label.
    void deriRengi()
    {
        for (const QString &deri : Tema::adlar()) {
            Tema::uygula(deri);
            QMessageBox qtKutusu;
            qtKutusu.setText(QStringLiteral("Yeni Stok Kaydedildi."));
            auto *qtEtiketi = qtKutusu.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(qtEtiketi);
            qtEtiketi->ensurePolished();
            const QColor beklenen = qtEtiketi->palette().color(QPalette::WindowText);
            QColor renk;
            kutuyaBak([] { Mesaj::bilgi(QStringLiteral("Yeni Stok Kaydedildi.")); },
                      [&](QMessageBox *kutu) {
                          renk = kutu->findChild<MesajMetni *>()->palette().color(QPalette::WindowText);
                      });
            QCOMPARE(renk.name(), beklenen.name());
        }
        Tema::uygula(QString());
    }

    // The lines of a text at a width: together they are the text; none is
    // wider than the width; each ends at a character's end as a reader sees
    // it (a flag, a letter with its mark, a joined emoji stay whole); a word
    // broken for want of room breaks after its last "/", "_", "-" or "."
    // that leaves the line at least half full.
    void satirlar_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("ayiricida");
        const QMap<QByteArray, QPair<QString, bool>> metinler = {
            {"a path", {QStringLiteral("/home/kasa/Belgeler/VELDKAS_Disa_Aktarilanlar_2026_ARALIK_SUBE_KADIKOY/"
                                       "urunler_2026-12-18_kadikoy.xlsx"),
                        true}},
            {"parts of a name and a figure",
             {QStringLiteral("2026_ARALIK_ŞUBE_tutar_1.234.567,89_barkod_8690000000001_ÇAY-İÇİM-500-GR"), true}},
            {"letters only", {QStringLiteral("ŞĞÜİÖÇ").repeated(40), false}},
            {"flags", {QStringLiteral("\U0001F1F9\U0001F1F7").repeated(60), false}},
            {"letters and their marks", {QStringLiteral("S\u0327I\u0307g\u0306").repeated(50), false}},
            {"joined emoji", {QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467").repeated(30), false}},
            {"words and a long word", {QStringLiteral("Yedek alınamadı: ") + QString(90, QLatin1Char('x'))
                                           + QStringLiteral("/") + QString(90, QLatin1Char('y'))
                                           + QStringLiteral("\n\nNeden: Disk dolu"),
                                       false}},
        };
        for (const int genislik : {90, 240, 420}) {
            for (auto i = metinler.cbegin(); i != metinler.cend(); ++i)
                // On a line of a dozen letters, half a line is often too
                // short to reach the last "/" or "_".
                QTest::addRow("%s, %d px", i.key().constData(), genislik)
                    << i.value().first << genislik << (i.value().second && genislik > 200);
        }
    }
    void satirlar()
    {
        QFETCH(QString, metin);
        QFETCH(int, genislik);
        QFETCH(bool, ayiricida);
        MesajMetni yazi;
        yazi.metinKoy(metin);
        const QStringList satirlar = yazi.satirlar(genislik);
        QCOMPARE(satirlar.join(QString()), QString(metin).remove(QLatin1Char('\n')));
        QVERIFY(satirlar.size() > 1);

        QTextBoundaryFinder harfler(QTextBoundaryFinder::Grapheme, metin);
        const QFontMetricsF olcu(yazi.font());
        qsizetype son = 0;
        for (const QString &satir : satirlar) {
            son = metin.indexOf(satir, son) + satir.size();
            harfler.setPosition(son);
            QVERIFY2(harfler.isAtBoundary(), qPrintable(satir));
            QString yazilan = satir;
            while (!yazilan.isEmpty() && yazilan.back().isSpace())
                yazilan.chop(1);
            QVERIFY2(olcu.horizontalAdvance(yazilan) <= genislik, qPrintable(satir));
            if (ayiricida && sozcukIcindeBiter(metin, son))
                QVERIFY2(ayirici(satir.back()), qPrintable(satir));
        }
    }

    // The window a box stands over: the one that asked while it is shown;
    // one that is closing is not taken, but the first of its openers still
    // shown, or none.
    void kutununSahibi_data()
    {
        QTest::addColumn<bool>("acikPencere");
        QTest::addColumn<bool>("acaniVar");
        QTest::addColumn<QString>("sahibi");
        QTest::newRow("a window on the screen") << true << true << "pencere";
        QTest::newRow("a closed window over the dashboard") << false << true << "pano";
        QTest::newRow("a closed window of its own") << false << false << "";
    }
    void kutununSahibi()
    {
        QFETCH(bool, acikPencere);
        QFETCH(bool, acaniVar);
        QFETCH(QString, sahibi);
        QWidget pano;
        pano.setObjectName(QStringLiteral("pano"));
        pano.resize(600, 400);
        pano.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pano));
        QWidget pencere(acaniVar ? &pano : nullptr, Qt::Tool);
        pencere.setObjectName(QStringLiteral("pencere"));
        pencere.resize(300, 200);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        if (!acikPencere)
            pencere.close();
        auto *alan = new QLineEdit(&pencere);
        QString bulunan = QStringLiteral("?");
        kutuyaBak([&] { Mesaj::hata(QStringLiteral("Kilit beklenemedi"), alan); },
                  [&](QMessageBox *kutu) {
                      bulunan = kutu->parentWidget() ? kutu->parentWidget()->objectName() : QString();
                  });
        QCOMPARE(bulunan, sahibi);
    }

    // A box asked for without a window (a list fetching its rows meets a
    // damaged page, a rule of the shop warns) stands over the window that
    // holds the cashier: the till's lists stay on top of everything, and a
    // box of no window would stand under them, out of sight, while it takes
    // every touch.
    void penceresizKutu()
    {
        QWidget satis;
        satis.setObjectName(QStringLiteral("satis"));
        satis.resize(800, 600);
        satis.show();
        QVERIFY(QTest::qWaitForWindowExposed(&satis));
        QWidget liste(&satis, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        liste.setObjectName(QStringLiteral("liste"));
        liste.setWindowModality(Qt::ApplicationModal);
        liste.resize(600, 400);
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        QString bulunan = QStringLiteral("?");
        kutuyaBak([] { Mesaj::hataGoster(QStringLiteral("Veritabanı dosyası bozuk"), nullptr); },
                  [&](QMessageBox *kutu) {
                      bulunan = kutu->parentWidget() ? kutu->parentWidget()->objectName() : QString();
                  });
        QCOMPARE(bulunan, QStringLiteral("liste"));
    }

    // A field's lookup fails (a lock, a server, a damaged store) on a
    // window that closes around its box: closed just before (the window
    // system's activation, late as it comes with a window manager, gives the
    // closed window's field the focus while its deferred delete is on its
    // way), or while the box is open (a timer closes it). The box is seen
    // and answered, over a window still shown; the field's code after the
    // box runs on a window still there; the window goes once the box has
    // closed.
    void kapananPencereninKutusu_data()
    {
        QTest::addColumn<bool>("kutudanOnce");
        QTest::addColumn<int>("tur");
        QTest::newRow("closed before, a damaged store") << true << 0;
        QTest::newRow("closed before, a lock not had") << true << 1;
        QTest::newRow("closed while open, a damaged store") << false << 0;
        QTest::newRow("closed while open, a server's error") << false << 2;
    }
    void kapananPencereninKutusu()
    {
        QFETCH(bool, kutudanOnce);
        QFETCH(int, tur);
        QWidget pano;
        pano.setObjectName(QStringLiteral("pano"));
        pano.resize(800, 600);
        pano.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pano));
        auto *pencere = new QWidget(&pano, Qt::Tool);
        pencere->setObjectName(QStringLiteral("pencere"));
        pencere->setAttribute(Qt::WA_DeleteOnClose);
        pencere->resize(400, 300);
        auto *barkod = new QLineEdit(pencere);
        const QPointer<QWidget> izlenen = pencere;
        bool sonrasindaVardi = false;
        struct OdakGozcusu : QObject
        {
            std::function<void()> girdi;
            bool eventFilter(QObject *, QEvent *olay) override
            {
                if (olay->type() == QEvent::FocusIn)
                    girdi();
                return false;
            }
        } gozcu;
        gozcu.girdi = [&, pencere, barkod, tur] {
            Komut::calistir(pencere, [tur] {
                if (tur == 0)
                    throw BozukDepoHatasi(QStringLiteral("Veritabanı dosyası bozuk"));
                if (tur == 1)
                    throw KilitBeklemesiHatasi(QStringLiteral("Kayıt başka bir kasada kilitli"));
                throw VeriHatasi(QStringLiteral("Sunucu bağlantısı koptu"));
            });
            // The field shows what it found, as the window's own code does.
            sonrasindaVardi = izlenen;
            if (izlenen)
                barkod->setStyleSheet(QStringLiteral("background: red;"));
        };
        // Opened by a press on the dashboard, as a cashier opens it.
        auto *ac = new QPushButton(QStringLiteral("STOK / ÜRÜN DETAY"), &pano);
        ac->show();
        connect(ac, &QPushButton::clicked, pencere, &QWidget::show);
        QVERIFY(WindowInput::click(ac));
        QVERIFY(QTest::qWaitForWindowExposed(pencere));
        if (kutudanOnce) {
            pencere->close();
            QVERIFY(!pencere->isVisible());
        }

        QStringList gorulen;
        QString sahibi;
        acilinca<QMessageBox>([&](QMessageBox *kutu) {
            gorulen << kutu->text();
            sahibi = kutu->parentWidget() ? kutu->parentWidget()->objectName() : QString();
            if (!kutudanOnce)
                QTimer::singleShot(0, izlenen, &QWidget::close);
            QTimer::singleShot(20, kutu, [kutu] { QVERIFY(WindowInput::click(kutu->button(QMessageBox::Ok))); });
        });
        barkod->installEventFilter(&gozcu);
        QFocusEvent odak(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(barkod, &odak);
        QCOMPARE(gorulen.size(), 1);
        QCOMPARE(sahibi, QLatin1String(kutudanOnce ? "pano" : "pencere"));
        QVERIFY(sonrasindaVardi);
        QTRY_VERIFY(!izlenen);
    }
};

VELD_TEST_WITH_SCREEN(TestMesajKutusu, 1366, 768)
#include "tst_mesajkutusu.moc"
