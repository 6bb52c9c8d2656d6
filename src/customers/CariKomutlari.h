#pragma once

#include <QtGlobal>

class Baglanti;
class QWidget;

// The commands both FİNANS windows give on their selected customer, with
// their refusals and questions, so the two windows cannot drift apart.
namespace CariKomutlari {

// "CARİ SİL": refuses a customer whose stored balance is not exactly zero
// (0,004 shows as "0,00" yet is owed), asks, and deletes; the customer's
// movements, register rows and sales stay. True when the customer is gone.
// A `musteriNo` of 0 (an empty list) is refused with the empty-list message.
bool sil(QWidget *parent, Baglanti &b, qint64 musteriNo);

// "Kara Listeye Al" (`al`) / "Kara Listeden Çıkar": asks, then sets or
// clears the flag. True when the flag was written; false when the user said
// no, the list was empty (0) or the write failed (the error has been shown).
bool karaListe(QWidget *parent, Baglanti &b, qint64 musteriNo, bool al);

} // namespace CariKomutlari
