#include "core/ProgramBaslangici.h"

#include "app/Gezinti.h"
#include "backoffice/GunKapanisi.h"
#include "core/PrintSettings.h"
#include "core/TMdiForm.h"
#include "core/TekOrnek.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/AdDizinleri.h"
#include "platform/store/Baglanti.h"
#include "platform/store/BozukIsareti.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/VeldApplication.h"

#include <QApplication>

int programiBaslat()
{
    VeldApplication::turkceCevirileriYukle();
    TekOrnek kilit;
    if (!kilit.al()) {
        // Another till is running: warn and leave it alone.
        Mesaj::uyari(TekOrnek::uyariMetni());
        return 0;
    }

    // The till's separators and date forms, never the machine's locale.
    Texts::installProcessFormats();
    QApplication::setApplicationDisplayName(QStringLiteral("VELDKAS"));

    // A settings file the reader cannot read is set aside before anything
    // is saved over it; the shop hears of it once, here.
    QStringList ayarlar{AyarDeposu::okunamayanlariAyir(), PrintSettings::unreadableReceiptModes()};
    ayarlar.removeAll(QString());
    if (!ayarlar.isEmpty())
        Mesaj::uyari(ayarlar.join(QStringLiteral("\n\n")));

    // Name indexes that an outside tool or an earlier version wrote in
    // another order are rebuilt before the first name lookup. They are read
    // whole before anything is written into the store, on a connection that
    // leaves the file as it is: a damaged store is refused here and left as
    // it was, as one cut short is, and so is one marked damaged that the
    // engine's check still finds so. A store put back from a backup beside
    // the damaged run's log has that log set aside first, and the shop hears
    // where it was kept. A store that refuses only the rebuild says why and
    // the till still starts.
    AdDizinleri::Onarim onarim;
    QString onarimHatasi;
    try {
        Baglanti::requireWritable(QStringLiteral("veritabani.mdb"));
        Baglanti denetim(QStringLiteral("baslangic"));
        denetim.openFile(QStringLiteral("veritabani.mdb"), Baglanti::Journal::Kept);
        denetim.requireUndamaged();
        onarim = AdDizinleri::denetleVeOnar(denetim);
    } catch (const BozukDepoHatasi &hata) {
        Mesaj::hataGoster(hata.metin());
        return 0;
    } catch (const VeriHatasi &hata) {
        // A store that cannot be opened, or written, is told as the data
        // module meets it below.
        onarimHatasi = hata.metin();
    }
    for (const QString &duyuru : BozukIsareti::duyurular())
        Mesaj::uyari(duyuru);

    // There is no start without the local store; a missing one is never
    // replaced by an empty one.
    std::unique_ptr<VeriModulu> veriModulu;
    try {
        veriModulu = std::make_unique<VeriModulu>();
    } catch (const VeriHatasi &hata) {
        Mesaj::hataGoster(hata.metin());
        return 0;
    }
    if (!onarim.dizinler.isEmpty())
        Mesaj::bilgi(AdDizinleri::onarimMesaji(onarim));
    if (!onarimHatasi.isEmpty())
        Mesaj::hataGoster(onarimHatasi);

    TMdiForm pencere(std::move(veriModulu));

    // The settings cache the last day close for the windows that read it;
    // a close cut short after its commit, or made on another till of a
    // shared store (connected by now), left them naming an older one.
    try {
        QString hata;
        if (!GunKapanisi::ayarlariOnar(pencere.veriModulu().baglanti, &hata))
            Mesaj::uyari(hata);
    } catch (const VeriHatasi &hata) {
        Mesaj::hataGoster(hata.metin());
    }

    Gezinti gezinti(pencere);
    pencere.show();
    QApplication::exec();
    return 0;
}
