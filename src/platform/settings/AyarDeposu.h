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

    // The value's text; empty when the value or the file is missing or unreadable.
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

private:
    // A value without a text is removed.
    bool kaydet(const QList<QPair<QString, const QString *>> &degerler);

    Anahtar m_anahtar;
    QString m_hata;
};
