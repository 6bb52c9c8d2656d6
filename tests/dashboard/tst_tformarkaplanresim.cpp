#include "core/TMdiForm.h"
#include "dashboard/TFORMANA.h"
#include "dashboard/TFormARKAPLANRESIM.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Tema.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

// Choosing, changing and removing the back office's background picture, and
// the tiles following it.
namespace {

// The command hands back no window, so it is searched for among the top-level ones. Hidden windows
// are passed over, since a closed one may still await its deletion. Returns null if none is
// showing.
TFormARKAPLANRESIM *acikResimPenceresi()
{
    for (QWidget *pencere : QApplication::topLevelWidgets())
        if (auto *resim = qobject_cast<TFormARKAPLANRESIM *>(pencere); resim && resim->isVisible())
            return resim;
    return nullptr;
}

} // namespace

class TestTFormARKAPLANRESIM : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the form with its module goes before the folder
    // that holds the store.
    struct Ortam
    {
        TestEnv env;
        std::unique_ptr<TMdiForm> giris;
        // The dashboard has no owner here; the pointer turns null by itself if the dashboard is
        // deleted before the case ends.
        QPointer<TFORMANA> pano;
        MessageRecorder kayit;
        QStringList secimler; // what the picture dialog returns, in turn
        int soruldu = 0;
        ArkaPlanResmi::Secici eski;

        Ortam()
        {
            // The store's files must exist before VeriModulu is constructed, which is why the form
            // is made in the body and not as a member initialiser.
            DeliveredStore::create(env.path());
            giris = std::make_unique<TMdiForm>(std::make_unique<VeriModulu>(), QRect(0, 0, 1366, 768));
            // The function holds this object's address, so the destructor puts the old one back
            // while the members are still alive.
            eski = ArkaPlanResmi::setTestSecici([this](QWidget *) {
                ++soruldu;
                return secimler.isEmpty() ? QString() : secimler.takeFirst();
            });
        }
        ~Ortam()
        {
            if (pano)
                pano->close();
            // Delivers the pending deletions that close() may have posted. The dashboard points at
            // the form's module and has to be gone before the form is.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ArkaPlanResmi::setTestSecici(eski);
        }

        void panoAc()
        {
            Oturum oturum;
            oturum.veriModulu = &giris->veriModulu();
            oturum.kullaniciTipi = Oturum::Yonetici;
            pano = new TFORMANA(oturum, QSize(1366, 768));
            pano->show();
        }

        // Returns an empty string if the picture could not be written.
        QString resim(const QString &ad)
        {
            QImage r(40, 30, QImage::Format_RGB32);
            r.fill(Qt::darkCyan);
            const QString yol = env.filePath(ad);
            return r.save(yol) ? yol : QString();
        }

        // The left edge of tile 0 is enough to tell the two layouts apart. Needs panoAc() first.
        int sol() const { return pano->sPanel(0)->x(); }
    };

    const QString basarili = QStringLiteral("İşleminiz başarıyla Gerçekleşmiştir.");
    static constexpr int Ortada = 265; // the left of the grid at 1366 × 768 with a picture
    static constexpr int Solda = 23;   // and without one

private slots:
    void init() { Tema::uygula(QString()); }

    void ilkResimHemenSecilir()
    {
        Ortam o;
        o.panoAc();
        QCOMPARE(o.sol(), Solda);
        const QString yol = o.resim(QStringLiteral("dukkan.jpg"));
        o.secimler << yol;
        ArkaPlanResmi::arkaPlanResmiKomutu(nullptr);
        QCOMPARE(o.soruldu, 1);
        // With no picture set the command goes straight to the dialog and opens no window of its
        // own.
        QVERIFY(!acikResimPenceresi());
        QCOMPARE(Ayarlar::resimYolu(), yol);
        QCOMPARE(o.kayit.texts(), QStringList{basarili});
        QVERIFY(!o.pano->Image1->pixmap().isNull());
        QVERIFY(o.pano->Image2->isHidden());
        // The form is never shown here, so its visibility is asked relative to itself.
        QVERIFY(o.giris->Image1->isVisibleTo(o.giris.get()));
        QVERIFY(!o.giris->Image1->pixmap().isNull());
        QCOMPARE(o.sol(), Ortada);
    }

    void vazgecilenVeOkunamayanResim_data()
    {
        QTest::addColumn<QString>("secim"); // "" cancelled, "bozuk" unreadable, "yok" gone
        QTest::newRow("dialog cancelled") << "";
        QTest::newRow("damaged file") << "bozuk";
        QTest::newRow("file gone") << "yok";
    }

    void vazgecilenVeOkunamayanResim()
    {
        QFETCH(QString, secim);
        Ortam o;
        o.panoAc();
        if (secim == QLatin1String("bozuk")) {
            QFile f(o.env.filePath(QStringLiteral("bozuk.jpg")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Plain text under a picture's suffix: the file exists but cannot be decoded. It is
            // closed at the end of this block, so the text is on disk before the command reads it.
            f.write("not a picture");
            o.secimler << f.fileName();
        } else if (secim == QLatin1String("yok")) {
            o.secimler << o.env.filePath(QStringLiteral("yok.bmp"));
        }
        ArkaPlanResmi::arkaPlanResmiKomutu(nullptr);
        QCOMPARE(o.soruldu, 1);
        // A picture that cannot be read must not leave its path in the settings.
        QCOMPARE(Ayarlar::resimYolu(), QString());
        QVERIFY(o.pano->Image1->pixmap().isNull());
        QVERIFY(!o.pano->Image2->isHidden());
        QCOMPARE(o.sol(), Solda);
        // Cancelling is no error and stays silent; an unreadable or missing file gives one error
        // message.
        if (secim.isEmpty()) {
            QVERIFY(o.kayit.texts().isEmpty());
        } else {
            QCOMPARE(o.kayit.messages().size(), 1);
            QCOMPARE(o.kayit.messages().first().simge, Mesaj::Simge::Hata);
        }
    }

    void resimVarkenPencereAcilir()
    {
        Ortam o;
        QVERIFY(Ayarlar::resimYoluYaz(o.resim(QStringLiteral("eski.bmp"))));
        o.panoAc();
        QCOMPARE(o.sol(), Ortada);
        ArkaPlanResmi::arkaPlanResmiKomutu(nullptr);
        QPointer<TFormARKAPLANRESIM> pencere = acikResimPenceresi();
        QVERIFY(pencere);
        QVERIFY(pencere->isVisible());
        QCOMPARE(o.soruldu, 0);
        QCOMPARE(pencere->sSpeedButton8->text(), QStringLiteral("RESMİ\nDEĞİŞTİR"));

        // "KAPAT" alone lays the tiles out again, centred while a picture is set.
        o.pano->AnaSayfaButonlariniDiz(false);
        pencere->sSpeedButton2->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(pencere.isNull());
        QCOMPARE(o.sol(), Ortada);
    }

    void resmiDegistir()
    {
        Ortam o;
        QVERIFY(Ayarlar::resimYoluYaz(o.resim(QStringLiteral("eski.bmp"))));
        o.panoAc();
        const QString yeni = o.resim(QStringLiteral("yeni.bmp"));
        o.secimler << yeni;
        auto *pencere = new TFormARKAPLANRESIM(nullptr);
        // The window deletes itself after the button's work, so the raw pointer must not be used
        // from then on; this one tells when that has happened.
        QPointer<TFormARKAPLANRESIM> izle = pencere;
        pencere->show();
        pencere->sSpeedButton8->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(izle.isNull());
        QCOMPARE(Ayarlar::resimYolu(), yeni);
        QCOMPARE(o.kayit.texts(), QStringList{basarili});
        QCOMPARE(o.sol(), Ortada);

        // Cancelled: nothing changes, and the window still closes.
        o.kayit.clear();
        pencere = new TFormARKAPLANRESIM(nullptr);
        izle = pencere;
        pencere->show();
        pencere->sSpeedButton8->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(izle.isNull());
        QCOMPARE(Ayarlar::resimYolu(), yeni);
        QVERIFY(o.kayit.texts().isEmpty());
    }

    void resmiKaldir()
    {
        Ortam o;
        QVERIFY(Ayarlar::resimYoluYaz(o.resim(QStringLiteral("eski.bmp"))));
        o.panoAc();
        auto *pencere = new TFormARKAPLANRESIM(nullptr);
        pencere->show();
        pencere->sSpeedButton1->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Ayarlar::resimYolu(), QString());
        QCOMPARE(o.kayit.texts(), QStringList{basarili});
        QVERIFY(o.pano->Image1->pixmap().isNull());
        QVERIFY(!o.pano->Image2->isHidden());
        // Both windows let go of the picture: the dashboard shows its logo again and the form
        // hides its picture label.
        QVERIFY(o.giris->Image1->isHidden());
        QCOMPARE(o.sol(), Solda);
        // On a fresh till the picture was the settings' only key: the next
        // start finds nothing to tell.
        QCOMPARE(AyarDeposu::okunamayanlariAyir(), QString());

        // The next "ARKAPLAN RESİM" asks for a picture at once.
        ArkaPlanResmi::arkaPlanResmiKomutu(nullptr);
        // The counter is still at zero before this command, as removing a picture asks for no
        // file.
        QCOMPARE(o.soruldu, 1);
        QVERIFY(!acikResimPenceresi());
    }
};

// The screen matches the size given to the form and the dashboard, on which the two grid positions
// depend.
VELD_TEST_WITH_SCREEN(TestTFormARKAPLANRESIM, 1366, 768)
#include "tst_tformarkaplanresim.moc"
