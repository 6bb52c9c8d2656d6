#include "core/SatisEkrani.h"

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
    // The opening of the sales window goes here: create TFormUrunSatis owned
    // by mdiForm, show it full screen, focus the barcode field, hide the
    // welcome text and fill the quick-sale pages and buttons.
}
