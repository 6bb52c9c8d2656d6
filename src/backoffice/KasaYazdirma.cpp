/*
 * Prints an already rendered report on the printer confirmed in a dialog, unless a handler is set;
 * then neither dialog nor QPrinter is created and the handler's result is returned. The handler
 * sits in one function-local static, shared by every caller.
 */
#include "backoffice/KasaYazdirma.h"

#include "platform/report/ReportOutput.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/YazdirmaPenceresi.h"

#include <QPrinter>

namespace KasaYazdirma {

namespace {
Handler &yazdirici()
{
    static Handler h;
    return h;
}
} // namespace

bool pencereyleYazdir(const RenderedReport &rapor, const QString &yazici, QWidget *sahip)
{
    if (yazdirici())
        return yazdirici()(rapor, yazici);
    QPrinter printer(QPrinter::HighResolution);
    if (!yazici.isEmpty())
        printer.setPrinterName(yazici);
    YazdirmaPenceresi pencere(&printer, sahip);
    if (pencere.exec() != QDialog::Accepted)
        return false;
    QString hata;
    if (!ReportOutput::printOn(rapor, printer, &hata)) {
        Mesaj::hataGoster(hata, sahip);
        return false;
    }
    return true;
}

Handler setHandler(Handler handler)
{
    // Moving out leaves the slot's content unspecified, so the assignment that follows is what
    // gives it a definite value, empty included.
    Handler eski = std::move(yazdirici());
    yazdirici() = std::move(handler);
    return eski;
}

} // namespace KasaYazdirma
