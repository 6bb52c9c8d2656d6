#pragma once

#include "platform/settings/Ayarlar.h"

#include <QString>

class Baglanti;

// The barcodes the shop gives its own goods: ordinary ones from 70000001 up,
// weighed ones from 2700001 up. Each kind keeps the last code given in the
// settings; the next code is one above it, raised past every code a product
// already carries, so no code is given twice even when several tills share
// the store and its products.
class BarkodUretici
{
public:
    // The highest weighed code: the scale's 13-digit labels carry it in their
    // first seven digits, and the sales window reads no more.
    static constexpr qint64 SonTeraziBarkodu = 9999999;

    struct Sonuc
    {
        QString barkod; // empty when no code was given
        QString mesaj;  // why not, for the user
    };

    explicit BarkodUretici(Baglanti &baglanti);

    // The next free code of the kind, stored as the kind's last code.
    Sonuc uret(Ayarlar::BarkodTuru tur);

    static QString teraziGrubuYokMesaji();

private:
    // The first code from `aday` up that no product carries; 0 when the
    // weighed range is used up.
    qint64 ilkBos(qint64 aday, qint64 sinir);

    Baglanti &m_baglanti;
};
