// The sales window's devices: the weighing scale, the customer pole display
// and the customer's second monitor. Each is set up by its own routine so a
// missing or failing device never stops the window from opening.
#include "sales/TFormUrunSatis.h"

#include "platform/store/Gorunum.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "sales/CekmeceFisi.h"
#include "sales/Gosterge.h"
#include "sales/SepetModeli.h"
#include "sales/TForm2.h"
#include "sales/YetkiKontrolu.h"
#include "sales/TeraziOkuyucu.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {
QTimer *modelZamanlayicisi(Ayarlar::TeraziModeli model, QTimer *t1, QTimer *t2, QTimer *t3)
{
    switch (model) {
    case Ayarlar::TeraziModeli::CASERJR: return t1;
    case Ayarlar::TeraziModeli::ACLASPS1: return t2;
    case Ayarlar::TeraziModeli::CASSW1: return t3;
    case Ayarlar::TeraziModeli::DENSI: return nullptr;
    }
    return nullptr;
}
// A click on the weight, for the DENSI scale's disconnect.
class GramajTiklamasi : public QObject
{
public:
    GramajTiklamasi(TFormUrunSatis *pencere, QWidget *gramaj) : QObject(gramaj), m_pencere(pencere)
    {
        setObjectName(QStringLiteral("gramajTiklamasi"));
        gramaj->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *olay) override
    {
        if (olay->type() == QEvent::MouseButtonRelease)
            m_pencere->gramajClick();
        return false;
    }

private:
    TFormUrunSatis *m_pencere;
};

const QString DensiBaglantiHatasi = QStringLiteral(
    "HATA! DENSI Terazi Bağlantıyı gerçekleştiremedik. Yanlış Port ya da USB takılı değil.\r Lütfen "
    "kontrollerini yapıp tekrar deneyin.");
} // namespace

void TFormUrunSatis::teraziyiBagla(const Ayarlar::TeraziAyari &ayar, bool mesajla)
{
    const bool densi = ayar.model == Ayarlar::TeraziModeli::DENSI;
    m_densiAktif = densi;
    m_densiAktiflik->setChecked(densi);
    if (densi && !m_gramajTiklamasi) {
        m_gramajTiklamasi = new GramajTiklamasi(this, m_gramaj);
        connect(m_teraziButon, &QPushButton::clicked, this, &TFormUrunSatis::TeraziButonClick);
    }
    // A weight is sold by only while it is fresher than a few polls.
    m_teraziAgirligi.setGecerlilikMs(std::max<qint64>(TeraziAgirligi::VarsayilanGecerlilikMs, 3LL * ayar.aralikMs));
    QString mesaj;
    if (!m_comPort1->bagla(ayar, modelZamanlayicisi(ayar.model, m_timer1, m_timer2, m_timer3), &mesaj)) {
        if (mesajla)
            Mesaj::hata(mesaj, this);
        return;
    }
    m_gramaj->show();
    m_label451->setText(QStringLiteral("TERAZİ GRAMAJ"));
    m_gramajKAPALI->hide();
}

void TFormUrunSatis::TeraziBagla()
{
    if (const auto ayar = Ayarlar::secilenTerazi())
        teraziyiBagla(*ayar, true);
}

void TFormUrunSatis::TeraziYenidenBagla()
{
    // The opening sets the scale up once more from the same settings, DENSI
    // included whoever opens the window. The port already open on that name
    // stays as it is; a port that failed at creation has had its message.
    if (const auto ayar = Ayarlar::secilenTerazi())
        teraziyiBagla(*ayar, false);
}

void TFormUrunSatis::teraziAgirligiGeldi(const QString &metin, std::optional<double> kilogram)
{
    m_gramaj->setText(metin);
    if (kilogram)
        m_teraziAgirligi.kaydet(*kilogram);
    else
        m_teraziAgirligi.temizle();
}

QString TFormUrunSatis::dukkanAdi()
{
    QString ad;
    if (!m_oturum.veriModulu)
        return ad;
    Komut::calistir(this, [&] {
        Gorunum &g = m_oturum.veriModulu->tableUreticiler;
        if (!g.isOpen())
            g.open();
        if (!g.isEmpty())
            ad = g.text(QStringLiteral("UreticiAdi"));
    });
    return ad;
}

void TFormUrunSatis::GostergeBagla()
{
    const Ayarlar::GostergeAyari ayar = Ayarlar::gosterge();
    for (const QString &mesaj : ayar.mesajlar)
        Mesaj::hata(mesaj, this);
    QString mesaj;
    if (!m_comPort2->bagla(ayar, &mesaj)) {
        Mesaj::hata(mesaj, this);
        return;
    }
    m_gostergeAcikDurumu = true;
    m_gostergeAcik->setChecked(true);
    if (!m_comPort2->hosgeldin(dukkanAdi()))
        Mesaj::hata(QStringLiteral("Gösterge port açılamadı: Hoş geldiniz yazısı gönderilemedi"), this);
}

void TFormUrunSatis::IkinciEkraniAc()
{
    // A customer window left open by the previous sales window is reused.
    if (TForm2::ac(dukkanAdi(), this))
        m_oturum.ikinciEkran = true;
}

void TFormUrunSatis::IkinciEkranSepetiBagla()
{
    TForm2 *ekran = TForm2::acik();
    if (!ekran)
        return;
    ekran->sepetiBagla(m_sepetModeli, m_DBGrid1->selectionModel());
    // A cart resumed from before shows its total to the customer at once.
    if (m_sepetModeli->rowCount() > 0)
        ekran->toplamGoster(m_satis->toplam().metin());
}

void TFormUrunSatis::GostergeUrunYaz()
{
    m_comPort2->urunYaz(m_gostergeUrunMetni, m_gostergeFiyatMetni, m_gostergeToplamMetni);
}

void TFormUrunSatis::GostergeHosgeldin()
{
    m_comPort2->hosgeldin(dukkanAdi());
}

void TFormUrunSatis::IkinciEkranToplamGoster(const QString &toplamMetni)
{
    if (TForm2 *ekran = TForm2::acik())
        ekran->toplamGoster(toplamMetni);
}

void TFormUrunSatis::sSpeedButton34Click()
{
    Komut::calistir(this, [this] {
        if (!YetkiKontrolu(SatisKomutu::Cekmece))
            return;
        if (!m_oturum.veriModulu)
            return;
        CekmeceFisi(*m_oturum.veriModulu).ac(this);
    });
    m_seriNumarasi->setFocus();
}

void TFormUrunSatis::gramajClick()
{
    if (!m_densiAktif)
        return;
    m_comPort1->kes();
    m_teraziAgirligi.temizle();
    m_gramaj->hide();
    m_teraziButon->setGeometry(m_gramaj->geometry());
    m_teraziButon->show();
}

void TFormUrunSatis::TeraziButonClick()
{
    const Ayarlar::TeraziAyari ayar = Ayarlar::terazi(Ayarlar::TeraziModeli::DENSI);
    if (ayar.aralikGecersiz || !m_comPort1->bagla(ayar, nullptr)) {
        Mesaj::hata(DensiBaglantiHatasi, this);
        return;
    }
    m_gramaj->show();
    m_teraziButon->hide();
}
