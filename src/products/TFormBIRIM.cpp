/*
 * Supplies the shared base window with the kind, key and field order for units, centres it on the
 * primary screen, and opens it with a callback for its closing.
 */
#include "products/TFormBIRIM.h"

#include <QGuiApplication>
#include <QScreen>

TFormBIRIM::TFormBIRIM(QWidget *sahibi, VeriModulu &veri)
    : KdvBirimPenceresi(sahibi, veri, KdvBirimSatiri::Tur::Birim, QStringLiteral("BIRIM"),
                        {9, 8, 7, 6, 5, 4, 3, 2, 12, 11, 10, 1})
{
    setObjectName(QStringLiteral("FormBIRIM"));
    const QSize ekran = QGuiApplication::primaryScreen()->geometry().size();
    move((ekran.width() - width()) / 2, (ekran.height() - height()) / 2);
}

TFormBIRIM *birimPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca)
{
    auto *pencere = new TFormBIRIM(urunKarti, veri);
    // The callback is set before the window is shown.
    pencere->kapaninca(std::move(kapaninca));
    pencere->show();
    return pencere;
}
