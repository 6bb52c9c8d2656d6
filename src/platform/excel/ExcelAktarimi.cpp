#include "platform/excel/ExcelAktarimi.h"

#include "platform/excel/ExcelYazici.h"
#include "platform/ui/Mesaj.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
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

// The desktop's opener (xdg-open) counts as success as soon as it starts,
// even when no program is set for the file's type and nothing ever opens:
// the desktop is asked first which program opens a workbook.
bool masaustuAcar(const QString &hedef)
{
    const QString acici = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QString sorgu = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (acici.isEmpty() || sorgu.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(hedef));
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(sorgu, {QStringLiteral("query"), QStringLiteral("default"),
                    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(-1);
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || p.readAllStandardOutput().trimmed().isEmpty())
        return false;
    return QProcess::startDetached(acici, {hedef});
}

} // namespace

namespace ExcelAktarimi {

void kaydetVeAc(ExcelYazici &sayfa, const QString &hedef, QWidget *parent)
{
    sayfa.kaydet(hedef);
    const bool acildi = aciciYeri() ? aciciYeri()(hedef) : masaustuAcar(hedef);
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
