/*
 * Tests the model behind the report designer: opening, editing, undoing and saving templates, and
 * finding bands and objects by a point on the page. Templates come from the built-in resources or
 * from the hand-written XML below. They go through the model to a file in the test folder and are
 * read back, then compared by XML, by property or by rendered output. The free functions supply
 * the fixed data, the rendering and the comparisons that the test slots share. Slots that touch
 * files create a TestEnv first, because the model is given bare names and the test then finds the
 * files under the TestEnv path.
 */
#include "platform/report/ReportData.h"
#include "platform/report/ReportDesignModel.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplates.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {

// Builds the data that render() prints and that datasetsAndFields() lists. The source names must
// match the dataset names used in the built-in templates, since expressions find their data by
// name.
ReportData sampleData()
{
    // Values in a row follow the order of the column names given here, so a new column needs a
    // value at the same position in both rows below.
    auto cart = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("SatisNo"), QStringLiteral("UrunAdi"),
                                                               QStringLiteral("BirimAdedi"), QStringLiteral("BirimSatisFiyati"),
                                                               QStringLiteral("UrunSatisTutari")});
    cart->addRow(QVariantList{7000001, QStringLiteral("ŞEKERSİZ TÜRK KAHVESİ ÇİFTE KAVRULMUŞ 250 GR"), 2, 12.5, 25.0});
    cart->addRow(QVariantList{7000001, QStringLiteral("EKMEK"), 1, 10.0, 10.0});
    auto shop = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("UreticiAdi"), QStringLiteral("Notlar"), QStringLiteral("Adres")});
    shop->addRow(QVariantList{QStringLiteral("ŞİRİN BÜFE"), QStringLiteral("Teşekkürler"), QStringLiteral("Ödemiş / İzmir")});
    auto totals = std::make_shared<MemoryDataSource>(
        QStringList{QStringLiteral("Alan1"), QStringLiteral("Alan2"), QStringLiteral("Alan3"), QStringLiteral("Alan4"), QStringLiteral("Alan5")});
    // The total is plain text that agrees with the two cart rows, 25.0 + 10.0 = 35,00. Nothing
    // computes it, so it has to be changed by hand along with the rows.
    totals->addRow(QVariantList{QStringLiteral("Kasiyer : AYŞE"), QStringLiteral("Ödeme : NAKİT"), QString(), QString(), QStringLiteral("35,00")});
    auto products = std::make_shared<MemoryDataSource>(
        QStringList{QStringLiteral("UrunAdi"), QStringLiteral("BirimSatisFiyati"), QStringLiteral("SeriNumarasi")});
    products->addRow(QVariantList{QStringLiteral("ÇAY 1000 GR"), 189.9, QStringLiteral("8690000000001")});
    ReportData data;
    data.add(QStringLiteral("frxDBDatasetGeciciSatilanUrunler"), cart);
    data.add(QStringLiteral("frxDBDatasetureticiler"), shop);
    data.add(QStringLiteral("TABLO3"), totals);
    data.add(QStringLiteral("frxDBDatasetURUNLER"), products);
    return data;
}

// Renders a template with fixed data and a fixed clock, so that two renderings differ only if the
// templates differ.
RenderedReport render(const ReportTemplate &t)
{
    const ReportData data = sampleData();
    ReportEngine engine(data);
    // Without a fixed time, a template that prints the date or time could give different text in
    // two runs that fall on either side of a minute.
    engine.setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 5)));
    return engine.run(t);
}

// Same pages, same items at the same places with the same lines of text.
void compareRendered(const RenderedReport &a, const RenderedReport &b)
{
    // The size checks come before the indexing. A failing QCOMPARE marks the test as failed and
    // returns from this helper, so the loop is not entered with lists of different length. The
    // calling test still goes on.
    QCOMPARE(a.pages.size(), b.pages.size());
    for (int p = 0; p < a.pages.size(); ++p) {
        QCOMPARE(a.pages[p].size, b.pages[p].size);
        QCOMPARE(a.pages[p].items.size(), b.pages[p].items.size());
        for (int i = 0; i < a.pages[p].items.size(); ++i) {
            const RenderedItem &x = a.pages[p].items[i];
            const RenderedItem &y = b.pages[p].items[i];
            QCOMPARE(y.name, x.name);
            QCOMPARE(y.rect, x.rect);
            QCOMPARE(y.lines, x.lines);
            QCOMPARE(y.text, x.text);
            QCOMPARE(y.font.family, x.font.family);
            QCOMPARE(y.font.sizePt, x.font.sizePt);
            QCOMPARE(y.font.bold, x.font.bold);
            QCOMPARE(y.alignment, x.alignment);
            QCOMPARE(y.rotation, x.rotation);
            QCOMPARE(y.barcodeType, x.barcodeType);
        }
    }
}

// Every property that reaches the paper.
void compareObjects(const QList<ReportObject> &a, const QList<ReportObject> &b)
{
    // The argument a is the expected side and b the one read back. Equal sizes are needed before b
    // is indexed with positions from a.
    QCOMPARE(b.size(), a.size());
    for (int i = 0; i < a.size(); ++i) {
        const ReportObject &x = a[i];
        const ReportObject &y = b[i];
        QCOMPARE(y.kind, x.kind);
        QCOMPARE(y.name, x.name);
        QCOMPARE(y.rect, x.rect);
        QCOMPARE(y.text, x.text);
        QCOMPARE(y.barcodeType, x.barcodeType);
        QCOMPARE(y.showText, x.showText);
        QCOMPARE(y.source, x.source);
        QCOMPARE(y.fill, x.fill);
        QCOMPARE(y.rotation, x.rotation);
        // Font, alignment, wrapping and format are compared for text objects only. A difference in
        // one of them on another kind of object does not fail the test.
        if (x.kind == ReportObject::Kind::Text) {
            QCOMPARE(y.font.family, x.font.family);
            QCOMPARE(y.font.sizePt, x.font.sizePt);
            QCOMPARE(y.font.bold, x.font.bold);
            QCOMPARE(y.font.italic, x.font.italic);
            QCOMPARE(y.font.color, x.font.color);
            QCOMPARE(y.alignment, x.alignment);
            QCOMPARE(y.wordWrap, x.wordWrap);
            QCOMPARE(y.grows, x.grows);
            QCOMPARE(y.shrink, x.shrink);
            QCOMPARE(y.format, x.format);
        }
        // Pen width and colour are compared only for the two kinds drawn with a pen here. A new
        // kind with an outline has to be added to this condition to be covered.
        if (x.kind == ReportObject::Kind::Line || x.kind == ReportObject::Kind::Rect) {
            QCOMPARE(y.penMm, x.penMm);
            QCOMPARE(y.penColor, x.penColor);
        }
    }
}

// Compares two templates property by property: first the pages, then the bands with their objects,
// then the objects that lie directly on the page. Band and object order counts, because elements
// are matched by index.
void compareTemplates(const ReportTemplate &a, const ReportTemplate &b)
{
    QCOMPARE(b.name, a.name);
    QCOMPARE(b.pages.size(), a.pages.size());
    for (int p = 0; p < a.pages.size(); ++p) {
        const ReportPage &x = a.pages[p];
        const ReportPage &y = b.pages[p];
        QCOMPARE(y.name, x.name);
        QCOMPARE(y.width, x.width);
        QCOMPARE(y.height, x.height);
        QCOMPARE(y.landscape, x.landscape);
        QCOMPARE(y.margins, x.margins);
        QCOMPARE(y.endless, x.endless);
        QCOMPARE(y.bands.size(), x.bands.size());
        for (int i = 0; i < x.bands.size(); ++i) {
            QCOMPARE(y.bands[i].type, x.bands[i].type);
            QCOMPARE(y.bands[i].name, x.bands[i].name);
            QCOMPARE(y.bands[i].height, x.bands[i].height);
            QCOMPARE(y.bands[i].grows, x.bands[i].grows);
            QCOMPARE(y.bands[i].dataset, x.bands[i].dataset);
            QCOMPARE(y.bands[i].condition, x.bands[i].condition);
            // A mismatch inside compareObjects returns only from that call. The failure is
            // recorded and the loop carries on with the next band, so one run can report several
            // differences.
            compareObjects(x.bands[i].objects, y.bands[i].objects);
        }
        compareObjects(x.objects, y.objects);
    }
}

// Written by hand, in every form the engine accepts.
const char HandWritten[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a statement, written by hand -->
<report name="Ekstre">
 <page name="A" width="210" height="297" orientation="landscape" margins="7.5">
  <band type="ReportTitle" height="12.25">
   <text left="0" top="0" width="100" height="8" font="Times New Roman" heightpx="17" italic="true" color="#336699" halign="justify" valign="bottom" fill="#80ffff00">  Müşteri   ekstresi
ikinci satır &amp; &lt;son&gt;</text>
  </band>
  <band type="GroupHeader" name="Grup" height="6" condition='ds."Tarih"'>
   <text name="G" left="1" top="1" width="40" height="4" wrap="false" grows="1" shrink="1" format="%2.2f">[ds."Tarih"]</text>
  </band>
  <band type="MasterData" name="Veri" height="5" dataset="ds" grows="1">
   <line name="L" left="0" top="5" width="190" height="0" pen="0.5" pencolor="#ff0000"/>
   <rect name="R" left="0" top="0" width="190" height="5" pen="0" fill="#eeeeee"/>
   <barcode name="B" left="150" top="0" width="30" height="5" type="ean13" showtext="0" rotation="90" data="[ds.&quot;Barkod&quot;]"/>
  </band>
  <band type="PageFooter" height="5">
   <text name="S" left="0" top="0" width="50" height="5" size="7" bold="1">Sayfa [Page#] / [TotalPages#]</text>
  </band>
  <picture name="Logo" left="2" top="2" width="20" height="10" source="logo.png"/>
 </page>
</report>
)";

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data is not a test:
// it fills the table for the slot of the same name, which then runs once per row.
class TestReportDesignModel : public QObject
{
    Q_OBJECT

private slots:
    void builtInsSaveUnderNewNameWithoutLoss_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::newRow("receipt") << QStringLiteral(":/reports/fis.xml");
        QTest::newRow("shelf label") << QStringLiteral(":/reports/etiket.xml");
        QTest::newRow("product label") << QStringLiteral(":/reports/barkod.xml");
    }

    // Saves a built-in template under a new name and checks the result in three ways: equal XML,
    // equal rendering, and equal bytes after a second open and save.
    void builtInsSaveUnderNewNameWithoutLoss()
    {
        QFETCH(QString, resource);
        TestEnv env;
        const ReportTemplate original = ReportTemplates::builtIn(resource);
        ReportDesignModel model;
        model.reset(original);
        // A template set with reset() belongs to no file yet, so saving needs a name, and loading
        // it does not count as a change.
        QVERIFY(model.fileName().isEmpty());
        QVERIFY(!model.isModified());
        // save() reports success with an empty string, otherwise with the message for the user.
        // The name is given without an extension, and the next check expects .fr3 to be added.
        QCOMPARE(model.save(QStringLiteral("kopya")), QString());
        QCOMPARE(model.fileName(), QStringLiteral("kopya.fr3"));
        // The mask leaves out the 0x0700 bits, which Qt uses for the rights of the current user
        // and which depend on who runs the test. What remains must be read and write for the owner
        // and nothing for group or others.
        QCOMPARE(QFile::permissions(QStringLiteral("kopya.fr3")) & QFileDevice::Permissions(0x7077),
                 QFileDevice::Permissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(!model.isModified());

        // Read back as the printing code reads a shop's file.
        const ReportTemplates::Choice saved = ReportTemplates::shopTemplate(QStringLiteral("kopya.fr3"), resource);
        QCOMPARE(saved.problem, QString());
        // Equal XML shows that the content was kept, and the rendering below shows that the file
        // also prints the same.
        QCOMPARE(saved.report.toXml(), original.toXml());
        compareRendered(render(original), render(saved.report));

        // Opened again in the designer and saved again: byte for byte the same file.
        QFile first(env.filePath(QStringLiteral("kopya.fr3")));
        QVERIFY(first.open(QIODevice::ReadOnly));
        // The bytes are read before the second save and kept, so the comparison at the end is
        // between two files written by two separate models.
        const QByteArray bytes = first.readAll();
        ReportDesignModel again;
        QCOMPARE(again.open(QStringLiteral("kopya.fr3")), QString());
        QCOMPARE(again.save(QStringLiteral("kopya2.fr3")), QString());
        QFile second(env.filePath(QStringLiteral("kopya2.fr3")));
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), bytes);
    }

    void handWrittenTemplateOpensWithoutLoss()
    {
        TestEnv env;
        QFile f(env.filePath(QStringLiteral("ekstre.fr3")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(HandWritten);
        // Closing flushes the buffered text to disk. Without it the model could open an empty or
        // partly written file.
        f.close();
        // The expected template is parsed straight from the text, without the model, so a loss
        // inside open() or save() shows up in the comparison.
        const auto original = ReportTemplate::fromXml(HandWritten);
        QVERIFY(original);

        ReportDesignModel model;
        QCOMPARE(model.open(QStringLiteral("ekstre")), QString());
        QCOMPARE(model.fileName(), QStringLiteral("ekstre.fr3"));
        QVERIFY(!model.isModified());
        QCOMPARE(model.save(QStringLiteral("ekstre2.fr3")), QString());
        ReportDesignModel reread;
        QCOMPARE(reread.open(QStringLiteral("ekstre2.fr3")), QString());
        // The hand-written text has leading blanks, a run of inner blanks, a line break and
        // escaped characters, so this also checks that white space and entities survive writing.
        // The title band and its text have no name attribute, and whatever name they get on
        // parsing has to survive too.
        compareTemplates(*original, reread.report());
        // Written once more: the same bytes.
        QCOMPARE(reread.report().toXml(), model.report().toXml());
    }

    // Pins what a new design starts with: one upright page of 210 by 297 with margins of 10 and no
    // bands.
    void newTemplateHasThePageDefaults()
    {
        const ReportTemplate t = ReportDesignModel::newTemplate();
        QCOMPARE(t.pages.size(), 1);
        QCOMPARE(t.pages[0].width, 210.0);
        QCOMPARE(t.pages[0].height, 297.0);
        QVERIFY(!t.pages[0].landscape);
        QCOMPARE(t.pages[0].margins, QMarginsF(10, 10, 10, 10));
        QVERIFY(t.pages[0].bands.isEmpty());
        // A page without bands must still be accepted by the parser, otherwise a new design saved
        // at once could not be opened again.
        QVERIFY(ReportTemplate::fromXml(t.toXml()).has_value());
        const ReportFont f = ReportDesignModel::defaultFont();
        QCOMPARE(f.family, QStringLiteral("Arial"));
        // At 96 pixels to the inch, 13 pixels are 13 * 72 / 96 = 9.75 points.
        QCOMPARE(f.sizePt, 9.75); // 13 pixels
        QVERIFY(!f.bold && !f.italic);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("bare name gets the extension") << "fisim" << "fisim.fr3";
        QTest::newRow("bare .fr3 name") << "fisim.fr3" << "fisim.fr3";
        QTest::newRow("blanks around") << "  fisim.fr3 " << "fisim.fr3";
        // The extension is recognised in either case and the name is kept as typed, so no second
        // .fr3 is appended and the case is not changed.
        QTest::newRow("upper-case extension") << "FISIM.FR3" << "FISIM.FR3";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("parent folder") << "../fisim.fr3" << "";
        QTest::newRow("dot dot") << ".." << "";
        QTest::newRow("absolute path") << "/etc/passwd" << "";
        // Folders are refused even below the current one. A template name is a single file name,
        // with neither kind of slash in it.
        QTest::newRow("sub-folder") << "barkod/fisim.fr3" << "";
        QTest::newRow("backslash") << "barkod\\fisim.fr3" << "";
        QTest::newRow("hidden file") << ".fisim.fr3" << "";
        // A foreign extension is refused instead of being extended to fis.xml.fr3.
        QTest::newRow("other extension") << "fis.xml" << "";
    }

    void fileNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QString problem;
        // A refused name gives an empty result and a filled problem text, an accepted name the
        // reverse. The next line checks that exactly one of the two is empty.
        QCOMPARE(ReportDesignModel::templateFileName(typed, &problem), expected);
        QCOMPARE(problem.isEmpty(), !expected.isEmpty());
    }

    void openingABadFileChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // written as that name first, when not empty
        QTest::addColumn<QString>("message");
        // Empty content means that no file is written, so open() looks for a name that does not
        // exist.
        QTest::newRow("missing") << "yok.fr3" << QByteArray() << "Tasarım dosyası bulunamadı: yok.fr3";
        QTest::newRow("not our format") << "bozuk.fr3" << QByteArray("<TfrxReport Version=\"5\"/>") << "Tasarım dosyası okunamadı: bozuk.fr3";
        QTest::newRow("not XML") << "metin.fr3" << QByteArray("merhaba") << "Tasarım dosyası okunamadı: metin.fr3";
        QTest::newRow("path") << "../fis.fr3" << QByteArray() << "Tasarım dosyasının adı geçersiz";
        QTest::newRow("dot dot") << ".." << QByteArray() << "Tasarım dosyasının adı geçersiz";
        // The content "dir" is a marker for the test body, which makes a folder of that name
        // instead of a file. The folder is expected to be reported like a missing file.
        QTest::newRow("folder") << "klasor.fr3" << QByteArray("dir") << "Tasarım dosyası bulunamadı: klasor.fr3";
    }

    void openingABadFileChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        TestEnv env;
        if (content == "dir") {
            QVERIFY(QDir(env.path()).mkdir(name));
        } else if (!content.isEmpty()) {
            // The file object lives only in this block, so it is closed and its text is on disk
            // before the model opens it.
            QFile f(env.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Brings the model into a state with something to lose: a file name from the save, then an
        // unsaved change with its undo step. A failed open() must leave both untouched.
        ReportDesignModel model;
        model.reset(ReportTemplates::builtIn(QStringLiteral(":/reports/etiket.xml")));
        QCOMPARE(model.save(QStringLiteral("etiketim")), QString());
        // The -1 stands for no band, the same value that bandAt() gives for a point outside the
        // bands.
        model.addObject(ReportObject::Kind::Line, 0, -1, QPointF(2, 2));
        const QByteArray before = model.report().toXml();

        const QString problem = model.open(name);
        // Only the beginning is compared, so the message may go on with details, for example from
        // the XML parser.
        QVERIFY2(problem.startsWith(message), qPrintable(problem));
        QCOMPARE(model.report().toXml(), before);
        QCOMPARE(model.fileName(), QStringLiteral("etiketim.fr3"));
        QVERIFY(model.isModified());
        QVERIFY(model.canUndo());
    }

    void saveFailureKeepsTheNameAndTheChanges()
    {
        TestEnv env;
        // A folder with the target name makes the write fail with EISDIR, whichever user runs the
        // test. A write-protected file would not stop a superuser.
        QVERIFY(QDir(env.path()).mkdir(QStringLiteral("engel.fr3")));
        ReportDesignModel model;
        model.addObject(ReportObject::Kind::Rect, 0, -1, QPointF(1, 1));
        const QString problem = model.save(QStringLiteral("engel.fr3"));
        QCOMPARE(problem, QStringLiteral("Tasarım dosyası kaydedilemedi: %1\nNeden: %2")
                              .arg(env.filePath(QStringLiteral("engel.fr3")), QString::fromLocal8Bit(std::strerror(EISDIR))));
        // The name is taken over only after a successful save. The model therefore still has no
        // file and still counts as changed, so the user can try another name.
        QVERIFY(model.fileName().isEmpty());
        QVERIFY(model.isModified());
    }

    void undoRedoAndMergedSteps()
    {
        ReportDesignModel model;
        const QByteArray empty = model.report().toXml();
        const ReportObjectRef ref = model.addObject(ReportObject::Kind::Text, 0, -1, QPointF(4.4, 5.6));
        // The point is rounded to whole units, 4.4 to 4 and 5.6 to 6, and a new text gets the size
        // 30 by 5.
        QCOMPARE(model.object(ref)->rect, QRectF(4, 6, 30, 5));
        // One drag: many moves, one step.
        for (int x = 5; x <= 20; ++x)
            model.setGeometry(ref, QRectF(x, 6, 30, 5), QStringLiteral("drag1"));
        // A different merge key starts a new step although the same object is changed. The history
        // now holds three steps: the adding, the first drag and the second.
        model.setGeometry(ref, QRectF(20, 6, 40, 8), QStringLiteral("drag2"));
        const QByteArray done = model.report().toXml();

        model.undo();
        // Undoing the second drag returns to the last position of the first one, x = 20, with the
        // old size. The next undo jumps over the sixteen merged moves to x = 4.
        QCOMPARE(model.object(ref)->rect, QRectF(20, 6, 30, 5));
        model.undo();
        QCOMPARE(model.object(ref)->rect, QRectF(4, 6, 30, 5));
        model.undo();
        QCOMPARE(model.report().toXml(), empty);
        QVERIFY(!model.canUndo());
        // Undoing back to the starting state clears the modified mark, so it depends on the
        // position in the history and not on whether something was once changed.
        QVERIFY(!model.isModified());
        model.redo();
        model.redo();
        model.redo();
        QVERIFY(!model.canRedo());
        QCOMPARE(model.report().toXml(), done);

        // A new change after an undo drops what could have been redone.
        model.undo();
        model.removeObject(ref);
        QVERIFY(!model.canRedo());
        // A reference to an object that is gone gives a null pointer, so callers have to test the
        // result before using it.
        QVERIFY(!model.object(ref));
    }

    void bandsAndCanvasPlaces()
    {
        ReportDesignModel model;
        model.reset(ReportTemplates::builtIn(QStringLiteral(":/reports/fis.xml")));
        const auto areas = model.bandAreas(0);
        QCOMPARE(areas.size(), 5);
        // Band areas are in page coordinates and stacked without gaps. The first starts at the
        // margins, 5 and 5, and is 25 high, so the second starts at 5 + 25 = 30.
        QCOMPARE(areas[0].rect, QRectF(5, 5, 70, 25));
        QCOMPARE(areas[1].rect, QRectF(5, 30, 70, 7));
        // FirmaAdi stands in the title band; a click on it finds it.
        const ReportObjectRef firm = model.objectAt(0, QPointF(40, 10));
        QVERIFY(firm.isValid());
        QCOMPARE(model.object(firm)->name, QStringLiteral("FirmaAdi"));
        // The canvas rectangle is measured from the edge of the paper, not from the band, whose
        // own left edge is already at 5.
        QCOMPARE(model.canvasRect(firm), QRectF(6.5, 5, 67, 15));
        // A flat line is found a millimetre off.
        const ReportObjectRef line = model.objectAt(0, QPointF(30, 30 + 6 + 0.8));
        QVERIFY(line.isValid());
        QCOMPARE(model.object(line)->name, QStringLiteral("BaslikCizgi"));
        // The second band covers 30 to 37, so 38 falls into the third, index 2. The point at y = 2
        // lies in the top margin and belongs to no band.
        QCOMPARE(model.bandAt(0, QPointF(30, 38)), 2);
        QCOMPARE(model.bandAt(0, QPointF(30, 2)), -1);

        // A new data band goes between the headers and the footers.
        const int band = model.addBand(0, ReportBand::Type::GroupHeader);
        QCOMPARE(band, 2);
        QCOMPARE(model.report().pages[0].bands[band].name, QStringLiteral("GroupHeader1"));
        const int data = model.addBand(0, ReportBand::Type::MasterData);
        // Generated names are the band type and a number. Here the first added data band gets 2,
        // not 1.
        QCOMPARE(model.report().pages[0].bands[data].name, QStringLiteral("MasterData2"));
        // The parser refuses a MasterData band without a dataset, so the model has to fill one in
        // for the template to stay readable, as the next line checks.
        QVERIFY(!model.report().pages[0].bands[data].dataset.isEmpty());
        QVERIFY(ReportTemplate::fromXml(model.report().toXml()).has_value());
    }

    void datasetsAndFields()
    {
        ReportDesignModel model;
        model.reset(ReportTemplates::builtIn(QStringLiteral(":/reports/fis.xml")));
        QCOMPARE(model.datasets(), (QStringList{QStringLiteral("frxDBDatasetGeciciSatilanUrunler"), QStringLiteral("frxDBDatasetureticiler"),
                                                QStringLiteral("TABLO3")}));
        // Without data: the fields the template names.
        QCOMPARE(model.fields(QStringLiteral("TABLO3"), nullptr),
                 (QStringList{QStringLiteral("Alan4"), QStringLiteral("Alan5"), QStringLiteral("Alan1"), QStringLiteral("Alan2"),
                              QStringLiteral("Alan3"), QStringLiteral("Alan6"), QStringLiteral("Alan7")}));
        // With data: all the dataset's fields first.
        const ReportData data = sampleData();
        QCOMPARE(model.fields(QStringLiteral("frxDBDatasetureticiler"), &data),
                 (QStringList{QStringLiteral("UreticiAdi"), QStringLiteral("Notlar"), QStringLiteral("Adres")}));
        // The result is the bracketed form that the engine replaces with the field's value, ready
        // to be put into a text object.
        QCOMPARE(ReportDesignModel::fieldExpression(QStringLiteral("TABLO3"), QStringLiteral("Alan1")), QStringLiteral("[TABLO3.\"Alan1\"]"));
    }
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
VELD_TEST(TestReportDesignModel)
#include "tst_reportdesignmodel.moc"
