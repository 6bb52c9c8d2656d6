// The payment commands of the sales window: the five payment keys, the
// storing of the sale and the printing of its receipt.

#include "sales/TFormUrunSatis.h"

#include "platform/VeldHata.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "sales/FisBasligi.h"
#include "sales/FisYazdirici.h"
#include "sales/OdemeKurallari.h"
#include "sales/SatisKaydedici.h"
#include "sales/SatisNoAtayici.h"
#include "sales/Sepet.h"
#include "sales/TFormCOKLUODEME.h"
#include "sales/TFormDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Keeps a part that was not entered apart from one entered as zero: the first shows blank, the
// second shows its amount.
QString parcaMetni(const std::optional<Money> &parca)
{
    return parca ? parca->toText() : QString();
}

const QString kBosSepet = QStringLiteral("Satılacak Ürünler Listesi Boş.");
const QString kVeriYok = QStringLiteral("Veritabanı bağlantısı kurulmadığından satış yapılamıyor.");
const QString kDahaOnceKaydedilmis = QStringLiteral("Bu sepetin satışı daha önce kaydedilmiş; sepet boşaltıldı.");

} // namespace

// Connects the payment keys, shows the payment as it stands and then settles what an earlier run
// left half done. Both settling steps need the store, so they are skipped without it.
void TFormUrunSatis::odemeKomutlariniHazirla()
{
    auto baglaTus = [this](const char *ad, void (TFormUrunSatis::*komut)()) {
        connect(tus(ad), &QAbstractButton::clicked, this, komut);
    };
    baglaTus("NakitSatis", &TFormUrunSatis::NakitSatisClick);
    baglaTus("KartliSatis", &TFormUrunSatis::KartliSatisClick);
    baglaTus("VeresiyeSatis2", &TFormUrunSatis::VeresiyeSatis2Click);
    baglaTus("sSpeedButton33", &TFormUrunSatis::sSpeedButton33Click);
    baglaTus("VeresiyeSatis", &TFormUrunSatis::VeresiyeSatisClick);
    baglaTus("sSpeedButton34", &TFormUrunSatis::sSpeedButton34Click);

    odemeyiYansit();

    // A sale whose storing a crash interrupted is settled before the window
    // shows the cart again: a cart already stored must not be sold twice.
    if (m_oturum.veriModulu) {
        // A waiting exchange is settled before the sale, in a command of its own, so a failure
        // there does not keep the sale from being settled.
        yarimKalanDegisimiTamamla();
        Komut::calistir(this, [this] {
            SatisKaydedici::eskiIsaretiTasi(terminalBaglantisi());
            if (SatisKaydedici(isBaglantisi(), terminalBaglantisi()).yarimKalaniTamamla()
                == SatisKaydedici::YarimKalan::Kaydedilmis)
                Mesaj::bilgi(kDahaOnceKaydedilmis, this);
        });
    }
}

// Copies the payment from m_satis into the window, in that direction only. Code that changes the
// payment calls this afterwards; writing to these widgets directly would leave the sale unchanged.
void TFormUrunSatis::odemeyiYansit()
{
    const SatisOdemesi &odeme = m_satis->odeme();
    // A payment flag needs both the matching type and a sale number, so a type alone, before a
    // number was taken, checks nothing.
    for (auto it = m_odemeBayraklari.cbegin(); it != m_odemeBayraklari.cend(); ++it)
        it.value()->setChecked(odeme.satisNo && it.key() == odeme.tur);
    m_musteriNoEtiketi->setText(odeme.musteriNo ? QString::number(*odeme.musteriNo) : QString());
    m_cokluNakit->setText(parcaMetni(odeme.parcalar.nakit));
    m_cokluKart->setText(parcaMetni(odeme.parcalar.kart));
    m_cokluBorc->setText(parcaMetni(odeme.parcalar.borc));
    m_edit4->setText(odeme.satisNotu);
    modlariYansit();
}

void TFormUrunSatis::modlariYansit()
{
    m_indirim->setText(m_satis->indirim());
    m_edit2->setText(m_satis->carpan());
    m_fiyatModu->setChecked(m_satis->ikinciFiyat());
    m_fiyatGorAktif->setChecked(m_satis->fiyatGor());
}

// Starts a fresh payment but carries over the customer name that stands in the field, so that the
// display and the sale agree.
void TFormUrunSatis::yeniOdeme()
{
    m_satis->yeniOdeme(m_comboMusteriAdi->currentText());
    odemeyiYansit();
}

// Runs before a payment begins, in this order: the cart has lines, a credit sale has a customer,
// the user has the right. The first one that fails ends the payment, and nothing has been changed
// by then.
bool TFormUrunSatis::odemeKontrolleri(OdemeTuru tur)
{
    qint64 satirlar = 0;
    // The lines are counted in the stored cart and not in the grid. If the count cannot be read,
    // the payment stops instead of treating the cart as empty.
    if (!Komut::calistir(this, [&] { satirlar = m_satis->sepet().satirSayisi(); }))
        return false;
    if (satirlar == 0) {
        Mesaj::bilgi(kBosSepet, this);
        m_seriNumarasi->setFocus();
        return false;
    }
    if (tur == OdemeTuru::Veresiye && m_satis->odeme().musteriAdi.isEmpty()) {
        Mesaj::bilgi(QStringLiteral("Lütfen Önce Müşteriyi Seçiniz."), this);
        return false;
    }
    return YetkiKontrolu(AcikSatis::odemeKomutu(tur));
}

void TFormUrunSatis::NakitSatisClick()
{
    if (odemeKontrolleri(OdemeTuru::Nakit))
        odemeyiBaslat(OdemeTuru::Nakit);
}

void TFormUrunSatis::KartliSatisClick()
{
    if (odemeKontrolleri(OdemeTuru::Kart))
        odemeyiBaslat(OdemeTuru::Kart);
}

void TFormUrunSatis::VeresiyeSatis2Click()
{
    if (odemeKontrolleri(OdemeTuru::Veresiye))
        veresiyeSatisGizliClick();
}

void TFormUrunSatis::veresiyeSatisGizliClick()
{
    odemeyiBaslat(OdemeTuru::Veresiye);
}

void TFormUrunSatis::sSpeedButton33Click()
{
    if (odemeKontrolleri(OdemeTuru::Internet))
        odemeyiBaslat(OdemeTuru::Internet);
}

// Only opens the dialog for the parts. The payment itself starts later, in cokluOdemeTamamlandi,
// once the dialog reports the amounts.
void TFormUrunSatis::VeresiyeSatisClick()
{
    if (!odemeKontrolleri(OdemeTuru::CokluOdeme))
        return;
    auto *d = new TFormCOKLUODEME(this, m_ekran.width(), m_satis->odeme());
    // The dialog deletes itself on closing, so nothing here deletes it, and later code tests
    // m_cokluOdeme before closing it.
    d->setAttribute(Qt::WA_DeleteOnClose);
    m_cokluOdeme = d;
    connect(d, &TFormCOKLUODEME::tamamlandi, this, &TFormUrunSatis::cokluOdemeTamamlandi);
    d->show();
    d->move(m_ekran.width() / 2 - d->width() / 2, m_ekran.height() / 2 - d->height() / 2);
    d->tutarGoster(m_satis->toplam().metin(), Texts::money(m_satis->toplam().toplam()));
    Pencere::yuvarlakBolge(d, 7, 7, d->width() - 2, d->height() - 2, 27, 27);
}

void TFormUrunSatis::cokluOdemeTamamlandi(const OdemeKurallari::ParcaTutarlari &parcalar)
{
    // The parts must be in the payment before it starts, because the receipt and the stored sale
    // are both built from m_satis.
    m_satis->odeme().parcalar = parcalar;
    odemeyiYansit();
    // The payment closes the dialog itself when it asks the print question;
    // otherwise a stored sale closes it and one not stored leaves it open
    // for other parts or "VAZGEÇ".
    if (CokluOdemeButonClick() && m_cokluOdeme)
        m_cokluOdeme->close();
}

bool TFormUrunSatis::CokluOdemeButonClick()
{
    return odemeyiBaslat(OdemeTuru::CokluOdeme);
}

FisBasligi::Girdi TFormUrunSatis::fisBasligi() const
{
    return m_satis->fisBasligi(m_oturum.kullaniciAdi, m_oturum.kullaniciTipi);
}

// The common path of all payment types: settle a sale left half stored, take a number, then print,
// preview, store or ask, depending on the step set for the type. True means that the sale was
// stored or, for the question, only that the question is now open.
bool TFormUrunSatis::odemeyiBaslat(OdemeTuru tur)
{
    if (!m_oturum.veriModulu) {
        hataGoster(kVeriYok);
        return false;
    }
    const OdemeKurallari::OdemeAdimi adim = OdemeKurallari::adim(tur);
    QString indirimMetni;
    bool dahaOnceKaydedilmis = false;
    // The discount is turned into text here, ahead of the number and the printing, so a failure on
    // it stops the payment before anything has been issued.
    if (!Komut::calistir(this, [&] {
            indirimMetni = OdemeKurallari::indirimMetni(m_satis->indirim());
            dahaOnceKaydedilmis = SatisKaydedici(isBaglantisi(), terminalBaglantisi()).yarimKalaniTamamla()
                                  == SatisKaydedici::YarimKalan::Kaydedilmis;
        }))
        return false;
    // The cart on screen belongs to a sale that is already stored. Going on would sell it a second
    // time, so the window is reset and this payment ends.
    if (dahaOnceKaydedilmis) {
        Mesaj::bilgi(kDahaOnceKaydedilmis, this);
        SatisEkraniniSifirla();
        return false;
    }

    // The receipt prints its number from the cart lines, and the sale is
    // stored under it: a receipt printed now gets its number here. A payment
    // cancelled and started again keeps a number it reserved.
    if (!odemeNumarasiniAl(adim == OdemeKurallari::OdemeAdimi::YazdirVeKaydet
                           || adim == OdemeKurallari::OdemeAdimi::OnizleVeKaydet))
        return false;
    // Set only after the number was obtained; a payment that fails earlier keeps its previous
    // type, and the flags do not change.
    m_satis->odeme().tur = tur;
    odemeyiYansit();

    // In the first two cases the receipt comes first and && stops the storing if it did not print.
    // The question leaves the switch, since its answer arrives later in soruCevaplandi.
    switch (adim) {
    case OdemeKurallari::OdemeAdimi::YazdirVeKaydet:
        return fisiYazdir(false) && satisiKaydet();
    case OdemeKurallari::OdemeAdimi::OnizleVeKaydet:
        return fisiYazdir(true) && satisiKaydet();
    case OdemeKurallari::OdemeAdimi::Kaydet:
        return satisiKaydet();
    case OdemeKurallari::OdemeAdimi::Sor:
        break;
    }

    if (tur == OdemeTuru::CokluOdeme && m_cokluOdeme)
        m_cokluOdeme->close();
    const bool modUc = AyarDeposu().oku(Ayarlar::degerAdi(Odeme::fisAyari(tur))) == QLatin1String("3");
    auto *d = new TFormDialog(this, m_ekran.width());
    d->setAttribute(Qt::WA_DeleteOnClose);
    // If the question cannot be filled, the dialog is closed unseen, which also deletes it, and
    // the payment ends with the cart unchanged.
    if (!Komut::calistir(this, [&] { d->sor(fisBasligi().odeme, m_satis->toplam().metin(), indirimMetni, modUc); })) {
        d->close();
        return false;
    }
    connect(d, &TFormDialog::cevaplandi, this,
            [this, d](TFormDialog::Cevap cevap, const QString &satisNotu) { soruCevaplandi(d, cevap, satisNotu); });
    d->show();
    d->move(m_ekran.width() / 2 - d->width() / 2, m_ekran.height() / 2 - d->height() / 2);
    Pencere::yuvarlakBolge(d, 7, 7, d->width() - 2, d->height() - 2, 27, 27);
    return true;
}

// Continues the payment after the question. Closing it stores nothing and returns to the barcode
// field; yes prints and then stores; no stores without a receipt.
void TFormUrunSatis::soruCevaplandi(TFormDialog *soru, TFormDialog::Cevap cevap, const QString &satisNotu)
{
    switch (cevap) {
    case TFormDialog::Cevap::Kapat:
        soru->close();
        m_seriNumarasi->setFocus();
        return;
    case TFormDialog::Cevap::Evet:
        // A receipt that did not print leaves the question open and the sale
        // unstored, so that the cart cannot change while this payment is open.
        if (!fisiYazdir(false))
            return;
        break;
    case TFormDialog::Cevap::Hayir:
        break;
    }
    // The note has to be in the payment before satisiKaydet, which builds the sale from it.
    m_satis->odeme().satisNotu = satisNotu;
    odemeyiYansit();
    // If storing fails, the question stays open and can be answered again.
    if (satisiKaydet())
        soru->close();
}

// Gets the number, writes it to the cart lines and only then to the payment. If the lines cannot
// be written, the payment does not claim a number that the cart lacks. The flag tells whether a
// receipt will be printed before the sale is stored.
bool TFormUrunSatis::odemeNumarasiniAl(bool fisOnceYazilir)
{
    const AcikSatis::Numara n = m_satis->satisNumarasi(isBaglantisi(), fisOnceYazilir);
    if (!n.numara) {
        hataGoster(n.hata);
        return false;
    }
    if (!Komut::calistir(this, [&] { m_satis->sepet().satisNoVer(*n.numara); }))
        return false;
    m_satis->odeme().satisNo = n.numara;
    m_satis->odeme().numaraAyrildi = n.ayrildi;
    return true;
}

bool TFormUrunSatis::SatisFisiYazdir(bool onizleme)
{
    return fisiYazdir(onizleme);
}

// Prints or previews the receipt of the open sale and returns whether it really came out; callers
// store the sale only on true.
bool TFormUrunSatis::fisiYazdir(bool onizleme)
{
    if (!m_oturum.veriModulu) {
        hataGoster(kVeriYok);
        return false;
    }
    // A payment that did not reserve its number (the print question) does
    // it now, before the number is printed.
    if (m_satis->odeme().satisNo && !odemeNumarasiniAl(true))
        return false;
    // The printing shows its own errors; a receipt that did not print stops the payment.
    bool yazdi = false;
    // The command's own result is not needed: yazdi starts as false and is set only by a finished
    // print call, so an error on the way counts as not printed.
    Komut::calistir(this, [&] {
        yazdi = FisYazdirici(*m_oturum.veriModulu)
                    .yazdir(fisBasligi(), onizleme ? FisYazdirici::Cikti::Onizle : FisYazdirici::Cikti::Yazdir, this);
    });
    return yazdi;
}

bool TFormUrunSatis::SatisTamamClick()
{
    return satisiKaydet();
}

// Stores the sale and resets the window. Settling, numbering, reading and storing run in one
// command, so an error in any step skips those after it, and the cart stays on screen.
bool TFormUrunSatis::satisiKaydet()
{
    if (!m_oturum.veriModulu) {
        hataGoster(kVeriYok);
        return false;
    }
    SatisKaydedici kaydedici(isBaglantisi(), terminalBaglantisi());
    bool dahaOnceKaydedilmis = false;
    bool numaraYok = false;
    const bool kaydedildi = Komut::calistir(this, [&] {
        // Checked again although odemeyiBaslat did it already, because time may pass between the
        // two while the print question is open.
        if (kaydedici.yarimKalaniTamamla() == SatisKaydedici::YarimKalan::Kaydedilmis) {
            dahaOnceKaydedilmis = true;
            return;
        }
        // False because no receipt is about to be printed at this point. The number goes into the
        // payment before satisGirdisi builds the sale from it.
        const AcikSatis::Numara n = m_satis->satisNumarasi(isBaglantisi(), false);
        if (!n.numara) {
            // Leaving the lambda early is no error to the command, which would report success, so
            // this flag carries the failure out to the check below.
            numaraYok = true;
            return;
        }
        m_satis->odeme().satisNo = n.numara;
        m_satis->odeme().numaraAyrildi = n.ayrildi;
        SatisGirdisi g = m_satis->satisGirdisi(m_oturum.kullaniciAdi, m_oturum.kullaniciTipi);
        // The lines are read from the stored cart at the last moment, so the sale holds what the
        // store has and not what the grid shows.
        g.satirlar = kaydedici.sepetiOku();
        kaydedici.kaydet(g);
    });
    if (dahaOnceKaydedilmis) {
        Mesaj::bilgi(kDahaOnceKaydedilmis, this);
        SatisEkraniniSifirla();
        return false;
    }
    if (!kaydedildi || numaraYok)
        return false;
    // Reached only after kaydet has finished; resetting earlier would lose the cart of a sale that
    // was not stored.
    SatisEkraniniSifirla();
    return true;
}
