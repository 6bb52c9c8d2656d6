#include "products/UrunKartiAcici.h"

#include "core/TMdiForm.h"
#include "platform/ui/Mesaj.h"
#include "products/TFormUrunKayit2.h"

#include <QApplication>
#include <QLabel>

void urunKartiniAc(QWidget *owner, qlonglong urunNo, std::function<void()> kapaninca)
{
    // The login window is the program's main window and owns the data module.
    TMdiForm *mdi = nullptr;
    for (QWidget *w = owner; w && !mdi; w = w->parentWidget())
        mdi = qobject_cast<TMdiForm *>(w);
    const QWidgetList pencereler = QApplication::topLevelWidgets();
    for (int i = 0; !mdi && i < pencereler.size(); ++i)
        mdi = qobject_cast<TMdiForm *>(pencereler.at(i));
    if (!mdi) {
        Mesaj::hata(QStringLiteral("Veri modülü bulunamadı; ürün kartı açılamadı."), owner);
        if (kapaninca)
            kapaninca();
        return;
    }
    urunKartiniAc(owner, mdi->veriModulu(), mdi->kullaniciAdi->text(), urunNo, std::move(kapaninca));
}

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
