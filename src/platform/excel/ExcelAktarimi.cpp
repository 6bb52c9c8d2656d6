#include "platform/excel/ExcelAktarimi.h"

#include "platform/excel/ExcelYazici.h"
#include "platform/ui/Mesaj.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>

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

// How long the desktop may take to name its program for workbooks.
constexpr int SorguSuresiMs = 30000;

// Hands a written workbook to the desktop without holding the window: the
// desktop is asked which program opens a workbook (its opener would count
// as success as soon as it starts, and with no program set it falls back
// to web browsers), then its opener (xdg-open) runs, and its exit status
// says whether the program started; a program that is set but gone makes
// it exit with an error. Either answer comes from the event loop; only a
// "no" is told, over the window that exported while it is still there.
// The opener may wait as long as the program it started runs (a desktop
// without its own opener runs the program itself), so it is never waited
// for nor given a deadline. Owned by the application: at its end a running
// opener is ended, not the program it started.
class MasaustuAcici : public QObject
{
public:
    MasaustuAcici(const QString &hedef, QWidget *ust, const QString &acici, const QString &sorgu)
        : QObject(QCoreApplication::instance())
        , m_hedef(hedef)
        , m_ust(ust)
        , m_acici(acici)
    {
        auto *p = yeniSurec();
        connect(p, &QProcess::finished, this, [this, p](int kod, QProcess::ExitStatus durum) {
            m_sure.stop();
            if (durum != QProcess::NormalExit || kod != 0 || p->readAllStandardOutput().trimmed().isEmpty()) {
                acilamadi();
                return;
            }
            ac();
        });
        m_sure.setSingleShot(true);
        connect(&m_sure, &QTimer::timeout, this, [this, p] {
            p->disconnect(this);
            p->kill();
            acilamadi();
        });
        p->start(sorgu, {QStringLiteral("query"), QStringLiteral("default"),
                         QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
        m_sure.start(SorguSuresiMs);
    }

private:
    QProcess *yeniSurec()
    {
        auto *p = new QProcess(this);
        p->setStandardInputFile(QProcess::nullDevice());
        p->setStandardErrorFile(QProcess::nullDevice());
        // A program that could not start is told once, through finished() or here.
        connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError hata) {
            if (hata == QProcess::FailedToStart) {
                p->disconnect(this);
                m_sure.stop();
                acilamadi();
            }
        });
        return p;
    }

    void ac()
    {
        auto *p = yeniSurec();
        // The program the opener starts inherits these: nothing of it is read.
        p->setStandardOutputFile(QProcess::nullDevice());
        connect(p, &QProcess::finished, this, [this](int kod, QProcess::ExitStatus durum) {
            if (durum != QProcess::NormalExit || kod != 0)
                acilamadi();
            else
                deleteLater();
        });
        p->start(m_acici, {m_hedef});
    }

    void acilamadi()
    {
        deleteLater();
        Mesaj::uyari(acilamadiMesaji(m_hedef), m_ust);
    }

    QString m_hedef;
    QPointer<QWidget> m_ust;
    QString m_acici;
    QTimer m_sure;
};

} // namespace

namespace ExcelAktarimi {

void kaydetVeAc(ExcelYazici &sayfa, const QString &hedef, QWidget *parent)
{
    sayfa.kaydet(hedef);
    if (aciciYeri()) {
        if (!aciciYeri()(hedef))
            Mesaj::uyari(acilamadiMesaji(hedef), parent);
        return;
    }
    const QString acici = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QString sorgu = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!acici.isEmpty() && !sorgu.isEmpty()) {
        new MasaustuAcici(hedef, parent, acici, sorgu);
        return;
    }
    // The file is there all the same; without this the user would not know
    // where it went nor why nothing opened.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(hedef)))
        Mesaj::uyari(acilamadiMesaji(hedef), parent);
}

Acici setAcici(Acici acici)
{
    Acici onceki = std::move(aciciYeri());
    aciciYeri() = std::move(acici);
    return onceki;
}

} // namespace ExcelAktarimi
