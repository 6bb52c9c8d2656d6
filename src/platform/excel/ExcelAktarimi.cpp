#include "platform/excel/ExcelAktarimi.h"

#include "platform/excel/ExcelYazici.h"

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

void kaydetVeAc(ExcelYazici &sayfa, const QString &hedef)
{
    sayfa.kaydet(hedef);
    QDesktopServices::openUrl(QUrl::fromLocalFile(hedef));
}

YerSecici setYerSecici(YerSecici secici)
{
    YerSecici onceki = std::move(seciciYeri());
    seciciYeri() = std::move(secici);
    return onceki;
}

} // namespace ExcelAktarimi
