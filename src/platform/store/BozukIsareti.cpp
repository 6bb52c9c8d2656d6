#include "platform/store/BozukIsareti.h"

#include "platform/KayitDosyasi.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace BozukIsareti {

namespace {

// How the mark names its file; empty when the file is not there.
QByteArray kimlik(const QString &depo)
{
    struct stat bilgi = {};
    if (::stat(QFile::encodeName(depo).constData(), &bilgi) != 0)
        return {};
    return "aygit=" + QByteArray::number(quint64(bilgi.st_dev)) + "\ndugum=" + QByteArray::number(quint64(bilgi.st_ino))
           + "\nboyut=" + QByteArray::number(qint64(bilgi.st_size)) + "\ndegisim="
           + QByteArray::number(qint64(bilgi.st_mtim.tv_sec)) + '.'
           + QByteArray::number(qint64(bilgi.st_mtim.tv_nsec)).rightJustified(9, '0') + '\n';
}

// The mark's text: a sentence for whoever finds it, the file's name, and
// how it is told apart from another file of that name.
QByteArray metin(const QString &depo, const QByteArray &kimligi)
{
    return QStringLiteral("Bu işaret, yanındaki veritabanı dosyasının bozuk bulunduğunu söyler: program o dosyaya "
                          "bir şey yazmaz. Dosya yedekten geri yüklenince işaret kendiliğinden kalkar.\n")
               .toUtf8()
           + "dosya=" + QFile::encodeName(QFileInfo(depo).fileName()) + '\n' + kimligi;
}

// The mark as written, empty when there is none or it cannot be read.
QByteArray oku(const QString &isaret)
{
    QFile f(isaret);
    // A mark is a few lines; a bigger file of that name is no mark of ours.
    return f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
}

// The lines of the mark that name the file.
QByteArray kimligiOku(const QByteArray &isaret)
{
    QByteArray k;
    for (const QByteArray &satir : isaret.split('\n')) {
        for (const char *ad : {"aygit=", "dugum=", "boyut=", "degisim="})
            if (satir.startsWith(ad))
                k += satir + '\n';
    }
    return k;
}

QString gercekYolu(const QString &depo)
{
    const QFileInfo bilgi(depo);
    const QString gercek = bilgi.canonicalFilePath();
    return gercek.isEmpty() ? bilgi.absoluteFilePath() : gercek;
}

} // namespace

QString yolu(const QString &depo)
{
    return gercekYolu(depo) + QStringLiteral(".bozuk");
}

void birak(const QString &depo)
{
    const QString dosya = gercekYolu(depo);
    const QByteArray kimligi = kimlik(dosya);
    if (kimligi.isEmpty())
        return;
    const QString isaret = yolu(dosya);
    const QByteArray yeni = metin(dosya, kimligi);
    // The same file marked again in the same state (a later run's open of
    // it) needs nothing written.
    if (oku(isaret) == yeni)
        return;
    try {
        KayitDosyasi::kaydet(QStringLiteral("Bozuk veritabanı işareti"), isaret, yeni);
    } catch (const KayitHatasi &hata) {
        qWarning("%s", qUtf8Printable(hata.metin()));
    }
}

bool var(const QString &depo)
{
    const QString dosya = gercekYolu(depo);
    const QString isaret = yolu(dosya);
    if (!QFileInfo::exists(isaret))
        return false;
    const QByteArray kimligi = kimlik(dosya);
    if (!kimligi.isEmpty() && kimligiOku(oku(isaret)) == kimligi)
        return true;
    QFile::remove(isaret);
    return false;
}

} // namespace BozukIsareti
