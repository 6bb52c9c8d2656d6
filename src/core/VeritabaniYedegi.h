#pragma once

#include <QDate>
#include <QString>

class Baglanti;

// The backup of the business store: a consistent copy of the store the till
// is working on, taken while it stays open and other tills may write, and
// proven to open before it is reported as done.
namespace VeritabaniYedegi {

struct Sonuc
{
    bool basarili = false;
    QString mesaj;   // the text the window shows (on failure, the sentence with `ayrinti` under it)
    QString dosya;   // the copy, when made
    QString ayrinti; // why it failed (for the log and the tests)
};

QString basariMesaji();
QString hataMesaji();

// The name chosen in the save dialog followed directly by the date
// (dd.MM.yyyy) and ".mdb": "…/veritabani" gives "…/veritabani14.12.2026.mdb".
QString hedefAdi(const QString &secilen, const QDate &tarih);

// Copies the store open on `baglanti` to `hedef`, replacing a file of that
// name only once the new copy is complete and opens as a store. The copy is
// a snapshot: every sale committed before the backup began is in it, and
// nothing half-written. First it removes from the target's folder the
// hidden copies that backups killed half-way left there, never one that
// another backup, of this till or another, is writing now.
Sonuc al(Baglanti &baglanti, const QString &hedef);

} // namespace VeritabaniYedegi
