#include "platform/report/ReportOutput.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThreadPool>

#include <algorithm>
#include <mutex>

// Printing goes through QPrinter, which Qt keeps among its widgets: it is
// drawn by the same page painter as the PDF files, on the window side.
namespace ReportOutput {

bool printOn(const RenderedReport &report, QPrinter &printer, QString *error)
{
    return printOn(PagedReport(report), printer, error);
}

bool printOn(const PagedReport &report, QPrinter &printer, QString *error)
{
    // Printed to a file, a report is a PDF saved like any other: Qt's
    // printer would make the file readable by all, write it in place, and
    // take a full disk in silence.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdf(report, printer.outputFileName(), error);
    printer.setFullPage(true);
    return paintPages(report, printer, printer.resolution(), error);
}

namespace {

struct Yazicilar
{
    std::mutex kilit;
    bool okundu = false;
    QStringList adlar;
    QString varsayilan;
};

Yazicilar &yazicilar()
{
    static Yazicilar y;
    return y;
}

Yazicilar &okunmus()
{
    Yazicilar &y = yazicilar();
    std::lock_guard<std::mutex> l(y.kilit);
    if (!y.okundu) {
        y.adlar = QPrinterInfo::availablePrinterNames();
        y.varsayilan = QPrinterInfo::defaultPrinterName();
        y.okundu = true;
    }
    return y;
}

// The printer a job goes to: the named one, or the default; a name not among
// the kept ones has them read again once. Empty and the reason in *error
// when there is none.
QString yaziciBul(const QString &printerName, QString *error)
{
    for (bool sonDeneme : {false, true}) {
        Yazicilar &y = okunmus();
        QString name;
        bool var = false;
        {
            std::lock_guard<std::mutex> l(y.kilit);
            name = printerName.isEmpty() ? y.varsayilan : printerName;
            var = y.adlar.contains(name);
        }
        if (!name.isEmpty() && var)
            return name;
        // A printer set up since the names were read is found by reading them again.
        if (!sonDeneme) {
            refreshPrinters();
            continue;
        }
        if (error)
            *error = name.isEmpty() ? QStringLiteral("Sistemde tanımlı bir yazıcı bulunamadı.")
                                    : QStringLiteral("Yazıcı bulunamadı: %1").arg(name);
    }
    return QString();
}

bool yaziciyaGonder(const PagedReport &report, const QString &name, int copies, QString *error)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setCopyCount(std::max(copies, 1));
    printer.setDocName(QStringLiteral("VELDKAS"));
    if (!printer.isValid()) {
        if (error)
            *error = QStringLiteral("Yazıcı kullanılamıyor: %1").arg(name);
        refreshPrinters();
        return false;
    }
    const bool basildi = printOn(report, printer, error);
    if (!basildi)
        refreshPrinters();
    return basildi;
}

// One worker thread, so that jobs reach the print system in the order given.
QThreadPool &yaziciIsleri()
{
    static QThreadPool *havuz = [] {
        auto *h = new QThreadPool(QCoreApplication::instance());
        h->setMaxThreadCount(1);
        // A job handed off just before quitting still reaches the printer.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, h,
                         [h] { h->waitForDone(); });
        return h;
    }();
    return *havuz;
}

} // namespace

bool print(const RenderedReport &report, const QString &printerName, int copies, QString *error)
{
    return print(PagedReport(report), printerName, copies, error);
}

bool print(const PagedReport &report, const QString &printerName, int copies, QString *error)
{
    const QString name = yaziciBul(printerName, error);
    return !name.isEmpty() && yaziciyaGonder(report, name, copies, error);
}

bool printInBackground(const RenderedReport &report, const QString &printerName, int copies, QString *error,
                       const std::function<void(const QString &)> &failed)
{
    const QString name = yaziciBul(printerName, error);
    if (name.isEmpty())
        return false;
    yaziciIsleri().start([report, name, copies, failed] {
        QString hata;
        if (yaziciyaGonder(PagedReport(report), name, copies, &hata))
            return;
        if (hata.isEmpty())
            hata = QStringLiteral("Yazıcı kullanılamıyor: %1").arg(name);
        if (failed)
            QMetaObject::invokeMethod(QCoreApplication::instance(), [failed, hata] { failed(hata); },
                                      Qt::QueuedConnection);
    });
    return true;
}

void waitForPrints()
{
    yaziciIsleri().waitForDone();
}

QStringList printerNames()
{
    Yazicilar &y = okunmus();
    std::lock_guard<std::mutex> l(y.kilit);
    return y.adlar;
}

QString defaultPrinterName()
{
    Yazicilar &y = okunmus();
    std::lock_guard<std::mutex> l(y.kilit);
    return y.varsayilan;
}

void refreshPrinters()
{
    Yazicilar &y = yazicilar();
    std::lock_guard<std::mutex> l(y.kilit);
    y.okundu = false;
}

} // namespace ReportOutput
