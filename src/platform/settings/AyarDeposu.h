#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The settings store: one string value at a time, on one of the program's
// three keys. Each key is an INI file in the user's configuration folder
// (XDG_CONFIG_HOME, else ~/.config). No value is cached: every read goes to
// the file, so a value written anywhere is seen by the next read.
class AyarDeposu
{
public:
    enum class Anahtar {
        Program, // Software\VELD\VELDKAS2_1 -> VELD/VELDKAS2_1.conf
        System,  // Software\System          -> VELD/System.conf
        Eski,    // Software\VELD\VELDKAS    -> VELD/VELDKAS.conf (only read)
    };

    explicit AyarDeposu(Anahtar anahtar = Anahtar::Program);

    // The value's text; empty when the value or the file is missing or
    // unreadable (okunabilir), so every setting then takes its default.
    QString oku(const QString &ad) const;
    // Stores the text; false when it could not be written (then hata() says why).
    bool yaz(const QString &ad, const QString &deger);
    // Stores several values in one save of the file: a reader, or a start
    // after a crash, finds all of them or none, never some without the rest.
    bool yaz(const QList<QPair<QString, QString>> &degerler);
    bool sil(const QString &ad);
    QString hata() const { return m_hata; }

    QString dosyaYolu() const;

    static QString ayarKlasoru();

    // Whether Qt's INI reader reads the file as the till wrote it. The
    // reader reports a syntax it cannot follow (FormatError), but it takes
    // bytes that are not text without a word: they become keys full of
    // replacement characters, and a stray quote or backslash among them
    // swallows the lines after it, so the keys written there are lost, and
    // lost for good at the next save. A file Qt's writer made is UTF-8 with
    // no character below a blank but line breaks (it escapes the rest; DEL
    // and U+0080 to U+009F it writes as they are), so anything else was not
    // written by it; a tab is let through as the reader takes it. Nor does
    // the till leave a file empty (a save that leaves no key removes it).
    // A value that is not what its setting takes (NakitSatisFisi=abc) is the
    // setting's own rule, not the file's.
    static bool okunabilir(const QString &dosyaYolu);

    // At start: each of the three files that is not okunabilir is set aside
    // under a name of its own beside it, byte for byte as it was, before
    // anything can be saved over it. Returns what the shop is told once
    // (which file, where it now is, that defaults are in use); empty when
    // every file was readable or missing.
    static QString okunamayanlariAyir();

private:
    // A value without a text is removed.
    bool kaydet(const QList<QPair<QString, const QString *>> &degerler);
    // The caller holds the writers' lock. The name the file was moved to,
    // empty when it was readable or missing; false when it could not be moved.
    bool okunamiyorsaAyir(QString *yeniAd);

    Anahtar m_anahtar;
    QString m_hata;
};
