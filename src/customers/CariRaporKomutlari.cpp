/*
 * Connects the customer reports to the screen. A report is built inside Komut::calistir and comes
 * back as an optional, which separates three outcomes: a failed run ends the command, an empty
 * optional shows a message, and a finished report opens in the preview. The picker's report mode
 * ends in the same satisRaporu.
 */
#include "customers/CariRaporKomutlari.h"

#include "customers/CariDefteri.h"
#include "customers/TFormCARI_LISTESI.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"

namespace CariRaporKomutlari {

void satisRaporu(QWidget *parent, Baglanti &b, qint64 musteriNo, const CariRaporlari::Kapsam &kapsam)
{
    std::optional<RenderedReport> rapor;
    if (!Komut::calistir(parent, [&] { rapor = CariRaporlari::satisRaporu(b, musteriNo, kapsam); }))
        return;
    if (!rapor) {
        Mesaj::bilgi(QStringLiteral("Satışı Gerçekleşen Ürün bulunmamaktadır."), parent);
        return;
    }
    ReportPreview::show(*rapor, QString(), parent);
}

void finansRaporu(QWidget *parent, Baglanti &b, qint64 musteriNo)
{
    std::optional<RenderedReport> rapor;
    QString ad;
    // The name is read in the same run as the report because the empty-report message needs it. It
    // stays empty when the customer is not found.
    if (!Komut::calistir(parent, [&] {
            rapor = CariRaporlari::finansRaporu(b, musteriNo);
            if (const auto m = CariDefteri(b).bul(musteriNo))
                ad = m->AdiSoyadi;
        }))
        return;
    if (!rapor) {
        Mesaj::bilgi(QStringLiteral("Ödeme/Tahsilat ") + ad + QStringLiteral(" için veri bulunmamaktadır. "), parent);
        return;
    }
    ReportPreview::show(*rapor, QString(), parent);
}

CariRaporlari::Kapsam kapsam(bool tarihAraligi, const QDate &bas, const QDate &son, const QString &gunSonuTarih,
                             const QDate &bugun)
{
    using K = CariRaporlari::Kapsam;
    // An empty optional here, when no close date can be read from the text, leads to the range.
    const std::optional<QDate> gunSonu = Texts::parseDate(gunSonuTarih.trimmed());
    // A close dated yesterday or today selects the open day; one dated tomorrow does not, and the
    // range applies although it was not ticked.
    if (!tarihAraligi && gunSonu && bugun >= *gunSonu)
        return {K::Tur::AcikGun, {}, {}};
    return {K::Tur::Aralik, bas, son};
}

TFormCARI_LISTESI *cariSatisRaporuSec(QWidget *acan, Baglanti &b, const CariRaporlari::Kapsam &k, int ekranGenisligi)
{
    auto *liste = new TFormCARI_LISTESI(acan, b, TFormCARI_LISTESI::Mod::CARIHAREKETRAPORU, ekranGenisligi);
    // `k` is copied into the lambda, but `b` is held by reference and must outlive the picker.
    // With the picker as context object the connection ends together with it.
    QObject::connect(liste, &TFormCARI_LISTESI::secildi, liste,
                     [liste, &b, k](qint64 no, const QString &) { satisRaporu(liste, b, no, k); });
    liste->show();
    return liste;
}

} // namespace CariRaporKomutlari
