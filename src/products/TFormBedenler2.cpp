#include "products/TFormBedenler2.h"

TFormBedenler2::TFormBedenler2(QWidget *sahibi, VeriModulu &veri)
    : AdListesiPenceresi(sahibi, veri, AdListesiTanimi::bedenler())
{
    setObjectName(QStringLiteral("FormBedenler2"));
    kur(true);
    ozelKodBasliklari();
}

TFormBedenler2 *bedenPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca)
{
    auto *pencere = new TFormBedenler2(urunKarti, veri);
    pencere->kapaninca(std::move(kapaninca));
    pencere->show();
    return pencere;
}
