// The cash desk from the sales window: "KASA EKSTRE" opens the cash summary.

#include "sales/TFormUrunSatis.h"

#include "backoffice/TFormKASA.h"
#include "backoffice/TformKASAOZET2.h"
#include "backoffice/TformUrunlereGoreS.h"
#include "customers/TFormCARIDETAY.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/TFormBekleyin.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

void TFormUrunSatis::kasaKomutlariniHazirla()
{
    // The summary reads the whole day: a store that fails there is told, and
    // the sales window stays.
    connect(tus("sSpeedButton39"), &QAbstractButton::clicked, this,
            [this] { Komut::calistir(this, [this] { sSpeedButton39Click(); }); });
}

void TFormUrunSatis::sSpeedButton39Click()
{
    if (!YetkiKontrolu(SatisKomutu::KasaEkstre) || !m_oturum.veriModulu)
        return;
    // One summary at a time: a second press brings the open one forward.
    static QPointer<TformKASAOZET2> acik;
    if (acik) {
        acik->raise();
        acik->activateWindow();
        return;
    }
    // Opening computes the day's summary, which takes a while on a busy store.
    auto *kasa = TFormBekleyin::bekle(this, [this] {
        return new TformKASAOZET2(this, *m_oturum.veriModulu, m_oturum.kullaniciAdi, m_ekran.width());
    });
    acik = kasa;
    connect(kasa, &TformKASAOZET2::kapandi, this, &TFormUrunSatis::pencereKapaninca);
    connect(kasa, &TformKASAOZET2::kasaGirdiCiktiIstendi, kasa, [this, kasa] {
        (new TFormKASA(kasa, isBaglantisi(), m_oturum.kullaniciAdi, m_oturum.kullaniciTipi, m_ekran.width()))->show();
    });
    connect(kasa, &TformKASAOZET2::cariDetayIstendi, kasa, [this, kasa](const QDate &ilk, const QDate &son) {
        (new TFormCARIDETAY(kasa, isBaglantisi(), ilk, son))->show();
    });
    connect(kasa, &TformKASAOZET2::urunHareketleriIstendi, kasa, [this, kasa] {
        Komut::calistir(kasa, [this, kasa] { (new TformUrunlereGoreS(kasa, isBaglantisi(), TformUrunlereGoreS::Mod::KasaOzeti))->show(); });
    });
    connect(kasa, &TformKASAOZET2::grupHareketleriIstendi, kasa, [this, kasa] {
        Komut::calistir(kasa, [this, kasa] { (new TformGrupEkstresi2(kasa, isBaglantisi()))->show(); });
    });
    kasa->show();
}
