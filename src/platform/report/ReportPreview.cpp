/*
 * Shows a report one page at a time as a picture in a modal window, and prints it or saves it as a
 * PDF. Both constructors end in the PagedReport one, and both show() calls ask the installed
 * handler first and open the window only without one. The page and zoom keys change m_page or
 * m_zoom and then call refresh(), which draws the picture anew. Printing and saving work from
 * m_report and not from that picture, so the zoom has no effect on them.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/ReportOutput.h"
#include "platform/ui/DosyaPenceresi.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/YazdirmaPenceresi.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One handler for the whole program, built on first use. It is returned by reference so that
// setHandler() can assign to it.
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
    // Adds each key to the row in the order of the calls, which is why the page label is added
    // between the two page keys.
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
    // Lets the label fill the view, so a small page stands in the middle; a page larger than the
    // view is scrolled.
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_scroll, 1);
    // Comes after every key is made, because fitToScreen() finds the keys among the children, and
    // before refresh(), which draws with the zoom set there.
    fitToScreen(parent ? parent->screen() : QGuiApplication::primaryScreen());
    refresh();
}

void ReportPreview::fitToScreen(const QScreen *screen)
{
    if (!screen) {
        resize(800, 900);
        return;
    }
    // Drawn for a 1024-pixel till: window, keys, their text and the page grow
    // with the screen's width as the other windows do. A till's screen is
    // often 768 lines high, so the window keeps within the work area, its
    // caption bar included, and stands in its middle.
    constexpr int CaptionRoom = 40;
    const QRect area = screen->availableGeometry();
    const double factor = area.width() / 1024.0;
    if (factor > 1) {
        QFont larger = font();
        larger.setPointSizeF(larger.pointSizeF() * factor);
        setFont(larger);
        for (QPushButton *b : findChildren<QPushButton *>())
            b->setMinimumHeight(qRound(44 * factor));
        m_zoom = factor;
    }
    // A work area of 1920 x 1040 gives factor 1.875 and asks for 1500 x 1688; the height is cut to
    // 1040 - 60 = 980. The window then stands at 210 from the left and (1040 - 980 - 40) / 2 = 10
    // from the top. Below 1024 pixels only the window shrinks; font, keys and zoom stay.
    const QSize size = QSize(qRound(800 * factor), qRound(900 * factor)).boundedTo(area.size() - QSize(40, 60));
    resize(size);
    move(area.left() + (area.width() - size.width()) / 2,
         area.top() + std::max(0, (area.height() - size.height() - CaptionRoom) / 2));
}

void ReportPreview::show(const RenderedReport &report, const QString &printerName, QWidget *parent)
{
    if (previewHandler()) {
        previewHandler()(report, printerName);
        return;
    }
    // exec() returns only when the window is closed, so the preview can live on the stack.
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
    // Copied before it is overwritten, so the caller can put it back later with a second call.
    Handler previous = previewHandler();
    previewHandler() = std::move(handler);
    return previous;
}

void ReportPreview::refresh()
{
    const int count = m_report.pageCount();
    // Must come before the clamp, whose upper bound would be -1 for a report without pages.
    if (count == 0) {
        m_image->setText(QStringLiteral("Gösterilecek sayfa yok."));
        m_pageLabel->setText(QString());
        return;
    }
    // nextPage() and previousPage() step without checking and rely on this: on the last of 3 pages
    // m_page goes from 2 to 3 and comes back to 2, shown as "3 / 3".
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
    // Steps of a quarter up to 6, which is 576 dpi. zoomOut() divides by the same 1.25 and stops
    // at 0.25, or 24 dpi.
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
    // The dialog gets the same printer object that printOn() uses below, so the name has to be set
    // before it opens.
    YazdirmaPenceresi dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!ReportOutput::printOn(m_report, printer, &error))
        Mesaj::hata(error, this);
}

void ReportPreview::saveAsPdf()
{
    const QString path = DosyaPenceresi::kaydedilecekDosya(this, QStringLiteral("PDF Olarak Kaydet"), QString(),
                                                           QStringLiteral("PDF (*.pdf)"), {}, QStringLiteral(".pdf"));
    // The path is empty when no file was chosen. The result of savePdfTo() is not needed, as it
    // reports a failure itself.
    if (!path.isEmpty())
        savePdfTo(path);
}

bool ReportPreview::savePdfTo(const QString &path)
{
    QString error;
    if (ReportOutput::writePdf(m_report, path, &error))
        return true;
    Mesaj::hata(error, this);
    return false;
}

QImage ReportPreview::shownPage() const
{
    // Without pages the label holds a text and no pixmap, so the image returned is null.
    return m_image->pixmap().toImage();
}
