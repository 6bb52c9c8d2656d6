#include "platform/ui/DosyaPenceresi.h"

#include "platform/ui/Mesaj.h"

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QIcon>
#include <QMimeDatabase>

#include <sys/stat.h>

namespace {

// Icons and type names from the file's name alone. Qt's provider asks the
// MIME database with content sniffing, which opens every file whose name does
// not settle its type (`veritabani.mdb-shm`, `veritabani.mdb-wal`) while the
// dialog lists the folder.
class AdaGoreSimgeler : public QFileIconProvider
{
public:
    AdaGoreSimgeler() { setOptions(DontUseCustomDirectoryIcons); }

    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo &bilgi) const override
    {
        if (bilgi.isRoot())
            return icon(Drive);
        if (bilgi.isDir())
            return icon(Folder);
        const QMimeType tur = m_turler.mimeTypeForFile(bilgi, QMimeDatabase::MatchExtension);
        const QIcon temadan = QIcon::fromTheme(tur.iconName(), QIcon::fromTheme(tur.genericIconName()));
        return temadan.isNull() ? icon(File) : temadan;
    }

    QString type(const QFileInfo &bilgi) const override
    {
        if (!bilgi.isFile())
            return QFileIconProvider::type(bilgi); // drives, folders and links: never read
        const QMimeType tur = m_turler.mimeTypeForFile(bilgi, QMimeDatabase::MatchExtension);
        return tur.comment().isEmpty() ? tur.name() : tur.comment();
    }

private:
    QMimeDatabase m_turler;
};

// One for every dialog, for the life of the program: the dialog's folder
// model keeps a bare pointer to it, and is destroyed after the dialog's own
// members would be.
QAbstractFileIconProvider *simgeler()
{
    static AdaGoreSimgeler s;
    return &s;
}

bool ayniDosya(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

DosyaPenceresi::DosyaPenceresi(QWidget *sahip, const QString &baslik, const QString &klasor, const QString &suzgec)
    : QFileDialog(sahip, baslik, klasor, suzgec)
{
    // A dialog of the desktop would list the folder its own way, reading files.
    setOption(DontUseNativeDialog);
    setIconProvider(simgeler());
}

QString DosyaPenceresi::acilacakDosya(QWidget *sahip, const QString &baslik, const QString &klasor,
                                      const QString &suzgec)
{
    DosyaPenceresi pencere(sahip, baslik, klasor, suzgec);
    pencere.setFileMode(ExistingFile);
    return pencere.exec() == Accepted ? pencere.selectedFiles().value(0) : QString();
}

QString DosyaPenceresi::kaydedilecekDosya(QWidget *sahip, const QString &baslik, const QString &oneri,
                                          const QString &suzgec, Options secenekler, const QString &uzanti)
{
    DosyaPenceresi pencere(sahip, baslik, oneri, suzgec);
    pencere.setOptions(secenekler | DontUseNativeDialog);
    pencere.setAcceptMode(AcceptSave);
    pencere.m_uzanti = uzanti;
    return pencere.exec() == Accepted ? pencere.yazilacakDosyalar().value(0) : QString();
}

QStringList DosyaPenceresi::yazilacakDosyalar() const
{
    QStringList adlar = selectedFiles();
    for (QString &ad : adlar) {
        if (!m_uzanti.isEmpty() && !ad.endsWith(m_uzanti, Qt::CaseInsensitive))
            ad += m_uzanti;
    }
    return adlar;
}

bool DosyaPenceresi::programdaAcik(const QString &yol)
{
    struct stat hedef;
    if (::stat(QFile::encodeName(yol).constData(), &hedef) != 0)
        return false;
    // Every descriptor of the process, by the file it leads to (stat follows
    // the link without opening the file).
    const QString tanimlayicilar = QStringLiteral("/proc/self/fd");
    const QStringList adlar = QDir(tanimlayicilar).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &ad : adlar) {
        struct stat acik;
        if (::stat(QFile::encodeName(tanimlayicilar + QLatin1Char('/') + ad).constData(), &acik) == 0
            && ayniDosya(acik, hedef))
            return true;
    }
    return false;
}

void DosyaPenceresi::accept()
{
    // A workbook or picture is read, and an export written, by code that
    // closes its file afterwards: that must never be one of the store's.
    const QStringList secilen = yazilacakDosyalar();
    for (const QString &yol : secilen) {
        if (QFileInfo(yol).isFile() && programdaAcik(yol)) {
            Mesaj::uyari(QStringLiteral("Bu dosya programın açık tuttuğu veritabanına aittir; seçilemez:\n%1")
                             .arg(QDir::toNativeSeparators(yol)),
                         this);
            return;
        }
    }
    QFileDialog::accept();
}
