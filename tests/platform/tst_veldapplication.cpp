#include "platform/VeldHata.h"
#include "platform/store/VeriHatasi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/VeldApplication.h"
#include "support/IstisnaGecisi.h"
#include "support/MessageRecorder.h"
#include "support/ModalPencere.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QAbstractTableModel>
#include <QEventLoop>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <stdexcept>

namespace {

const QString Bozuk = QStringLiteral("Veritabanı dosyası bozuk ya da bir veritabanı dosyası değil.");

// A list over a damaged table: its next rows, which the grid fetches as it
// lays itself out, meet the damage.
class BozukListe : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &) const override { return 2; }
    int columnCount(const QModelIndex &) const override { return 3; }
    QVariant data(const QModelIndex &, int rol) const override
    {
        return rol == Qt::DisplayRole ? QVariant(QStringLiteral("ÇAY")) : QVariant();
    }
    bool canFetchMore(const QModelIndex &ust) const override { return !ust.isValid(); }
    void fetchMore(const QModelIndex &) override
    {
        ++cekilen;
        throw BozukDepoHatasi(Bozuk);
    }
    int cekilen = 0;
};

// Runs the event loop as the till does, for `ms` milliseconds.
void dongu(int ms)
{
    QEventLoop dongu;
    QTimer::singleShot(ms, &dongu, &QEventLoop::quit);
    dongu.exec();
}

} // namespace

class TestVeldApplication : public QObject
{
    Q_OBJECT

private slots:
    // Qt's own message boxes and dialogs speak Turkish once the till starts.
    void qtTextsAreTurkish_data()
    {
        QTest::addColumn<int>("dugme");
        QTest::addColumn<QString>("metin");
        QTest::newRow("OK") << int(QMessageBox::Ok) << "Tamam";
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << "İptal";
        QTest::newRow("Yes") << int(QMessageBox::Yes) << "Evet";
        QTest::newRow("No") << int(QMessageBox::No) << "Hayır";
    }

    void qtTextsAreTurkish()
    {
        QFETCH(int, dugme);
        QFETCH(QString, metin);
        static const bool yuklendi = VeldApplication::turkceCevirileriYukle();
        QVERIFY(yuklendi);
        QMessageBox kutu;
        kutu.setStandardButtons(QMessageBox::StandardButton(dugme));
        QCOMPARE(kutu.button(QMessageBox::StandardButton(dugme))->text().remove(QLatin1Char('&')), metin);
    }

    // A handler that did not run its work through Komut meets the store's
    // error: the event ends, the error is shown in the standard box, once
    // for each press, and the window goes on taking presses.
    void depoHatasiKutudaSoylenir_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("a damaged store") << 0 << Bozuk;
        QTest::newRow("a statement refused") << 1 << "no such table: Satislar.";
        QTest::newRow("a lock not had") << 2 << "Kayıt başka bir kasada kilitli.";
        QTest::newRow("a connection lost") << 3 << "Sunucu bağlantısı koptu.";
        QTest::newRow("an error for the user") << 4 << "Oturum açılmadı.";
    }
    void depoHatasiKutudaSoylenir()
    {
        QFETCH(int, tur);
        QFETCH(QString, gosterilen);
        const IstisnaGecisi gecis;
        TestEnv env;
        MessageRecorder kayit;
        QWidget pencere;
        auto *duzen = new QVBoxLayout(&pencere);
        auto *kasa = new QPushButton(QStringLiteral("KASA EKSTRE"), &pencere);
        auto *diger = new QPushButton(QStringLiteral("NAKİT"), &pencere);
        duzen->addWidget(kasa);
        duzen->addWidget(diger);
        int basildi = 0;
        connect(kasa, &QPushButton::clicked, this, [&] {
            ++basildi;
            switch (tur) {
            case 0: throw BozukDepoHatasi(Bozuk);
            case 1: throw VeriHatasi(QStringLiteral("no such table: Satislar"));
            case 2: throw KilitBeklemesiHatasi(QStringLiteral("Kayıt başka bir kasada kilitli"));
            case 3: throw GeciciVeriHatasi(QStringLiteral("Sunucu bağlantısı koptu"));
            default: throw VeldHata(QStringLiteral("Oturum açılmadı."));
            }
        });
        bool digeri = false;
        connect(diger, &QPushButton::clicked, this, [&] { digeri = true; });
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));

        QVERIFY(WindowInput::click(kasa));
        QVERIFY(WindowInput::click(kasa));
        QCOMPARE(kayit.texts(), (QStringList{gosterilen, gosterilen}));
        QVERIFY(!kasa->isDown());
        QCOMPARE(basildi, 2);
        QVERIFY(WindowInput::click(diger));
        QVERIFY(digeri);
        QCOMPARE(kayit.messages().first().simge, Mesaj::Simge::Hata);
    }

    // Once damaged, every read of the store fails with the same sentence:
    // a press whose handlers meet it several times (a command that told it,
    // then the rest of the handler, a timer after it) shows one box, and the
    // press that answers that box belongs to the same action. The next press
    // that meets it shows it again.
    void bozuklukBirEylemdeBirKez()
    {
        const IstisnaGecisi gecis;
        TestEnv env;
        QWidget pencere;
        auto *duzen = new QVBoxLayout(&pencere);
        auto *kapat = new QPushButton(QStringLiteral("Kapat"), &pencere);
        duzen->addWidget(kapat);
        connect(kapat, &QPushButton::clicked, this, [&] {
            Komut::calistir(&pencere, [] { throw BozukDepoHatasi(Bozuk); });
            QTimer::singleShot(0, this, [] { throw BozukDepoHatasi(Bozuk); });
            throw BozukDepoHatasi(QStringLiteral("Veritabanına yazılamadı: veritabani.mdb.bozuk"));
        });
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));

        QStringList kutular;
        QTimer yanitlayan;
        yanitlayan.setInterval(10);
        connect(&yanitlayan, &QTimer::timeout, this, [&] {
            auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!kutu || !kutu->isVisible() || !kutu->button(QMessageBox::Ok))
                return;
            kutular << kutu->text();
            // Answered by a press in the box, through the window system.
            WindowInput::click(kutu->button(QMessageBox::Ok));
        });
        yanitlayan.start();
        for (int basis = 1; basis <= 2; ++basis) {
            QVERIFY(WindowInput::click(kapat));
            dongu(100);
            QCOMPARE(kutular.size(), basis);
        }
        QCOMPARE(kutular.first(), Bozuk);
    }

    // A grid over a damaged table, opened by a press, meets the damage as
    // Qt lays it out and fetches its next rows, deep in Qt's own work: the
    // box comes once the event loop has the event back, once, however often
    // the grid tries again, and the program goes on.
    void izgaraBozuklukta()
    {
        TestEnv env;
        MessageRecorder kayit;
        BozukListe liste;
        QWidget pano;
        auto *stok = new QPushButton(QStringLiteral("STOK / ÜRÜN DETAY"), &pano);
        pano.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pano));
        QTableView izgara;
        izgara.setModel(&liste);
        izgara.resize(400, 300);
        connect(stok, &QPushButton::clicked, &izgara, &QWidget::show);
        QVERIFY(WindowInput::click(stok));
        dongu(50);
        for (int i = 1; i <= 3; ++i) {
            izgara.resize(400, 300 + 20 * i);
            dongu(30);
        }
        QVERIFY(liste.cekilen > 1);
        QCOMPARE(kayit.texts(), QStringList{Bozuk});
        QVERIFY(izgara.isVisible());
    }

    // Any other exception is a fault of the program: it is not swallowed,
    // the program ends with its text in the log.
    void programHatasiProgramiBitirir()
    {
        QProcess kasa;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("VELD_PROGRAM_HATASI"), QStringLiteral("1"));
        kasa.setProcessEnvironment(ortam);
        kasa.start(QCoreApplication::applicationFilePath(), TestProgram::childArguments());
        QVERIFY(kasa.waitForFinished(60000));
        QCOMPARE(kasa.exitStatus(), QProcess::CrashExit);
        const QString hata = QString::fromUtf8(kasa.readAllStandardError());
        QVERIFY2(hata.contains(QStringLiteral("Yakalanmamış hata")) && hata.contains(QStringLiteral("liste sınırı aşıldı")),
                 qPrintable(hata));
    }
};

static int veldApplicationMain(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("VELD_PROGRAM_HATASI")) {
        VeldApplication app(argc, argv);
        QTimer::singleShot(0, &app, [] { throw std::out_of_range("liste sınırı aşıldı"); });
        return app.exec();
    }
    return TestProgram::runVeld<TestVeldApplication>(argc, argv);
}
VELD_TEST_OWN_MAIN(veldApplicationMain)
#include "tst_veldapplication.moc"
