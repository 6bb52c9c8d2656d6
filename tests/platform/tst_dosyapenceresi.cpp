#include "platform/store/Sorgu.h"
#include "platform/ui/DosyaPenceresi.h"
#include "support/DisAraci.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/VeldTestMain.h"

#include <QFileSystemModel>
#include <QLineEdit>
#include <QtTest>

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
};

VELD_TEST(TestDosyaPenceresi)
#include "tst_dosyapenceresi.moc"
