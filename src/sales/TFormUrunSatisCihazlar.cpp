// The sales window's devices: the weighing scale, the customer pole display
// and the customer's second monitor. Each is set up by its own routine so a
// missing or failing device never stops the window from opening; the device
// work itself is filled in with the device support.
#include "sales/TFormUrunSatis.h"

void TFormUrunSatis::TeraziBagla()
{
    // Connects the chosen scale (settings ACLASPS1, CASERJR, CASSW1, DENSI).
}

void TFormUrunSatis::TeraziYenidenBagla()
{
    // The opening's second scale set-up; the connection made at creation stands.
}

void TFormUrunSatis::GostergeBagla()
{
    // Opens the pole display on ComPort2 (settings Gosterge…).
}

void TFormUrunSatis::IkinciEkraniAc()
{
    // Shows the customer window on the second monitor.
}

void TFormUrunSatis::IkinciEkranSepetiBagla()
{
    // Gives the second monitor's cart grid this window's cart.
}

void TFormUrunSatis::GostergeUrunYaz()
{
    // Writes m_gostergeUrunMetni, m_gostergeFiyatMetni and m_gostergeToplamMetni to the pole display.
}

void TFormUrunSatis::GostergeHosgeldin()
{
    // Sends the pole display's welcome screen.
}

void TFormUrunSatis::IkinciEkranToplamGoster(const QString &toplamMetni)
{
    Q_UNUSED(toplamMetni)
    // Shows the total and the cart panel on the second monitor.
}

void TFormUrunSatis::TukenecekUrunleriSay()
{
    // Recounts the products at or under their low-stock limit.
}
