#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The settings store: one string value at a time, on one of the program's
// three keys. Each key is an INI file in the user's configuration folder
// (XDG_CONFIG_HOME, else ~/.config). Every read goes to the file, so a value
// written anywhere is seen by the next read; what the till last read whole
// of a file is kept only for a file damaged while it runs.
class AyarDeposu
{
public:
    enum class Anahtar {
        Program, // Software\VELD\VELDKAS2_1 -> VELD/VELDKAS2_1.conf
        System,  // Software\System          -> VELD/System.conf
        Eski,    // Software\VELD\VELDKAS    -> VELD/VELDKAS.conf (only read)
    };

    explicit AyarDeposu(Anahtar anahtar = Anahtar::Program);

    // The value's text; empty when the value or the file is missing, so the
    // setting takes its default. Of a file not okunabilir, the value as this
    // till last read the file whole (empty when it never did).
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
    // reader reports a syntax it cannot follow (FormatError) only now and
    // then, and it takes bytes that are not text without a word: they
    // become keys full of replacement characters, and a stray quote or
    // backslash among them swallows the lines after it, so the keys written
    // there are lost, and lost for good at the next save. A file Qt's writer
    // made is UTF-8 with no character below a blank but line breaks (it
    // escapes the rest; DEL and U+0080 to U+009F it writes as they are),
    // every line of it "[section]", "key=value" or empty, a value's quotes
    // closed and nothing after an escaping backslash left out, and the last
    // line ends with a line break: anything else was not written by it (a
    // file cut short, a line half gone). A tab is let through as the reader
    // takes it, and a line the reader takes for a note (";…"). Nor does the
    // till leave a file empty (a save that leaves no key removes it). A
    // value that is not what its setting takes (NakitSatisFisi=abc) is the
    // setting's own rule, not the file's. A file the till may not read at
    // all (another user's) is not one of these: it is left where it is.
    static bool okunabilir(const QString &dosyaYolu);

    // At start: each of the three files that is not okunabilir is set aside
    // under a name of its own beside it (where a link leads, the file it
    // leads to), byte for byte as it was, before anything can be saved over
    // it. Returns what the shop is told once (which file, where it now is,
    // that defaults are in use), and likewise of a file the till may not
    // read and of a link that leads nowhere; empty when every file was
    // readable or missing.
    static QString okunamayanlariAyir();

private:
    // A value without a text is removed. A file found unreadable is set
    // aside first, and what this till last read whole of it is written back
    // before the values; the shop is then told, once the writers' lock is
    // free again.
    bool kaydet(const QList<QPair<QString, const QString *>> &degerler);
    // The save itself, in the writers' turn; *bildirim is what the shop is
    // told of a file set aside.
    bool sirayla(const QList<QPair<QString, const QString *>> &degerler, QString *bildirim);
    // The caller holds the writers' lock. When the file is not okunabilir,
    // sets it aside and puts in *bildirim what the shop is told; with
    // `geriYaz`, what this till last read whole of the file is written in
    // its place. False when it could not be set aside (or written back).
    bool okunamiyorsaAyir(bool geriYaz, QString *bildirim);

    Anahtar m_anahtar;
    QString m_hata;
};
