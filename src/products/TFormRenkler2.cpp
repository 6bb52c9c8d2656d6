#include "products/TFormRenkler2.h"

#include <QGuiApplication>
#include <QScreen>

TFormRenkler2::TFormRenkler2(QWidget *sahibi, VeriModulu &veri, QSize ekran)
    : AdListesiPenceresi(sahibi, veri, AdListesiTanimi::renkler())
{
    setObjectName(QStringLiteral("FormRenkler2"));
    kur(false);
    ozelKodBasliklari();
    // Its design size fits the smallest till screen: it grows with a wider
    // screen and keeps that size on a narrower one, where shrunk captions
    // would be cut.
    if (!ekran.isValid() || ekran.isEmpty())
        ekran = QGuiApplication::primaryScreen()->geometry().size();
    ekranaUydur(ekran, qMax(1.0, ekran.width() / OlcekGenisligi), 0.14, 0.8);
}

TFormRenkler2 *renkPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca)
{
    auto *pencere = new TFormRenkler2(urunKarti, veri);
    pencere->kapaninca(std::move(kapaninca));
    pencere->show();
    return pencere;
}
