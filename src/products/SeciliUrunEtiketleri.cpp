/*
 * Makes one label job per product by narrowing the shared product table to each number in turn and
 * running the same template over the store data. Template and printer are looked up once before
 * the loop, the copy count for each print. A failed print throws and ends the run, while the jobs
 * before it have already been handed over.
 */
#include "products/SeciliUrunEtiketleri.h"

#include "platform/VeldHata.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplates.h"
#include "platform/report/StoreReportData.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/FiltreMetni.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Mesaj.h"
#include "products/EtiketRaporuDurumu.h"

namespace {

const QString YerlesikEtiket = QStringLiteral(":/reports/barkod.xml");

// Takes the filter off the shared product table however the jobs end.
struct FiltreKaldirici
{
    Gorunum &tablo;
    ~FiltreKaldirici() { tablo.setFiltered(false); }
};

} // namespace

int SeciliUrunEtiketleri::bas(const QList<qlonglong> &urunNolari, const QString &secilenTasarim, QWidget *parent)
{
    m_veri.tableUreticiler.setFiltered(false);
    if (urunNolari.isEmpty())
        return 0;
    if (!secilenTasarim.isEmpty())
        EtiketRaporuDurumu::setTasarim(secilenTasarim);
    const ReportTemplates::Choice sablon = ReportTemplates::shopTemplate(EtiketRaporuDurumu::tasarim(), YerlesikEtiket);
    // A template problem only warns; the run goes on with the report that came along with it.
    if (!sablon.problem.isEmpty())
        Mesaj::uyari(sablon.problem, parent);
    const QString yazici = Ayarlar::barkodYazicisi();

    Gorunum &urunler = m_veri.tableUrunler;
    // Stands outside the loop so that its destructor takes the filter off on a normal return and
    // also when a print throws.
    FiltreKaldirici kaldirici{urunler};
    int isler = 0;
    for (qlonglong urunNo : urunNolari) {
        urunler.setFiltered(false);
        urunler.setFilter(QStringLiteral("[UrunNo]=") + FiltreMetni::quoted(QString::number(urunNo)));
        urunler.setFiltered(true);
        // Built anew for each job, after the filter is on, so that the report is run for the
        // current product.
        const ReportData data = storeReportData(m_veri);
        const RenderedReport rapor = ReportEngine(data).run(sablon.report);
        if (yazici.isEmpty()) {
            Mesaj::uyari(YaziciYokMesaji, parent);
            ReportPreview::show(rapor, yazici, parent);
        } else {
            QString hata;
            if (!ReportOutput::print(rapor, yazici, EtiketRaporuDurumu::kopya(), &hata))
                throw VeldHata(hata);
        }
        ++isler;
    }
    return isler;
}
