#include "core/SatisEkrani.h"

#include "dashboard/TFORMANA.h"

#include "core/TMdiForm.h"
#include "platform/store/VeriModulu.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/TForm2.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace SatisEkrani {

namespace {
Acici &testAcici()
{
    static Acici a;
    return a;
}
} // namespace

Acici setTestAcici(Acici acici)
{
    Acici eski = std::move(testAcici());
    testAcici() = std::move(acici);
    return eski;
}

} // namespace SatisEkrani

void SatisEkraniniAc(TMdiForm *mdiForm)
{
    if (SatisEkrani::testAcici()) {
        SatisEkrani::testAcici()(mdiForm);
        return;
    }
    SatisOturumu oturum;
    oturum.veriModulu = &mdiForm->veriModulu();
    oturum.baglanti = &oturum.veriModulu->baglanti;
    oturum.baglanti2 = &oturum.veriModulu->baglanti2;
    oturum.kullaniciAdi = mdiForm->kullaniciAdi->text();
    oturum.kullaniciTipi = mdiForm->kullaniciTipi->text();
    const QPointer<TMdiForm> mdi = mdiForm;
    // The flag is ticked exactly while the customer's window is open,
    // whoever opens or closes it.
    TForm2::setAcikGozlemcisi([mdi](bool acik) {
        if (mdi)
            mdi->ikinciEkran->setChecked(acik);
    });
    oturum.ikinciEkran = mdiForm->ikinciEkran->isChecked();
    oturum.posKapali = [mdi](bool kapali) {
        if (mdi)
            mdi->POSKapali->setChecked(kapali);
    };
    // A logout leaves the login window with an empty password in front.
    oturum.oturumKapat = [mdi](bool) {
        panolariKapat();
        if (mdi)
            mdi->tsifre->clear();
    };
    satisEkraniniAc(mdiForm, oturum);
    mdiForm->sLabelFX1->hide();
}
