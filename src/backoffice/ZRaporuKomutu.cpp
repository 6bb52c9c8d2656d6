#include "backoffice/ZRaporu.h"

#include "backoffice/KasaYazdirma.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/TFormBekleyin.h"

#include <QWidget>

// The reports window's command: it waits behind the busy window, previews
// or prints, so it lives with the windows; the figures stay in ZRaporu.cpp.
namespace ZRaporu {

bool calistir(VeriModulu &veriModulu, QWidget *sahip, const GunKapsami &donem, const QString &kullaniciAdi)
{
    bool satisVar = false;
    RenderedReport rapor;
    Cikti c;
    const bool hazir = Komut::calistir(sahip, [&] {
        Baglanti &b = veriModulu.baglanti;
        satisVar = !Sorgu(b, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(b.quote(QStringLiteral("Satislar"))))
                        .scalar()
                        .isNull();
        if (!satisVar)
            return;
        c = cikti(Ayarlar::zRaporu());
        // Closed before the preview, the printing or an error shows.
        TFormBekleyin bekle(sahip ? sahip->window() : nullptr);
        rapor = hazirla(hesapla(b, veriModulu.baglanti2, donem, kullaniciAdi), veriModulu, c.sablon);
    });
    if (!hazir)
        return false;
    if (!satisVar) {
        Mesaj::bilgi(SatisYokMesaji, sahip);
        return false;
    }
    if (c.mod == Ayarlar::CiktiModu::Onizle) {
        ReportPreview::show(rapor, c.yazici, sahip);
        return true;
    }
    if (c.yazdirmaPenceresi)
        return KasaYazdirma::pencereyleYazdir(rapor, c.yazici, sahip);
    QString hata;
    if (!ReportOutput::print(rapor, c.yazici, 1, &hata)) {
        Mesaj::hataGoster(hata, sahip);
        return false;
    }
    return true;
}

} // namespace ZRaporu
