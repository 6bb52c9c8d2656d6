#include "platform/excel/ExcelAktarimi.h"

#include "platform/excel/ExcelYazici.h"
#include "platform/ui/Mesaj.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {

ExcelAktarimi::Acici &aciciYeri()
{
    static ExcelAktarimi::Acici acici;
    return acici;
}

QString acilamadiMesaji(const QString &hedef)
{
    return QStringLiteral("Excel dosyası şuraya kaydedildi:\n%1\n\n"
                          "Bu bilgisayarda .xlsx dosyalarını açmak için ayarlanmış bir program yok.")
        .arg(QDir::toNativeSeparators(hedef));
}

} // namespace

namespace ExcelAktarimi {

void kaydetVeAc(ExcelYazici &sayfa, const QString &hedef, QWidget *parent)
{
    sayfa.kaydet(hedef);
    const bool acildi = aciciYeri() ? aciciYeri()(hedef) : QDesktopServices::openUrl(QUrl::fromLocalFile(hedef));
    // The file is there all the same; without this the user would not know
    // where it went nor why nothing opened.
    if (!acildi)
        Mesaj::uyari(acilamadiMesaji(hedef), parent);
}

Acici setAcici(Acici acici)
{
    Acici onceki = std::move(aciciYeri());
    aciciYeri() = std::move(acici);
    return onceki;
}

} // namespace ExcelAktarimi
