#include "core/TFormTASARIMDIZAYN.h"

#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/StoreReportData.h"

#include "core/PrintSettings.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/settings/Ayarlar.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int DesignWidth = 728;
constexpr int DesignHeight = 672;
// The window scales by the screen width over this reference width.
constexpr double ReferenceWidth = 1171;
// Room kept for the caption bar and frame of the tool window.
constexpr int CaptionRoom = 40;
// The smallest text a choice's caption is given to stand whole, in pixels.
constexpr int EnKucukSecenekYazisi = 7;

TFormTASARIMDIZAYN::PrinterSource &printerSource()
{
    static TFormTASARIMDIZAYN::PrinterSource source;
    return source;
}


// A save's outcome: a note, or an error when a write was refused.
void report(const PrintSettings::SaveResult &r, QWidget *parent)
{
    r.ok ? Mesaj::bilgi(r.message, parent) : Mesaj::hata(r.message, parent);
}

// The item a list shows; empty when it shows none.
QString shown(const QComboBox *c)
{
    return c->currentIndex() >= 0 ? c->currentText() : QString();
}

} // namespace

TFormTASARIMDIZAYN::TFormTASARIMDIZAYN(QWidget *menu, VeriModulu *veri)
    : QWidget(menu, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_menu(menu)
    , m_veri(veri)
{
    setObjectName(QStringLiteral("FormTASARIMDIZAYN"));
    setWindowTitle(QStringLiteral("YAZICILAR TASARIM DIZAYN"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(DesignWidth, DesignHeight);
    setFont(Pencere::arial(12));

    const QList<PrintSettings::ChoiceGroup> &modes = PrintSettings::receiptModeGroups();
    static const char *const modeButtons[] = {"sBitBtn1", "sBitBtn2", "sBitBtn3", "sBitBtn6", "sBitBtn8"};
    static void (TFormTASARIMDIZAYN::*const modeSlots[])() = {&TFormTASARIMDIZAYN::sBitBtn1Click, &TFormTASARIMDIZAYN::sBitBtn2Click,
                                                               &TFormTASARIMDIZAYN::sBitBtn3Click, &TFormTASARIMDIZAYN::sBitBtn6Click,
                                                               &TFormTASARIMDIZAYN::sBitBtn8Click};
    // A group of choices with its "Kaydet" on the left.
    auto choiceBox = [&](const PrintSettings::ChoiceGroup &g, const QRect &geometry, int radioTop, const QString &button,
                         int buttonHeight, void (TFormTASARIMDIZAYN::*slot)()) {
        auto *box = new QGroupBox(g.title, this);
        box->setObjectName(g.setting + QStringLiteral("Grup"));
        box->setGeometry(geometry);
        QButtonGroup *choices = choiceGroup(box, g.setting, g.captions, 68, radioTop, false);
        connect(saveButton(box, button, QRect(8, 24, 54, buttonHeight)), &QPushButton::clicked, this, slot);
        return choices;
    };
    // Left column: the five receipt modes.
    for (int i = 0; i < modes.size(); ++i)
        m_receiptModes.append(
            choiceBox(modes[i], QRect(8, 8 + i * 132, 232, 126), 22, QLatin1String(modeButtons[i]), 92, modeSlots[i]));

    // Middle column: shipping label, printers and template, Z report.
    m_cargo = choiceBox(PrintSettings::cargoLabelGroup(), QRect(248, 8, 232, 80), 24, QStringLiteral("sBitBtn5"), 48,
                        &TFormTASARIMDIZAYN::sBitBtn5Click);

    auto *printers = new QGroupBox(QStringLiteral("YAZDIRMA AYARI"), this);
    printers->setObjectName(QStringLiteral("YazdirmaAyariGrup"));
    printers->setGeometry(248, 96, 232, 236);
    auto list = [&](QWidget *parent, const QString &name, const QString &caption, int top) {
        auto *label = new QLabel(caption, parent);
        label->setGeometry(8, top, 216, 18);
        auto *combo = new QComboBox(parent);
        combo->setObjectName(name);
        combo->setEditable(false);
        combo->setGeometry(8, top + 20, 216, 30);
        return combo;
    };
    m_receiptPrinter = list(printers, QStringLiteral("ComboBox1"), QStringLiteral("Fiş Yazıcısı"), 22);
    m_receiptTemplate = list(printers, QStringLiteral("ComboBox2"), QStringLiteral("Fiş Tasarımı"), 76);
    m_labelPrinter = list(printers, QStringLiteral("ComboBox4"), QStringLiteral("Barkod Yazıcısı"), 130);
    connect(saveButton(printers, QStringLiteral("sBitBtn4"), QRect(8, 186, 216, 40)), &QPushButton::clicked, this,
            &TFormTASARIMDIZAYN::sBitBtn4Click);

    const auto &paper = PrintSettings::zPaperGroup();
    auto *z = new QGroupBox(paper.title, this);
    z->setObjectName(QStringLiteral("ZRaporuGrup"));
    z->setGeometry(248, 340, 232, 324);
    m_zPaper = choiceGroup(z, paper.setting, paper.captions, 8, 24, true);
    auto *inner = new QGroupBox(z);
    inner->setObjectName(QStringLiteral("ZRaporuYazdirmaSorguGrup"));
    inner->setGeometry(8, 56, 216, 80);
    m_zMode = choiceGroup(inner, PrintSettings::zModeGroup().setting, PrintSettings::zModeGroup().captions, 8, 16, false);
    auto *zLabel = new QLabel(QStringLiteral("Yazıcı\nSeç"), z);
    zLabel->setGeometry(8, 146, 60, 36);
    m_zPrinter = new QComboBox(z);
    m_zPrinter->setObjectName(QStringLiteral("ComboBox9"));
    m_zPrinter->setGeometry(70, 148, 154, 30);
    connect(saveButton(z, QStringLiteral("sBitBtn7"), QRect(8, 196, 216, 40)), &QPushButton::clicked, this,
            &TFormTASARIMDIZAYN::sBitBtn7Click);

    // Right column: informal receipt, the designer tiles and "KAPAT".
    m_informal = choiceBox(PrintSettings::informalReceiptGroup(), QRect(488, 8, 232, 80), 24, QStringLiteral("sBitBtn9"),
                           48, &TFormTASARIMDIZAYN::sBitBtn9Click);

    auto tile = [&](const QString &name, const QString &caption, int top, const QColor &colour, void (TFormTASARIMDIZAYN::*slot)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(488, top, 232, 120);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; }").arg(colour.name()));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    // 12939041 is the tiles' colour as the old platform wrote it: 0x00BBGGRR.
    const QColor tileColour(12939041 & 0xff, (12939041 >> 8) & 0xff, (12939041 >> 16) & 0xff);
    m_tiles = {
        tile(QStringLiteral("sSpeedButton17"), QStringLiteral("BARKOD\nTASARIM/DIZAYN"), 100, tileColour,
             &TFormTASARIMDIZAYN::sSpeedButton17Click),
        tile(QStringLiteral("sSpeedButton1"), QStringLiteral("ETİKET\nTASARIM/DIZAYN"), 228, tileColour,
             &TFormTASARIMDIZAYN::sSpeedButton1Click),
        tile(QStringLiteral("sSpeedButton2"), QStringLiteral("FİŞ\nTASARIM/DIZAYN"), 356, tileColour, &TFormTASARIMDIZAYN::sSpeedButton2Click),
        tile(QStringLiteral("sSpeedButton6"), QStringLiteral("KAPAT"), 544, QColor(Qt::red), &TFormTASARIMDIZAYN::sSpeedButton6Click),
    };

    FormCreate();
}

TFormTASARIMDIZAYN::~TFormTASARIMDIZAYN() = default;

TFormTASARIMDIZAYN::PrinterSource TFormTASARIMDIZAYN::setPrinterSource(PrinterSource source)
{
    PrinterSource previous = printerSource();
    printerSource() = std::move(source);
    return previous;
}

QStringList TFormTASARIMDIZAYN::installedPrinters()
{
    if (printerSource())
        return printerSource()();
    // Opening the printers window is when the shop has set up a printer.
    ReportOutput::refreshPrinters();
    return ReportOutput::printerNames();
}

QButtonGroup *TFormTASARIMDIZAYN::choiceGroup(QGroupBox *box, const QString &setting, const QStringList &captions, int left, int top,
                                              bool sideBySide)
{
    auto *group = new QButtonGroup(box);
    group->setExclusive(true);
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(captions.at(i), box);
        radio->setObjectName(setting + QString::number(i + 1));
        QFont f = radio->font();
        f.setBold(false);
        f.setPixelSize(11);
        radio->setFont(f);
        // As wide as its caption, so that a touch anywhere on it chooses it.
        const int room = sideBySide ? 70 : box->width() - left - 4;
        const int width = std::min(room, radio->sizeHint().width());
        if (sideBySide)
            radio->setGeometry(left + i * 72, top, width, 24);
        else
            radio->setGeometry(left, top + i * 24, width, 24);
        group->addButton(radio, i);
    }
    return group;
}

QPushButton *TFormTASARIMDIZAYN::saveButton(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *b = new QPushButton(QStringLiteral("Kaydet"), parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

void TFormTASARIMDIZAYN::FormCreate()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen) {
        // By the width, as designed, but never taller than the screen with
        // the window's caption bar: a wide screen of 768 or 1080 lines
        // would otherwise cut the top and bottom groups.
        const QRect ekran = screen->geometry();
        const double enGenis = ekran.width() / ReferenceWidth;
        const double enYuksek = double(ekran.height() - CaptionRoom) / DesignHeight;
        Pencere::olcekle(this, std::min(enGenis, enYuksek));
        // The round mark of a choice keeps its size when the window
        // shrinks: each choice is measured again at its scaled font, within
        // its group. Where the group is too narrow for the caption at the
        // scaled size (a screen 1024 wide), the caption's text gets smaller rather
        // than losing its last letters.
        for (QRadioButton *r : findChildren<QRadioButton *>()) {
            const int room = r->parentWidget()->width() - r->x() - 2;
            QFont f = r->font();
            while (r->sizeHint().width() > room && f.pixelSize() > EnKucukSecenekYazisi) {
                f.setPixelSize(f.pixelSize() - 1);
                r->setFont(f);
            }
            r->resize(std::clamp(r->sizeHint().width(), r->width(), std::max(r->width(), room)), r->height());
        }
        // A window is placed by its frame: the caption bar counts.
        move(ekran.left() + (ekran.width() - width()) / 2,
             ekran.top() + std::max(0, (ekran.height() - height() - CaptionRoom) / 2));
    }
    // The designer tiles and "KAPAT" get the rounded look of the touch tiles.
    for (QPushButton *t : std::as_const(m_tiles))
        Pencere::yuvarlakBolge(t, 7, 7, t->width() - 2, t->height() - 2, 27, 27);

    // The opener takes no input while the designer list is open.
    if (m_menu)
        setWindowModality(Qt::WindowModal);

    // The stored texts as they stand: a mode the payment treats as "ask"
    // ("7", " 1") shows no choice here.
    const AyarDeposu store;
    const QList<PrintSettings::ChoiceGroup> &modes = PrintSettings::receiptModeGroups();
    auto check = [](QButtonGroup *group, int id) {
        if (QAbstractButton *b = group->button(id))
            b->setChecked(true);
    };
    for (int i = 0; i < modes.size(); ++i)
        check(m_receiptModes[i], PrintSettings::receiptModeChoice(store.oku(modes[i].setting)));
    check(m_informal, PrintSettings::printOrPreviewChoice(store.oku(PrintSettings::informalReceiptGroup().setting)));
    check(m_cargo, PrintSettings::printOrPreviewChoice(store.oku(PrintSettings::cargoLabelGroup().setting)));
    check(m_zPaper, PrintSettings::exactChoice(PrintSettings::zPaperGroup(), store.oku(PrintSettings::zPaperGroup().setting)));
    check(m_zMode, PrintSettings::exactChoice(PrintSettings::zModeGroup(), store.oku(PrintSettings::zModeGroup().setting)));

    const QStringList printers = installedPrinters();
    for (QComboBox *c : {m_zPrinter, m_receiptPrinter, m_labelPrinter})
        c->addItems(printers);
    m_zPrinter->setCurrentIndex(PrintSettings::itemFor(printers, Ayarlar::zRaporuYazicisi()));
    m_receiptPrinter->setCurrentIndex(PrintSettings::printerFor(printers, Ayarlar::fisYazicisi()));
    m_labelPrinter->setCurrentIndex(PrintSettings::printerFor(printers, Ayarlar::barkodYazicisi()));

    const QStringList templates = PrintSettings::templateFiles();
    m_receiptTemplate->addItems(templates);
    m_receiptTemplate->setCurrentIndex(PrintSettings::itemFor(templates, Ayarlar::fisTasarim()));
}

void TFormTASARIMDIZAYN::saveReceiptMode(int group)
{
    report(PrintSettings::saveChoice(PrintSettings::receiptModeGroups().at(group), m_receiptModes[group]->checkedId()), this);
}

void TFormTASARIMDIZAYN::sBitBtn1Click() { saveReceiptMode(0); }
void TFormTASARIMDIZAYN::sBitBtn2Click() { saveReceiptMode(1); }
void TFormTASARIMDIZAYN::sBitBtn3Click() { saveReceiptMode(2); }
void TFormTASARIMDIZAYN::sBitBtn6Click() { saveReceiptMode(3); }
void TFormTASARIMDIZAYN::sBitBtn8Click() { saveReceiptMode(4); }

void TFormTASARIMDIZAYN::sBitBtn5Click()
{
    report(PrintSettings::saveChoice(PrintSettings::cargoLabelGroup(), m_cargo->checkedId()), this);
}

void TFormTASARIMDIZAYN::sBitBtn9Click()
{
    report(PrintSettings::saveChoice(PrintSettings::informalReceiptGroup(), m_informal->checkedId()), this);
}

void TFormTASARIMDIZAYN::sBitBtn4Click()
{
    report(PrintSettings::savePrinters(shown(m_receiptPrinter), shown(m_receiptTemplate), shown(m_labelPrinter)), this);
}

void TFormTASARIMDIZAYN::sBitBtn7Click()
{
    report(PrintSettings::saveZReport(m_zPaper->checkedId(), shown(m_zPrinter), m_zMode->checkedId()), this);
}

// The report designer is not part of the program yet; the tiles say so.
namespace {
// The designer previews with the store's current rows when a store is open.
ReportDesigner::DataProvider tasarimVerisi(VeriModulu *veri)
{
    return [veri] { return veri ? storeReportData(*veri) : ReportData(); };
}
} // namespace

void TFormTASARIMDIZAYN::sSpeedButton17Click()
{
    raporTasarimcisiniAc(this, QString(), QStringLiteral(":/reports/barkod.xml"), tasarimVerisi(m_veri));
}

void TFormTASARIMDIZAYN::sSpeedButton1Click()
{
    raporTasarimcisiniAc(this, QString(), QStringLiteral(":/reports/etiket.xml"), tasarimVerisi(m_veri));
}

void TFormTASARIMDIZAYN::sSpeedButton2Click()
{
    raporTasarimcisiniAc(this, Ayarlar::fisTasarim(), QStringLiteral(":/reports/fis.xml"), tasarimVerisi(m_veri));
}

void TFormTASARIMDIZAYN::sSpeedButton6Click()
{
    close();
}
