#include "platform/excel/ExcelAktarimi.h"

#include "platform/ui/DosyaPenceresi.h"

#include <QDir>
#include <QStandardPaths>

// Asking where a workbook goes is a dialog: it lives with the windows, as
// does the opening, whose late warning needs to know whether its window is
// still there; writing the file stays below.
namespace {

ExcelAktarimi::YerSecici &kayitYeriSecicisi()
{
    static ExcelAktarimi::YerSecici secici;
    return secici;
}

} // namespace

namespace ExcelAktarimi {

QString kayitYeriSor(QWidget *parent, const QString &onerilenAd)
{
    if (kayitYeriSecicisi())
        return kayitYeriSecicisi()(parent, onerilenAd);
    QString klasor = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (klasor.isEmpty() || !QDir(klasor).exists())
        klasor = QDir::homePath();
    return DosyaPenceresi::kaydedilecekDosya(parent, QStringLiteral("Excel Dosyasını Kaydet"),
                                             QDir(klasor).filePath(onerilenAd),
                                             QStringLiteral("Excel Çalışma Kitabı (*.xlsx)"), {}, QStringLiteral(".xlsx"));
}

YerSecici setYerSecici(YerSecici secici)
{
    YerSecici onceki = std::move(kayitYeriSecicisi());
    kayitYeriSecicisi() = std::move(secici);
    return onceki;
}

} // namespace ExcelAktarimi
