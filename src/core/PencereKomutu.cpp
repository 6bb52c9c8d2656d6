#include "core/PencereKomutu.h"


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
