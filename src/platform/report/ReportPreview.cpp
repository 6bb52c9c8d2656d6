#include "platform/report/ReportPreview.h"

#include "platform/report/ReportOutput.h"
#include "platform/ui/Mesaj.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

ReportPreview::Handler &previewHandler()
{
    static ReportPreview::Handler h;
    return h;
}

// Screen resolution of the preview at zoom 1.
constexpr double PreviewDpi = 96;

} // namespace

ReportPreview::ReportPreview(const RenderedReport &report, const QString &printerName, QWidget *parent)
    : ReportPreview(PagedReport(report), printerName, parent)
{
}

ReportPreview::ReportPreview(const PagedReport &report, const QString &printerName, QWidget *parent)
    : QDialog(parent)
    , m_report(report)
    , m_printerName(printerName)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Önizleme"));
    setModal(true);

    auto *tools = new QHBoxLayout;
    auto button = [&](const QString &name, const QString &caption, void (ReportPreview::*slot)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setMinimumHeight(44);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    button(QStringLiteral("yazdir"), QStringLiteral("Yazdır"), &ReportPreview::printReport);
    button(QStringLiteral("pdfKaydet"), QStringLiteral("PDF Olarak Kaydet"), &ReportPreview::saveAsPdf);
    button(QStringLiteral("uzaklastir"), QStringLiteral("−"), &ReportPreview::zoomOut);
    button(QStringLiteral("yakinlastir"), QStringLiteral("+"), &ReportPreview::zoomIn);
    button(QStringLiteral("oncekiSayfa"), QStringLiteral("◀"), &ReportPreview::previousPage);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("sayfa"));
    tools->addWidget(m_pageLabel);
    button(QStringLiteral("sonrakiSayfa"), QStringLiteral("▶"), &ReportPreview::nextPage);
    tools->addStretch();
    auto *close = new QPushButton(QStringLiteral("KAPAT"), this);
    close->setObjectName(QStringLiteral("kapat"));
    close->setMinimumHeight(44);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    tools->addWidget(close);

    m_image = new QLabel(this);
    m_image->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_image);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_scroll, 1);
    // A page and a half tall where the screen allows it; on a 768-line till
    // screen the window must still show its lower edge.
    QSize boyut(800, 900);
    if (const QScreen *ekran = parent ? parent->screen() : QGuiApplication::primaryScreen())
        boyut = boyut.boundedTo(ekran->availableGeometry().size() * 0.95);
    resize(boyut);
    refresh();
}

void ReportPreview::show(const RenderedReport &report, const QString &printerName, QWidget *parent)
{
    if (previewHandler()) {
        previewHandler()(report, printerName);
        return;
    }
    ReportPreview preview(report, printerName, parent);
    preview.exec();
}

void ReportPreview::show(const PagedReport &report, const QString &printerName, QWidget *parent)
{
    if (previewHandler()) {
        // The installed handler (tests) reads pages at hand.
        previewHandler()(report.all(), printerName);
        return;
    }
    ReportPreview preview(report, printerName, parent);
    preview.exec();
}

ReportPreview::Handler ReportPreview::setHandler(Handler handler)
{
    Handler previous = previewHandler();
    previewHandler() = std::move(handler);
    return previous;
}

void ReportPreview::refresh()
{
    const int count = m_report.pageCount();
    if (count == 0) {
        m_image->setText(QStringLiteral("Gösterilecek sayfa yok."));
        m_pageLabel->setText(QString());
        return;
    }
    m_page = std::clamp(m_page, 0, count - 1);
    const QImage img = ReportOutput::pageImage(m_report.page(m_page), PreviewDpi * m_zoom);
    m_image->setPixmap(QPixmap::fromImage(img));
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(m_page + 1).arg(count));
}

void ReportPreview::nextPage()
{
    ++m_page;
    refresh();
}

void ReportPreview::previousPage()
{
    --m_page;
    refresh();
}

void ReportPreview::zoomIn()
{
    m_zoom = std::min(m_zoom * 1.25, 6.0);
    refresh();
}

void ReportPreview::zoomOut()
{
    m_zoom = std::max(m_zoom / 1.25, 0.25);
    refresh();
}

void ReportPreview::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!ReportOutput::printOn(m_report, printer, &error))
        Mesaj::hata(error, this);
}

void ReportPreview::saveAsPdf()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF Olarak Kaydet"), QString(), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    savePdfTo(path);
}

bool ReportPreview::savePdfTo(const QString &path)
{
    QString error;
    if (ReportOutput::writePdf(m_report, path, &error))
        return true;
    Mesaj::hata(QStringLiteral("PDF kaydedilemedi: %1").arg(error), this);
    return false;
}

QImage ReportPreview::shownPage() const
{
    return m_image->pixmap().toImage();
}
