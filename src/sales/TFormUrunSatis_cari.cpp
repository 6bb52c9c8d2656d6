/*
 * Opens the customer accounts window from its key on the sales window, for users who hold the
 * right, and returns the focus to the sale afterwards.
 */
#include "sales/TFormUrunSatis.h"

#include "customers/TformAylikOdemeler.h"
#include "platform/ui/Komut.h"
#include "sales/YetkiKontrolu.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

void TFormUrunSatis::cariKomutlariniHazirla()
{
    connect(tus("sSpeedButton29"), &QAbstractButton::clicked, this, &TFormUrunSatis::sSpeedButton29Click);
}

void TFormUrunSatis::sSpeedButton29Click()
{
    Komut::calistir(this, [this] {
        if (!YetkiKontrolu(SatisKomutu::Cari))
            return;
        auto *finans = new TformAylikOdemeler(this, isBaglantisi(), TformAylikOdemeler::Aile::Satis, ekran().width(),
                                              {m_oturum.kullaniciAdi, m_oturum.kullaniciTipi});
        // Back at the till when the customer work is done.
        const QPointer<QLineEdit> barkod(m_seriNumarasi);
        // The field is also the connection's context, so Qt drops the connection if the field is
        // destroyed before the customer window.
        connect(finans, &QObject::destroyed, barkod, [barkod] {
            if (barkod)
                barkod->setFocus();
        });
        finans->show();
    });
}
