#include "products/TFormRenkler2.h"

TFormRenkler2::TFormRenkler2(QWidget *sahibi, VeriModulu &veri, QSize ekran)
    : AdListesiPenceresi(sahibi, veri, AdListesiTanimi::renkler())
{
    setObjectName(QStringLiteral("FormRenkler2"));
    kur(false);
    ozelKodBasliklari();
    ekranaUydur(ekran, 0.14, 0.8);
}

TFormRenkler2 *renkPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca)
{
    auto *pencere = new TFormRenkler2(urunKarti, veri);
    pencere->kapaninca(std::move(kapaninca));
    pencere->show();
    return pencere;
}
