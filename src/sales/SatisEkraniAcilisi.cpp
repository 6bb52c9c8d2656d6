#include "sales/SatisEkraniAcilisi.h"

#include <QLineEdit>

TFormUrunSatis *satisEkraniniAc(QWidget *sahip, const SatisOturumu &oturum, QSize ekran)
{
    auto *pencere = new TFormUrunSatis(sahip, oturum, ekran);
    FormUrunSatis = pencere;
    pencere->show();
    pencere->setGeometry(0, 0, pencere->ekran().width(), pencere->ekran().height());
    if (auto *barkod = pencere->findChild<QLineEdit *>(QStringLiteral("seriNumarasi"))) {
        pencere->activateWindow();
        barkod->setFocus();
    }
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
