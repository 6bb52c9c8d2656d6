#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Baglanti;

// Name lists of the sales window's combos, in Turkish alphabetical order
// without regard to case (Ç after C, İ after I, Ş after S …).
namespace UrunAdlari {

// All values of one text column of a table, sorted. The table and column
// names are the program's own, never a user's text. A store that cannot be
// read throws VeriHatasi.
QStringList sirali(Baglanti &baglanti, const QString &tablo, const QString &sutun);

// Sorts in place by the Turkish alphabet, case folded.
void turkceSirala(QStringList &adlar);

// Reads and sorts name lists on a worker thread with its own connection to
// the same store file, while the window builds its controls; sonuclar()
// waits for them. When the worker cannot open the file, the lists are read
// through the given connection on the caller's thread.
class ArkaPlanda
{
public:
    struct Istek
    {
        QString tablo;
        QString sutun;
    };
    ArkaPlanda(Baglanti &baglanti, const QList<Istek> &istekler);
    ~ArkaPlanda();
    ArkaPlanda(const ArkaPlanda &) = delete;
    ArkaPlanda &operator=(const ArkaPlanda &) = delete;

    // The lists in the order asked for; hata gets the first failure (that
    // list stays empty).
    QList<QStringList> sonuclar(QString *hata = nullptr);

private:
    struct Durum;
    std::unique_ptr<Durum> d;
};

} // namespace UrunAdlari
