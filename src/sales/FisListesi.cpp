/*
 * Reads stored receipts from the sales connection as list entries or as report datasets, and
 * copies one receipt's lines back into the cart. Paging goes by receipt number: the caller hands
 * in the last number it holds and gets the receipts below it. The report path runs three queries
 * and turns each into a memory source through satirlar. The reload path reads from the sales
 * connection first and only then writes to the cart's connection.
 */
#include "sales/FisListesi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/Islem.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"
#include "sales/Sepet.h"

#include <QStringList>

#include <memory>

const QString FisListesi::YerlesikSablon = QStringLiteral(":/reports/geriyedonukfis.xml");

namespace {

// The page reader takes these by position, 0 for SatisNo to 6 for MusteriAdi, so a column put in
// between shifts its reads. The report takes them by name as well.
const QString kSatisSutunlari = QStringLiteral("SatisNo, SatisTarihi, SatisSaati, SatisTipi, Kazanc, ToplamTutar, "
                                               "MusteriAdi, KullaniciAdi");

// Every column of the query's rows, under the query's column names, as the
// program's values (money as Money, dates as date-times), not the stored form.
std::shared_ptr<MemoryDataSource> satirlar(Baglanti &b, Sorgu &q, const QString &tablo, const QStringList &sutunlar)
{
    const TableDef *t = Schema::table(tablo);
    if (!t)
        throw VeriHatasi(QStringLiteral("%1 tablosu yok").arg(tablo));
    QList<const ColumnDef *> tanimlar;
    for (const QString &s : sutunlar) {
        // Definition i decodes value i of each row, so the query must select the same columns in
        // the same order as sutunlar.
        const ColumnDef *c = t->column(s);
        if (!c)
            throw VeriHatasi(QStringLiteral("%1.%2 sütunu yok").arg(tablo, s));
        tanimlar << c;
    }
    auto kaynak = std::make_shared<MemoryDataSource>(sutunlar);
    while (q.next()) {
        QVariantList degerler;
        // The sale time is passed as text through Texts::timeOfDay; the other columns are
        // converted by their definitions.
        for (int i = 0; i < sutunlar.size(); ++i)
            degerler << (sutunlar.at(i) == QLatin1String("SatisSaati")
                             ? QVariant(Texts::timeOfDay(q.value(i).toString()))
                             : DegerDonusumu::fromStore(*tanimlar.at(i), q.value(i), b.dialect()));
        kaynak->addRow(degerler);
    }
    return kaynak;
}

// Cuts at every comma, so it suits plain column names only, not expressions with commas. The trim
// matters because the names are looked up in the schema: "SatisNo, UrunNo" must give "UrunNo"
// without its leading blank.
QStringList sutunAdlari(const QString &liste)
{
    QStringList l = liste.split(QLatin1Char(','));
    for (QString &s : l)
        s = s.trimmed();
    return l;
}

} // namespace

FisListesi::FisListesi(Baglanti &isBaglantisi, Baglanti &terminal)
    : m_is(isBaglantisi)
    , m_terminal(terminal)
{
}

QList<FisOzeti> FisListesi::sayfa(std::optional<qint64> oncekiSatisNo, int adet)
{
    QList<FisOzeti> fisler;
    sayfaEkle(fisler, oncekiSatisNo, adet);
    return fisler;
}

void FisListesi::sayfaEkle(QList<FisOzeti> &fisler, std::optional<qint64> oncekiSatisNo, int adet)
{
    // The unique index on SatisNo serves both the order and the start of the
    // page: a page costs its own rows, however many receipts there are.
    const QString sql = QStringLiteral("SELECT %1 FROM Satislar %2 ORDER BY SatisNo DESC LIMIT ?")
                            .arg(kSatisSutunlari,
                                 oncekiSatisNo ? QStringLiteral("WHERE SatisNo < ?") : QString());
    // Values are bound in the order of the marks: the number first when there is a WHERE, then the
    // limit. With 501 and 200 the page starts at the highest number below 501 and holds at most
    // 200 receipts.
    Sorgu q(m_is, sql);
    if (oncekiSatisNo)
        q.bind(*oncekiSatisNo);
    q.bind(adet).exec();
    while (q.next()) {
        FisOzeti f;
        f.SatisNo = q.integer(0);
        f.SatisTarihi = q.dateTime(1);
        f.SatisSaati = q.text(2);
        f.SatisTipi = q.text(3);
        f.Kazanc = q.money(4);
        f.ToplamTutar = q.money(5);
        f.MusteriAdi = q.text(6);
        fisler.append(f);
    }
}

std::optional<qint64> FisListesi::sonFisNo()
{
    const QVariant no = Sorgu(m_is, QStringLiteral("SELECT MAX(SatisNo) FROM Satislar")).scalar();
    // MAX over an empty table still gives one row, holding NULL, so the null value is what tells
    // that there are no receipts.
    if (no.isNull())
        return std::nullopt;
    return no.toLongLong();
}

ReportData FisListesi::raporVerisi(qint64 satisNo, const ReportData *ust)
{
    ReportData veri(ust);
    const QString urunSutunlari = QStringLiteral("SatisNo, UrunNo, UrunAdi, BirimAdedi, BirimSatisFiyati, "
                                                 "UrunSatisTutari, BirimAlisFiyati, SatisTarihi, MusteriNo, "
                                                 "MusteriAdi, barkod");
    Sorgu urunler(m_is, QStringLiteral("SELECT %1 FROM SatilanUrunler WHERE SatisNo = ? ORDER BY UrunSatisNo")
                            .arg(urunSutunlari));
    urunler.bind(satisNo).exec();
    veri.add(QStringLiteral("frxDBSatilanUrunler"), satirlar(m_is, urunler, QStringLiteral("SatilanUrunler"), sutunAdlari(urunSutunlari)));

    // The query writes these columns with h. and t. prefixes, so the plain names are kept apart
    // here. Both lists must change together, in the same order.
    const QString hareketSutunlari =
        QStringLiteral("satisNo, borc, kart, nakit, internet, indirim, paraUstu, alinanPara, KullaniciAdi");
    // A refund of a receipt from a closed day leaves the receipt's row as the
    // close counted it and writes its own row beside it: the amounts are what
    // the rows leave together, the rest is the sale's own row. satisNo is a
    // text column here.
    Sorgu hareket(m_is, QStringLiteral("SELECT h.satisNo, t.borc, t.kart, t.nakit, t.internet, t.indirim, h.paraUstu, "
                                       "h.alinanPara, h.KullaniciAdi FROM satisHareketleri h CROSS JOIN "
                                       "(SELECT SUM(borc) AS borc, SUM(kart) AS kart, SUM(nakit) AS nakit, "
                                       "SUM(internet) AS internet, SUM(indirim) AS indirim FROM satisHareketleri "
                                       "WHERE satisNo = ?) t WHERE h.satisNo = ? ORDER BY h.no LIMIT 1"));
    // The number is bound twice, for the sums and for the row itself. Rows with nakit 50 and -20
    // come out as one row with nakit 30, its paraUstu and alinanPara taken from the row with the
    // lowest no. Without a payment row the dataset is empty.
    hareket.bind(QString::number(satisNo)).bind(QString::number(satisNo)).exec();
    veri.add(QStringLiteral("SATISHAREKETLERI"), satirlar(m_is, hareket, QStringLiteral("satisHareketleri"), sutunAdlari(hareketSutunlari)));

    Sorgu satis(m_is, QStringLiteral("SELECT %1 FROM Satislar WHERE SatisNo = ?").arg(kSatisSutunlari));
    satis.bind(satisNo).exec();
    veri.add(QStringLiteral("frxDBDatasetsatislar"), satirlar(m_is, satis, QStringLiteral("Satislar"), sutunAdlari(kSatisSutunlari)));
    return veri;
}

int FisListesi::sepeteYukle(qint64 satisNo, Sepet &sepet)
{
    // All lines are collected before the cart is touched, so a failed read leaves it as it was.
    // The inner block also ends the query before the cart is written.
    QList<SepetSatiri> yeni;
    {
        Sorgu q(m_is, QStringLiteral("SELECT UrunNo, UrunAdi, SatisTarihi, BirimSatisFiyati, BirimAdedi, "
                                     "BirimAlisFiyati, barkod, UrunSatisTutari FROM SatilanUrunler WHERE SatisNo = ? "
                                     "ORDER BY UrunSatisNo"));
        q.bind(satisNo).exec();
        while (q.next()) {
            SepetSatiri s;
            s.MasaAdi = QString::number(yeni.size() + 1);
            s.SatisNo = satisNo;
            s.UrunNo = q.integer(0);
            s.UrunAdi = q.text(1);
            s.UrunAciklamasi = Texts::date(q.dateTime(2).date());
            if (!q.isNull(3))
                s.BirimSatisFiyati = q.money(3);
            s.BirimAdedi = Quantity::fromStored(q.money(4));
            if (!q.isNull(5))
                s.AlisFiyati = q.money(5);
            s.barkod = q.text(6);
            // Needs the price and quantity set above, so it stays after them.
            s.UrunSatisTutari = Sepet::kayitliTutar(q.moneyOrNull(7), s.BirimSatisFiyati, s.BirimAdedi);
            yeni.append(s);
        }
    }
    // The transaction object is destroyed before the handler runs, so yenile is called with the
    // transaction over, and the error then goes on to the caller. A receipt without lines still
    // empties the cart and gives 0.
    try {
        Islem islem(m_terminal);
        sepet.bosalt();
        for (const SepetSatiri &s : std::as_const(yeni))
            sepet.ekle(s);
        islem.commit();
    } catch (...) {
        sepet.yenile();
        throw;
    }
    return int(yeni.size());
}
