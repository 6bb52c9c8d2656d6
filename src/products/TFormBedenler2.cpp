#include "products/TFormBedenler2.h"

TFormBedenler2::TFormBedenler2(QWidget *sahibi, VeriModulu &veri, QSize ekran)
    : AdListesiPenceresi(sahibi, veri, AdListesiTanimi::bedenler())
{
    setObjectName(QStringLiteral("FormBedenler2"));
    kur(true);
    ozelKodBasliklari();
    ekranaUydur(ekran, 0.14, 0.8);
}

TFormBedenler2 *bedenPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca)
{
    auto *pencere = new TFormBedenler2(urunKarti, veri);
    pencere->kapaninca(std::move(kapaninca));
    pencere->show();
    return pencere;
}
