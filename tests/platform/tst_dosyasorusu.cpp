#include "platform/excel/ExcelAktarimi.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mesaj.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QtTest>

namespace {

QByteArray dosyaIcerigi(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One blank page, so that a PDF written over the file shows in its bytes.
RenderedReport birSayfa()
{
    RenderedReport rapor;
    rapor.pages.append(RenderedPage{QSizeF(80, 100), {}});
    return rapor;
}

// Answers the windows the program opens as a hurried hand does: the name
// typed where a name is asked, and Enter on every question, once each box.
// A save dialog still open after its question is closed, so the road ends.
class AceleciEl : public QObject
{
public:
    // `ad` is typed where the program asks for a name, `yol` in a file dialog.
    AceleciEl(const QString &ad, const QString &yol)
        : m_ad(ad)
        , m_yol(yol)
    {
        m_zamanlayici.setInterval(10);
        connect(&m_zamanlayici, &QTimer::timeout, this, &AceleciEl::bak);
        m_zamanlayici.start();
    }

    QStringList sorular;

private:
    void bak()
    {
        QWidget *pencere = QApplication::activeModalWidget();
        if (!pencere || !pencere->isVisible() || WindowInput::blocked(pencere) || m_gorulen.contains(pencere))
            return;
        if (auto *kutu = qobject_cast<QMessageBox *>(pencere)) {
            m_gorulen << kutu;
            sorular << kutu->text();
            enter(kutu);
        } else if (auto *dosya = qobject_cast<QFileDialog *>(pencere)) {
            if (!sorular.isEmpty()) {
                dosya->reject();
                return;
            }
            auto *alan = dosya->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!alan)
                return;
            alan->setText(m_yol);
            enter(alan);
        } else if (auto *yazdirma = qobject_cast<QPrintDialog *>(pencere)) {
            if (!sorular.isEmpty()) {
                yazdirma->reject();
                return;
            }
            // "Dosyaya Yazdır (PDF)", the last of its printers.
            auto *yazicilar = yazdirma->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *alan = yazdirma->findChild<QLineEdit *>(QStringLiteral("filename"));
            if (!yazicilar || !alan)
                return;
            yazicilar->setCurrentIndex(yazicilar->count() - 1);
            alan->setText(m_yol);
            enter(alan);
        } else if (auto *ad = qobject_cast<QInputDialog *>(pencere)) {
            auto *alan = ad->findChild<QLineEdit *>();
            if (!alan)
                return;
            alan->setText(m_ad);
            enter(alan);
        }
    }

    // From the event loop, not from the timer's call: the box a key opens
    // runs a loop of its own, and the timer never fires again inside its own call.
    static void enter(QWidget *w)
    {
        QMetaObject::invokeMethod(w, [w] { WindowInput::key(w, Qt::Key_Return); }, Qt::QueuedConnection);
    }

    QString m_ad;
    QString m_yol;
    QTimer m_zamanlayici;
    QList<QPointer<QWidget>> m_gorulen;
};

enum class Yol { TasarimFarkliKaydet, TasarimKapanirken, ExcelKayitYeri, PdfOlarakKaydet, DosyayaYazdir };

} // namespace

Q_DECLARE_METATYPE(Yol)

// Every question whose "Evet" writes over one of the shop's files keeps the
// file when it is answered with Enter, on each road that asks one: the key
// a cashier presses out of habit never costs the shop its template or its
// export.
class TestDosyaSorusu : public QObject
{
    Q_OBJECT

private slots:
    void enterDosyayiKorur_data()
    {
        QTest::addColumn<Yol>("yol");
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("yazilan");
        // The question, whole; Qt's own print dialog asks in Qt's words, which
        // name the file as typed.
        QTest::addColumn<QRegularExpression>("soru");
        const auto tam = [](const QString &metin) {
            return QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(metin)));
        };
        QTest::newRow("designer, save as over another template")
            << Yol::TasarimFarkliKaydet << "etiket.fr3" << "etiket"
            << tam("etiket.fr3 dosyası zaten var. Üzerine yazılsın mı?");
        QTest::newRow("designer, closed with its template changed")
            << Yol::TasarimKapanirken << "etiket.fr3" << QString()
            << tam("Tasarımda kaydedilmemiş değişiklikler var. Kaydedilsin mi?");
        QTest::newRow("save dialog of an export")
            << Yol::ExcelKayitYeri << "liste.xlsx" << "liste" << tam("liste.xlsx zaten var.\nDeğiştirmek istiyor musunuz?");
        QTest::newRow("save dialog of the preview's PDF")
            << Yol::PdfOlarakKaydet << "rapor.pdf" << "rapor" << tam("rapor.pdf zaten var.\nDeğiştirmek istiyor musunuz?");
        QTest::newRow("print dialog, to a file") << Yol::DosyayaYazdir << "fis.pdf" << "fis.pdf"
                                                 << QRegularExpression(QStringLiteral("^(.*/)?fis\\.pdf\\b[^/]*$"));
    }

    void enterDosyayiKorur()
    {
        QFETCH(Yol, yol);
        QFETCH(QString, dosya);
        QFETCH(QString, yazilan);
        QFETCH(QRegularExpression, soru);
        TestEnv env;
        const QString yer = env.filePath(dosya);
        if (yol == Yol::TasarimKapanirken) {
            // The shop's template, opened and changed in the designer.
            ReportDesigner kaynak;
            QVERIFY(kaynak.saveAs(dosya));
        } else {
            QFile f(yer);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("dükkanın dosyası");
        }
        const QByteArray once = dosyaIcerigi(yer);
        const QDateTime onceDegisti = QFileInfo(yer).lastModified();

        QPointer<ReportDesigner> tasarimci = new ReportDesigner;
        tasarimci->show();
        QVERIFY(QTest::qWaitForWindowActive(tasarimci));
        AceleciEl el(yazilan, env.filePath(yazilan));
        bool acikKaldi = false;
        switch (yol) {
        case Yol::TasarimFarkliKaydet:
            QVERIFY2(!tasarimci->saveAsAsked(), "Enter saved the design over the file");
            break;
        case Yol::TasarimKapanirken:
            QVERIFY(tasarimci->openFile(dosya));
            tasarimci->model().addObject(ReportObject::Kind::Rect, 0, -1, QPointF(0, 0));
            acikKaldi = !tasarimci->close();
            QVERIFY2(acikKaldi, "Enter closed the designer");
            break;
        case Yol::ExcelKayitYeri:
            QCOMPARE(ExcelAktarimi::kayitYeriSor(tasarimci, yer), QString());
            break;
        case Yol::PdfOlarakKaydet:
            ReportPreview(birSayfa(), QString(), tasarimci).saveAsPdf();
            break;
        case Yol::DosyayaYazdir:
            ReportPreview(birSayfa(), QString(), tasarimci).printReport();
            break;
        }
        QCOMPARE(el.sorular.size(), 1);
        QVERIFY2(soru.match(el.sorular.first()).hasMatch(), qPrintable(el.sorular.first()));
        QCOMPARE(dosyaIcerigi(yer), once);
        QCOMPARE(QFileInfo(yer).lastModified(), onceDegisti);
        // The changes are still there, to be saved or dropped on purpose.
        if (acikKaldi)
            QVERIFY(tasarimci->model().isModified());
        delete tasarimci;
    }
};

VELD_TEST_WITH_SCREEN(TestDosyaSorusu, 1366, 768)
#include "tst_dosyasorusu.moc"
