// Returns and exchanges of the sales window: "İADE", the start of the sale
// that an exchange's value is carried into, and the question before a
// waiting exchange value is dropped.

#include "sales/TFormUrunSatis.h"

#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "sales/DegisimAlacagi.h"
#include "sales/DegisimKaydedici.h"
#include "sales/Sepet.h"
#include "sales/SepetModeli.h"
#include "sales/TformUrunSatisIptali.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

void TFormUrunSatis::iadeKomutlariniHazirla()
{
    connect(tus("sSpeedButton26"), &QAbstractButton::clicked, this, &TFormUrunSatis::sSpeedButton26Click);
}

void TFormUrunSatis::sSpeedButton26Click()
{
    if (!YetkiKontrolu(SatisKomutu::Iade) || !m_oturum.veriModulu)
        return;
    auto *iade = new TformUrunSatisIptali(this, *m_oturum.veriModulu, isBaglantisi(), terminalBaglantisi(),
                                          {m_oturum.kullaniciAdi, m_oturum.kullaniciTipi}, m_ekran);
    connect(iade, &TformUrunSatisIptali::degisimYapildi, this, &TFormUrunSatis::degisimyapClick);
    connect(iade, &TformUrunSatisIptali::kapandi, this, &TFormUrunSatis::pencereKapaninca);
    iade->show();
    Pencere::yuvarlakBolge(iade, 7, 7, iade->width() - 2, iade->height() - 2, 27, 27);
}

void TFormUrunSatis::degisimyapClick(qint64 satisNo, Money deger)
{
    // The exchange stored the return, dropped the open sale and left its
    // value waiting beside the cart in one piece (DegisimKaydedici): the
    // window only starts again from what the store holds.
    (void)satisNo;
    (void)deger;
    SatisEkraniniSifirla();
}

// An exchange that a crash interrupted is settled before the window shows
// the cart: its value waits for this sale if its goods came back.
void TFormUrunSatis::yarimKalanDegisimiTamamla()
{
    Komut::calistir(this, [this] { DegisimKaydedici(isBaglantisi(), terminalBaglantisi()).yarimKalaniTamamla(); });
}

bool TFormUrunSatis::degisimAlacaginiBirak()
{
    DegisimAlacagi::Deger alacak;
    if (!Komut::calistir(this, [&] { alacak = DegisimAlacagi(terminalBaglantisi()).deger(isBaglantisi()); }))
        return false;
    if (alacak.tutar.isZero())
        return true;
    if (!Mesaj::soru(DegisimAlacagi::iptalSorusu(alacak), this))
        return false;
    return Komut::calistir(this, [&] { DegisimAlacagi(terminalBaglantisi()).iptalEt(isBaglantisi()); });
}
