// The till beside an outside writer (the sqlite3 shell) keeps its locks on
// the store whatever a window reads: the print dialog's own file chooser
// listing the store's folder, a receipt whose template names one of the
// store's files as its picture, a quick button's picture path from the
// store, the slideshow's folder holding links to the store's files, the
// print dialog completing a path typed into its output file. And its store
// stays where it is whatever a window writes: a report's PDF or an export
// saved under a name that links to the store, a report printed to a file
// under a journal's name beside the store.

#include "backoffice/TformKASAOZET2.h"
#include "bekci/DepoBekcisi.h"
#include "core/TFormGENELAYARLAR.h"
#include "core/VeritabaniYedegi.h"
#include "platform/report/ReportPreview.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/Sorgu.h"
#include "products/TformUrunBilgileriD.h"
#include "quickbuttons/HizliButonDolgusu.h"
#include "sales/FisYazdirici.h"
#include "sales/SatisKaydedici.h"
#include "sales/TForm2.h"
#include "support/DisAraci.h"
#include "support/MessageRecorder.h"
#include "support/ModalPencere.h"
#include "support/OffscreenScreens.h"
#include "support/TestDeposu.h"
#include "support/WindowInput.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

namespace {

const QStringList FisBasligi{QStringLiteral("Yönetici : AYŞE"), QStringLiteral("Ödeme Türü : NAKIT"), QString(), QString(),
                             QStringLiteral("10,00")};

// The opens the guard refused so far, then forgotten: these tests take such
// roads on purpose.
int bekcininReddettikleri()
{
    const int n = DepoBekcisi::reddedilenler();
    DepoBekcisi::reddedilenleriUnut();
    return n;
}

// The print dialog's output file, with "Dosyaya Yazdır (PDF)", the last of
// its printers, chosen; null when the dialog has none.
QLineEdit *dosyayaYazdir(QPrintDialog *yazdirma)
{
    auto *yazicilar = yazdirma->findChild<QComboBox *>(QStringLiteral("printers"));
    auto *ad = yazdirma->findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!yazicilar || !ad)
        return nullptr;
    yazicilar->setCurrentIndex(yazicilar->count() - 1);
    return ad->isEnabled() ? ad : nullptr;
}

// The print dialog's "Yazdır", clicked as the cashier clicks it.
bool yazdiriTikla(QPrintDialog *yazdirma)
{
    for (auto *dugmeler : yazdirma->findChildren<QDialogButtonBox *>()) {
        if (dugmeler->window() == yazdirma && dugmeler->button(QDialogButtonBox::Ok))
            return WindowInput::click(dugmeler->button(QDialogButtonBox::Ok));
    }
    return false;
}

// A receipt of the till's own template, as the preview gets it.
RenderedReport birFis(VeriModulu &veri)
{
    RenderedReport fis;
    const auto onceki = ReportPreview::setHandler([&fis](const RenderedReport &r, const QString &) { fis = r; });
    FisYazdirici(veri).yazdir(FisBasligi, FisYazdirici::Cikti::Onizle);
    ReportPreview::setHandler(onceki);
    return fis;
}

// The store's identity as the kernel has it, without opening it.
QPair<qulonglong, qulonglong> dugum(const QString &dosya)
{
    struct stat st;
    if (::lstat(QFile::encodeName(dosya).constData(), &st) != 0)
        return {};
    return {qulonglong(st.st_dev), qulonglong(st.st_ino)};
}

// A sale of one free line, paid in cash, stored as the till stores it; its
// receipt number.
qint64 satisYap(VeriModulu &veri)
{
    Sorgu(veri.baglanti2, QStringLiteral("INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, barkod, BirimAdedi, "
                                         "BirimSatisFiyati, UrunSatisTutari) VALUES (0, 0, 'SERBEST SATIŞ', '000000000', 1, ?, ?)"))
        .bind(Money::fromWhole(10))
        .bind(Money::fromWhole(10))
        .exec();
    SatisKaydedici kaydedici(veri.baglanti, veri.baglanti2);
    SatisGirdisi girdi;
    girdi.satirlar = kaydedici.sepetiOku();
    girdi.odeme.satisNo = 1 + Sorgu(veri.baglanti, QStringLiteral("SELECT coalesce(max(SatisNo), 0) FROM Satislar")).scalar().toLongLong();
    girdi.toplam = Money::fromWhole(10);
    girdi.kullaniciAdi = QStringLiteral("AYŞE");
    girdi.kullaniciTipi = QStringLiteral("Yönetici");
    girdi.zaman = QDateTime::currentDateTime();
    return kaydedici.kaydet(girdi);
}

// Opens a window's save dialog with the clicks a cashier makes: "kasa" a
// report's "PDF Olarak Kaydet", "stok" the stock browser's Excel export,
// "yedek" VERİTABANI YEDEKLE. Returns once the dialog closed and the window
// wrote what it writes; the dialog is worked by an acilinca<QFileDialog>.
void kayitPenceresiniAc(const QString &pencere, VeriModulu &veri)
{
    if (pencere == QLatin1String("kasa")) {
        TformKASAOZET2 kasa(nullptr, veri, QStringLiteral("YÖNETİCİ"), 1366);
        kasa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kasa));
        acilinca<ReportPreview>([](ReportPreview *onizleme) {
            auto *kaydet = onizleme->findChild<QPushButton *>(QStringLiteral("pdfKaydet"));
            QTest::mouseClick(kaydet, Qt::LeftButton);
            onizleme->reject();
        });
        QTest::mouseClick(kasa.findChild<QPushButton *>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    } else if (pencere == QLatin1String("yedek")) {
        TFormGENELAYARLAR ayarlar(veri);
        ayarlar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ayarlar));
        QTest::mouseClick(ayarlar.findChild<QAbstractButton *>(QStringLiteral("sSpeedButton2")), Qt::LeftButton);
    } else {
        QWidget pano;
        pano.show();
        TformUrunBilgileriD stok(&pano, veri, QStringLiteral("AHMET"), QSize(1366, 768));
        stok.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stok));
        QTest::mouseClick(stok.findChild<QPushButton *>(QStringLiteral("BitBtnExcel")), Qt::LeftButton);
    }
}

// The day and ending a backup adds to the name typed.
QString yedekEki()
{
    return VeritabaniYedegi::hedefAdi(QString(), QDate::currentDate());
}

// The "replace?" questions asked so far, by their texts.
QStringList degistirmeSorulari(const MessageRecorder &mesajlar)
{
    QStringList sorular;
    for (const Mesaj::Istek &m : mesajlar.messages())
        if (m.dugmeler == Mesaj::Dugmeler::EvetHayirVarsayilanHayir)
            sorular << m.metin;
    return sorular;
}

QByteArray dosyaBaytlari(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestDepoDosyalari : public QObject
{
    Q_OBJECT

private slots:
    // "Yazdır" in a report's preview opens Qt's print dialog; its "…" beside
    // the output file opens a file chooser listing the store's folder, by
    // the names of its files: the guard has nothing to refuse.
    void printDialogsFileChooserListsTheStoresFolder()
    {
        TestDeposu deposu;
        const QString depo = deposu.b().filePath();
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));
        const RenderedReport fis = birFis(*deposu.veri);
        QVERIFY(!fis.pages.isEmpty());

        ReportPreview onizleme(fis, QString());
        onizleme.QDialog::show();
        QVERIFY(QTest::qWaitForWindowExposed(&onizleme));
        bool listelendi = false;
        QString eksik;
        acilinca<QPrintDialog>([&](QPrintDialog *yazdirma) {
            auto *yazicilar = yazdirma->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *ad = yazdirma->findChild<QLineEdit *>(QStringLiteral("filename"));
            auto *gozat = yazdirma->findChild<QToolButton *>(QStringLiteral("fileBrowser"));
            if (!yazicilar || !ad || !gozat) {
                eksik = QStringLiteral("the print dialog has no output file to browse for");
                yazdirma->reject();
                return;
            }
            // "Dosyaya Yazdır (PDF)", the last entry, with its file in the
            // working folder.
            yazicilar->setCurrentIndex(yazicilar->count() - 1);
            ad->setText(QDir::current().filePath(QStringLiteral("rapor.pdf")));
            acilinca<QFileDialog>([&](QFileDialog *secici) {
                auto *model = secici->findChild<QFileSystemModel *>();
                // The chooser has told the index file's type once it shows one.
                listelendi = model && QTest::qWaitFor([&] {
                    const QModelIndex shm = model->index(depo + QStringLiteral("-shm"));
                    return shm.isValid() && !model->type(shm).isEmpty();
                });
                secici->reject();
            });
            gozat->click();
            yazdirma->reject();
        });
        onizleme.findChild<QPushButton *>(QStringLiteral("yazdir"))->click();
        QVERIFY2(eksik.isEmpty(), qPrintable(eksik));
        QVERIFY2(listelendi, "the chooser never listed the working folder");
        QVERIFY2(DisAraci::depoKilitleriTutuluyor(depo), "the till lost its locks on the store when the chooser listed its folder");
        QCOMPARE(bekcininReddettikleri(), 0);

        const QString hata = DisAraci::yanYana(deposu.b(), 60);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));
    }

    // Typed into the print dialog's output file, a path in the store's
    // folder is completed from the folder's listing, which looks at each
    // file it lists as the key presses come: by their names only, so the
    // guard has nothing to refuse.
    void typingAnOutputFileInTheStoresFolder()
    {
        TestDeposu deposu;
        const QString depo = deposu.b().filePath();
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));
        const RenderedReport fis = birFis(*deposu.veri);
        ReportPreview onizleme(fis, QString());
        onizleme.QDialog::show();
        QVERIFY(QTest::qWaitForWindowExposed(&onizleme));
        QString eksik = QStringLiteral("no print dialog showed");
        bool listelendi = false;
        acilinca<QPrintDialog>([&](QPrintDialog *yazdirma) {
            QLineEdit *ad = dosyayaYazdir(yazdirma);
            auto *model = ad && ad->completer() ? qobject_cast<QFileSystemModel *>(ad->completer()->model()) : nullptr;
            if (!model) {
                eksik = QStringLiteral("the print dialog has no output file completed from a folder");
                yazdirma->reject();
                return;
            }
            eksik.clear();
            ad->clear();
            yazdirma->activateWindow();
            ad->setFocus();
            if (!QTest::qWaitForWindowActive(yazdirma))
                eksik = QStringLiteral("the print dialog never took the keyboard");
            WindowInput::type(ad, QFileInfo(depo).absolutePath() + QStringLiteral("/veritabani.mdb-"));
            // The folder is listed once the completer has told the index
            // file's type, and the other files' with it.
            listelendi = QTest::qWaitFor([&] {
                const QModelIndex shm = model->index(depo + QStringLiteral("-shm"));
                const QModelIndex wal = model->index(depo + QStringLiteral("-wal"));
                return shm.isValid() && wal.isValid() && !model->type(shm).isEmpty() && !model->type(wal).isEmpty();
            });
            yazdirma->reject();
        });
        WindowInput::click(onizleme.findChild<QPushButton *>(QStringLiteral("yazdir")));
        QVERIFY2(eksik.isEmpty(), qPrintable(eksik));
        QVERIFY2(listelendi, "the completer never listed the store's folder");
        QCOMPARE(bekcininReddettikleri(), 0);
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));
    }

    void printingToAFileUnderAJournalsName_data()
    {
        QTest::addColumn<QString>("yazilan");  // the output file the cashier gives
        QTest::addColumn<QString>("baglanti"); // where a link of that name points to, or empty
        QTest::newRow("its rollback journal, not there") << "veritabani.mdb-journal" << "";
        QTest::newRow("its rollback journal through another spelling of the folder")
            << "../%1//veritabani.mdb-journal" << "";
        QTest::newRow("a link to its rollback journal") << "rapor.pdf" << "veritabani.mdb-journal";
        QTest::newRow("its write-ahead log") << "veritabani.mdb-wal" << "";
    }

    // KASA EKSTRE, Raporla, Yazdır, printed to a file named as one of the
    // store's journals while an outside tool writes to the store: the print
    // dialog refuses the name and stays open, nothing is made, and the tool
    // writes on. Printed to an ordinary name then, the PDF is written,
    // readable by the shop's own user only.
    void printingToAFileUnderAJournalsName()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, baglanti);
        TestDeposu deposu;
        MessageRecorder mesajlar;
        const QString depo = deposu.b().filePath();
        const QString klasor = QFileInfo(depo).absolutePath();
        const QString ad = QDir(klasor).filePath(yazilan.contains(QLatin1String("%1")) ? yazilan.arg(QDir(klasor).dirName()) : yazilan);
        const QString yazilacak = baglanti.isEmpty() ? ad : QDir(klasor).filePath(baglanti);
        if (!baglanti.isEmpty())
            QVERIFY(QFile::link(yazilacak, ad));
        const bool vardi = QFileInfo::exists(yazilacak);
        const auto once = dugum(depo);
        const QString pdf = QDir(klasor).filePath(QStringLiteral("ekstre.pdf"));
        const auto dis = DisAraci::baslat(depo, 40, QStringLiteral("YAZAN"));
        QVERIFY(dis->waitForStarted());

        QString eksik = QStringLiteral("no print dialog showed");
        bool acikKaldi = false;
        bool yapildi = true;
        QStringList qtKutulari;
        acilinca<QPrintDialog>([&](QPrintDialog *yazdirma) {
            QLineEdit *dosya = dosyayaYazdir(yazdirma);
            if (!dosya) {
                eksik = QStringLiteral("the print dialog cannot print to a file");
                yazdirma->reject();
                return;
            }
            eksik.clear();
            QtKutulari kutular;
            dosya->setText(ad);
            yazdiriTikla(yazdirma);
            acikKaldi = yazdirma->isVisible();
            yapildi = QFileInfo::exists(yazilacak) != vardi;
            if (acikKaldi) {
                dosya->setText(pdf);
                yazdiriTikla(yazdirma);
            }
            qtKutulari = kutular.metinler;
            if (yazdirma->isVisible())
                yazdirma->reject();
        });
        TformKASAOZET2 kasa(nullptr, *deposu.veri, QStringLiteral("YÖNETİCİ"), 1366);
        kasa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kasa));
        acilinca<ReportPreview>([](ReportPreview *onizleme) {
            WindowInput::click(onizleme->findChild<QPushButton *>(QStringLiteral("yazdir")));
            onizleme->reject();
        });
        WindowInput::click(kasa.findChild<QPushButton *>(QStringLiteral("BitBtn2")));
        QVERIFY2(eksik.isEmpty(), qPrintable(eksik));
        QCOMPARE(qtKutulari, QStringList());
        QVERIFY2(acikKaldi, "the print dialog took the name");
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Bu dosya programın açık tuttuğu veritabanına aittir; seçilemez:\n")
                                               + QDir::toNativeSeparators(ad)});
        QVERIFY2(!yapildi, "a file was made under the journal's name");
        QCOMPARE(bekcininReddettikleri(), 0);

        QFile basilan(pdf);
        QVERIFY2(basilan.open(QIODevice::ReadOnly), "the report was not printed to the ordinary name");
        QCOMPARE(basilan.read(5), QByteArray("%PDF-"));
        QCOMPARE(basilan.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        QVERIFY(dis->state() == QProcess::NotRunning || dis->waitForFinished(120000));
        QVERIFY2(dis->exitCode() == 0, dis->readAllStandardError().constData());
        QCOMPARE(dugum(depo), once);
        QVERIFY2(DisAraci::depoKilitleriTutuluyor(depo), "the till lost its locks on the store");
        QCOMPARE(DisAraci::calistir(depo, {QStringLiteral("SELECT count(*) FROM Kategoriler WHERE KategoriAdi LIKE 'YAZAN-%'"),
                                           QStringLiteral("PRAGMA integrity_check")}),
                 QStringLiteral("40\nok"));
        const QString hata = DisAraci::yanYana(deposu.b(), 20);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
    }

    void receiptPictureNamesAStoreFile_data()
    {
        QTest::addColumn<QString>("resim");
        QTest::addColumn<QString>("baglanti"); // the store's file a link of that name points to, or empty
        QTest::newRow("its index") << "veritabani.mdb-shm" << "";
        QTest::newRow("its log") << "veritabani.mdb-wal" << "";
        QTest::newRow("the store") << "veritabani.mdb" << "";
        QTest::newRow("a picture linked to its index") << "logo.png" << "veritabani.mdb-shm";
    }

    // Every receipt reads its template's picture by name; one of the store's
    // files is no picture, whatever name the template gives it.
    void receiptPictureNamesAStoreFile()
    {
        QFETCH(QString, resim);
        QFETCH(QString, baglanti);
        TestDeposu deposu;
        MessageRecorder mesajlar;
        const QString depo = deposu.b().filePath();
        if (!baglanti.isEmpty())
            QVERIFY(QFile::link(deposu.env.filePath(baglanti), deposu.env.filePath(resim)));
        {
            QFile sablon(deposu.env.filePath(QStringLiteral("resimli.fr3")));
            QVERIFY(sablon.open(QIODevice::WriteOnly));
            sablon.write("<report name='resimli'><page width='80' height='100' endless='1'>"
                         "<picture name='Logo' left='0' top='0' width='40' height='20' source='"
                         + resim.toUtf8()
                         + "'/>"
                           "<text name='Toplam' left='0' top='25' width='70' height='5'>[TABLO3.\"Alan5\"]</text>"
                           "</page></report>");
        }
        QVERIFY(AyarDeposu().yaz(QStringLiteral("FisTasarim"), QStringLiteral("resimli.fr3")));

        for (int satis = 0; satis < 3; ++satis) {
            const RenderedReport fis = birFis(*deposu.veri);
            QCOMPARE(mesajlar.texts(), QStringList());
            QVERIFY(!fis.pages.isEmpty());
            QVERIFY(fis.pages.first().item(QStringLiteral("Logo")));
            QVERIFY(fis.pages.first().item(QStringLiteral("Logo"))->picture.isNull());
            QVERIFY2(DisAraci::depoKilitleriTutuluyor(depo), "the till lost its locks on the store when a receipt read its picture");
        }
        QVERIFY(bekcininReddettikleri() >= 3);

        const QString hata = DisAraci::yanYana(deposu.b(), 60);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));
    }

    // The quick buttons read their pictures by the paths the store holds;
    // the customer's monitor shows every picture of its folder, links
    // followed. A path to one of the store's files reads as no picture.
    void picturesByPathsFromTheStoreAndAFolder()
    {
        TestDeposu deposu;
        MessageRecorder mesajlar;
        const QString depo = deposu.b().filePath();
        QVERIFY(QDir().mkpath(QStringLiteral("RESIMLER/REKLAM")));
        QImage mavi(8, 4, QImage::Format_RGB32);
        mavi.fill(Qt::blue);
        QVERIFY(mavi.save(QStringLiteral("RESIMLER/REKLAM/a.png")));
        QVERIFY(QFile::link(depo + QStringLiteral("-shm"), QStringLiteral("RESIMLER/REKLAM/b.png")));
        QVERIFY(QFile::link(depo, QStringLiteral("RESIMLER/REKLAM/c.jpg")));

        const QSize boyut(40, 20);
        const QList<QImage> butonlar = HizliButonDolgusu::resimleriOku(
            {depo + QStringLiteral("-shm"), QFileInfo(QStringLiteral("RESIMLER/REKLAM/a.png")).absoluteFilePath(),
             QFileInfo(QStringLiteral("RESIMLER/REKLAM/c.jpg")).absoluteFilePath()},
            {boyut, boyut, boyut});
        QCOMPARE(butonlar.size(), 3);
        QVERIFY(butonlar.at(0).isNull());
        QVERIFY(!butonlar.at(1).isNull());
        QVERIFY(butonlar.at(2).isNull());
        QVERIFY2(DisAraci::depoKilitleriTutuluyor(depo), "the till lost its locks on the store when a quick button read its picture");

        QVERIFY(OffscreenScreens::set({QSize(1366, 768), QSize(1024, 768)}));
        TForm2 *musteri = TForm2::ac(QStringLiteral("DÜKKAN"));
        QVERIFY(musteri);
        QStringList gosterilenler;
        for (int i = 0; i < 6; ++i) {
            musteri->Timer9Timer();
            gosterilenler << QFileInfo(musteri->gosterilenResim()).fileName();
        }
        musteri->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(mesajlar.texts(), QStringList());
        QVERIFY(gosterilenler.contains(QStringLiteral("a.png")));
        QVERIFY(!gosterilenler.contains(QStringLiteral("b.png")));
        QVERIFY(!gosterilenler.contains(QStringLiteral("c.jpg")));
        QVERIFY2(DisAraci::depoKilitleriTutuluyor(depo), "the till lost its locks on the store when the slideshow read its folder");
        QVERIFY(bekcininReddettikleri() >= 4);

        const QString hata = DisAraci::yanYana(deposu.b(), 60);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));
    }

    void savingUnderANameThatLinksToTheStore_data()
    {
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("baglanti"); // a link to the store, in the folder the dialog shows
        QTest::addColumn<QString>("yazilan");  // what the cashier types
        QTest::addColumn<QString>("gunluk");   // the link leads to this journal of the store's instead, not there
        QTest::newRow("KASA EKSTRE, Raporla, PDF Olarak Kaydet") << "kasa" << "rapor.pdf" << "rapor" << "";
        QTest::newRow("the stock browser's Excel export") << "stok" << "liste.xlsx" << "liste" << "";
        QTest::newRow("a PDF, its name typed whole") << "kasa" << "rapor.pdf" << "rapor.pdf" << "";
        // The backup adds the day and ".mdb" to the name typed.
        QTest::newRow("VERİTABANI YEDEKLE")
            << "yedek" << QStringLiteral("veritabani") + yedekEki()
            << "veritabani" << "";
        QTest::newRow("a PDF, its name a link to the rollback journal")
            << "kasa" << "rapor.pdf" << "rapor" << "-journal";
        QTest::newRow("an Excel export, its name a link to the rollback journal")
            << "stok" << "liste.xlsx" << "liste" << "-journal";
    }

    // A name typed without its suffix is checked as the name written: the
    // save dialog refuses it while an outside tool writes to the store, and
    // the store stays the database it was, with every row of both, the
    // till's locks on it, and the till selling.
    void savingUnderANameThatLinksToTheStore()
    {
        QFETCH(QString, pencere);
        QFETCH(QString, baglanti);
        QFETCH(QString, yazilan);
        QFETCH(QString, gunluk);
        TestDeposu deposu;
        MessageRecorder mesajlar;
        const QString depo = deposu.b().filePath();
        Sorgu(deposu.b(), QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, GrupAdi) VALUES ('ÇAY', '869', 'GENEL')")).exec();
        const QString bag = deposu.env.filePath(baglanti);
        QVERIFY(gunluk.isEmpty() || !QFileInfo::exists(depo + gunluk));
        QVERIFY(QFile::link(depo + gunluk, bag));
        const auto once = dugum(depo);
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));
        const auto dis = DisAraci::baslat(depo, 40, QStringLiteral("YAZAN"));
        QVERIFY(dis->waitForStarted());

        bool soruldu = false;
        bool acikKaldi = false;
        acilinca<QFileDialog>([&](QFileDialog *secici) {
            soruldu = true;
            auto *ad = secici->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            auto *model = secici->findChild<QFileSystemModel *>();
            // The link's folder, listed, as a cashier sees it before typing
            // (a dialog opens where the last one was left); a link to a name
            // not there is not listed, only its folder.
            secici->setDirectory(deposu.env.path());
            const QString listelenen = gunluk.isEmpty() ? bag : deposu.env.path();
            if (ad && model && QTest::qWaitFor([&] { return model->index(listelenen).isValid(); })) {
                // Put in whole: the completer's list would take the Enter.
                ad->setText(yazilan);
                QTest::keyClick(ad, Qt::Key_Return);
                acikKaldi = secici->isVisible();
            }
            if (secici->isVisible())
                secici->reject();
        });
        kayitPenceresiniAc(pencere, *deposu.veri);
        QVERIFY2(soruldu, "no save dialog was shown");
        QVERIFY2(acikKaldi, "the dialog took the name");
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Bu dosya programın açık tuttuğu veritabanına aittir; seçilemez:\n")
                                               + QDir::toNativeSeparators(bag)});
        QCOMPARE(bekcininReddettikleri(), 0);

        QVERIFY(dis->state() == QProcess::NotRunning || dis->waitForFinished(120000));
        QVERIFY2(dis->exitCode() == 0, dis->readAllStandardError().constData());
        QCOMPARE(dugum(depo), once);
        QVERIFY(QFileInfo(bag).isSymLink());
        QVERIFY2(gunluk.isEmpty() || !QFileInfo::exists(depo + gunluk), "a file was made under the journal's name");
        QVERIFY2(DisAraci::depoKilitleriTutuluyor(depo), "the till lost its locks on the store");
        const qint64 satisNo = satisYap(*deposu.veri);
        QCOMPARE(DisAraci::calistir(depo, {QStringLiteral("SELECT count(*) FROM Kategoriler WHERE KategoriAdi LIKE 'YAZAN-%'"),
                                           QStringLiteral("SELECT count(*) FROM Satislar WHERE SatisNo = %1").arg(satisNo),
                                           QStringLiteral("PRAGMA integrity_check")}),
                 QStringLiteral("40\n1\nok"));
        const QString hata = DisAraci::yanYana(deposu.b(), 20);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(DisAraci::depoKilitleriTutuluyor(depo));
    }

    void namesThatCannotBeWrittenAreRefused_data()
    {
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("klasor");  // a folder made beside the store first, or empty
        QTest::addColumn<QString>("yazilan"); // what the cashier types
        QTest::addColumn<QString>("metin");   // the sentence, its path relative to the working folder
        const QString yedek = QStringLiteral("veritabani") + yedekEki();
        QTest::newRow("VERİTABANI YEDEKLE: today's name is a folder")
            << "yedek" << yedek << "veritabani" << QStringLiteral("Bu ad bir klasöre aittir; dosya yazılamaz:\n%1").arg(yedek);
        QTest::newRow("the Excel export: klasor.xlsx is a folder")
            << "stok" << "klasor.xlsx" << "klasor" << "Bu ad bir klasöre aittir; dosya yazılamaz:\nklasor.xlsx";
        QTest::newRow("the Excel export: in a folder not there")
            << "stok" << "" << "yok/liste" << "Klasör bulunamadı; dosya yazılamaz:\nyok";
        QTest::newRow("PDF Olarak Kaydet: in a folder not there")
            << "kasa" << "" << "yok/alt/rapor" << "Klasör bulunamadı; dosya yazılamaz:\nyok/alt";
        QTest::newRow("VERİTABANI YEDEKLE: in a folder not there")
            << "yedek" << "" << "yok/veritabani" << "Klasör bulunamadı; dosya yazılamaz:\nyok";
        // A name holding a character no one sees would be a file the shop
        // takes for another ("liste" and a zero-width space looks like
        // "liste"): refused as a field refuses it.
        const QString gorunmeyen = QStringLiteral("Dosya adı görünmeyen bir karakter (sekme, satır sonu ya da başka bir "
                                                  "denetim karakteri) içeriyor; kaydedilemez. Lütfen metni düzeltip "
                                                  "tekrar deneyiniz.");
        QTest::newRow("the Excel export: a zero-width space in the name")
            << "stok" << "" << QStringLiteral("liste") + QChar(0x200B) << gorunmeyen;
        QTest::newRow("PDF Olarak Kaydet: a direction mark in the name")
            << "kasa" << "" << QStringLiteral("rapor") + QChar(0x202E) + QStringLiteral("kilit") << gorunmeyen;
        QTest::newRow("VERİTABANI YEDEKLE: a soft hyphen in the name")
            << "yedek" << "" << QStringLiteral("yede") + QChar(0x00AD) + QStringLiteral("k") << gorunmeyen;
    }

    // A name the window could not write (a folder's, one in a folder not
    // there, or one holding an invisible character) is refused with a sentence, and the dialog stays open on it for
    // another: nothing is made, and the window never has to fail after it.
    void namesThatCannotBeWrittenAreRefused()
    {
        QFETCH(QString, pencere);
        QFETCH(QString, klasor);
        QFETCH(QString, yazilan);
        QFETCH(QString, metin);
        TestDeposu deposu;
        MessageRecorder mesajlar;
        Sorgu(deposu.b(), QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, GrupAdi) VALUES ('ÇAY', '869', 'GENEL')")).exec();
        if (!klasor.isEmpty())
            QVERIFY(QDir(deposu.env.path()).mkpath(klasor));
        const QStringList once = QDir(deposu.env.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        bool goruldu = false;
        bool acikKaldi = false;
        QString alandaKalan;
        acilinca<QFileDialog>([&](QFileDialog *secici) {
            goruldu = true;
            auto *ad = secici->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            secici->setDirectory(deposu.env.path());
            if (ad) {
                // Put in whole: the completer's list would take the Enter.
                ad->setText(yazilan);
                WindowInput::key(ad, Qt::Key_Return);
                acikKaldi = secici->isVisible();
                alandaKalan = ad->text();
            }
            if (secici->isVisible())
                secici->reject();
            else
                alandaKalan += QStringLiteral(" / taken: ") + secici->selectedFiles().join(QLatin1Char(','));
        });
        kayitPenceresiniAc(pencere, *deposu.veri);
        QVERIFY2(goruldu, "no save dialog was shown");
        QVERIFY2(acikKaldi, qPrintable(alandaKalan + QStringLiteral(" the dialog took the name; messages: ") + mesajlar.texts().join(QLatin1Char('|'))));
        QCOMPARE(alandaKalan, yazilan);
        QCOMPARE(mesajlar.texts(), QStringList{metin.contains(QLatin1Char('\n'))
                                                   ? metin.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n')
                                                         + QDir::toNativeSeparators(deposu.env.filePath(metin.section(QLatin1Char('\n'), 1)))
                                                   : metin});
        QCOMPARE(mesajlar.messages().first().simge, Mesaj::Simge::Uyari);
        QCOMPARE(QDir(deposu.env.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), once);
    }

    void replacingAFileAsksAboutTheNameWritten_data()
    {
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("yazilan");   // what the cashier types
        QTest::addColumn<QString>("eski");      // the shop's file there before; empty: the store only
        QTest::addColumn<QString>("yazilacak"); // the file the window writes
        const QString yedek = QStringLiteral("veritabani") + yedekEki();
        QTest::newRow("PDF Olarak Kaydet: rapor over rapor.pdf") << "kasa" << "rapor" << "rapor.pdf" << "rapor.pdf";
        QTest::newRow("PDF Olarak Kaydet: rapor.pdf typed whole") << "kasa" << "rapor.pdf" << "rapor.pdf" << "rapor.pdf";
        QTest::newRow("the Excel export: exp2 over exp2.xlsx") << "stok" << "exp2" << "exp2.xlsx" << "exp2.xlsx";
        QTest::newRow("VERİTABANI YEDEKLE: veritabani over today's backup") << "yedek" << "veritabani" << yedek << yedek;
        // The name typed is an existing file, the name written is not.
        QTest::newRow("the Excel export: veritabani.mdb beside the store")
            << "stok" << "veritabani.mdb" << "" << "veritabani.mdb.xlsx";
        QTest::newRow("VERİTABANI YEDEKLE: veritabani.mdb beside the store")
            << "yedek" << "veritabani.mdb" << "" << QStringLiteral("veritabani.mdb") + yedekEki();
    }

    // Every save asks "replace?" about the file it will write, by that
    // file's name, and only when it exists: "Hayır" keeps the file and the
    // dialog, "Evet" writes over it. Qt asks nothing of its own about the
    // name typed.
    void replacingAFileAsksAboutTheNameWritten()
    {
        QFETCH(QString, pencere);
        QFETCH(QString, yazilan);
        QFETCH(QString, eski);
        QFETCH(QString, yazilacak);
        TestDeposu deposu;
        MessageRecorder mesajlar;
        const QString depo = deposu.b().filePath();
        const auto depoDugumu = dugum(depo);
        Sorgu(deposu.b(), QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, GrupAdi) VALUES ('ÇAY', '869', 'GENEL')")).exec();
        const QString hedef = deposu.env.filePath(yazilacak);
        const QByteArray eskiBaytlar = QStringLiteral("dükkanın eski dosyası").toUtf8();
        const bool sorulur = !eski.isEmpty();
        if (sorulur) {
            QFile f(deposu.env.filePath(eski));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(eskiBaytlar) == eskiBaytlar.size());
        }

        // Qt's own question is a box no recorder answers: it is noted and
        // answered "Hayır".
        QStringList qtSorulari;
        QTimer qtKutusu;
        qtKutusu.setInterval(10);
        QObject::connect(&qtKutusu, &QTimer::timeout, [&qtSorulari] {
            if (auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); kutu && kutu->isVisible()) {
                qtSorulari << kutu->text();
                if (QAbstractButton *hayir = kutu->button(QMessageBox::No))
                    hayir->click();
                else
                    kutu->reject();
            }
        });
        qtKutusu.start();

        bool goruldu = false;
        bool hayirdanSonraAcik = false;
        QStringList hayirdaSorulanlar;
        QByteArray hayirdanSonra;
        bool sonundaAcik = true;
        acilinca<QFileDialog>([&](QFileDialog *secici) {
            goruldu = true;
            auto *ad = secici->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            auto *model = secici->findChild<QFileSystemModel *>();
            if (!ad || !model) {
                secici->reject();
                return;
            }
            // The old file listed, as a cashier sees it before typing.
            secici->setDirectory(deposu.env.path());
            const auto hazir = [&] { return !sorulur || model->index(deposu.env.filePath(eski)).isValid(); };
            if (QTest::qWaitFor(hazir)) {
                // Put in whole: the completer's list would take the Enter.
                ad->setText(yazilan);
                if (sorulur) {
                    mesajlar.answerNext(Mesaj::Cevap::Hayir);
                    WindowInput::key(ad, Qt::Key_Return);
                    hayirdanSonraAcik = secici->isVisible();
                    hayirdaSorulanlar = degistirmeSorulari(mesajlar);
                    hayirdanSonra = dosyaBaytlari(hedef);
                    mesajlar.answerNext(Mesaj::Cevap::Evet);
                }
                WindowInput::key(ad, Qt::Key_Return);
                sonundaAcik = secici->isVisible();
            }
            if (secici->isVisible())
                secici->reject();
        });
        kayitPenceresiniAc(pencere, *deposu.veri);
        QVERIFY2(goruldu, "no save dialog was shown");
        QCOMPARE(qtSorulari, QStringList());
        const QString soru = QFileInfo(hedef).fileName() + QStringLiteral(" zaten var.\nDeğiştirmek istiyor musunuz?");
        if (sorulur) {
            QCOMPARE(hayirdaSorulanlar, QStringList{soru});
            QVERIFY2(hayirdanSonraAcik, "the dialog closed on \"Hayır\"");
            QCOMPARE(hayirdanSonra, eskiBaytlar);
        }
        QVERIFY2(!sonundaAcik, qPrintable(QStringLiteral("the dialog did not take the name; messages: ")
                                          + mesajlar.texts().join(QLatin1Char('|'))));
        QCOMPARE(degistirmeSorulari(mesajlar), sorulur ? QStringList({soru, soru}) : QStringList());
        const QByteArray yazilanBaytlar = dosyaBaytlari(hedef);
        QVERIFY2(!yazilanBaytlar.isEmpty() && yazilanBaytlar != eskiBaytlar,
                 qPrintable(hedef + QStringLiteral(" was not written")));
        QCOMPARE(dugum(depo), depoDugumu);
        QVERIFY2(DisAraci::depoKilitleriTutuluyor(depo), "the till lost its locks on the store");
    }
};

VELD_TEST(TestDepoDosyalari)
#include "tst_depodosyalari.moc"
