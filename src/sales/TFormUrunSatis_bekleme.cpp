// Hold and recall of the sales window: "MÜŞTERİ BEKLET" and the dialog's results.

#include "sales/TFormUrunSatis.h"

#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "sales/BeklemeSlotlari.h"
#include "sales/DegisimAlacagi.h"
#include "sales/Sepet.h"
#include "sales/SepetModeli.h"
#include "sales/TFormBeklemeyeAlma.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

const QString kMusteriBeklet = QStringLiteral("MÜŞTERİ\nBEKLET");
const QString kBekleyenCek = QStringLiteral("BEKLEYEN\nÇEK");

} // namespace

void TFormUrunSatis::beklemeKomutlariniHazirla()
{
    connect(tus("sSpeedButton5"), &QAbstractButton::clicked, this, &TFormUrunSatis::sSpeedButton25Click);
    connect(tus("sSpeedButton62"), &QAbstractButton::clicked, this, &TFormUrunSatis::sSpeedButton62Click);
    connect(tus("sSpeedButton32"), &QAbstractButton::clicked, this, &TFormUrunSatis::sSpeedButton32Click);
}

void TFormUrunSatis::sSpeedButton25Click()
{
    bool bos = false;
    if (!Komut::calistir(this, [&] {
            // An exchange's value without lines yet is a sale that can be held.
            bos = BeklemeSlotlari(terminalBaglantisi()).hepsiBos() && m_satis->sepet().satirSayisi() == 0
                  && DegisimAlacagi(terminalBaglantisi()).toplam().isZero();
        }))
        return;
    if (bos) {
        Mesaj::bilgi(QStringLiteral("Beklemeye Alınacak Ürünler Listesi Boş."), this);
        m_seriNumarasi->setFocus();
        return;
    }
    if (!YetkiKontrolu(SatisKomutu::MusteriBeklet))
        return;

    auto *pencere = new TFormBeklemeyeAlma(this, terminalBaglantisi(), m_satis->sepet(), m_ekran);
    connect(pencere, &TFormBeklemeyeAlma::beklemeyeAlindi, this, [this] {
        // The held cart's sale is over on this till: the reset without the
        // cancel right, as a cashier who may hold can always complete a hold.
        SatisEkraniniSifirla();
        m_beklet->setText(kBekleyenCek);
    });
    connect(pencere, &TFormBeklemeyeAlma::cagirildi, this, [this] {
        // The recalled cart is a sale of its own: nothing of the replaced
        // cart's discount, customer or payment goes with it.
        Komut::calistir(this, [this] { m_satis->setIndirim(QString()); });
        m_comboMusteriAdi->setCurrentIndex(-1);
        m_comboMusteriAdi->setEditText(QString());
        yeniOdeme();
        m_satis->toplam().siraNoAyarla(0);
        m_sepetModeli->goster(false);
        tableGeciciSatilanUrunlerAfterPost();
        beklemeyeAlClick();
    });
    connect(pencere, &TFormBeklemeyeAlma::kapandi, this, [this](bool hepsiBos) {
        if (hepsiBos)
            m_beklet->setText(kMusteriBeklet);
        m_seriNumarasi->setFocus();
    });
    pencere->show();
    Pencere::yuvarlakBolge(pencere, 7, 7, pencere->width(), pencere->height(), 27, 27);
}

void TFormUrunSatis::beklemeyeAlClick()
{
    toplamiYenile();
    m_seriNumarasi->setFocus();
}
