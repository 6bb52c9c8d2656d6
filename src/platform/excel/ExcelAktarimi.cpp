#include "platform/excel/ExcelAktarimi.h"

#include "platform/excel/ExcelYazici.h"
#include "platform/ui/Mesaj.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

namespace {

ExcelAktarimi::YerSecici &seciciYeri()
{
    static ExcelAktarimi::YerSecici secici;
    return secici;
}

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

QString kayitYeriSor(QWidget *parent, const QString &onerilenAd)
{
    if (seciciYeri())
        return seciciYeri()(parent, onerilenAd);
    QString klasor = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (klasor.isEmpty() || !QDir(klasor).exists())
        klasor = QDir::homePath();
    QString yol = QFileDialog::getSaveFileName(parent, QStringLiteral("Excel Dosyasını Kaydet"),
                                               QDir(klasor).filePath(onerilenAd),
                                               QStringLiteral("Excel Çalışma Kitabı (*.xlsx)"));
    if (!yol.isEmpty() && !yol.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        yol += QLatin1String(".xlsx");
    return yol;
}

void kaydetVeAc(ExcelYazici &sayfa, const QString &hedef, QWidget *parent)
{
    sayfa.kaydet(hedef);
    const bool acildi = aciciYeri() ? aciciYeri()(hedef) : QDesktopServices::openUrl(QUrl::fromLocalFile(hedef));
    // The file is there all the same; without this the user would not know
    // where it went nor why nothing opened.
    if (!acildi)
        Mesaj::uyari(acilamadiMesaji(hedef), parent);
}

YerSecici setYerSecici(YerSecici secici)
{
    YerSecici onceki = std::move(seciciYeri());
    seciciYeri() = std::move(secici);
    return onceki;
}

Acici setAcici(Acici acici)
{
    Acici onceki = std::move(aciciYeri());
    aciciYeri() = std::move(acici);
    return onceki;
}

} // namespace ExcelAktarimi
