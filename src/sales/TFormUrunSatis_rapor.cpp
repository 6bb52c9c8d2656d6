// "RAPOR" of the sales window: the reports window, for users with the right.

#include "sales/TFormUrunSatis.h"

#include "backoffice/TFormRAPORLAR2.h"
#include "platform/ui/Komut.h"

#include <QLineEdit>
#include <QToolButton>

void TFormUrunSatis::raporKomutlariniHazirla()
{
    connect(tus("sSpeedButton38"), &QAbstractButton::clicked, this, &TFormUrunSatis::sSpeedButton38Click);
}

void TFormUrunSatis::sSpeedButton38Click()
{
    Komut::calistir(this, [this] {
        if (!YetkiKontrolu(SatisKomutu::Rapor))
            return;
        auto *pencere = new TFormRAPORLAR2(this, isBaglantisi(), m_ekran.width());
        pencere->veriModulu = m_oturum.veriModulu;
        pencere->kullaniciAdi = m_oturum.kullaniciAdi;
        // Back to selling: the barcode field takes the focus when the reports close.
        connect(pencere, &QObject::destroyed, this, [this] { m_seriNumarasi->setFocus(); });
        pencere->show();
    });
}
