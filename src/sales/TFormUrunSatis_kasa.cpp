// The cash desk from the sales window: "KASA EKSTRE" opens the cash summary.

#include "sales/TFormUrunSatis.h"

#include "backoffice/TformKASAOZET2.h"
#include "platform/ui/Pencere.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

void TFormUrunSatis::kasaKomutlariniHazirla()
{
    if (auto *tus = findChild<QToolButton *>(QStringLiteral("sSpeedButton39")))
        connect(tus, &QToolButton::clicked, this, &TFormUrunSatis::sSpeedButton39Click);
}

void TFormUrunSatis::sSpeedButton39Click()
{
    if (!YetkiKontrolu(QStringLiteral("KASAEKSTRE")) || !m_oturum.veriModulu)
        return;
    // One summary at a time: a second press brings the open one forward.
    static QPointer<TformKASAOZET2> acik;
    if (acik) {
        acik->raise();
        acik->activateWindow();
        return;
    }
    auto *kasa = new TformKASAOZET2(this, *m_oturum.veriModulu, m_oturum.kullaniciAdi, m_ekran.width());
    acik = kasa;
    connect(kasa, &TformKASAOZET2::kapandi, this, [this] { m_seriNumarasi->setFocus(); });
    kasa->show();
}
