#include "platform/store/Sorgu.h"
#include "platform/text/ProcessFormats.h"
#include "platform/text/Texts.h"
#include "platform/ui/DosyaPenceresi.h"
#include "platform/ui/VeldApplication.h"
#include "support/DisAraci.h"
#include "support/HucreGenisligi.h"
#include "support/MakineDili.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestDeposu.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <sys/time.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

const QString KitapSuzgeci = QStringLiteral("Excel (*.xlsx *.xls)");

// Shows the dialog as the product import does (on the working folder, where
// the store lies) and waits until it has listed the folder and taken in
// what it knows of each file.
void klasoruListele(DosyaPenceresi &pencere)
{
    auto *model = pencere.findChild<QFileSystemModel *>();
    QVERIFY(model);
    QSignalSpy listelendi(model, &QFileSystemModel::directoryLoaded);
    pencere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    const auto calismaKlasoru = [&] {
        for (const QList<QVariant> &l : std::as_const(listelendi))
            if (QFileInfo(l.first().toString()) == QFileInfo(QDir::currentPath()))
                return true;
        return false;
    };
    // The model has taken in every file of the folder (its icon and type)
    // before this signal, which comes after them.
    QTRY_VERIFY(calismaKlasoru());
}

// What the detail view shows of each entry of the folder it lists: name,
// size, type and date, once the dialog has taken in each of them.
QStringList ayrintilar(QFileDialog *pencere, int girdiler)
{
    pencere->setViewMode(QFileDialog::Detail);
    auto *gorunum = pencere->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!gorunum)
        return {QStringLiteral("no detail view")};
    const auto satirlar = [&] {
        QStringList out;
        const QModelIndex kok = gorunum->rootIndex();
        QAbstractItemModel *model = gorunum->model();
        for (int r = 0; r < model->rowCount(kok); ++r) {
            QStringList sutunlar;
            for (int c = 0; c < 4; ++c)
                sutunlar << model->index(r, c, kok).data().toString();
            out << sutunlar.join(QStringLiteral(" | "));
        }
        out.sort();
        return out;
    };
    // Every entry listed with its type and date.
    const auto tam = [](const QString &satir) {
        const QStringList s = satir.split(QStringLiteral(" | "));
        return s.size() == 4 && !s.at(2).isEmpty() && !s.at(3).isEmpty();
    };
    (void)QTest::qWaitFor([&] {
        const QStringList s = satirlar();
        return s.size() == girdiler && std::all_of(s.begin(), s.end(), tam);
    });
    return satirlar();
}

// Shows the program's own dialog on the folder, or Qt's print dialog with
// its output file there and the chooser its "…" opens, and hands the file
// dialog to `oku` once it is shown (the chooser runs modal inside the click:
// it is read, then closed). False when no file dialog showed.
bool dosyaPenceresiniOku(const QString &klasor, bool yazdirma, const std::function<void(QFileDialog *)> &oku)
{
    if (!yazdirma) {
        DosyaPenceresi pencere(nullptr, QString(), klasor, QString());
        pencere.show();
        if (!QTest::qWaitForWindowExposed(&pencere))
            return false;
        oku(&pencere);
        return true;
    }
    QPrinter yazici;
    yazici.setOutputFileName(QDir(klasor).filePath(QStringLiteral("rapor.pdf")));
    QPrintDialog pencere(&yazici);
    pencere.show();
    if (!QTest::qWaitForWindowExposed(&pencere))
        return false;
    auto *gozat = pencere.findChild<QToolButton *>(QStringLiteral("fileBrowser"));
    if (!gozat || !gozat->isVisible())
        return false;
    bool okundu = false;
    QTimer::singleShot(0, &pencere, [&] {
        auto *secici = pencere.findChild<QFileDialog *>();
        if (!secici || !QTest::qWaitForWindowExposed(secici))
            return;
        oku(secici);
        okundu = true;
        secici->reject();
    });
    QTest::mouseClick(gozat, Qt::LeftButton);
    return okundu;
}

void zamanVer(const QString &yol, const QDateTime &zaman)
{
    timeval tv[2] = {};
    tv[0].tv_sec = tv[1].tv_sec = zaman.toSecsSinceEpoch();
    QVERIFY(::utimes(QFile::encodeName(yol).constData(), tv) == 0);
}

// Whether the C library of the test's machine knows English and Turkish.
bool cKutuphanesiBiliyor = false;

// What of the detail view does not show whole: a column's title or an
// entry's text wider than its column.
QStringList kesikSutunlar(QFileDialog *pencere)
{
    auto *gorunum = pencere->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!gorunum || !gorunum->isVisible())
        return {QStringLiteral("no detail view shown")};
    QStringList kesik;
    QHeaderView *baslik = gorunum->header();
    const QFontMetrics fm(baslik->font());
    const int kenar = 2 * baslik->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, baslik);
    QAbstractItemModel *model = gorunum->model();
    for (int c = 0; c < baslik->count(); ++c) {
        if (baslik->isSectionHidden(c))
            continue;
        const QString metin = model->headerData(c, Qt::Horizontal).toString();
        if (fm.horizontalAdvance(metin) + kenar > baslik->sectionSize(c))
            kesik << QStringLiteral("title \"%1\": needs %2, has %3")
                         .arg(metin)
                         .arg(fm.horizontalAdvance(metin) + kenar)
                         .arg(baslik->sectionSize(c));
        for (int r = 0; r < model->rowCount(gorunum->rootIndex()); ++r) {
            const QModelIndex hucre = model->index(r, c, gorunum->rootIndex());
            if (gerekenGenislik(gorunum, hucre) > gorunum->columnWidth(c))
                kesik << QStringLiteral("\"%1\": needs %2, has %3")
                             .arg(hucre.data().toString())
                             .arg(gerekenGenislik(gorunum, hucre))
                             .arg(gorunum->columnWidth(c));
        }
    }
    return kesik;
}

bool kilitlerTutuluyor(const QString &depo)
{
    return DisAraci::kilitTutuluyor(depo, DisAraci::PaylasimliOkuma)
           && DisAraci::kilitTutuluyor(depo + QStringLiteral("-shm"), DisAraci::DizinKullanimda);
}

} // namespace

// The file dialog beside the open store: an outside tool that reads and
// writes the store while the till does must find the till's locks in place
// after a dialog has listed the store's folder.
class TestDosyaPenceresi : public QObject
{
    Q_OBJECT

private slots:
    // The till starts on a machine set up in English (see the end).
    void initTestCase()
    {
        VeldApplication::turkceCevirileriYukle();
        Texts::installProcessFormats();
    }

    // Qt's Turkish leaves the machine's locale to the C library in each
    // category (a decimal point for printf and strtod), whatever it has
    // installed besides.
    void cLibraryKeepsTheMachinesLocale_data()
    {
        QTest::addColumn<int>("kategori");
        QTest::newRow("numbers") << LC_NUMERIC;
        QTest::newRow("dates") << LC_TIME;
        QTest::newRow("money") << LC_MONETARY;
        QTest::newRow("messages") << LC_MESSAGES;
        QTest::newRow("collation") << LC_COLLATE;
        QTest::newRow("measurement") << LC_MEASUREMENT;
        QTest::newRow("characters") << LC_CTYPE;
    }

    void cLibraryKeepsTheMachinesLocale()
    {
        QFETCH(int, kategori);
        QVERIFY2(cKutuphanesiBiliyor, "localedef (package locales) made no en_US.UTF-8 and tr_TR.UTF-8");
        QCOMPARE(QByteArray(std::setlocale(kategori, nullptr)), QByteArray("en_US.UTF-8"));
        char metin[32];
        std::snprintf(metin, sizeof metin, "%.2f", 1234.5);
        QCOMPARE(QByteArray(metin), QByteArray("1234.50"));
        QCOMPARE(std::strtod("2.5", nullptr), 2.5);
    }

    // What a program the till starts gets (the .xls reader, lp, pg_dump):
    // the machine's locale variables, nothing of the till's Turkish.
    void startedProgramsGetTheMachinesLocale()
    {
        QProcess kabuk;
        kabuk.start(QStringLiteral("sh"),
                    {QStringLiteral("-c"), QStringLiteral("printf '%s|' \"${LC_ALL-yok}\" \"${LANG-yok}\" "
                                                          "\"${LANGUAGE-yok}\" \"${LC_CTYPE-yok}\" "
                                                          "\"${LC_NUMERIC-yok}\" \"${LC_TIME-yok}\" "
                                                          "\"${LC_MONETARY-yok}\" \"${LC_MESSAGES-yok}\" "
                                                          "\"${LC_COLLATE-yok}\" \"${LC_MEASUREMENT-yok}\"")});
        QVERIFY(kabuk.waitForFinished());
        QCOMPARE(kabuk.readAllStandardOutput(), QByteArray("en_US.UTF-8|en_US.UTF-8|en_US:en|yok|yok|yok|yok|yok|yok|yok|"));
        // Qt keeps what it read.
        QCOMPARE(QLocale::system().name(), QStringLiteral("tr_TR"));
    }

    void detailViewIsTurkishOnAnEnglishMachine_data()
    {
        QTest::addColumn<bool>("yazdirma");
        QTest::newRow("the program's own dialog") << false;
        QTest::newRow("the print dialog's file chooser") << true;
    }

    // The type of a folder, sizes and dates in the detail view of every file
    // dialog, whether the program opens it or Qt's print dialog does, are
    // Turkish whatever the machine's language.
    void detailViewIsTurkishOnAnEnglishMachine()
    {
        QFETCH(bool, yazdirma);
        TestEnv env;
        const QDir klasor(env.filePath(QStringLiteral("belgeler")));
        QVERIFY(klasor.mkpath(QStringLiteral("Yedek")));
        const QDateTime zaman(QDate(2026, 12, 16), QTime(13, 53, 10));
        const auto yaz = [&](const QString &ad, qint64 boy) {
            QFile f(klasor.filePath(ad));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(QByteArray(boy, 'x')) == boy);
        };
        yaz(QStringLiteral("not.txt"), 324);
        yaz(QStringLiteral("rapor.pdf"), 5555);
        for (const QString &ad : {QStringLiteral("not.txt"), QStringLiteral("rapor.pdf"), QStringLiteral("Yedek")})
            zamanVer(klasor.filePath(ad), zaman);

        QStringList gorulen;
        QVERIFY(dosyaPenceresiniOku(klasor.path(), yazdirma, [&](QFileDialog *p) { gorulen = ayrintilar(p, 3); }));
        // A file's type is the system's name for its kind; a folder's is Qt's.
        QStringList gosterilen;
        for (const QString &satir : std::as_const(gorulen)) {
            QStringList s = satir.split(QStringLiteral(" | "));
            if (s.size() == 4 && !s.at(1).isEmpty())
                s.removeAt(2);
            gosterilen << s.join(QStringLiteral(" | "));
        }
        QCOMPARE(gosterilen.join(QLatin1Char('\n')), QStringLiteral("Yedek |  | Klasör | 16.12.2026 13:53\n"
                                                                    "not.txt | 324 bayt | 16.12.2026 13:53\n"
                                                                    "rapor.pdf | 5,42 KiB | 16.12.2026 13:53"));
    }

    void fitsTheScreen_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<bool>("yazdirma");
        for (const QSize &e : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
            QTest::addRow("the program's own dialog %dx%d", e.width(), e.height()) << e << false;
            QTest::addRow("the print dialog's file chooser %dx%d", e.width(), e.height()) << e << true;
        }
    }

    // Every file dialog takes most of its screen, whatever its size, with
    // room for a caption bar, and shows each column's title and every
    // entry's size, type and date whole.
    void fitsTheScreen()
    {
        QFETCH(QSize, ekran);
        QFETCH(bool, yazdirma);
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        TestEnv env;
        const QDir klasor(env.filePath(QStringLiteral("belgeler")));
        QVERIFY(klasor.mkpath(QStringLiteral("Yedekler ve eski kayıtlar")));
        for (const QString &ad : {QStringLiteral("urunler.xlsx"), QStringLiteral("cariler.xls"), QStringLiteral("rapor.pdf")}) {
            QFile f(klasor.filePath(ad));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(QByteArray(123456, 'x')) == 123456);
            f.close();
            zamanVer(klasor.filePath(ad), QDateTime(QDate(2026, 12, 28), QTime(18, 48, 58)));
        }

        QSize boyut;
        QStringList kesik;
        int girdiler = 0;
        QVERIFY(dosyaPenceresiniOku(klasor.path(), yazdirma, [&](QFileDialog *pencere) {
            girdiler = int(ayrintilar(pencere, 4).size());
            QCoreApplication::processEvents();
            boyut = pencere->size();
            kesik = kesikSutunlar(pencere);
        }));
        QCOMPARE(girdiler, 4);
        // A tenth of the screen either way is left to the window manager's
        // frame and the desktop's panels.
        const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(boyut.width() >= alan.width() * 6 / 10 && boyut.height() >= alan.height() * 6 / 10
                     && boyut.width() <= alan.width() && boyut.height() + 30 <= alan.height(),
                 qPrintable(QStringLiteral("%1×%2 on a screen of %3×%4")
                                .arg(boyut.width())
                                .arg(boyut.height())
                                .arg(ekran.width())
                                .arg(ekran.height())));
        QVERIFY2(kesik.isEmpty(), qPrintable(kesik.join(QLatin1Char('\n'))));
    }

    void storeStaysSharedAfterTheDialogListedItsFolder()
    {
        TestDeposu deposu;
        Baglanti &b = deposu.b();
        const QString depo = b.filePath();
        QCOMPARE(QFileInfo(depo).absolutePath(), QFileInfo(QDir::currentPath()).absoluteFilePath());
        QVERIFY(QFile::exists(depo + QStringLiteral("-wal")));
        QVERIFY(kilitlerTutuluyor(depo));

        {
            DosyaPenceresi pencere(nullptr, QString(), QDir::currentPath(), KitapSuzgeci);
            pencere.setFileMode(QFileDialog::ExistingFile);
            klasoruListele(pencere);
            QVERIFY2(kilitlerTutuluyor(depo), "the till lost its locks on the store when the dialog listed its folder");
        }

        // The outside tool opens, reads, writes and closes the store again and
        // again while the till stores rows of its own.
        const QString hata = DisAraci::yanYana(b, 150);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(kilitlerTutuluyor(depo));
    }

    void storeFilesCannotBeChosen_data()
    {
        QTest::addColumn<bool>("kayit");
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<bool>("secilir");
        QTest::newRow("import: the store") << false << "veritabani.mdb" << false;
        QTest::newRow("import: its write-ahead log") << false << "veritabani.mdb-wal" << false;
        QTest::newRow("import: its index") << false << "veritabani.mdb-shm" << false;
        QTest::newRow("import: a workbook beside them") << false << "urunler.xlsx" << true;
        QTest::newRow("export: over the write-ahead log") << true << "veritabani.mdb-wal" << false;
        QTest::newRow("export: a new workbook") << true << "yeni.xlsx" << true;
    }

    // What the user picks is read or written by code that closes its file
    // afterwards: the store's own files are refused with a word, anything
    // else goes through.
    void storeFilesCannotBeChosen()
    {
        QFETCH(bool, kayit);
        QFETCH(QString, dosya);
        QFETCH(bool, secilir);
        TestDeposu deposu;
        const QString depo = deposu.b().filePath();
        {
            QFile kitap(deposu.env.filePath(QStringLiteral("urunler.xlsx")));
            QVERIFY(kitap.open(QIODevice::WriteOnly));
        }
        MessageRecorder kayitci;
        DosyaPenceresi pencere(nullptr, QString(), QDir::currentPath(), KitapSuzgeci);
        pencere.setFileMode(kayit ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        pencere.setAcceptMode(kayit ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // As the backup asks: Qt's own question about an existing file would
        // be a box no recorder answers.
        pencere.setOption(QFileDialog::DontConfirmOverwrite, kayit);
        klasoruListele(pencere);
        // The name as a user gives it, pasted, and the dialog's Enter.
        auto *ad = pencere.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(ad);
        ad->setText(dosya);
        QTest::keyClick(pencere.windowHandle(), Qt::Key_Return);
        QCOMPARE(pencere.result() == QDialog::Accepted, secilir);
        QCOMPARE(pencere.isVisible(), !secilir);
        if (secilir) {
            QCOMPARE(kayitci.texts(), QStringList());
            QCOMPARE(QFileInfo(pencere.selectedFiles().value(0)), QFileInfo(deposu.env.filePath(dosya)));
        } else {
            QCOMPARE(kayitci.messages().size(), 1);
            QCOMPARE(kayitci.messages().first().simge, Mesaj::Simge::Uyari);
            QVERIFY2(kayitci.last().startsWith(QStringLiteral("Bu dosya programın açık tuttuğu veritabanına aittir; seçilemez:")),
                     qPrintable(kayitci.last()));
            QVERIFY2(kayitci.last().endsWith(dosya), qPrintable(kayitci.last()));
        }
        QVERIFY(kilitlerTutuluyor(depo));
    }

    // A shop refused a name, closed the warning with Enter and typed the
    // full path of the place it wanted at once, key by key: the dialog
    // names exactly that path with the ending added, or stays open. The
    // dialog is not the active window yet when the first keys come (no
    // window manager gives it back its focus), and Qt's file dialog, taking
    // such a name for one picked in its list, wrote the copy into the root
    // folder under the bare name of the file typed.
    void fullPathTypedAfterARefusal()
    {
        TestDeposu deposu;
        const QString depo = QFileInfo(deposu.b().filePath()).absoluteFilePath();
        // As the backup adds the day and ".mdb" to the name typed.
        const QString ek = QStringLiteral("17.12.2026.mdb");
        const QDir klasor(deposu.env.filePath(QStringLiteral("Yedek")));
        QVERIFY(klasor.mkpath(QStringLiteral(".")));
        QVERIFY(QFile::link(depo, klasor.filePath(QStringLiteral("veritabani") + ek)));

        // The warning shows as the till shows it, a box over the dialog, and
        // is closed with Enter.
        QStringList uyarilar;
        QTimer kutuKapatici;
        kutuKapatici.setInterval(10);
        QObject::connect(&kutuKapatici, &QTimer::timeout, [&uyarilar] {
            auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (kutu && kutu->isVisible() && !WindowInput::blocked(kutu)) {
                uyarilar << kutu->text();
                WindowInput::key(kutu, Qt::Key_Return);
            }
        });
        kutuKapatici.start();

        QString kalan;
        QTimer::singleShot(0, [&] {
            auto *pencere = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *ad = pencere ? pencere->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!ad || !QTest::qWaitForWindowActive(pencere)) {
                kalan = QStringLiteral("no save dialog shown");
                if (pencere)
                    pencere->reject();
                return;
            }
            ad->setText(QStringLiteral("veritabani"));
            WindowInput::key(ad, Qt::Key_Return);
            // The name refused is taken whole and typed over.
            WindowInput::key(ad, Qt::Key_A, Qt::ControlModifier);
            WindowInput::type(ad, depo);
            WindowInput::key(ad, Qt::Key_Return);
            // A dialog still open after Enter is given another, as the shop did.
            if (pencere->isVisible())
                WindowInput::key(ad, Qt::Key_Return);
            if (pencere->isVisible()) {
                kalan = QStringLiteral("the dialog stayed open in %1 with \"%2\"").arg(pencere->directory().path(), ad->text());
                pencere->reject();
            }
        });
        const QString secilen = DosyaPenceresi::kaydedilecekDosya(
            nullptr, QStringLiteral("VeriTabanı Yedekleme"), klasor.filePath(QStringLiteral("veritabani")),
            QStringLiteral("VeriTabanı Yedekleme (*.mdb)"), {}, ek);
        QCOMPARE(uyarilar.size(), 1);
        QVERIFY2(uyarilar.first().startsWith(QStringLiteral("Bu dosya programın açık tuttuğu veritabanına aittir")),
                 qPrintable(uyarilar.first()));
        QVERIFY2(kalan.isEmpty(), qPrintable(kalan));
        QCOMPARE(secilen, depo + ek);
        QVERIFY(kilitlerTutuluyor(depo));
    }

    void rowsSelectedOutsideTheFolderAreLetGo_data()
    {
        QTest::addColumn<QString>("eski"); // the folder typed earlier: "/" the root, empty the working folder
        QTest::newRow("the folder above") << "";
        QTest::newRow("the root folder") << "/";
    }

    // Names typed earlier while the name field had no focus leave rows of
    // other folders selected in Qt's list (the root's first, as for the
    // backup that went to "/"), and Qt takes those rows before the name the
    // field shows. The dialog lets them go and stays open: the name written
    // is the one the field shows.
    void rowsSelectedOutsideTheFolderAreLetGo()
    {
        QFETCH(QString, eski);
        TestDeposu deposu;
        const QDir klasor(deposu.env.filePath(QStringLiteral("Yedek")));
        QVERIFY(klasor.mkpath(QStringLiteral(".")));
        const QString eskiYol = eski == QLatin1String("/") ? eski : QFileInfo(deposu.env.path()).absoluteFilePath();
        MessageRecorder kayitci;
        QString kalan;
        bool ilkEnterdeAcik = false;
        QTimer::singleShot(0, [&] {
            auto *pencere = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *ad = pencere ? pencere->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            auto *liste = pencere ? pencere->findChild<QAbstractItemView *>(QStringLiteral("listView")) : nullptr;
            auto *model = liste ? qobject_cast<QFileSystemModel *>(liste->model()) : nullptr;
            if (!ad || !liste || !model || !QTest::qWaitForWindowActive(pencere)) {
                kalan = QStringLiteral("no save dialog shown");
                if (pencere)
                    pencere->reject();
                return;
            }
            // As Qt leaves the row of a path typed into the field while its
            // focus was elsewhere: selected, behind the name typed after it.
            if (!QTest::qWaitFor([&] { return model->index(eskiYol).isValid(); })) {
                kalan = QStringLiteral("the dialog's list never knew ") + eskiYol;
                pencere->reject();
                return;
            }
            ad->clearFocus();
            liste->selectionModel()->select(model->index(eskiYol), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            ad->setText(QStringLiteral("gunluk"));
            const QModelIndexList secili = liste->selectionModel()->selectedRows();
            if (secili.size() != 1 || secili.first().data(QFileSystemModel::FilePathRole).toString() != eskiYol) {
                QStringList satirlar;
                for (const QModelIndex &i : secili)
                    satirlar << i.data(QFileSystemModel::FilePathRole).toString();
                kalan = QStringLiteral("no row of another folder selected: ") + satirlar.join(QLatin1Char(','));
                pencere->reject();
                return;
            }
            ad->setFocus();
            WindowInput::key(ad, Qt::Key_Return);
            ilkEnterdeAcik = pencere->isVisible();
            if (pencere->isVisible())
                WindowInput::key(ad, Qt::Key_Return);
            if (pencere->isVisible()) {
                kalan = QStringLiteral("the dialog stayed open with \"%1\"").arg(ad->text());
                pencere->reject();
            }
        });
        const QString secilen = DosyaPenceresi::kaydedilecekDosya(
            nullptr, QStringLiteral("VeriTabanı Yedekleme"), klasor.filePath(QStringLiteral("veritabani")),
            QStringLiteral("VeriTabanı Yedekleme (*.mdb)"), {}, QStringLiteral("17.12.2026.mdb"));
        QVERIFY2(kalan.isEmpty(), qPrintable(kalan));
        QVERIFY2(ilkEnterdeAcik, "the dialog took a row of another folder");
        QCOMPARE(kayitci.texts(), QStringList());
        QCOMPARE(secilen, klasor.absoluteFilePath(QStringLiteral("gunluk17.12.2026.mdb")));
    }

    // Enter, Enter over a file already there must not replace it: the
    // question about the file written takes Enter as "Hayır", as Qt's own
    // question did.
    void enterOnTheReplaceQuestionKeepsTheFile()
    {
        TestDeposu deposu;
        const QString var = deposu.env.filePath(QStringLiteral("rapor.pdf"));
        {
            QFile f(var);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("eski rapor");
        }
        QStringList sorular;
        QTimer kutuKapatici;
        kutuKapatici.setInterval(10);
        QObject::connect(&kutuKapatici, &QTimer::timeout, [&sorular] {
            auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (kutu && kutu->isVisible() && !WindowInput::blocked(kutu)) {
                sorular << kutu->text();
                WindowInput::key(kutu, Qt::Key_Return);
            }
        });
        kutuKapatici.start();

        bool acikKaldi = false;
        QTimer::singleShot(0, [&] {
            auto *pencere = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *ad = pencere ? pencere->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!ad || !QTest::qWaitForWindowActive(pencere)) {
                if (pencere)
                    pencere->reject();
                return;
            }
            ad->setText(QStringLiteral("rapor"));
            WindowInput::key(ad, Qt::Key_Return);
            if (!QTest::qWaitFor([&sorular] { return !sorular.isEmpty(); }, 10000))
                qWarning("no question came");
            acikKaldi = pencere->isVisible();
            pencere->reject();
        });
        const QString secilen = DosyaPenceresi::kaydedilecekDosya(
            nullptr, QStringLiteral("PDF Olarak Kaydet"), deposu.env.filePath(QStringLiteral("rapor")),
            QStringLiteral("PDF (*.pdf)"), {}, QStringLiteral(".pdf"));
        QCOMPARE(sorular, QStringList{QStringLiteral("rapor.pdf zaten var.\nDeğiştirmek istiyor musunuz?")});
        QVERIFY2(acikKaldi, "Enter on the question replaced the file");
        QCOMPARE(secilen, QString());
        QFile f(var);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eski rapor"));
    }
};

// The machine is set up in English before the till starts, and its C
// library knows Turkish too; the application object is made as the till
// makes it.
int dosyaPenceresiMain(int argc, char **argv)
{
    MakineDili ingilizce("en_US.UTF-8");
    cKutuphanesiBiliyor = ingilizce.cKutuphanesiBilsin({"en_US.UTF-8", "tr_TR.UTF-8"});
    Texts::prepareTurkishSystemLocale();
    VeldApplication app(argc, argv);
    Texts::settleTurkishSystemLocale();
    veldTestDosyaAcici();
    TestDosyaPenceresi tc;
    return QTest::qExec(&tc, argc, argv);
}

VELD_TEST_OWN_MAIN(dosyaPenceresiMain)
#include "tst_dosyapenceresi.moc"
