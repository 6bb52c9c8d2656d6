/*
 * Checks the skins at two levels: the style sheet each name gives and puts on the application, and
 * the skin in force after a login opens a sales window. The skin belongs to the whole application,
 * so it is reset before every test.
 */
#include "app/Gezinti.h"
#include "core/TMdiForm.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Tema.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QPushButton>
#include <QtTest>

// Skins as style sheets, and the saved skin taken up by every new sales window.
class TestTema : public QObject
{
    Q_OBJECT

private:
    // Needs giris shown and gezinti already attached to it. The buttons are clicked in this order,
    // and the sales window that results is fetched from gezinti; the caller checks it for null.
    static TFormUrunSatis *yoneticiGirer(TMdiForm &giris, Gezinti &gezinti)
    {
        for (int n : {1, 11}) {
            auto *t = giris.findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(n));
            QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
        }
        return gezinti.satisPenceresi();
    }

private slots:
    // Qt Test calls this before each test function and each data row, so no skin leaks into the
    // next.
    void init() { Tema::uygula(QString()); }

    void herTemaninKendiSayfasiVar()
    {
        const QStringList adlar = Tema::adlar();
        QVERIFY(adlar.size() >= 2);
        QSet<QString> sayfalar;
        for (const QString &ad : adlar) {
            QVERIFY(!Tema::sayfa(ad).isEmpty());
            sayfalar.insert(Tema::sayfa(ad));
        }
        // The set drops duplicates, so equal sizes mean that no two skins share a sheet.
        QCOMPARE(sayfalar.size(), adlar.size());
        // The plain look, and a name from an older program, have no sheet.
        QCOMPARE(Tema::sayfa(QString()), QString());
        QCOMPARE(Tema::sayfa(QStringLiteral("Office2007 (internal)")), QString());
    }

    void uygulaHerPencereyiDegistirir()
    {
        const QString ad = Tema::adlar().first();
        Tema::uygula(ad);
        QVERIFY(Tema::etkinMi());
        QCOMPARE(qApp->styleSheet(), Tema::sayfa(ad));
        // Whoever sets the skin's property, the sheet follows.
        qApp->setProperty("veldTema", Tema::adlar().last());
        QCOMPARE(qApp->styleSheet(), Tema::sayfa(Tema::adlar().last()));
        Tema::uygula(QString());
        QVERIFY(!Tema::etkinMi());
        QCOMPARE(qApp->styleSheet(), QString());
    }

    void yeniSatisPenceresiKayitliTemayiUygular_data()
    {
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<QString>("etkin"); // the skin in force before the login
        QTest::addColumn<QString>("beklenen");
        const QString a = Tema::adlar().first();
        const QString b = Tema::adlar().last();
        QTest::newRow("saved skin, none in force") << a << "" << a;
        // An empty saved skin clears the one in force, whereas a saved skin does not replace
        // another already in force, as the next row shows.
        QTest::newRow("reset: \"0\" switches the skin off") << "" << a << "";
        QTest::newRow("a skin in force stays") << a << b << b;
    }

    void yeniSatisPenceresiKayitliTemayiUygular()
    {
        QFETCH(QString, kayitli);
        QFETCH(QString, etkin);
        QFETCH(QString, beklenen);
        TestEnv env;
        DeliveredStore::create(env.path());
        MessageRecorder kayit;
        // Both the saved skin and the one in force must be set before the login, which is when the
        // sales window is created.
        QVERIFY(Ayarlar::temaYaz(kayitli));
        Tema::uygula(etkin);
        TMdiForm giris(std::make_unique<VeriModulu>(), QRect(0, 0, 1366, 768));
        // Declared after giris, which it refers to, so it is destroyed first.
        Gezinti gezinti(giris);
        giris.show();
        QPointer<TFormUrunSatis> satis = yoneticiGirer(giris, gezinti);
        QVERIFY(satis);
        QCOMPARE(Tema::etkin(), beklenen);
        QCOMPARE(qApp->styleSheet(), Tema::sayfa(beklenen));
        // Closed and deleted here, while the login window and gezinti still exist.
        satis->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

VELD_TEST_WITH_SCREEN(TestTema, 1366, 768)
#include "tst_tema.moc"
