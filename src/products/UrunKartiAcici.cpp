#include "products/UrunKartiAcici.h"

#include "products/TFormUrunKayit2.h"

TFormUrunKayit2 *urunKartiniAc(QWidget *, VeriModulu &veri, const QString &kullaniciAdi, qlonglong urunNo,
                               std::function<void()> kapaninca)
{
    // A top-level window of its own: the stock browser that asks for it
    // closes right after, and must not take this window with it.
    auto *pencere = new TFormUrunKayit2(veri, kullaniciAdi);
    if (kapaninca)
        QObject::connect(pencere, &TFormUrunKayit2::kapandi, pencere, [k = std::move(kapaninca)] { k(); });
    pencere->show();
    if (urunNo > 0 && !pencere->urunuDuzenle(urunNo))
        pencere->close();
    return pencere;
}
