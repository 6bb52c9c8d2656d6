#include "platform/report/ReportDesigner.h"

#include "platform/report/ReportDesignCanvas.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplates.h"
#include "platform/ui/Mesaj.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

using Kind = ReportObject::Kind;

QDoubleSpinBox *lengthBox(const QString &name, double minimum = -1000)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setRange(minimum, 5000);
    box->setDecimals(2);
    box->setSingleStep(ReportDesignModel::GridMm);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(false);
    return box;
}

const char *const BandTypeNames[] = {"Rapor başlığı", "Sayfa başlığı", "Ana veri başlığı", "Ana veri",
                                     "Ana veri altlığı", "Grup başlığı", "Grup altlığı", "Sayfa altlığı"};

} // namespace

ReportDesigner::ReportDesigner(DataProvider data, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_data(std::move(data))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);

    m_canvas = new ReportDesignCanvas(m_model);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("tasarimAlani"));
    m_scroll->setWidget(m_canvas);
    m_scroll->setWidgetResizable(false);
    m_scroll->setBackgroundRole(QPalette::Dark);
    setCentralWidget(m_scroll);
    m_canvas->setZoom(1.5);

    buildActions();
    buildPanel();
    connect(m_canvas, &ReportDesignCanvas::deleteRequested, this, &ReportDesigner::deleteSelection);
    connect(m_canvas, &ReportDesignCanvas::selectionChanged, this, [this] {
        loadPanel();
        loadFields();
        updateTitle();
    });
    fitToScreen(parent ? parent->screen() : QGuiApplication::primaryScreen());
    afterChange();
}

void ReportDesigner::fitToScreen(const QScreen *screen)
{
    if (!screen) {
        resize(1280, 720);
    } else {
        // The page wants all the room a till's screen has: the work area, less
        // the caption bar and frame a window manager puts around the window.
        constexpr int CaptionRoom = 40;
        const QRect area = screen->availableGeometry();
        resize(area.width(), area.height() - CaptionRoom);
        move(area.left(), area.top());
    }
    // A toolbar too narrow for its keys hides the last ones behind its "»":
    // where one row cannot hold every command (1024 wide), they take two.
    int needed = 0;
    for (const QToolBar *bar : {m_fileBar, m_viewBar})
        needed += bar->sizeHint().width();
    if (needed > width())
        insertToolBarBreak(m_viewBar);
}

void ReportDesigner::buildActions()
{
    // Two toolbars, so that a narrow screen can put the second under the
    // first: the template and its objects, then bands, view and the window.
    const auto toolbar = [this](const QString &title, const char *name) {
        QToolBar *t = addToolBar(title);
        t->setObjectName(QLatin1String(name));
        t->setToolButtonStyle(Qt::ToolButtonTextOnly);
        t->setMovable(false);
        return t;
    };
    m_fileBar = toolbar(QStringLiteral("Tasarım"), "tasarimAraclari");
    m_viewBar = toolbar(QStringLiteral("Bant ve görünüm"), "gorunumAraclari");
    QToolBar *bar = m_fileBar;
    auto action = [&](const char *name, const QString &text, const QKeySequence &key, auto slot) {
        QAction *a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action("actYeni", QStringLiteral("Yeni"), QKeySequence::New, [this] { newTemplate(); });
    action("actAc", QStringLiteral("Aç"), QKeySequence::Open, [this] { openAsked(); });
    action("actKaydet", QStringLiteral("Kaydet"), QKeySequence::Save, [this] { save(); });
    action("actFarkliKaydet", QStringLiteral("Farklı Kaydet"), QKeySequence(), [this] { saveAsAsked(); });
    bar->addSeparator();
    m_undo = action("actGeriAl", QStringLiteral("Geri Al"), QKeySequence::Undo, [this] { undo(); });
    m_redo = action("actYinele", QStringLiteral("Yinele"), QKeySequence::Redo, [this] { redo(); });
    bar->addSeparator();
    const struct
    {
        const char *name;
        const char *text;
        Kind kind;
    } kinds[] = {{"actMetin", "Metin", Kind::Text},      {"actCizgi", "Çizgi", Kind::Line},
                 {"actCerceve", "Çerçeve", Kind::Rect}, {"actResim", "Resim", Kind::Picture},
                 {"actBarkod", "Barkod", Kind::Barcode}};
    for (const auto &k : kinds) {
        const Kind kind = k.kind;
        action(k.name, QString::fromUtf8(k.text), QKeySequence(), [this, kind] { m_canvas->placeNext(kind); });
    }
    // Delete is the page's key (see the canvas), not the window's: in a
    // field of the panel it deletes characters, never the object.
    action("actSil", QStringLiteral("Sil"), QKeySequence(), [this] { deleteSelection(); });
    bar = m_viewBar;
    m_bandType = new QComboBox;
    m_bandType->setObjectName(QStringLiteral("cbBantTuru"));
    for (const char *n : BandTypeNames)
        m_bandType->addItem(QString::fromUtf8(n));
    m_bandType->setCurrentIndex(int(ReportBand::Type::MasterData));
    bar->addWidget(m_bandType);
    action("actBantEkle", QStringLiteral("Bant Ekle"), QKeySequence(), [this] { addBand(); });
    bar->addSeparator();
    action("actBuyut", QStringLiteral("Büyüt"), QKeySequence::ZoomIn, [this] { m_canvas->setZoom(m_canvas->zoom() * 1.25); });
    action("actKucult", QStringLiteral("Küçült"), QKeySequence::ZoomOut, [this] { m_canvas->setZoom(m_canvas->zoom() / 1.25); });
    action("actOnizle", QStringLiteral("Önizleme"), QKeySequence(Qt::Key_F5), [this] { preview(); });
    action("actKapat", QStringLiteral("Kapat"), QKeySequence(), [this] { close(); });
}

void ReportDesigner::addRow(const QString &label, QWidget *editor, std::function<bool()> visible, std::function<void()> load)
{
    auto *l = new QLabel(label);
    m_form->addRow(l, editor);
    m_rows.append({l, editor, std::move(visible), std::move(load)});
}

void ReportDesigner::buildPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("ozellikPaneli"));
    auto *outer = new QVBoxLayout(panel);
    m_panelTitle = new QLabel;
    m_panelTitle->setObjectName(QStringLiteral("lblSecim"));
    QFont bold = m_panelTitle->font();
    bold.setBold(true);
    m_panelTitle->setFont(bold);
    outer->addWidget(m_panelTitle);
    m_form = new QFormLayout;
    outer->addLayout(m_form);
    outer->addStretch();

    auto sel = [this] { return m_model.object(m_canvas->selection()); };
    auto is = [sel](std::initializer_list<Kind> kinds) {
        return [sel, list = QList<Kind>(kinds)] { return sel() && list.contains(sel()->kind); };
    };
    const auto anyObject = [sel] { return sel() != nullptr; };
    auto band = [this]() -> const ReportBand * {
        const int b = m_canvas->selectedBand();
        if (m_canvas->selection().isValid() || b < 0 || m_model.report().pages.isEmpty())
            return nullptr;
        const auto &bands = m_model.report().pages[0].bands;
        return b < bands.size() ? &bands[b] : nullptr;
    };
    auto page = [this, sel, band]() -> const ReportPage * {
        return !sel() && !band() && !m_model.report().pages.isEmpty() ? &m_model.report().pages[0] : nullptr;
    };

    // Every object: name and place.
    auto *name = new QLineEdit;
    name->setObjectName(QStringLiteral("edAd"));
    addRow(QStringLiteral("Ad"), name, anyObject, [=, this] { name->setText(sel()->name); });
    connect(name, &QLineEdit::editingFinished, this, [=, this] { editObject(QStringLiteral("ad"), [&](ReportObject &o) { o.name = name->text().trimmed(); }); });

    const struct
    {
        const char *object;
        const char *label;
        int edge; // 0 left, 1 top, 2 width, 3 height
    } geometry[] = {{"edSol", "Sol", 0}, {"edUst", "Üst", 1}, {"edGenislik", "Genişlik", 2}, {"edYukseklik", "Yükseklik", 3}};
    for (const auto &g : geometry) {
        auto *box = lengthBox(QLatin1String(g.object), g.edge >= 2 ? 0 : -1000);
        const int edge = g.edge;
        addRow(QString::fromUtf8(g.label), box, anyObject, [=, this] {
            const QRectF r = sel()->rect;
            box->setValue(edge == 0 ? r.left() : edge == 1 ? r.top() : edge == 2 ? r.width() : r.height());
        });
        connect(box, &QDoubleSpinBox::valueChanged, this, [=, this](double v) {
            editObject(QLatin1String(g.object), [&](ReportObject &o) {
                if (edge == 0)
                    o.rect.moveLeft(v);
                else if (edge == 1)
                    o.rect.moveTop(v);
                else if (edge == 2)
                    o.rect.setWidth(v);
                else
                    o.rect.setHeight(v);
            });
        });
    }

    // Text.
    auto *text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("edMetin"));
    text->setFixedHeight(70);
    addRow(QStringLiteral("Metin"), text, is({Kind::Text}), [=, this] { text->setPlainText(sel()->text); });
    connect(text, &QPlainTextEdit::textChanged, this, [=, this] { editObject(QStringLiteral("metin"), [&](ReportObject &o) { o.text = text->toPlainText(); }); });

    auto *format = new QComboBox;
    format->setObjectName(QStringLiteral("cbBicim"));
    format->setEditable(true);
    format->addItems({QString(), QStringLiteral("%2.2n"), QStringLiteral("%2.2f"), QStringLiteral("%2.0n")});
    addRow(QStringLiteral("Biçim"), format, is({Kind::Text}), [=, this] { format->setCurrentText(sel()->format); });
    connect(format, &QComboBox::currentTextChanged, this, [=, this](const QString &v) { editObject(QStringLiteral("bicim"), [&](ReportObject &o) { o.format = v.trimmed(); }); });

    auto *family = new QComboBox;
    family->setObjectName(QStringLiteral("cbYaziTipi"));
    family->addItems(ReportFonts::knownFamilies());
    addRow(QStringLiteral("Yazı tipi"), family, is({Kind::Text}), [=, this] {
        if (family->findText(sel()->font.family) < 0)
            family->addItem(sel()->font.family);
        family->setCurrentText(sel()->font.family);
    });
    connect(family, &QComboBox::currentTextChanged, this, [=, this](const QString &v) { editObject(QStringLiteral("yazitipi"), [&](ReportObject &o) { o.font.family = v; }); });

    auto *size = new QDoubleSpinBox;
    size->setObjectName(QStringLiteral("edPunto"));
    size->setRange(1, 200);
    size->setDecimals(2);
    size->setSuffix(QStringLiteral(" pt"));
    size->setKeyboardTracking(false);
    addRow(QStringLiteral("Boyut"), size, is({Kind::Text}), [=, this] { size->setValue(sel()->font.sizePt); });
    connect(size, &QDoubleSpinBox::valueChanged, this, [=, this](double v) { editObject(QStringLiteral("boyut"), [&](ReportObject &o) { o.font.sizePt = v; }); });

    auto check = [&](const char *object, const QString &label, std::function<bool()> visible, std::function<bool &(ReportObject &)> field) {
        auto *box = new QCheckBox;
        box->setObjectName(QLatin1String(object));
        addRow(label, box, visible, [=, this] {
            ReportObject shown = *sel();
            box->setChecked(field(shown));
        });
        connect(box, &QCheckBox::toggled, this, [=, this](bool on) { editObject(QLatin1String(object), [&](ReportObject &o) { field(o) = on; }); });
    };
    check("cbKalin", QStringLiteral("Kalın"), is({Kind::Text}), [](ReportObject &o) -> bool & { return o.font.bold; });
    check("cbItalik", QStringLiteral("İtalik"), is({Kind::Text}), [](ReportObject &o) -> bool & { return o.font.italic; });

    auto *halign = new QComboBox;
    halign->setObjectName(QStringLiteral("cbYatayHiza"));
    halign->addItem(QStringLiteral("Sol"), int(Qt::AlignLeft));
    halign->addItem(QStringLiteral("Orta"), int(Qt::AlignHCenter));
    halign->addItem(QStringLiteral("Sağ"), int(Qt::AlignRight));
    halign->addItem(QStringLiteral("İki yana"), int(Qt::AlignJustify));
    addRow(QStringLiteral("Yatay hiza"), halign, is({Kind::Text}),
           [=, this] { halign->setCurrentIndex(std::max(0, halign->findData(int(sel()->alignment & Qt::AlignHorizontal_Mask)))); });
    connect(halign, &QComboBox::currentIndexChanged, this, [=, this] {
        editObject(QStringLiteral("yatay"), [&](ReportObject &o) {
            o.alignment = Qt::Alignment(halign->currentData().toInt()) | (o.alignment & Qt::AlignVertical_Mask);
        });
    });
    auto *valign = new QComboBox;
    valign->setObjectName(QStringLiteral("cbDikeyHiza"));
    valign->addItem(QStringLiteral("Üst"), int(Qt::AlignTop));
    valign->addItem(QStringLiteral("Orta"), int(Qt::AlignVCenter));
    valign->addItem(QStringLiteral("Alt"), int(Qt::AlignBottom));
    addRow(QStringLiteral("Dikey hiza"), valign, is({Kind::Text}),
           [=, this] { valign->setCurrentIndex(std::max(0, valign->findData(int(sel()->alignment & Qt::AlignVertical_Mask)))); });
    connect(valign, &QComboBox::currentIndexChanged, this, [=, this] {
        editObject(QStringLiteral("dikey"), [&](ReportObject &o) {
            o.alignment = Qt::Alignment(valign->currentData().toInt()) | (o.alignment & Qt::AlignHorizontal_Mask);
        });
    });

    auto *rotation = new QComboBox;
    rotation->setObjectName(QStringLiteral("cbDondurme"));
    rotation->addItem(QStringLiteral("0°"), 0);
    rotation->addItem(QStringLiteral("90°"), 90);
    addRow(QStringLiteral("Döndürme"), rotation, is({Kind::Text, Kind::Barcode}), [=, this] { rotation->setCurrentIndex(sel()->rotation == 90 ? 1 : 0); });
    connect(rotation, &QComboBox::currentIndexChanged, this,
            [=, this] { editObject(QStringLiteral("dondurme"), [&](ReportObject &o) { o.rotation = rotation->currentData().toInt(); }); });

    check("cbSozcukKaydir", QStringLiteral("Sözcük kaydır"), is({Kind::Text}), [](ReportObject &o) -> bool & { return o.wordWrap; });
    check("cbBuyusun", QStringLiteral("Yazıyla uzasın"), is({Kind::Text}), [](ReportObject &o) -> bool & { return o.grows; });
    check("cbSigdir", QStringLiteral("Sığmazsa küçülsün"), is({Kind::Text}), [](ReportObject &o) -> bool & { return o.shrink; });

    // Barcode.
    auto *barcodeType = new QComboBox;
    barcodeType->setObjectName(QStringLiteral("cbBarkodTuru"));
    barcodeType->addItem(QStringLiteral("EAN-13"), int(BarcodeType::Ean13));
    barcodeType->addItem(QStringLiteral("Code 128"), int(BarcodeType::Code128));
    addRow(QStringLiteral("Barkod türü"), barcodeType, is({Kind::Barcode}),
           [=, this] { barcodeType->setCurrentIndex(sel()->barcodeType == BarcodeType::Ean13 ? 0 : 1); });
    connect(barcodeType, &QComboBox::currentIndexChanged, this, [=, this] {
        editObject(QStringLiteral("barkodturu"), [&](ReportObject &o) { o.barcodeType = BarcodeType(barcodeType->currentData().toInt()); });
    });
    auto *data = new QLineEdit;
    data->setObjectName(QStringLiteral("edBarkodVerisi"));
    addRow(QStringLiteral("Veri"), data, is({Kind::Barcode}), [=, this] { data->setText(sel()->text); });
    connect(data, &QLineEdit::textEdited, this, [=, this](const QString &v) { editObject(QStringLiteral("veri"), [&](ReportObject &o) { o.text = v; }); });
    check("cbBarkodYazisi", QStringLiteral("Rakamlar görünsün"), is({Kind::Barcode}), [](ReportObject &o) -> bool & { return o.showText; });

    // Lines and frames.
    auto *pen = lengthBox(QStringLiteral("edKalem"), 0);
    addRow(QStringLiteral("Kalem"), pen, is({Kind::Line, Kind::Rect}), [=, this] { pen->setValue(sel()->penMm); });
    connect(pen, &QDoubleSpinBox::valueChanged, this, [=, this](double v) { editObject(QStringLiteral("kalem"), [&](ReportObject &o) { o.penMm = v; }); });

    // Pictures: only files of the working directory, as the engine reads them.
    m_pictures = new QComboBox;
    m_pictures->setObjectName(QStringLiteral("cbResim"));
    addRow(QStringLiteral("Resim"), m_pictures, is({Kind::Picture}), [=, this] {
        m_pictures->clear();
        m_pictures->addItem(QString());
        m_pictures->addItems(QDir::current().entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                                        QStringLiteral("*.bmp")},
                                                       QDir::Files, QDir::Name | QDir::IgnoreCase));
        if (m_pictures->findText(sel()->source) < 0)
            m_pictures->addItem(sel()->source);
        m_pictures->setCurrentText(sel()->source);
    });
    connect(m_pictures, &QComboBox::currentTextChanged, this, [=, this](const QString &v) { editObject(QStringLiteral("resim"), [&](ReportObject &o) { o.source = v; }); });

    // The selected band.
    auto *bandName = new QLineEdit;
    bandName->setObjectName(QStringLiteral("edBantAdi"));
    addRow(QStringLiteral("Bant adı"), bandName, [=, this] { return band() != nullptr; }, [=, this] { bandName->setText(band()->name); });
    connect(bandName, &QLineEdit::editingFinished, this, [=, this] { editBand(QStringLiteral("bantadi"), [&](ReportBand &b) { b.name = bandName->text().trimmed(); }); });
    auto *bandHeight = lengthBox(QStringLiteral("edBantYuksekligi"), 0);
    addRow(QStringLiteral("Yükseklik"), bandHeight, [=, this] { return band() != nullptr; }, [=, this] { bandHeight->setValue(band()->height); });
    connect(bandHeight, &QDoubleSpinBox::valueChanged, this, [=, this](double v) { editBand(QStringLiteral("bantyuksekligi"), [&](ReportBand &b) { b.height = v; }); });
    m_datasetCombo = new QComboBox;
    m_datasetCombo->setObjectName(QStringLiteral("cbVeriKumesi"));
    m_datasetCombo->setEditable(true);
    addRow(QStringLiteral("Veri kümesi"), m_datasetCombo, [=, this] { return band() && band()->type == ReportBand::Type::MasterData; }, [=, this] {
        m_datasetCombo->clear();
        m_datasetCombo->addItems(m_model.datasets());
        m_datasetCombo->setCurrentText(band()->dataset);
    });
    connect(m_datasetCombo, &QComboBox::currentTextChanged, this, [=, this](const QString &v) {
        // A data band without a dataset is not a template the engine takes.
        if (!v.trimmed().isEmpty())
            editBand(QStringLiteral("verikumesi"), [&](ReportBand &b) { b.dataset = v.trimmed(); });
    });
    auto *condition = new QLineEdit;
    condition->setObjectName(QStringLiteral("edKosul"));
    addRow(QStringLiteral("Grup koşulu"), condition, [=, this] { return band() && band()->type == ReportBand::Type::GroupHeader; },
           [=, this] { condition->setText(band()->condition); });
    connect(condition, &QLineEdit::textEdited, this, [=, this](const QString &v) { editBand(QStringLiteral("kosul"), [&](ReportBand &b) { b.condition = v; }); });
    auto *bandGrows = new QCheckBox;
    bandGrows->setObjectName(QStringLiteral("cbBantUzasin"));
    addRow(QStringLiteral("İçeriğiyle uzasın"), bandGrows, [=, this] { return band() != nullptr; }, [=, this] { bandGrows->setChecked(band()->grows); });
    connect(bandGrows, &QCheckBox::toggled, this, [=, this](bool on) { editBand(QStringLiteral("bantuzasin"), [&](ReportBand &b) { b.grows = on; }); });

    // The page, when nothing else is selected.
    const struct
    {
        const char *object;
        const char *label;
        int what; // 0 width, 1 height, 2..5 margins left top right bottom
    } pageRows[] = {{"edKagitGenisligi", "Kağıt genişliği", 0}, {"edKagitYuksekligi", "Kağıt yüksekliği", 1},
                    {"edSolBosluk", "Sol boşluk", 2},          {"edUstBosluk", "Üst boşluk", 3},
                    {"edSagBosluk", "Sağ boşluk", 4},          {"edAltBosluk", "Alt boşluk", 5}};
    for (const auto &r : pageRows) {
        auto *box = lengthBox(QLatin1String(r.object), 0);
        const int what = r.what;
        addRow(QString::fromUtf8(r.label), box, [=, this] { return page() != nullptr; }, [=, this] {
            const ReportPage &p = *page();
            const double values[] = {p.width, p.height, p.margins.left(), p.margins.top(), p.margins.right(), p.margins.bottom()};
            box->setValue(values[what]);
        });
        connect(box, &QDoubleSpinBox::valueChanged, this, [=, this](double v) {
            editPage(QLatin1String(r.object), [&](ReportPage &p) {
                switch (what) {
                case 0:
                    p.width = std::max(v, 1.0);
                    break;
                case 1:
                    p.height = std::max(v, 1.0);
                    break;
                case 2:
                    p.margins.setLeft(v);
                    break;
                case 3:
                    p.margins.setTop(v);
                    break;
                case 4:
                    p.margins.setRight(v);
                    break;
                default:
                    p.margins.setBottom(v);
                }
            });
        });
    }
    auto *landscape = new QCheckBox;
    landscape->setObjectName(QStringLiteral("cbYatay"));
    addRow(QStringLiteral("Yatay sayfa"), landscape, [=, this] { return page() != nullptr; }, [=, this] { landscape->setChecked(page()->landscape); });
    connect(landscape, &QCheckBox::toggled, this, [=, this](bool on) { editPage(QStringLiteral("yatay"), [&](ReportPage &p) { p.landscape = on; }); });
    auto *endless = new QCheckBox;
    endless->setObjectName(QStringLiteral("cbSonsuzSayfa"));
    addRow(QStringLiteral("Rulo (içerik kadar uzun)"), endless, [=, this] { return page() != nullptr; }, [=, this] { endless->setChecked(page()->endless); });
    connect(endless, &QCheckBox::toggled, this, [=, this](bool on) { editPage(QStringLiteral("rulo"), [&](ReportPage &p) { p.endless = on; }); });

    auto *dock = new QDockWidget(QStringLiteral("Özellikler"), this);
    dock->setObjectName(QStringLiteral("dockOzellikler"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto *panelScroll = new QScrollArea;
    panelScroll->setWidget(panel);
    panelScroll->setWidgetResizable(true);
    dock->setWidget(panelScroll);
    dock->setMinimumWidth(320);
    addDockWidget(Qt::RightDockWidgetArea, dock);

    m_fields = new QTreeWidget;
    m_fields->setObjectName(QStringLiteral("veriAgaci"));
    m_fields->setHeaderLabel(QStringLiteral("Veri kümeleri ve alanlar"));
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item && item->parent())
            insertField(item->parent()->text(0), item->text(0));
    });
    auto *fieldDock = new QDockWidget(QStringLiteral("Veri"), this);
    fieldDock->setObjectName(QStringLiteral("dockVeri"));
    fieldDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    fieldDock->setWidget(m_fields);
    addDockWidget(Qt::LeftDockWidgetArea, fieldDock);
}

void ReportDesigner::editObject(const QString &key, const std::function<void(ReportObject &)> &change)
{
    const ReportObject *o = m_model.object(m_canvas->selection());
    if (m_loading || !o)
        return;
    ReportObject changed = *o;
    change(changed);
    m_model.setObject(m_canvas->selection(), changed, key + QLatin1Char('/') + o->name);
    m_canvas->refresh();
    loadFields();
    updateTitle();
}

void ReportDesigner::editBand(const QString &key, const std::function<void(ReportBand &)> &change)
{
    const int b = m_canvas->selectedBand();
    if (m_loading || m_canvas->selection().isValid() || b < 0 || b >= m_model.report().pages.value(0).bands.size())
        return;
    ReportBand changed = m_model.report().pages[0].bands[b];
    change(changed);
    m_model.setBand(0, b, changed, key + QString::number(b));
    m_canvas->refresh();
    loadFields();
    updateTitle();
}

void ReportDesigner::editPage(const QString &key, const std::function<void(ReportPage &)> &change)
{
    if (m_loading || m_model.report().pages.isEmpty())
        return;
    ReportPage changed = m_model.report().pages[0];
    change(changed);
    if (changed.printableWidth() <= 0) // the engine takes no page without room to print
        return;
    m_model.setPage(0, changed, key);
    m_canvas->refresh();
    updateTitle();
}

void ReportDesigner::afterChange()
{
    m_canvas->refresh();
    loadPanel();
    loadFields();
    updateTitle();
}

void ReportDesigner::loadPanel()
{
    m_loading = true;
    const ReportObject *o = m_model.object(m_canvas->selection());
    if (o)
        m_panelTitle->setText(o->name.isEmpty() ? QStringLiteral("(adsız nesne)") : o->name);
    else if (m_canvas->selectedBand() >= 0)
        m_panelTitle->setText(QStringLiteral("Bant: ") + QString::fromUtf8(BandTypeNames[int(m_model.report().pages[0].bands[m_canvas->selectedBand()].type)]));
    else
        m_panelTitle->setText(QStringLiteral("Sayfa"));
    for (const Row &r : std::as_const(m_rows)) {
        const bool shown = r.visible();
        m_form->setRowVisible(r.editor, shown);
        if (shown)
            r.load();
    }
    m_loading = false;
}

void ReportDesigner::loadFields()
{
    // The field names are read once: a dataset over a big table is not read
    // again at every click.
    if (!m_fieldData) {
        try {
            m_fieldData = m_data ? m_data() : ReportData();
        } catch (const std::exception &) {
            m_fieldData = ReportData(); // the list then shows the fields the template names
        }
    }
    const ReportData &data = *m_fieldData;
    QStringList shown;
    const QStringList datasets = m_model.datasets();
    for (const QString &ds : datasets)
        shown << QStringLiteral("#") + ds << m_model.fields(ds, &data);
    if (shown == m_shownFields)
        return;
    m_shownFields = shown;
    m_fields->clear();
    for (const QString &ds : datasets) {
        auto *top = new QTreeWidgetItem(m_fields, {ds});
        for (const QString &f : m_model.fields(ds, &data))
            new QTreeWidgetItem(top, {f});
        top->setExpanded(true);
    }
}

void ReportDesigner::updateTitle()
{
    QString name = m_model.fileName().isEmpty() ? QStringLiteral("(kaydedilmedi)") : m_model.fileName();
    if (m_model.isModified())
        name += QLatin1Char('*');
    setWindowTitle(QStringLiteral("Rapor Tasarımcısı - ") + name);
    m_undo->setEnabled(m_model.canUndo());
    m_redo->setEnabled(m_model.canRedo());
}

void ReportDesigner::startOn(const ReportTemplate &report, const QString &fileName)
{
    m_model.reset(report, fileName);
    // Another template: nothing of the last one stays chosen, a band
    // neither (the new one may have fewer).
    m_canvas->selectBand(-1);
    afterChange();
}

bool ReportDesigner::mayDiscard()
{
    if (!m_model.isModified())
        return true;
    // Yes writes the design over a file, No drops the changes: Enter does neither.
    const Mesaj::Cevap answer =
        Mesaj::dosyaSorusu(QStringLiteral("Tasarımda kaydedilmemiş değişiklikler var. Kaydedilsin mi?"), this, true);
    if (answer == Mesaj::Cevap::Evet)
        return save();
    return answer == Mesaj::Cevap::Hayir;
}

namespace {

// The dialog of a template's name. A name that cannot be taken is refused
// over it, and it stays open with the name in its field, as a save dialog
// does, so the name is mended where it was typed.
class NameDialog : public QInputDialog
{
public:
    NameDialog(QWidget *owner, std::function<QString(const QString &)> refused)
        : QInputDialog(owner)
        , m_refused(std::move(refused))
    {
    }

    void done(int result) override
    {
        if (result == Accepted && m_refused) {
            if (const QString why = m_refused(textValue().trimmed()); !why.isEmpty()) {
                Mesaj::uyari(why, this);
                // Without a window manager nobody gives the dialog the
                // keyboard back once the message over it closed.
                activateWindow();
                if (auto *field = findChild<QLineEdit *>())
                    field->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        QInputDialog::done(result);
    }

private:
    std::function<QString(const QString &)> m_refused;
};

} // namespace

QString ReportDesigner::askName(const QString &title, const QStringList &choices, const QString &current,
                                const std::function<QString(const QString &)> &refused)
{
    NameDialog dialog(this, refused);
    dialog.setObjectName(QStringLiteral("TasarimAdi"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(QStringLiteral("Dosya adı (.%1):").arg(ReportDesignModel::Extension));
    dialog.setComboBoxItems(choices);
    dialog.setTextValue(choices.value(std::max(0, int(choices.indexOf(current)))));
    dialog.setComboBoxEditable(true);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue().trimmed() : QString();
}

void ReportDesigner::newTemplate()
{
    if (!mayDiscard())
        return;
    startOn(ReportDesignModel::newTemplate());
}

bool ReportDesigner::openFile(const QString &name)
{
    const QString problem = m_model.open(name); // changes nothing when it fails
    if (!problem.isEmpty()) {
        Mesaj::uyari(problem, this);
        return false;
    }
    m_canvas->selectBand(-1);
    afterChange();
    return true;
}

void ReportDesigner::openAsked()
{
    if (!mayDiscard())
        return;
    const QStringList files = QDir::current().entryList({QStringLiteral("*.") + ReportDesignModel::Extension}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QString name = askName(QStringLiteral("Tasarım Aç"), files, m_model.fileName());
    if (!name.isEmpty())
        openFile(name);
}

bool ReportDesigner::saveAs(const QString &name)
{
    QString problem;
    const QString fileName = ReportDesignModel::saveFileName(name, &problem);
    if (fileName.isEmpty()) {
        Mesaj::uyari(problem, this);
        return false;
    }
    if (fileName != m_model.fileName() && QFileInfo::exists(QDir::current().filePath(fileName))
        && Mesaj::dosyaSorusu(QStringLiteral("%1 dosyası zaten var. Üzerine yazılsın mı?").arg(fileName), this) != Mesaj::Cevap::Evet)
        return false;
    problem = m_model.save(fileName);
    if (!problem.isEmpty()) {
        Mesaj::hata(problem, this);
        return false;
    }
    updateTitle();
    return true;
}

bool ReportDesigner::save()
{
    // A built-in template never has a file name: it is saved only under a new one.
    if (m_model.fileName().isEmpty())
        return saveAsAsked();
    return saveAs(m_model.fileName());
}

bool ReportDesigner::saveAsAsked()
{
    const QString name = askName(QStringLiteral("Farklı Kaydet"), {}, m_model.fileName(), [](const QString &typed) {
        QString problem;
        ReportDesignModel::saveFileName(typed, &problem);
        return problem;
    });
    return !name.isEmpty() && saveAs(name);
}

void ReportDesigner::undo()
{
    m_model.undo();
    afterChange();
}

void ReportDesigner::redo()
{
    m_model.redo();
    afterChange();
}

void ReportDesigner::run(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &e) {
        Mesaj::hataGoster(QString::fromUtf8(e.what()), this);
    }
}

void ReportDesigner::preview()
{
    run([this] {
        const ReportData data = m_data ? m_data() : ReportData();
        ReportEngine engine(data);
        ReportPreview::show(engine.run(m_model.report()), QString(), this);
    });
}

void ReportDesigner::deleteSelection()
{
    if (m_canvas->selection().isValid()) {
        m_model.removeObject(m_canvas->selection());
        m_canvas->select({});
    } else if (m_canvas->selectedBand() >= 0) {
        m_model.removeBand(0, m_canvas->selectedBand());
        m_canvas->selectBand(-1);
    }
    afterChange();
}

void ReportDesigner::addBand()
{
    const int band = m_model.addBand(0, ReportBand::Type(m_bandType->currentIndex()));
    m_canvas->refresh();
    m_canvas->selectBand(band);
    afterChange();
}

void ReportDesigner::insertField(const QString &dataset, const QString &field)
{
    const QString expression = ReportDesignModel::fieldExpression(dataset, field);
    const ReportObjectRef ref = m_canvas->selection();
    if (const ReportObject *o = m_model.object(ref); o && (o->kind == Kind::Text || o->kind == Kind::Barcode)) {
        ReportObject changed = *o;
        changed.text = o->kind == Kind::Text ? o->text + expression : expression;
        m_model.setObject(ref, changed);
        afterChange();
        return;
    }
    // A new text object: in the data band of that dataset, else the selected band.
    int band = m_canvas->selectedBand();
    const auto &bands = m_model.report().pages.value(0).bands;
    for (int i = 0; i < bands.size(); ++i)
        if (bands[i].type == ReportBand::Type::MasterData && bands[i].dataset.compare(dataset, Qt::CaseInsensitive) == 0)
            band = i;
    ReportObject o = ReportDesignModel::newObject(Kind::Text, m_model.freeName(Kind::Text), QPointF(0, 0));
    o.text = expression;
    const ReportObjectRef added = m_model.addObject(o, 0, band);
    m_canvas->refresh();
    m_canvas->select(added);
    afterChange();
}

void ReportDesigner::closeEvent(QCloseEvent *event)
{
    if (!mayDiscard()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed(m_model.report());
}

ReportDesigner *raporTasarimcisiniAc(QWidget *owner, const QString &sablonDosyasi, const QString &yerlesikSablon,
                                     ReportDesigner::DataProvider veri)
{
    auto *designer = new ReportDesigner(std::move(veri), owner);
    designer->startOn(ReportTemplates::builtIn(yerlesikSablon));
    if (!sablonDosyasi.trimmed().isEmpty()) {
        const QString problem = designer->model().open(sablonDosyasi);
        if (problem.isEmpty())
            designer->startOn(designer->model().report(), designer->model().fileName());
        else
            Mesaj::uyari(problem + QStringLiteral("\nProgramın kendi tasarımı açılacak; yeni bir adla kaydediniz."), owner);
    }
    designer->show();
    return designer;
}
