/*
 * Links the customer picker to a sale: it opens over a given window, and its secildi signal passes
 * the number and name to musteriSec. kur() registers this as a callback with TFormCOKLUODEME and
 * has to run before that dialog can use it.
 */
#include "customers/CariSecimi.h"

#include "sales/TFormCOKLUODEME.h"
#include "sales/TFormUrunSatis.h"

#include <QPointer>

TFormCARI_LISTESI *CariSecimi::ac(TFormUrunSatis *satis, QWidget *acan, TFormCARI_LISTESI::Mod mod)
{
    auto *liste = new TFormCARI_LISTESI(acan, satis->isBaglantisi(), mod, satis->ekran().width());
    // Becomes null when the sales window is destroyed, so the lambda does not touch a deleted
    // window.
    QPointer<TFormUrunSatis> hedef(satis);
    QObject::connect(liste, &TFormCARI_LISTESI::secildi, satis, [hedef](qint64 no, const QString &ad) {
        if (hedef)
            hedef->musteriSec(no, ad);
    });
    liste->show();
    return liste;
}

void CariSecimi::kur()
{
    TFormCOKLUODEME::setCariSecici([](QWidget *satisPenceresi, QWidget *dialog) {
        // A window of another type is ignored; without a dialog the picker opens over the sales
        // window itself.
        if (auto *satis = qobject_cast<TFormUrunSatis *>(satisPenceresi))
            ac(satis, dialog ? dialog : satis, TFormCARI_LISTESI::Mod::COKLUODEME);
    });
}
