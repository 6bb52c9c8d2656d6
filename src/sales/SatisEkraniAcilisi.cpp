#include "sales/SatisEkraniAcilisi.h"

TFormUrunSatis *satisEkraniniAc(QWidget *sahip, const SatisOturumu &oturum, QSize ekran)
{
    auto *pencere = new TFormUrunSatis(sahip, oturum, ekran);
    pencere->show();
    pencere->setGeometry(0, 0, pencere->ekran().width(), pencere->ekran().height());
    pencere->barkodaOdaklan();
    // The window's creation may just have opened the customer monitor.
    if (pencere->oturum().ikinciEkran)
        pencere->IkinciEkranSepetiBagla();
    // The scale was connected when the window was created; whatever the
    // repeat finds, the page names and the buttons are filled after it.
    pencere->TeraziYenidenBagla();
    pencere->PLUBasliklariYukle();
    pencere->HizliButonFontlari();
    pencere->HizliButonlariYukle();
    return pencere;
}
