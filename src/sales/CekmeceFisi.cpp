/*
 * Counts a drawer opening, makes its ticket from a single row of TABLO3 and prints it. ac() calls
 * hazirla(), which stores the count before it renders, so an opening whose ticket then fails has
 * still used its number. A failed count or print is shown to the user.
 */
#include "sales/CekmeceFisi.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportTemplates.h"
#include "platform/report/StoreReportData.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"

const QString CekmeceFisi::Sablon = QStringLiteral(":/reports/cekmece.xml");

void CekmeceFisi::tablo3Bosalt()
{
    Gorunum &t = m_veri.dsTABLO3;
    if (!t.isOpen())
        t.open();
    // An unfinished edit is dropped first, so the loop below starts from a view that is only
    // browsing.
    if (t.state() != Gorunum::State::Browse)
        t.cancel();
    t.first();
    while (!t.isEmpty())
        t.remove();
}

std::optional<RenderedReport> CekmeceFisi::hazirla(QWidget *parent)
{
    // One moment serves both the count and the ticket, so the two cannot differ.
    const QDateTime simdi = m_now.isValid() ? m_now : QDateTime::currentDateTime();
    QString hata;
    const std::optional<qint64> numara = Ayarlar::cekmeceAcilisiKaydet(simdi, &hata);
    if (!numara) {
        Mesaj::hata(hata, parent);
        return std::nullopt;
    }

    // Kept outside the lambda because the row it is made from is removed when the lambda ends.
    RenderedReport rapor;
    const bool hazir = Komut::calistir(parent, [&] {
        // Tablo3 carries only this ticket's row while it prints, also after a failure.
        struct Temizlik
        {
            CekmeceFisi *fis;
            ~Temizlik()
            {
                Komut::calistir(nullptr, [this] { fis->tablo3Bosalt(); });
            }
        } temizlik{this};
        tablo3Bosalt();
        Gorunum &t = m_veri.dsTABLO3;
        t.append();
        t.setText(QStringLiteral("Alan1"), QString::number(*numara));
        t.post();
        const ReportData veriler = storeReportData(m_veri);
        ReportEngine engine(veriler);
        engine.setNow(simdi);
        rapor = engine.run(ReportTemplates::builtIn(Sablon));
    });
    if (!hazir)
        return std::nullopt;
    return rapor;
}

bool CekmeceFisi::ac(QWidget *parent)
{
    const std::optional<RenderedReport> rapor = hazirla(parent);
    if (!rapor)
        return false;
    QString hata;
    if (!ReportOutput::print(*rapor, Ayarlar::fisYazicisi(), 1, &hata)) {
        Mesaj::hata(hata, parent);
        return false;
    }
    return true;
}
