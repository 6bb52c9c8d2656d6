#include "core/PencereKomutu.h"

#include "platform/VeldHata.h"
#include "platform/store/StoreError.h"
#include "platform/ui/Mesaj.h"

bool komutCalistir(QWidget *pencere, const std::function<void()> &komut)
{
    try {
        komut();
        return true;
    } catch (const StoreError &e) {
        Mesaj::hataGoster(e.text(), pencere);
    } catch (const VeldHata &e) {
        Mesaj::hataGoster(e.metin(), pencere);
    }
    return false;
}

void AcanKilidi::kilitle(QWidget *acan, QWidget *pencere)
{
    birak();
    if (!acan)
        return;
    m_acan = acan;
    acan->setEnabled(false);
    // A window (not a plain child) can be enabled while its owner is not.
    if (pencere)
        pencere->setEnabled(true);
}

void AcanKilidi::birak()
{
    if (m_acan)
        m_acan->setEnabled(true);
    m_acan = nullptr;
}
