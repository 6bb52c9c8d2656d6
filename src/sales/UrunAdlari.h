#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

// Name lists of the sales window's combos, in Turkish alphabetical order
// without regard to case (Ç after C, İ after I, Ş after S …).
namespace UrunAdlari {

// All values of one text column of a table, sorted. The table and column
// names are the program's own, never a user's text.
QStringList sirali(const QSqlDatabase &db, const QString &tablo, const QString &sutun, QString *hata = nullptr);

// Sorts in place by the Turkish alphabet, case folded.
void turkceSirala(QStringList &adlar);

// Reads and sorts name lists on a worker thread with its own connection to
// the same store, while the window builds its controls; sonuclar() waits for
// them. A store that another connection cannot reach (one in memory) is read
// on the caller's thread when the lists are asked for.
class ArkaPlanda
{
public:
    struct Istek
    {
        QString tablo;
        QString sutun;
    };
    ArkaPlanda(const QSqlDatabase &db, const QList<Istek> &istekler);
    ~ArkaPlanda();
    ArkaPlanda(const ArkaPlanda &) = delete;
    ArkaPlanda &operator=(const ArkaPlanda &) = delete;

    // The lists in the order asked for; hata gets the first failure.
    QList<QStringList> sonuclar(QString *hata = nullptr);

private:
    struct Durum;
    std::unique_ptr<Durum> d;
};

} // namespace UrunAdlari
