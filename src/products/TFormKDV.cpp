/*
 * Presets the shared rate window for VAT, fits it to the screen and opens it over the product
 * record window.
 */
#include "products/TFormKDV.h"

#include "platform/ui/Pencere.h"

#include <QGuiApplication>
#include <QScreen>

TFormKDV::TFormKDV(QWidget *sahibi, VeriModulu &veri, QSize ekran)
    : KdvBirimPenceresi(sahibi, veri, KdvBirimSatiri::Tur::Kdv, QStringLiteral("KDV"),
                        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
{
    setObjectName(QStringLiteral("FormKDV"));
    if (!ekran.isValid() || ekran.isEmpty())
        ekran = QGuiApplication::primaryScreen()->geometry().size();
    // Scaling comes first because the centring uses the scaled size; a screen 1271 pixels wide
    // gives a factor of 1.
    Pencere::olcekle(this, ekran.width() / 1271.0);
    move((ekran.width() - width()) / 2, (ekran.height() - height()) / 2);
}

TFormKDV *kdvPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca)
{
    auto *pencere = new TFormKDV(urunKarti, veri);
    pencere->kapaninca(std::move(kapaninca));
    pencere->show();
    return pencere;
}
