/*
 * Prepares what two print commands show: the header row of the cart slip and the receiver rows of
 * the shipping label, both returned to the caller and neither written to the store.
 */
#include "sales/YazdirMenusu.h"

#include "platform/store/Sorgu.h"

#include <memory>

namespace YazdirMenusu {

const QString KargoSablonu = QStringLiteral(":/reports/kargo80mm.xml");

QStringList kayitsizFisBasligi(const FisBasligi::Girdi &girdi, bool odemeBasladi)
{
    if (odemeBasladi)
        return FisBasligi::olustur(girdi);
    // Five empty entries, so the second and third stay blank while the rest keep their positions.
    QStringList alan(5);
    if (!girdi.kullaniciAdi.isEmpty())
        alan[0] = girdi.kullaniciTipi + QStringLiteral(" : ") + girdi.kullaniciAdi;
    // The discount and total lines are the receipt's own.
    const QStringList tam = FisBasligi::olustur(girdi);
    // value() gives an empty text where the receipt's header is shorter, so the index needs no
    // check.
    alan[3] = tam.value(3);
    alan[4] = tam.value(4);
    return alan;
}

ReportData kargoVerisi(Baglanti &isBaglantisi, const QString &musteriAdi, const ReportData *ust)
{
    // Rows are filled by position, so this order must match the SELECT and the addRow call below.
    const QStringList sutunlar = {QStringLiteral("MusteriNo"), QStringLiteral("AdiSoyadi"),
                                  QStringLiteral("TelefonNumarasi"), QStringLiteral("FaturaAdresi")};
    Sorgu q(isBaglantisi, QStringLiteral("SELECT MusteriNo, AdiSoyadi, TelefonNumarasi, FaturaAdresi FROM Musteriler "
                                         "WHERE AdiSoyadi = ? ORDER BY MusteriNo"));
    q.bind(musteriAdi).exec();
    auto kaynak = std::make_shared<MemoryDataSource>(sutunlar);
    while (q.next())
        kaynak->addRow(QVariantList{q.value(0), q.value(1), q.value(2), q.value(3)});
    ReportData veri(ust);
    veri.add(QStringLiteral("frxDBDatasetMusteriler"), kaynak);
    return veri;
}

} // namespace YazdirMenusu
