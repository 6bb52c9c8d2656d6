// The receipt list of the sales window ("FİŞ LİSTESİ", the reload of a past
// receipt) and the print menu of the open cart ("YAZDIR").

#include "sales/TFormUrunSatis.h"

#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "sales/FisListesi.h"
#include "sales/Sepet.h"
#include "sales/SepetModeli.h"
#include "sales/TFormFIS_LISTESI.h"
#include "sales/TFormYAZDIR.h"

#include <QComboBox>
#include <QLineEdit>

void TFormUrunSatis::sSpeedButton62Click()
{
    // Besides the right, a data module is required, because it is dereferenced below.
    if (!YetkiKontrolu(SatisKomutu::FisListesi) || !m_oturum.veriModulu)
        return;
    auto *liste = new TFormFIS_LISTESI(this, *m_oturum.veriModulu, isBaglantisi(), terminalBaglantisi(), m_ekran);
    connect(liste, &TFormFIS_LISTESI::fisCagir, this, &TFormUrunSatis::SonFisiCagirClick);
    connect(liste, &TFormFIS_LISTESI::kapandi, this, [this] { m_seriNumarasi->setFocus(); });
    liste->show();
    Pencere::yuvarlakBolge(liste, 7, 7, liste->width() - 2, liste->height() - 2, 27, 27);
}

// Replaces the open cart with the lines of a past receipt. The old sale's discount, customer and
// payment are cleared only after the load succeeded, so a failure or a no leaves them alone.
void TFormUrunSatis::SonFisiCagirClick(qint64 satisNo)
{
    qint64 satirlar = 0;
    if (!Komut::calistir(this, [&] { satirlar = m_satis->sepet().satirSayisi(); }))
        return;
    // An empty cart has nothing to lose, so the question is skipped.
    if (satirlar > 0
        && !Mesaj::soru(
            QStringLiteral("Aktif olarak var olan bir işleminiz mevcut, devam etmen istediğinize emin misiniz?"), this))
        return;
    int yuklenen = 0;
    if (!Komut::calistir(this, [&] {
            yuklenen = FisListesi(isBaglantisi(), terminalBaglantisi()).sepeteYukle(satisNo, m_satis->sepet());
        }))
        return;
    // A new sale: nothing of the replaced cart's discount, customer or payment goes with it.
    Komut::calistir(this, [this] { m_satis->setIndirim(QString()); });
    m_comboMusteriAdi->setCurrentIndex(-1);
    // Index -1 drops the chosen entry; the typed text is emptied separately, as an editable combo
    // can hold a name outside its list.
    m_comboMusteriAdi->setEditText(QString());
    yeniOdeme();
    // The line counter continues from the loaded lines: a receipt of three lines sets it to 3.
    m_satis->toplam().siraNoAyarla(yuklenen);
    m_sepetModeli->goster(false);
    tableGeciciSatilanUrunlerAfterPost();
    beklemeyeAlClick();
}

void TFormUrunSatis::sSpeedButton32Click()
{
    if (!YetkiKontrolu(SatisKomutu::Yazdir) || !m_oturum.veriModulu)
        return;
    TFormYAZDIR::Satis satis;
    // The receipt header, payment state and customer name are taken as they stand when the menu
    // opens.
    satis.fis = fisBasligi();
    // A payment counts as begun once it has a sale number.
    satis.odemeBasladi = m_satis->odeme().satisNo.has_value();
    satis.musteriAdi = m_comboMusteriAdi->currentText();
    auto *menu = new TFormYAZDIR(this, *m_oturum.veriModulu, isBaglantisi(), m_satis->sepet(), satis, m_ekran);
    connect(menu, &TFormYAZDIR::kapandi, this, [this] { m_seriNumarasi->setFocus(); });
    menu->show();
    Pencere::yuvarlakBolge(menu, 7, 7, menu->width() - 2, menu->height() - 2, 27, 27);
}
