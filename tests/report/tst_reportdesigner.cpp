/*
 * Drives the report designer window the way a user would and checks the template model, the files
 * written and the messages shown. Helpers turn page millimetres into canvas pixels and send mouse
 * events, or trigger toolbar actions by object name; the results are then read from the model, the
 * canvas selection and the side panel. TestEnv and MessageRecorder are set up before the designer,
 * and where a question is expected its answer is queued before the call that asks it. Several
 * tests go on to save, reopen, print or preview, so that an edit is followed all the way to its
 * output.
 */
#include "platform/report/ReportDesignCanvas.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplates.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// The event goes straight to the widget, past the window system. The changed button is the left
// one throughout, while buttons holds what is still down after the event: left for press and move,
// none for release.
void mouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Press at one point of the page (mm), move in steps, release at another.
void drag(ReportDesignCanvas *canvas, QPointF fromMm, QPointF toMm)
{
    // Both ends are converted before the press, so the path stays fixed even if the canvas changes
    // during the drag. The moves land at 1/4, 2/4, 3/4 and 4/4 of the way, so the last one is
    // already at the release point.
    const QPointF a = canvas->toPx(fromMm);
    const QPointF b = canvas->toPx(toMm);
    mouse(canvas, QEvent::MouseButtonPress, a, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        mouse(canvas, QEvent::MouseMove, a + (b - a) * i / 4.0, Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, b, Qt::NoButton);
}

void click(ReportDesignCanvas *canvas, QPointF mm)
{
    mouse(canvas, QEvent::MouseButtonPress, canvas->toPx(mm), Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, canvas->toPx(mm), Qt::NoButton);
}

void trigger(QWidget *window, const char *action)
{
    // Looks the action up by object name among the window's children. A missing one fails the test
    // and leaves this helper before the null pointer is used; the return ends only the helper, not
    // the calling test.
    auto *a = window->findChild<QAction *>(QLatin1String(action));
    QVERIFY2(a, action);
    a->trigger();
}

QByteArray fileBytes(const QString &path)
{
    // A file that cannot be opened gives the same empty array as an empty file, so callers compare
    // against content that is not empty.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The template the test builds: one object of each kind on the page of a new template.
const char ExpectedXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="Rapor1">
    <page name="Page1" width="210" height="297" margins="10 10 10 10">
        <text name="Metin1" left="12" top="6" width="38" height="8" font="Arial" size="9.75">Fiyat: [frxDBDatasetURUNLER.&quot;BirimSatisFiyati&quot;]</text>
        <line name="Cizgi1" left="0" top="20" width="30" height="0" pen="0.2"/>
        <rect name="Cerceve1" left="0" top="30" width="30" height="10" pen="0.2"/>
        <picture name="Resim1" left="50" top="0" width="20" height="20"/>
        <barcode name="Barkod1" left="50" top="30" width="40" height="15" type="code128" data="1234567890128"/>
    </page>
</report>
)";

} // namespace

class TestReportDesigner : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test, so a preview handler left behind by a test that stopped early cannot
    // be called with references to its dead locals.
    void init() { ReportPreview::setHandler({}); }

    void everyCommandOnTheToolbar_data()
    {
        QTest::addColumn<QSize>("screen");
        for (const QSize &s : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)})
            QTest::addRow("%dx%d", s.width(), s.height()) << s;
    }

    // Each command of the designer has its key in sight on the toolbars at
    // every screen size, none behind a toolbar's extension menu.
    void everyCommandOnTheToolbar()
    {
        QFETCH(QSize, screen);
        // The screen is resized before the window exists, so the designer is laid out for that
        // size from the start.
        QVERIFY(OffscreenScreens::set(screen.width(), screen.height()));
        TestEnv env;
        QPointer<ReportDesigner> designer = new ReportDesigner;
        designer->show();
        QVERIFY(QTest::qWaitForWindowExposed(designer));
        // Lets pending layout work finish before the geometry of the bars and their buttons is
        // measured.
        QCoreApplication::processEvents();
        QStringList hidden;
        QStringList shown;
        const QList<QToolBar *> bars = designer->findChildren<QToolBar *>();
        QVERIFY(!bars.isEmpty());
        for (QToolBar *bar : bars) {
            // The bar's corner is mapped into window coordinates first, since its own rect starts
            // at 0,0 and would tell nothing about its place in the window.
            QVERIFY(designer->rect().contains(QRect(bar->mapTo(designer, QPoint(0, 0)), bar->size())));
            // qt_toolbar_ext_button is the name Qt gives the button that opens a toolbar's
            // overflow menu; it is visible only when some actions did not fit.
            for (auto *extension : bar->findChildren<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
                if (extension->isVisible())
                    hidden << QStringLiteral("%1: its extension button").arg(bar->objectName());
            for (QAction *a : bar->actions()) {
                if (a->isSeparator())
                    continue;
                // Actions without an object name are reported by their text, so the failure
                // message still tells which one is out of sight.
                const QString name = a->objectName().isEmpty() ? a->text() : a->objectName();
                QWidget *key = bar->widgetForAction(a);
                // Being visible is not enough: a button that is partly cut off by the edge of its
                // bar counts as hidden too.
                if (!key || !key->isVisible() || !bar->rect().contains(key->geometry()))
                    hidden << name;
                else
                    shown << name;
            }
        }
        // All hidden names are gathered first and reported together, so one run shows everything
        // that does not fit at this screen size.
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));
        // Every command the window has a shortcut or a slot for.
        for (const char *command : {"actYeni", "actAc", "actKaydet", "actFarkliKaydet", "actGeriAl", "actYinele",
                                    "actMetin", "actCizgi", "actCerceve", "actResim", "actBarkod", "actSil",
                                    "actBantEkle", "actBuyut", "actKucult", "actOnizle", "actKapat"})
            QVERIFY2(shown.contains(QLatin1String(command)), command);
        delete designer.data();
    }

    void anotherTemplateAfterABandWasSelected_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("Yeni") << false;
        QTest::newRow("Aç") << true;
    }

    // A band of the receipt chosen, then a template with no bands: the
    // window shows the new page, whatever the band's place was.
    void anotherTemplateAfterABandWasSelected()
    {
        QFETCH(bool, open);
        TestEnv env;
        MessageRecorder messages;
        {
            // Saves an untouched new template as bos.fr3, which has no bands, for the row that
            // opens a file. The block ends this designer before the one under test is made.
            ReportDesigner empty;
            QVERIFY(empty.saveAs(QStringLiteral("bos")));
        }
        QPointer<ReportDesigner> designer = new ReportDesigner;
        designer->startOn(ReportTemplates::builtIn(QStringLiteral(":/reports/fis.xml")));
        designer->show();
        const int bands = int(designer->model().report().pages.value(0).bands.size());
        QVERIFY(bands > 2);
        // The last band has the highest index, so it is the one most surely out of range once a
        // page without bands takes its place.
        designer->canvas()->selectBand(bands - 1);
        // Confirms that the band really was selected; without this the later check for -1 could
        // pass on a selection that never happened.
        QVERIFY(designer->findChild<QLabel *>(QStringLiteral("lblSecim"))->text().startsWith(QStringLiteral("Bant: ")));
        if (open)
            QVERIFY(designer->openFile(QStringLiteral("bos.fr3")));
        else
            trigger(designer, "actYeni");
        QVERIFY(designer->model().report().pages.value(0).bands.isEmpty());
        // -1 stands for no band. The label must fall back to the page as well, as it is updated
        // apart from the index.
        QCOMPARE(designer->canvas()->selectedBand(), -1);
        QCOMPARE(designer->findChild<QLabel *>(QStringLiteral("lblSecim"))->text(), QStringLiteral("Sayfa"));
        QCOMPARE(messages.texts(), QStringList());
        delete designer.data();
    }

    void buildMoveResizeUndoSaveReopen()
    {
        TestEnv env;
        MessageRecorder messages;
        QPointer<ReportDesigner> designer = new ReportDesigner;
        designer->show();
        ReportDesignCanvas *canvas = designer->canvas();
        ReportDesignModel &model = designer->model();

        // One object of each kind, each placed by a click on the page
        // (10 mm margins: page millimetres are 10 more than the object's).
        const struct
        {
            // The frame's point is off the grid on purpose: 10.3 and 39.8 less the 10 mm margins
            // are 0.3 and 29.8, which snap to left 0 and top 30 in the expected XML.
            const char *action;
            QPointF at;
        } places[] = {{"actMetin", {10, 10}}, {"actCizgi", {10, 30}}, {"actCerceve", {10.3, 39.8}}, {"actResim", {60, 10}}, {"actBarkod", {60, 40}}};
        // The action picks the kind to place and the next click on the canvas puts it there, so
        // each trigger needs its own click.
        for (const auto &p : places) {
            trigger(designer, p.action);
            click(canvas, p.at);
        }
        QCOMPARE(model.report().pages[0].objects.size(), 5);
        // The newest object is appended and selected, so after five placements the selection is at
        // index 4.
        QCOMPARE(canvas->selection().index, 4);

        // Move the text by mouse: snapped to whole millimetres.
        drag(canvas, {15, 12}, {27.3, 17.8});
        // A reference holds page, band and object index; band -1 means the object lies directly on
        // the page. The text was placed first, hence index 0.
        const ReportObjectRef text{0, -1, 0};
        QCOMPARE(canvas->selection(), text);
        // The text started at 0,0 with 30 by 5 mm. The drag covers 12.3 by 5.8 mm, which snaps to
        // 12 by 6 and leaves the size alone.
        QCOMPARE(model.object(text)->rect, QRectF(12, 6, 30, 5));
        // Resize it by its bottom-right handle.
        drag(canvas, {10 + 42, 10 + 11}, {10 + 50.2, 10 + 14.4});
        // The handle sits at 12 + 30 = 42 and 6 + 5 = 11, plus the margins. Pulling it by 8.2 and
        // 3.4 mm snaps to 8 and 3, so 30 by 5 becomes 38 by 8 while the corner at 12,6 stays.
        QCOMPARE(model.object(text)->rect, QRectF(12, 6, 38, 8));
        // The panel follows the selection.
        QCOMPARE(designer->findChild<QDoubleSpinBox *>(QStringLiteral("edGenislik"))->value(), 38.0);

        // Undo both drags, then redo them.
        trigger(designer, "actGeriAl");
        // One undo takes back the whole resize although it arrived as four mouse moves, so a drag
        // counts as a single step. The second undo does the same for the move.
        QCOMPARE(model.object(text)->rect, QRectF(12, 6, 30, 5));
        trigger(designer, "actGeriAl");
        QCOMPARE(model.object(text)->rect, QRectF(0, 0, 30, 5));
        trigger(designer, "actYinele");
        trigger(designer, "actYinele");
        // Redo replays the steps in their first order, move and then resize, and ends at the same
        // rect as before the undos.
        QCOMPARE(model.object(text)->rect, QRectF(12, 6, 38, 8));

        // Text typed in the panel, then a field from the list by double-click.
        canvas->select(text);
        designer->findChild<QPlainTextEdit *>(QStringLiteral("edMetin"))->setPlainText(QStringLiteral("Fiyat: "));
        // With the text object selected the field joins its text, after the typed part, as a
        // bracketed expression; with nothing selected the same act makes a new object, as
        // fieldListAndPreviewUseTheData shows.
        designer->insertField(QStringLiteral("frxDBDatasetURUNLER"), QStringLiteral("BirimSatisFiyati"));

        // The name is given without an ending; the title and the file on disk show that .fr3 is
        // added.
        QVERIFY(designer->saveAs(QStringLiteral("tasarim")));
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(designer->windowTitle().endsWith(QStringLiteral("tasarim.fr3")));
        // The whole file is compared, so element order, indentation and number format are part of
        // what must hold. Any change to how templates are written has to be carried over to
        // ExpectedXml.
        QCOMPARE(QString::fromUtf8(fileBytes(env.filePath(QStringLiteral("tasarim.fr3")))), QString::fromUtf8(ExpectedXml));

        // Reopened in a fresh designer: the same template.
        auto *other = new ReportDesigner;
        QVERIFY(other->openFile(QStringLiteral("tasarim.fr3")));
        // Comparing the XML of both models shows that reading loses nothing that writing puts out.
        // Loading must also leave the new model unmodified, or closing it would ask to save.
        QCOMPARE(other->model().report().toXml(), model.report().toXml());
        QVERIFY(!other->model().isModified());
        other->close();
        designer->close();
        // Both windows closed without a question, since one was just saved and the other just
        // loaded.
        QVERIFY(messages.texts().isEmpty());
    }

    // A template's name holding a character no one sees ("fis" and a
    // zero-width space looks like "fis"; a direction mark turns the name
    // round on the screen) is refused on every road that writes a template,
    // with a field's sentence; "Farklı Kaydet" keeps its dialog open with
    // the name, which mended, saves.
    void invisibleCharactersInAName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("zero-width space") << QStringLiteral("fis") + QChar(0x200B);
        QTest::newRow("right-to-left override") << QStringLiteral("fis") + QChar(0x202E) + QStringLiteral("kilit");
        QTest::newRow("soft hyphen") << QStringLiteral("fi") + QChar(0x00AD) + QStringLiteral("s");
        QTest::newRow("byte order mark first") << QChar(0xFEFF) + QStringLiteral("fis");
        QTest::newRow("tab inside") << QStringLiteral("fis\tkilit");
        // The hidden character stands before an ending that is already there, so the check must
        // cover names that need nothing added.
        QTest::newRow("with its ending") << QStringLiteral("fis") + QChar(0x200B) + QStringLiteral(".fr3");
    }
    void invisibleCharactersInAName()
    {
        QFETCH(QString, name);
        TestEnv env;
        MessageRecorder messages;
        const QString refusal = QStringLiteral("Tasarım dosyasının adı görünmeyen bir karakter (sekme, satır sonu ya da "
                                               "başka bir denetim karakteri) içeriyor; kaydedilemez. Lütfen metni "
                                               "düzeltip tekrar deneyiniz.");
        const QStringList filters{QStringLiteral("*.fr3")};
        auto *designer = new ReportDesigner;
        designer->show();
        QVERIFY(QTest::qWaitForWindowActive(designer));
        // The same refusal is checked on two levels: saveAs shows it as a message and returns
        // false, while the model's save returns the sentence itself and shows nothing.
        QVERIFY(!designer->saveAs(name));
        QCOMPARE(messages.texts(), QStringList{refusal});
        QCOMPARE(designer->model().save(name), refusal);
        // Neither attempt may leave a file behind, not even an empty one.
        QCOMPARE(QDir::current().entryList(filters, QDir::Files), QStringList());

        messages.clear();
        QString shown; // the name field when the refusal had been said
        int step = 0;
        // saveAsAsked does not return until its dialog is done, so the typing has to come from a
        // timer that fires inside the dialog's event loop.
        QTimer hand;
        hand.setInterval(10);
        connect(&hand, &QTimer::timeout, this, [&] {
            // The timer may fire before the dialog is up or while something else is modal; such
            // ticks do nothing and the next one tries again 10 ms later.
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            auto *field = dialog ? dialog->findChild<QLineEdit *>() : nullptr;
            if (!field || !dialog->isVisible())
                return;
            // Step 0 enters the bad name. Step 1 waits until the refusal has been recorded, notes
            // what the field still holds and enters a good name. After that further ticks do
            // nothing.
            if (step == 0) {
                field->setText(name);
            } else if (step == 1 && messages.texts().size() == 1) {
                shown = field->text();
                field->setText(QStringLiteral("fis"));
            } else {
                return;
            }
            ++step;
            // The Return key is queued, so it is handled after this callback has returned and step
            // has already moved on, whatever the dialog does in answer.
            QMetaObject::invokeMethod(field, [field] { WindowInput::key(field, Qt::Key_Return); }, Qt::QueuedConnection);
        });
        hand.start();
        QVERIFY(designer->saveAsAsked());
        hand.stop();
        // One refusal and a field that still holds the bad name show that the same entry was kept
        // for mending, and that the mended name was saved without a further message.
        QCOMPARE(messages.texts(), QStringList{refusal});
        QCOMPARE(shown, name);
        QCOMPARE(QDir::current().entryList(filters, QDir::Files), QStringList{QStringLiteral("fis.fr3")});
        QCOMPARE(designer->model().fileName(), QStringLiteral("fis.fr3"));
        delete designer;
    }

    void badNamesAndOtherFiles()
    {
        TestEnv env;
        MessageRecorder messages;
        // The old content is plain text and no template, so the file serves twice: first as
        // something that must not be overwritten, later as something that cannot be read.
        QFile existing(env.filePath(QStringLiteral("eski.fr3")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("eski");
        existing.close();
        auto *designer = new ReportDesigner;
        // The answer is queued for the question saveAs is about to ask; Hayir makes it return
        // false and leave the old bytes in place.
        messages.answerNext(Mesaj::Cevap::Hayir);
        QVERIFY(!designer->saveAs(QStringLiteral("eski.fr3")));
        QCOMPARE(messages.last(), QStringLiteral("eski.fr3 dosyası zaten var. Üzerine yazılsın mı?"));
        QCOMPARE(fileBytes(env.filePath(QStringLiteral("eski.fr3"))), QByteArray("eski"));
        // A name that leads out of the folder is refused before anything is written, which the
        // check on the parent folder confirms.
        QVERIFY(!designer->saveAs(QStringLiteral("../disari.fr3")));
        QVERIFY(messages.last().startsWith(QStringLiteral("Tasarım dosyasının adı geçersiz")));
        QVERIFY(!QFile::exists(env.filePath(QStringLiteral("../disari.fr3"))));

        // Opening what is not a template of ours: a message, the design stays.
        const QByteArray before = designer->model().report().toXml();
        messages.clear();
        QVERIFY(!designer->openFile(QStringLiteral("eski.fr3")));
        // An absolute path is refused for its name, not for its content, so the message differs
        // from the one for eski.fr3. The third name is well formed but has no file, and its
        // message shows the added ending.
        QVERIFY(!designer->openFile(QStringLiteral("/etc/hostname")));
        QVERIFY(!designer->openFile(QStringLiteral("yok")));
        QCOMPARE(messages.texts().size(), 3);
        QVERIFY(messages.texts()[0].startsWith(QStringLiteral("Tasarım dosyası okunamadı: eski.fr3")));
        QVERIFY(messages.texts()[1].startsWith(QStringLiteral("Tasarım dosyasının adı geçersiz")));
        QCOMPARE(messages.texts()[2], QStringLiteral("Tasarım dosyası bulunamadı: yok.fr3"));
        // Three failed openings must leave the current design exactly as it was, so loading may
        // replace the model only once it has succeeded.
        QCOMPARE(designer->model().report().toXml(), before);
        designer->close();
    }

    void opensTheSettingsFileOrTheBuiltIn()
    {
        TestEnv env;
        MessageRecorder messages;
        // Missing file: the user is told, the built-in one opens without a name.
        QPointer<ReportDesigner> designer
            = raporTasarimcisiniAc(nullptr, QStringLiteral("fisim.fr3"), QStringLiteral(":/reports/fis.xml"));
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.last().startsWith(QStringLiteral("Tasarım dosyası bulunamadı: fisim.fr3")));
        // The empty file name keeps the built-in template from being taken for the missing file;
        // saving it needs a name from the user.
        QVERIFY(designer->model().fileName().isEmpty());
        QCOMPARE(designer->model().report().toXml(), ReportTemplates::builtIn(QStringLiteral(":/reports/fis.xml")).toXml());
        QCOMPARE(designer->windowModality(), Qt::ApplicationModal);

        // Move the shop name 4 mm down, save as the shop's receipt file.
        ReportDesignCanvas *canvas = designer->canvas();
        // The drag runs straight down from y 10 to 14, so only the top changes and the left stays
        // at 2.
        drag(canvas, {40, 10}, {40, 14});
        QCOMPARE(designer->model().report().object(QStringLiteral("FirmaAdi"))->rect.topLeft(), QPointF(2, 4));
        QVERIFY(designer->saveAs(QStringLiteral("fisim.fr3")));
        designer->close();
        // The QPointer turns null if closing deletes the window, so both a deleted and a merely
        // hidden designer pass.
        QVERIFY(!designer || !designer->isVisible());

        // Opened again from the setting: the file, with its name.
        messages.clear();
        designer = raporTasarimcisiniAc(nullptr, QStringLiteral("fisim.fr3"), QStringLiteral(":/reports/fis.xml"));
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(designer->model().fileName(), QStringLiteral("fisim.fr3"));
        QCOMPARE(designer->model().report().object(QStringLiteral("FirmaAdi"))->rect.topLeft(), QPointF(2, 4));

        // The receipt printed from that file shows the move.
        const auto choice = ReportTemplates::shopTemplate(QStringLiteral("fisim.fr3"), QStringLiteral(":/reports/fis.xml"));
        QCOMPARE(choice.problem, QString());
        ReportData data;
        const RenderedReport printed = ReportEngine(data).run(choice.report);
        // Printed positions count from the paper's edge: the 5 mm margin plus the 4 mm the name
        // was moved down inside its band.
        QCOMPARE(printed.pages[0].item(QStringLiteral("FirmaAdi"))->rect.top(), 5.0 + 4.0);
        designer->close();
    }

    void droppedIntoAnotherBand()
    {
        TestEnv env;
        MessageRecorder messages;
        auto *designer = new ReportDesigner;
        designer->startOn(ReportTemplates::builtIn(QStringLiteral(":/reports/fis.xml")));
        designer->show();
        ReportDesignModel &model = designer->model();
        const QByteArray before = model.report().toXml();
        // "Saat" (title band, 5 mm margins: canvas 5..26 x 23..27) into the
        // page header below (canvas 30..37): 10 mm down.
        drag(designer->canvas(), {10, 25}, {10, 35});
        const ReportPage &page = model.report().pages[0];
        const auto &header = page.bands[1].objects;
        // An object that changes band is appended to the new band's list, so it is looked for at
        // the end.
        QCOMPARE(header.last().name, QStringLiteral("Saat"));
        QCOMPARE(header.last().rect, QRectF(0, 3, 21, 4)); // canvas top 33 less the band's 30
        // The selection must follow the object to band 1 and its new index, or the next edit would
        // hit something else.
        QCOMPARE(designer->canvas()->selection(), (ReportObjectRef{0, 1, int(header.size()) - 1}));
        QVERIFY(std::none_of(page.bands[0].objects.begin(), page.bands[0].objects.end(),
                             [](const ReportObject &o) { return o.name == QLatin1String("Saat"); }));
        // Moving and changing band are one step.
        trigger(designer, "actGeriAl");
        // A single undo restores the full XML, so both the old band and the old place in its list
        // come back.
        QCOMPARE(model.report().toXml(), before);
        messages.answerNext(Mesaj::Cevap::Hayir);
        designer->close();
    }

    void keysAndTouch()
    {
        TestEnv env;
        MessageRecorder messages;
        auto *designer = new ReportDesigner;
        designer->show();
        QVERIFY(QTest::qWaitForWindowExposed(designer));
        ReportDesignCanvas *canvas = designer->canvas();
        ReportDesignModel &model = designer->model();
        // The object is added through the model, past the canvas, so the canvas has to be
        // refreshed before the new reference can be selected.
        const ReportObjectRef ref = model.addObject(ReportObject::Kind::Rect, 0, -1, QPointF(5, 5));
        canvas->refresh();
        canvas->select(ref);

        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Right);
        QTest::keyClick(canvas, Qt::Key_Down);
        QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
        // The arrows move by 1 mm, from 5,5 to 6,6. Shift with Down changes the size instead, so
        // the height grows from 10 to 11.
        QCOMPARE(model.object(ref)->rect, QRectF(6, 6, 30, 11));

        // Delete in a field of the panel edits the field, not the page.
        auto *name = designer->findChild<QLineEdit *>(QStringLiteral("edAd"));
        name->setFocus();
        // Puts the cursor at the end with nothing selected, so Backspace removes one character and
        // Delete finds nothing to remove.
        name->end(false);
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClick(name, Qt::Key_Delete);
        QVERIFY(model.object(ref));

        // A finger drags the frame 10 mm to the right (taken as a mouse drag).
        // The test owns the simulated touch device.
        std::unique_ptr<QPointingDevice> parmak(QTest::createTouchDevice());
        QPointingDevice *finger = parmak.get();
        QWindow *window = designer->windowHandle();
        // Touch events are sent to the window, so the canvas point is mapped into window
        // coordinates. The point is 20,10 on the page inside its margins, which lies within the
        // frame at 6,6 with 30 by 11 mm.
        const QPoint from = canvas->mapTo(designer, canvas->toPx(QPointF(10 + 20, 10 + 10)).toPoint());
        QTest::touchEvent(window, finger).press(0, from, window);
        // The x from toPx is used as a distance here, so the steps of 2 mm rely on page position 0
        // lying at canvas pixel 0.
        for (int i = 1; i <= 5; ++i)
            QTest::touchEvent(window, finger).move(0, from + QPoint(int(canvas->toPx(QPointF(2 * i, 0)).x()), 0), window);
        QTest::touchEvent(window, finger).release(0, from + QPoint(int(canvas->toPx(QPointF(10, 0)).x()), 0), window);
        QCOMPARE(model.object(ref)->rect, QRectF(16, 6, 30, 11));

        // Focus has to return from the name field to the canvas, otherwise Delete would go on
        // editing text.
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Delete);
        QVERIFY(!model.object(ref));
        // A selection that still named the deleted object would point at a missing or a different
        // one.
        QVERIFY(!canvas->selection().isValid());
        messages.answerNext(Mesaj::Cevap::Hayir);
        designer->close();
    }

    void closingWithUnsavedChangesAsks()
    {
        TestEnv env;
        MessageRecorder messages;
        QPointer<ReportDesigner> designer = new ReportDesigner;
        designer->show();
        designer->model().addObject(ReportObject::Kind::Rect, 0, -1, QPointF(0, 0));
        // Iptal keeps the window open, so close returns false and the changes are still there for
        // the second attempt.
        messages.answerNext(Mesaj::Cevap::Iptal);
        QVERIFY(!designer->close());
        QCOMPARE(messages.last(), QStringLiteral("Tasarımda kaydedilmemiş değişiklikler var. Kaydedilsin mi?"));
        int closings = 0;
        int rects = 0;
        // Connected only after the cancelled attempt, so the count covers just the close that goes
        // through. The template is read inside the handler, while the signal's reference is valid.
        connect(designer, &ReportDesigner::closed, this, [&](const ReportTemplate &t) {
            ++closings;
            rects = int(t.pages[0].objects.size());
        });
        messages.answerNext(Mesaj::Cevap::Hayir);
        QVERIFY(designer->close());
        // Not saved, yet handed to whoever keeps the template for the session.
        QCOMPARE(closings, 1);
        QCOMPARE(rects, 1);
    }

    void fieldListAndPreviewUseTheData()
    {
        TestEnv env;
        MessageRecorder messages;
        auto products = std::make_shared<MemoryDataSource>(
            QStringList{QStringLiteral("UrunAdi"), QStringLiteral("BirimSatisFiyati"), QStringLiteral("SeriNumarasi")});
        // Values follow the order of the column names above, so the last one is the SeriNumarasi
        // that the preview is checked for.
        products->addRow(QVariantList{QStringLiteral("ÇAY 1000 GR"), 189.9, QStringLiteral("8690000000001")});
        // The provider holds its own share of the source and builds a fresh ReportData on each
        // call, so the rows stay alive for as long as the designer may ask for them.
        auto provider = [products] {
            ReportData d;
            d.add(QStringLiteral("frxDBDatasetURUNLER"), products);
            return d;
        };
        auto *designer = raporTasarimcisiniAc(nullptr, QString(), QStringLiteral(":/reports/etiket.xml"), provider);
        auto *tree = designer->findChild<QTreeWidget *>(QStringLiteral("veriAgaci"));
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("frxDBDatasetURUNLER"));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 3);

        // With nothing selected a double-click adds a text object holding the field.
        designer->canvas()->select({});
        QTreeWidgetItem *field = tree->topLevelItem(0)->child(2);
        // Emitting the signal directly stands in for the double-click and avoids depending on
        // where the tree draws the row.
        emit tree->itemDoubleClicked(field, 0);
        const ReportObject *added = designer->model().object(designer->canvas()->selection());
        QVERIFY(added);
        QCOMPARE(added->text, QStringLiteral("[frxDBDatasetURUNLER.\"SeriNumarasi\"]"));

        RenderedReport shown;
        // The handler receives the rendered report, so it can be inspected here. It writes to a
        // local variable and is therefore removed right after the preview.
        ReportPreview::setHandler([&](const RenderedReport &r, const QString &) { shown = r; });
        trigger(designer, "actOnizle");
        ReportPreview::setHandler({});
        QCOMPARE(shown.pages.size(), 1);
        // The added object holds a field expression in the design but the row's value in the
        // preview, which shows that the provider's data reached the engine. The single row gives a
        // single page.
        QCOMPARE(shown.pages[0].item(added->name)->text, QStringLiteral("8690000000001"));
        QCOMPARE(shown.pages[0].item(QStringLiteral("dsBarkodSTOKADI"))->text, QStringLiteral("ÇAY 1000 GR"));
        messages.answerNext(Mesaj::Cevap::Hayir);
        designer->close();
    }
};

VELD_TEST_WITH_SCREEN(TestReportDesigner, 1366, 768)
#include "tst_reportdesigner.moc"
