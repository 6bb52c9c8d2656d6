/*
 * Drives the printer and receipt settings window as a user would: it puts values in the settings
 * store, builds the window, clicks radios and save buttons by object name, then reads back the
 * store and the recorded messages. The order matters, because the window takes its settings,
 * printer names and template list while it is constructed. Test environment, printer source and
 * recorder are therefore declared before it, and C++ destroys them after it. Most tests replace
 * the printer source with a fixed list; the screen scaling test uses the real CUPS queue held by
 * the test class.
 */
#include "core/PrintSettings.h"
#include "core/TFormTASARIMDIZAYN.h"
#include "platform/report/ReportDesigner.h"
#include "platform/settings/AyarDeposu.h"
#include "support/CupsQueue.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include "support/VeldTestMain.h"

#include <QtTest>

namespace {

// Expected when a save button finds nothing to write; the setting must then keep its earlier
// value.
const QString Nothing = QStringLiteral("Seçim yapılmadığı için hiçbir ayar kaydedilmedi.");
// Marks a setting that must stay unwritten, which differs from storing an empty string. Both cases
// have a row of their own in showsStoredValues_data.
const QString Missing = QStringLiteral("<missing>");

// Must run before the window is constructed to have an effect on what it shows. A failed QVERIFY
// here records the failure but returns from this helper alone, so the calling test goes on.
void store(const QString &name, const QString &value)
{
    if (value != Missing)
        QVERIFY(AyarDeposu().yaz(name, value));
}

// Reads through a new AyarDeposu, so the result does not come from the window's own state. The
// tables expect an unset setting to read as an empty string.
QString stored(const QString &name)
{
    return AyarDeposu().oku(name);
}

// Searches the whole child tree, so the result mixes the radios of every group; callers pick out
// the names they need.
QStringList checkedRadios(const QWidget &w)
{
    QStringList out;
    for (const QRadioButton *r : w.findChildren<QRadioButton *>())
        if (r->isChecked())
            out.append(r->objectName());
    // Sorting makes the result independent of the order in which the radios were created.
    out.sort();
    return out;
}

// Looking for QAbstractButton lets one helper press both radios and push buttons. The check
// returns before a null button would reach mouseClick, but the calling test still continues.
void click(QWidget &w, const QString &name)
{
    auto *b = w.findChild<QAbstractButton *>(name);
    QVERIFY2(b, qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Swaps the window class's shared printer source for a fixed list and puts the former one back at
// the end of the scope, even when a failed check returns early. Declare it before the window.
struct Printers
{
    explicit Printers(const QStringList &names)
    {
        // The names are captured by value because the function is called after the constructor's
        // argument may be gone.
        m_previous = TFormTASARIMDIZAYN::setPrinterSource([names] { return names; });
    }
    // Without this the fixed list would stay in force for later tests, and the one that expects
    // CUPS queues would see it instead.
    ~Printers() { TFormTASARIMDIZAYN::setPrinterSource(m_previous); }
    TFormTASARIMDIZAYN::PrinterSource m_previous;
};

} // namespace

// Qt Test runs a slot once for each row of its _data slot, so the local environment, recorder and
// window are built anew per row. The CUPS queue is the one object shared by all tests.
class TestTasarimDizayn : public QObject
{
    Q_OBJECT

    std::unique_ptr<CupsQueue> m_cups;

private slots:
    void initTestCase()
    {
        // Before anything asks for printers: this cupsd is the process's CUPS.
        m_cups = std::make_unique<CupsQueue>(QStringLiteral("VELD_AYAR_YAZICI"));
    }

    // Ends the queue within the test run instead of leaving it to the destruction of the test
    // object.
    void cleanupTestCase() { m_cups.reset(); }

    // What each group shows for each stored value.
    void showsStoredValues_data()
    {
        // An empty checkedInGroup means that no radio of the group may be checked.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("checkedInGroup");
        // Unset and empty both fall back to choice 3 here, while an unknown number such as 7 in
        // the card group selects nothing.
        QTest::newRow("cash missing asks") << "NakitSatisFisi" << Missing << "NakitSatisFisi3";
        QTest::newRow("cash empty asks") << "NakitSatisFisi" << "" << "NakitSatisFisi3";
        QTest::newRow("cash 1") << "NakitSatisFisi" << "1" << "NakitSatisFisi1";
        QTest::newRow("card 2") << "KrediKartSatisFisi" << "2" << "KrediKartSatisFisi2";
        QTest::newRow("card 7: none") << "KrediKartSatisFisi" << "7" << "";
        // The leading blank shows that stored text is compared as it is, without trimming.
        QTest::newRow("credit ' 1': none") << "VeresiyeSatisFisi" << " 1" << "";
        QTest::newRow("split 4") << "CokluOdemeSatisFisi" << "4" << "CokluOdemeSatisFisi4";
        QTest::newRow("internet 3") << "INTERNETSatisFisi" << "3" << "INTERNETSatisFisi3";
        QTest::newRow("informal 1 prints") << "NormalYazdirma" << "1" << "NormalYazdirma1";
        QTest::newRow("informal 2 previews") << "NormalYazdirma" << "2" << "NormalYazdirma2";
        // This group has two choices, and text that is not a known value falls back to preview
        // rather than to no choice.
        QTest::newRow("informal other previews") << "NormalYazdirma" << "x" << "NormalYazdirma2";
        QTest::newRow("cargo missing previews") << "KargoKagidi" << Missing << "KargoKagidi2";
        // The paper group stores a paper name, not the radio's number: A4 belongs to radio 3 and
        // 58mm to radio 1. The match is case-sensitive, so a4 selects nothing.
        QTest::newRow("Z A4") << "ZRAPORUTASARIM" << "A4" << "ZRAPORUTASARIM3";
        QTest::newRow("Z 58mm") << "ZRAPORUTASARIM" << "58mm" << "ZRAPORUTASARIM1";
        QTest::newRow("Z a4: none") << "ZRAPORUTASARIM" << "a4" << "";
        QTest::newRow("Z missing: none") << "ZRAPORUTASARIM" << Missing << "";
        QTest::newRow("Z mode 2") << "ZRaporuYazdirmaSorgu" << "2" << "ZRaporuYazdirmaSorgu2";
        QTest::newRow("Z mode 3: none") << "ZRaporuYazdirmaSorgu" << "3" << "";
    }

    void showsStoredValues()
    {
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(QString, checkedInGroup);
        // Each row needs settings free of earlier rows: a 1 left over from "cash 1" would break
        // the check for NakitSatisFisi3 at the end of the next row.
        TestEnv env;
        Printers printers({});
        store(setting, value);
        TFormTASARIMDIZAYN w;
        QStringList inGroup;
        // A radio belongs to the group if its name is the setting plus one character:
        // NakitSatisFisi has 14 characters, NakitSatisFisi3 has 15.
        for (const QString &n : checkedRadios(w))
            if (n.startsWith(setting) && n.size() == setting.size() + 1)
                inGroup.append(n);
        // Joining the names also catches two checked radios in one group, which would give a text
        // with a comma.
        QCOMPARE(inGroup.join(QLatin1Char(',')), checkedInGroup);
        // With nothing stored the other groups show their defaults.
        if (setting != QLatin1String("NakitSatisFisi"))
            QVERIFY(checkedRadios(w).contains(QStringLiteral("NakitSatisFisi3")));
    }

    // What each "Kaydet" writes and says.
    void choiceGroupsSave_data()
    {
        // An empty radio means that the save button is pressed without choosing anything first.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        const QString ok = QStringLiteral(" Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.");
        QTest::newRow("cash print") << "NakitSatisFisi" << Missing << "NakitSatisFisi1" << "sBitBtn1" << "1" << "Nakit Satış Fiş" + ok;
        // The window preselects choice 3 for an unset value, so saving without a click turns the
        // shown default into a stored 3.
        QTest::newRow("cash untouched writes 3") << "NakitSatisFisi" << Missing << "" << "sBitBtn1" << "3" << "Nakit Satış Fiş" + ok;
        QTest::newRow("card preview") << "KrediKartSatisFisi" << "1" << "KrediKartSatisFisi2" << "sBitBtn2" << "2"
                                      << "Kredi Kart Satış Fiş" + ok;
        // The unknown 7 leaves the group without a checked radio, so saving has nothing to write
        // and the 7 survives.
        QTest::newRow("card 7 without choice: nothing") << "KrediKartSatisFisi" << "7" << "" << "sBitBtn2" << "7" << Nothing;
        QTest::newRow("credit ask") << "VeresiyeSatisFisi" << Missing << "VeresiyeSatisFisi3" << "sBitBtn3" << "3"
                                    << "Veresiye Satış Fiş" + ok;
        QTest::newRow("split off") << "CokluOdemeSatisFisi" << Missing << "CokluOdemeSatisFisi4" << "sBitBtn6" << "4"
                                   << "Çoklu Ödeme Satış Fiş" + ok;
        QTest::newRow("internet print") << "INTERNETSatisFisi" << Missing << "INTERNETSatisFisi1" << "sBitBtn8" << "1"
                                        << "İnternet Satış Fiş" + ok;
        QTest::newRow("cargo print") << "KargoKagidi" << Missing << "KargoKagidi1" << "sBitBtn5" << "1" << "Kargo Kağıdı" + ok;
        QTest::newRow("cargo untouched writes 2") << "KargoKagidi" << Missing << "" << "sBitBtn5" << "2" << "Kargo Kağıdı" + ok;
        QTest::newRow("informal preview") << "NormalYazdirma" << "1" << "NormalYazdirma2" << "sBitBtn9" << "2" << "Normal Yazdır;" + ok;
    }

    void choiceGroupsSave()
    {
        QFETCH(QString, setting);
        QFETCH(QString, before);
        QFETCH(QString, radio);
        QFETCH(QString, button);
        QFETCH(QString, after);
        QFETCH(QString, message);
        TestEnv env;
        Printers printers({});
        MessageRecorder messages;
        store(setting, before);
        TFormTASARIMDIZAYN w;
        if (!radio.isEmpty())
            click(w, radio);
        click(w, button);
        QCOMPARE(stored(setting), after);
        // Comparing the whole list also proves that one click gives exactly one message.
        QCOMPARE(messages.texts(), QStringList{message});
        // Neither the success text nor the text for an empty choice carries an icon. Taking the
        // first message is valid because the check above found one.
        QCOMPARE(messages.messages().first().simge, Mesaj::Simge::Yok);
    }

    void printerLists_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("before"); // FisYazicisi, FisTasarim, BarkodYazicisi
        QTest::addColumn<QStringList>("shown");  // ComboBox1, ComboBox2, ComboBox4
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("message");
        const QString ok = QStringLiteral("İşleminiz Başarılı Bir Şekilde Kaydedilmiştir.");
        // Both printer lists preselect the first installed printer, and saving stores it. The
        // template list has no such default and its setting stays empty.
        QTest::newRow("nothing stored: first printer for both")
            << QStringList{QStringLiteral("EPSON_TM"), QStringLiteral("ZEBRA")} << QStringList{}
            << QStringList{Missing, Missing, Missing} << QStringList{QStringLiteral("EPSON_TM"), QString(), QStringLiteral("EPSON_TM")}
            << QStringList{QStringLiteral("EPSON_TM"), QString(), QStringLiteral("EPSON_TM")} << ok;
        // Stored names are matched without regard to case, and saving replaces them with the
        // listed spelling: epson_tm becomes EPSON_TM.
        QTest::newRow("other letter case is selected, saved as listed")
            << QStringList{QStringLiteral("EPSON_TM"), QStringLiteral("ZEBRA")} << QStringList{QStringLiteral("fis.fr3")}
            << QStringList{QStringLiteral("epson_tm"), QStringLiteral("FIS.FR3"), QStringLiteral("zebra")}
            << QStringList{QStringLiteral("EPSON_TM"), QStringLiteral("fis.fr3"), QStringLiteral("ZEBRA")}
            << QStringList{QStringLiteral("EPSON_TM"), QStringLiteral("fis.fr3"), QStringLiteral("ZEBRA")} << ok;
        // A stored name that is no longer listed leaves its list without a selection, and saving
        // skips that list instead of clearing the setting. ZEBRA is still selected, so the success
        // message appears.
        QTest::newRow("gone printer and template keep their setting")
            << QStringList{QStringLiteral("ZEBRA")} << QStringList{QStringLiteral("yeni.fr3")}
            << QStringList{QStringLiteral("ESKI_YAZICI"), QStringLiteral("eski.fr3"), QStringLiteral("ZEBRA")}
            << QStringList{QString(), QString(), QStringLiteral("ZEBRA")}
            << QStringList{QStringLiteral("ESKI_YAZICI"), QStringLiteral("eski.fr3"), QStringLiteral("ZEBRA")} << ok;
        // With all three lists unselected there is nothing to write, so the other message is
        // expected.
        QTest::newRow("no printer, no template: nothing saved")
            << QStringList{} << QStringList{} << QStringList{Missing, Missing, Missing} << QStringList{QString(), QString(), QString()}
            << QStringList{QString(), QString(), QString()} << Nothing;
    }

    void printerLists()
    {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, files);
        QFETCH(QStringList, before);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, after);
        QFETCH(QString, message);
        TestEnv env;
        Printers printers(installed);
        MessageRecorder messages;
        // Opening for writing creates an empty file, which is enough because templates are listed
        // by file name. Each file closes at the end of its loop pass.
        for (const QString &f : files) {
            QFile file(env.filePath(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The order must match the combo box names below and the columns before, shown and after,
        // since all are read by the same index.
        const QStringList names{QStringLiteral("FisYazicisi"), QStringLiteral("FisTasarim"), QStringLiteral("BarkodYazicisi")};
        for (int i = 0; i < 3; ++i)
            store(names[i], before[i]);
        TFormTASARIMDIZAYN w;
        const QStringList combos{QStringLiteral("ComboBox1"), QStringLiteral("ComboBox2"), QStringLiteral("ComboBox4")};
        for (int i = 0; i < 3; ++i) {
            auto *c = w.findChild<QComboBox *>(combos[i]);
            QVERIFY(c);
            QVERIFY(!c->isEditable());
            // An index of -1 counts as an empty string, the way the table writes "nothing
            // selected".
            QCOMPARE(c->currentIndex() >= 0 ? c->currentText() : QString(), shown[i]);
        }
        // The list holds the installed printers and no extra entry for a stored printer that is
        // gone.
        QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->count(), installed.size());
        click(w, QStringLiteral("sBitBtn4"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(stored(names[i]), after[i]);
        QCOMPARE(messages.texts(), QStringList{message});
    }

    void templateListHasOnlyTemplatesOfTheWorkingDirectory()
    {
        TestEnv env;
        Printers printers({});
        // A.FR3 shows that the extension matches in either case; the file named just fr3 has no
        // extension and must be left out.
        for (const QString &f : {QStringLiteral("b.fr3"), QStringLiteral("A.FR3"), QStringLiteral("notlar.txt"), QStringLiteral("fr3")}) {
            QFile file(env.filePath(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The folder has to exist first, as opening a file does not create it. Its template must
        // not appear, so the search does not go into subfolders.
        QDir(env.path()).mkpath(QStringLiteral("barkod"));
        QFile inFolder(env.filePath(QStringLiteral("barkod/c.fr3")));
        QVERIFY(inFolder.open(QIODevice::WriteOnly));
        TFormTASARIMDIZAYN w;
        auto *c = w.findChild<QComboBox *>(QStringLiteral("ComboBox2"));
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items.append(c->itemText(i));
        // The inner parentheses keep the preprocessor from splitting the braced list at its comma
        // into extra macro arguments.
        QCOMPARE(items, (QStringList{QStringLiteral("A.FR3"), QStringLiteral("b.fr3")}));
        QCOMPARE(c->currentIndex(), -1);
    }

    void zReport_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("storedPrinter");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("after"); // ZRAPORUTASARIM, ZRAPORUYAZICI, ZRaporuYazdirmaSorgu
        QTest::addColumn<QString>("message");
        const QString ok = QStringLiteral("Z - Raporu Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.");
        // Radio 2 stores 80mm. The installed EPSON is not taken over by itself, so the printer
        // setting stays empty.
        QTest::newRow("80 mm without printer") << QStringList{QStringLiteral("EPSON")} << Missing << "ZRAPORUTASARIM2" << ""
                                               << QStringList{QStringLiteral("80mm"), QString(), QString()} << ok;
        // The stored hp_laser selects HP_LASER in the list, and the save writes that spelling back
        // along with the paper and mode.
        QTest::newRow("A4, printer kept, print at once")
            << QStringList{QStringLiteral("EPSON"), QStringLiteral("HP_LASER")} << "hp_laser" << "ZRAPORUTASARIM3" << "ZRaporuYazdirmaSorgu1"
            << QStringList{QStringLiteral("A4"), QStringLiteral("HP_LASER"), QStringLiteral("1")} << ok;
        // One chosen part is enough for a successful save; the others stay unset.
        QTest::newRow("mode without paper") << QStringList{QStringLiteral("EPSON")} << Missing << "" << "ZRaporuYazdirmaSorgu2"
                                            << QStringList{QString(), QString(), QStringLiteral("2")} << ok;
        // This holds because the Z printer list has no default: a preselected EPSON would be saved
        // and bring the success message.
        QTest::newRow("nothing chosen") << QStringList{QStringLiteral("EPSON")} << Missing << "" << ""
                                        << QStringList{QString(), QString(), QString()} << Nothing;
    }

    void zReport()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, storedPrinter);
        QFETCH(QString, paper);
        QFETCH(QString, mode);
        QFETCH(QStringList, after);
        QFETCH(QString, message);
        TestEnv env;
        Printers printers(installed);
        MessageRecorder messages;
        store(QStringLiteral("ZRAPORUYAZICI"), storedPrinter);
        TFormTASARIMDIZAYN w;
        // The Z printer list selects nothing for an empty setting.
        if (storedPrinter == Missing)
            QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("ComboBox9"))->currentIndex(), -1);
        if (!paper.isEmpty())
            click(w, paper);
        if (!mode.isEmpty())
            click(w, mode);
        // One button saves paper, printer and mode together, so all three settings are read back
        // after it.
        click(w, QStringLiteral("sBitBtn7"));
        QCOMPARE(stored(QStringLiteral("ZRAPORUTASARIM")), after[0]);
        QCOMPARE(stored(QStringLiteral("ZRAPORUYAZICI")), after[1]);
        QCOMPARE(stored(QStringLiteral("ZRaporuYazdirmaSorgu")), after[2]);
        QCOMPARE(messages.texts(), QStringList{message});
    }

    void paperChoicesExcludeEachOtherButNotTheMode()
    {
        TestEnv env;
        Printers printers({});
        TFormTASARIMDIZAYN w;
        click(w, QStringLiteral("ZRAPORUTASARIM1"));
        click(w, QStringLiteral("ZRaporuYazdirmaSorgu1"));
        // Choosing the third paper must uncheck the first but leave the mode chosen in between, so
        // the two sets of radios need separate exclusive groups.
        click(w, QStringLiteral("ZRAPORUTASARIM3"));
        const QStringList checked = checkedRadios(w);
        QVERIFY(checked.contains(QStringLiteral("ZRAPORUTASARIM3")));
        QVERIFY(!checked.contains(QStringLiteral("ZRAPORUTASARIM1")));
        QVERIFY(checked.contains(QStringLiteral("ZRaporuYazdirmaSorgu1")));
        // The caption ends in a blank, but the value saved for this radio is A4 without it.
        QCOMPARE(w.findChild<QRadioButton *>(QStringLiteral("ZRAPORUTASARIM3"))->text(), QStringLiteral("A4 "));
    }

    void failedWriteIsReported()
    {
        TestEnv env;
        Printers printers({});
        MessageRecorder messages;
        TFormTASARIMDIZAYN w;
        // Blocked after the window is built, so that it loads normally and the failure comes from
        // the save.
        QVERIFY(env.blockSettings());
        click(w, QStringLiteral("NakitSatisFisi1"));
        click(w, QStringLiteral("sBitBtn1"));
        // A single message means that no success text follows the error.
        QCOMPARE(messages.messages().size(), 1);
        // Only the start is compared, as the rest of the text varies with the cause.
        QVERIFY(messages.last().startsWith(QStringLiteral("Ayar kaydedilemedi: ")));
        QCOMPARE(messages.messages().first().simge, Mesaj::Simge::Hata);
    }

    void scalesWithTheScreenAndListsCupsPrinters()
    {
        TestEnv env;
        // No Printers object here, so the default source is used. The width alone would give 1756
        // / 1171, about 1.5, and a height near 1008. The height limit gives 960 / 672 = 10 / 7,
        // and 728 times that is 1040.
        TFormTASARIMDIZAYN w;
        // 728 x 672 by the height, (1000 - 40) / 672: at 1756 / 1171 it would
        // be taller than the screen with its caption bar.
        QCOMPARE(w.size(), QSize(1040, 960));
        QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("sSpeedButton6"))->geometry(), QRect(697, 777, 331, 171));
        // Without a printer list of the test's own, the lists show CUPS's queues.
        if (!m_cups->problem().isEmpty())
            QFAIL(qPrintable(m_cups->problem()));
        auto *c = w.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        QVERIFY(c->findText(QStringLiteral("VELD_AYAR_YAZICI")) >= 0);
        // Other queues may be listed too, so the selected one is compared with the first name Qt
        // reports. value(0) gives an empty string for an empty list instead of reading past its
        // end.
        QCOMPARE(c->currentText(), QPrinterInfo::availablePrinterNames().value(0));
    }

    // Each choice's caption stands whole on the screens a shop uses; at 1024
    // the groups are too narrow for the scaled text, which gets smaller.
    void choiceCaptionsStandWhole_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }

    void choiceCaptionsStandWhole()
    {
        QFETCH(QSize, ekran);
        // The window takes its scale from the screen when it is built, so the size has to be set
        // before that.
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        // Puts back the screen size given to the test's main macro, also when a check fails, so
        // later tests do not run on this row's screen.
        const auto geriAl = qScopeGuard([] { (void)OffscreenScreens::set(1756, 1000); });
        TestEnv env;
        TFormTASARIMDIZAYN w;
        // Collects every clipped caption, so that one failure lists them all with needed and
        // available width.
        QStringList kesik;
        for (const QRadioButton *r : w.findChildren<QRadioButton *>())
            if (r->sizeHint().width() > r->width())
                kesik << QStringLiteral("%1 \"%2\": needs %3, has %4")
                             .arg(r->objectName(), r->text())
                             .arg(r->sizeHint().width())
                             .arg(r->width());
        QVERIFY2(kesik.isEmpty(), qPrintable(kesik.join(QStringLiteral("\n"))));
    }

    void designerTilesAndClose()
    {
        TestEnv env;
        Printers printers({});
        MessageRecorder messages;
        QWidget menu;
        // Created with new because closing the window deletes it; QPointer turns null at that
        // moment. If a check fails earlier, the parent menu deletes it.
        QPointer<TFormTASARIMDIZAYN> w = new TFormTASARIMDIZAYN(&menu);
        QCOMPARE(w->windowTitle(), QStringLiteral("YAZICILAR TASARIM DIZAYN"));
        QCOMPARE(w->windowModality(), Qt::WindowModal);
        // Each designer tile opens the designer on its template.
        for (const QString &tile : {QStringLiteral("sSpeedButton17"), QStringLiteral("sSpeedButton1"), QStringLiteral("sSpeedButton2")}) {
            // Counting before each click makes the check independent of whether designers closed
            // in earlier passes still exist as children.
            const int once = w->findChildren<ReportDesigner *>().size();
            click(*w, tile);
            const auto tasarimcilar = w->findChildren<ReportDesigner *>();
            QCOMPARE(tasarimcilar.size(), once + 1);
            tasarimcilar.last()->close();
        }
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("sSpeedButton2"))->text(), QStringLiteral("FİŞ\nTASARIM/DIZAYN"));
        // A modal window counts as active only once it is shown, so the earlier checks work on the
        // hidden window.
        w->show();
        QCOMPARE(QApplication::activeModalWidget(), w.data());
        click(*w, QStringLiteral("sSpeedButton6"));
        // Deletion may wait for the event loop, so the check is retried while events are
        // processed.
        QTRY_VERIFY(w.isNull());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

// A screen 1.5 times the window's reference width of 1171.
VELD_TEST_WITH_SCREEN(TestTasarimDizayn, 1756, 1000)
#include "tst_tasarimdizayn.moc"
