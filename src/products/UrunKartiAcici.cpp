#include "products/UrunKartiAcici.h"

#include "platform/ui/Mesaj.h"

// Stands in until the product record window is part of the program.
void urunKartiniAc(QWidget *owner, qlonglong urunNo, std::function<void()> kapaninca)
{
    Q_UNUSED(urunNo);
    Mesaj::bilgi(QStringLiteral("Bu bölüm henüz kullanılamıyor."), owner);
    if (kapaninca)
        kapaninca();
}
