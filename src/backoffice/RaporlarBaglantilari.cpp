// Where the reports window reaches windows of other parts of the program.

#include "backoffice/TFormRAPORLAR2.h"

#include "backoffice/GunHesabi.h"
#include "backoffice/ZRaporu.h"
#include "customers/CariRaporKomutlari.h"
#include "platform/ui/Komut.h"

#include <QCheckBox>
#include <QDateEdit>

void raporlarZRaporuAc(TFormRAPORLAR2 &pencere)
{
    // The report needs the data module by reference, so without one the command ends quietly
    // before anything runs.
    if (!pencere.veriModulu)
        return;
    Komut::calistir(&pencere, [&] {
        std::optional<QDate> kapanis;
        // Just the day of the last close matters for the scope; with no close found, kapanis stays
        // empty and is passed on like that.
        if (const auto an = GunHesabi::sonKapanis(pencere.baglanti()))
            kapanis = an->date();
        const GunKapsami donem =
            GunHesabi::temelKapsam(kapanis, QDate::currentDate(), pencere.tarih1->date(), pencere.tarih2->date(),
                                   pencere.tariharaligi->isChecked());
        ZRaporu::calistir(*pencere.veriModulu, &pencere, donem, pencere.kullaniciAdi);
    });
}

void raporlarCariSatisRaporuAc(TFormRAPORLAR2 &pencere)
{
    // Unlike the Z report, which asks GunHesabi for the last close, this scope is built from the
    // closing date the window already holds in RaporGunSonuTarih.
    Komut::calistir(&pencere, [&] {
        CariRaporKomutlari::cariSatisRaporuSec(
            &pencere, pencere.baglanti(),
            CariRaporKomutlari::kapsam(pencere.tariharaligi->isChecked(), pencere.tarih1->date(),
                                       pencere.tarih2->date(), pencere.RaporGunSonuTarih, QDate::currentDate()));
    });
}
