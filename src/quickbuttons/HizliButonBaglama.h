#pragma once

#include "platform/text/Money.h"

#include <QString>

#include <optional>

class Baglanti;

// Which product a quick-sale button sells, and moving a product and its
// picture file onto a button. The store keeps the binding in Urunler:
// HIZLIBUTON_NO (the button number as text), URUN_RESIM (the picture file)
// and BUTON_RENK (the button's own colour). Store failures throw VeriHatasi.
namespace HizliButonBaglama {

struct Urun
{
    qint64 urunNo = 0;
    QString urunAdi;
    std::optional<Money> fiyat; // BirimSatisFiyati
    QString butonNo;            // HIZLIBUTON_NO as stored
    QString resim;              // URUN_RESIM
    QString renk;               // BUTON_RENK
};

// The product on button N; where two carry the number, the lowest UrunNo.
std::optional<Urun> bagliUrun(Baglanti &is, int n);
std::optional<Urun> urunOku(Baglanti &is, qint64 urunNo);

// Frees button N: every product carrying its number loses the number and its
// own colour. Pictures stay with their products, on disk and in the store.
// Gives the number of products freed.
int numarayiBosalt(Baglanti &is, int n);

// What a binding did, for the screen.
struct Atama
{
    std::optional<int> eskiButon; // the button the product was on before (2 … 449)
    bool baskasindanAlindi = false; // another product was on button N and is now free
    Urun urun;                    // the product as it is now stored
};

// Binds the product to button N; a product that was on N is freed in the
// same transaction (it keeps its picture). Its picture file, when it lies in the
// pictures folder, is renamed after button N; a product that still named a
// file of that name (left there when it was taken off the button) stops
// naming it first, so no product ends up showing another's picture. A
// picture whose file is gone is forgotten; one outside the folder is left
// as it is. Throws VeriHatasi when the product does not exist.
Atama urunuAta(Baglanti &is, qint64 urunNo, int n, const QString &resimKlasoru);

} // namespace HizliButonBaglama
