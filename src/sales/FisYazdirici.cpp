#include "sales/FisYazdirici.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplates.h"
#include "platform/report/StoreReportData.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "sales/DegisimAlacagi.h"
#include "sales/SatisKaydedici.h"

#include <QPointer>

const QString FisYazdirici::YerlesikSablon = QStringLiteral(":/reports/fis.xml");

void FisYazdirici::tablo3Bosalt()
{
    Gorunum &t = m_veri.dsTABLO3;
    if (!t.isOpen())
        t.open();
    if (t.state() != Gorunum::State::Browse)
        t.cancel();
    // Row by row through the view, as every user of the scratch tables does.
    t.first();
    while (!t.isEmpty())
        t.remove();
}

bool FisYazdirici::yazdir(const QStringList &baslik, Cikti cikti, QWidget *parent)
{
    const QString yazici = Ayarlar::fisYazicisi();
    const QString tasarim = Ayarlar::fisTasarim();

    // Empties Tablo3 when the receipt is done, also when it failed.
    struct Temizlik
    {
        FisYazdirici *yazdirici;
        ~Temizlik()
        {
            Komut::calistir(nullptr, [this] { yazdirici->tablo3Bosalt(); });
        }
    };

    RenderedReport rapor;
    {
        Temizlik temizlik{this};
        const bool yazildi = Komut::calistir(parent, [&] {
            // A header row left behind by an earlier failure must not print.
            tablo3Bosalt();
            m_veri.tableGeciciSatilanUrunler.close();
            m_veri.tableGeciciSatilanUrunler.open();
            Gorunum &t = m_veri.dsTABLO3;
            t.append();
            for (int i = 0; i < baslik.size() && i < 10; ++i)
                t.setText(QStringLiteral("Alan%1").arg(i + 1), baslik.at(i));
            t.post();
        });
        if (!yazildi)
            return false;

        const ReportTemplates::Choice sablon = ReportTemplates::shopTemplate(tasarim, YerlesikSablon);
        if (!sablon.problem.isEmpty())
            Mesaj::uyari(sablon.problem, parent);

        const bool hazirlandi = Komut::calistir(parent, [&] {
            const ReportData veriler = storeReportData(m_veri);
            ReportEngine engine(veriler);
            if (m_now.isValid())
                engine.setNow(m_now);
            rapor = engine.run(sablon.report);
        });
        if (!hazirlandi)
            return false;
    }

    if (cikti == Cikti::Onizle) {
        ReportPreview::show(rapor, yazici, parent);
        return true;
    }
    // The printer is looked for now: a missing one stops the payment. The
    // pages go to the print system on the print worker, so the payment does
    // not wait for it; a job refused there is still told to the cashier.
    QString hata;
    QPointer<QWidget> pencere(parent);
    const bool verildi = ReportOutput::printInBackground(rapor, yazici, 1, &hata, [pencere](const QString &neden) {
        Mesaj::hataGoster(QStringLiteral("Fiş yazdırılamadı: %1").arg(neden), pencere.data());
    });
    if (!verildi) {
        Mesaj::hataGoster(hata, parent);
        return false;
    }
    return true;
}

bool FisYazdirici::yazdir(const FisBasligi::Girdi &satis, Cikti cikti, QWidget *parent)
{
    // A printed receipt is the customer's proof of a sale: none is printed
    // for a cart whose sale is stored already, nor under another sale's number.
    if (satis.odeme.satisNo
        && !Komut::calistir(parent, [&] {
               SatisKaydedici(m_veri.baglanti, m_veri.baglanti2).yazdirmadanOnceDenetle(*satis.odeme.satisNo);
           }))
        return false;
    // The sale is stored with an exchange's value waiting in the cart taken
    // back in: the receipt says so.
    FisBasligi::Girdi girdi = satis;
    if (!Komut::calistir(parent, [&] { girdi.degisim = DegisimAlacagi(m_veri.baglanti2).toplam(); }))
        return false;
    return yazdir(FisBasligi::olustur(girdi), cikti, parent);
}
