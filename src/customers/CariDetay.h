#pragma once

#include "platform/text/Money.h"

#include <QDate>
#include <QList>
#include <QString>

class Baglanti;

// The customer detail of a range of days: who bought on credit, who paid
// (collections) and who was paid (payments), each customer with its sum,
// and the three totals. Customers are told apart by number. No widgets.
namespace CariDetay {

struct Satir
{
    QString adiSoyadi;
    Money tutar;
};

struct Sonuc
{
    QList<Satir> satislar;   // "POS Satış" Borc
    QList<Satir> tahsilatlar; // "Tahsilat" Alacak
    QList<Satir> odemeler;   // "Ödeme" Borc
    Money satisToplami;
    Money tahsilatToplami;
    Money odemeToplami;
};

// Over the movements dated from `bas` to `son`, both days included; a
// customer is listed for a kind only when its sum is above zero.
Sonuc hesapla(Baglanti &b, const QDate &bas, const QDate &son);

} // namespace CariDetay
