#pragma once

#include "platform/VeldHata.h"

#include <QIODevice>
#include <QString>

// A file that could not be written for the shop. Its text names what the
// file is, where it was going and why, in the system's own words: never the
// store's sentences, since the store was not what failed.
class KayitHatasi : public VeldHata
{
public:
    using VeldHata::VeldHata;
};

// Every file the program writes for the shop goes through here: a backup,
// an Excel export, a PDF, the scale's TERAZI.TXT, a report template, a
// quick button's picture, the SMS secret. The file is written under a
// hidden name beside its target (a dot, the target's name, a dot and six
// letters or digits; only the end of a name too long for that), owner-only,
// and takes the target's name only once it is whole and on the disk; the
// target stays as it was until then. On any failure the hidden file goes,
// so nothing half-written is left, and a KayitHatasi says what failed.
//
// Bytes are written through the device (a PDF writer draws into it), or a
// writer that takes a name (the engine's VACUUM INTO) writes the hidden file
// by name; the engine's failures on it are then told as this file's
// (storeErrorText asks motorHatasi).
class KayitDosyasi : public QIODevice
{
public:
    // `ne` names the file in the sentence ("Yedek", "PDF", "Excel dosyası").
    KayitDosyasi(QString ne, QString hedef);
    ~KayitDosyasi() override;
    KayitDosyasi(const KayitDosyasi &) = delete;
    KayitDosyasi &operator=(const KayitDosyasi &) = delete;

    // Makes the hidden file, empty. Throws KayitHatasi.
    void ac();
    // Writes all of `veri`. Throws KayitHatasi.
    void yaz(const QByteArray &veri);
    // Puts the file in place of its target, once written and on the disk.
    // Throws KayitHatasi, also when a write through the device failed.
    void bitir();
    // Throws this file's KayitHatasi for a failure of the system
    // (an errno) met while it was being written by other means.
    [[noreturn]] void basarisiz(int sistemHatasi);

    QString geciciYol() const { return m_gecici; }
    int tanimlayici() const { return m_fd; }

    // The whole of `veri` as the file `hedef`, in one go. Throws KayitHatasi.
    static void kaydet(const QString &ne, const QString &hedef, const QByteArray &veri);
    // Tries, before anything is written, what a save of `hedef` takes: its
    // hidden file in the folder, and the system taking the target's name
    // there (its length, its letters). Nothing is left either way. Throws
    // the KayitHatasi the save would meet.
    static void dene(const QString &ne, const QString &hedef);
    // The file a save of `hedef` writes: the one its links lead to, there
    // or not; the link itself stays a link.
    static QString yazilacakYol(const QString &hedef);

    // The sentence of every such failure.
    static QString hataMetni(const QString &ne, const QString &hedef, const QString &neden);
    // The system's reason for an errno, in its own words (the machine's language).
    static QString sistemNedeni(int sistemHatasi);
    // The sentence for a failure of the engine on the file `yol` (or on its
    // journal) when that file is one being written here now; empty when it
    // is not, and the failure is the store's.
    static QString motorHatasi(const QString &yol, int sistemHatasi);

    // Written front to back only.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *veri, qint64 boy) override;

private:
    static constexpr qsizetype TamponBoyu = 1 << 16;

    // The hidden name's start in `klasor` for the target's name `ad`, up to
    // the six characters the system picks.
    static QByteArray gizliAdBasi(const QByteArray &klasor, const QByteArray &ad);

    bool bosalt();
    void kaldir();

    QString m_ne;
    QString m_hedef;
    QString m_yazilacak;
    QString m_gecici;
    int m_fd = -1;
    int m_yazmaHatasi = 0;
    QByteArray m_tampon;
};
