#include "products/TFormBedenler2.h"

#include <QGuiApplication>
#include <QScreen>

TFormBedenler2::TFormBedenler2(QWidget *sahibi, VeriModulu &veri, QSize ekran)
    : AdListesiPenceresi(sahibi, veri, AdListesiTanimi::bedenler())
{
    setObjectName(QStringLiteral("FormBedenler2"));
    kur(true);
    ozelKodBasliklari();
    // Its design size fits the smallest till screen: it grows with a wider
    // screen and keeps that size on a narrower one, where shrunk captions
    // would be cut.
    if (!ekran.isValid() || ekran.isEmpty())
        ekran = QGuiApplication::primaryScreen()->geometry().size();
    ekranaUydur(ekran, qMax(1.0, ekran.width() / OlcekGenisligi), 0.14, 0.8);
}

TFormBedenler2 *bedenPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca)
{
    auto *pencere = new TFormBedenler2(urunKarti, veri);
    pencere->kapaninca(std::move(kapaninca));
    pencere->show();
    return pencere;
}
