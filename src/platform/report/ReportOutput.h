#pragma once

#include "platform/report/PagedReport.h"
#include "platform/report/RenderedReport.h"

#include <QImage>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

// Draws filled pages: on a printer, into a PDF file, or into an image.
namespace ReportOutput {

// Draws the page on a painter whose device has the given resolution; the
// page's top-left corner is at the painter's origin.
void paintPage(QPainter &painter, const RenderedPage &page, double dpi);

QImage pageImage(const RenderedPage &page, double dpi);

// Draws every page on a paged device (a PDF writer, a printer) of the given
// resolution, each on paper of its own size; false and the reason in *error
// when the device refuses.
bool paintPages(const PagedReport &report, QPagedPaintDevice &device, double dpi, QString *error = nullptr);

// Writes the pages to a PDF file in one go (the file is replaced only when
// it was written completely). False and the reason in *error otherwise.
bool writePdf(const RenderedReport &report, const QString &path, QString *error = nullptr);
// The same for a long report, laid out and written a page at a time.
bool writePdf(const PagedReport &report, const QString &path, QString *error = nullptr);

// The rest prints, through Qt's printer support: the window library has it.

// Prints on a printer that is set up already (a named queue, or PDF output):
// every page on paper of its own size.
bool printOn(const RenderedReport &report, QPrinter &printer, QString *error = nullptr);
bool printOn(const PagedReport &report, QPrinter &printer, QString *error = nullptr);

// Prints without a dialog on the named printer, the system's default one
// when the name is empty. The printer names are the ones kept by
// printerNames(); a name not among them, or a print that fails, reads them
// again first.
bool print(const RenderedReport &report, const QString &printerName, int copies = 1, QString *error = nullptr);
bool print(const PagedReport &report, const QString &printerName, int copies = 1, QString *error = nullptr);

// The same, handed to the print worker so that the caller does not wait for
// the print system: the printer is looked for now (a missing one is refused
// at once: false, the reason in *error), the pages are drawn and handed to
// the print system on the worker, one job after another in the order given.
// When a job fails there, `failed` runs with the reason on the main thread,
// so that it reaches the user as a message.
bool printInBackground(const RenderedReport &report, const QString &printerName, int copies, QString *error,
                       const std::function<void(const QString &)> &failed);
// Waits until every job handed to the worker has gone to the print system
// (before quitting; tests). The program waits for them when it quits.
void waitForPrints();

// The system's printers and its default one, asked for once and kept: asking
// the print system on every receipt would hold up the payment click.
// refreshPrinters() asks again (the printers window does when it opens).
QStringList printerNames();
QString defaultPrinterName();
void refreshPrinters();

} // namespace ReportOutput
