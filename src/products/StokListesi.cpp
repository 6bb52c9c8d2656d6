/*
 * Supplies the product list of the stock browser and books stock entries. Browsing works on two
 * levels: sorguyuAyarla() replaces the SQL statement of m_liste, while barkodaGore() and
 * grubaGore() also put a filter on the list, which is switched on and off separately. Stock
 * entries and deletions bypass the list with statements of their own, and yenile() is the call
 * that reads the list again. A stock entry changes the product and writes its movement row in one
 * transaction, which stokEkle() can run again without booking twice.
 */
#include "products/StokListesi.h"

#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/FiltreMetni.h"
#include "platform/store/Islem.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"

#include <QStringList>

namespace {

const QStringList &listeSutunlari()
{
    static const QStringList sutunlar{
        QStringLiteral("UrunNo"), QStringLiteral("UrunAdi"), QStringLiteral("UrunAciklamasi"),
        QStringLiteral("KategoriNo"), QStringLiteral("UreticiNo"), QStringLiteral("SeriNumarasi"),
        QStringLiteral("GrupAdi"), QStringLiteral("StoktakiBirimMiktari"), QStringLiteral("BirimAlisFiyati"),
        QStringLiteral("BirimSatisFiyati"), QStringLiteral("BarkodFiyat2"), QStringLiteral("beden"),
        QStringLiteral("renk"), QStringLiteral("marka"), QStringLiteral("model"),
        QStringLiteral("SonKullanmaTarihi"), QStringLiteral("UstKategori"), QStringLiteral("URUN_RESIM"),
        QStringLiteral("HIZLIBUTON_NO"), QStringLiteral("BUTON_RENK"), QStringLiteral("BirimSatisFiyati2"),
        QStringLiteral("LIMIT"),
    };
    return sutunlar;
}

const QString AdSirasi = QStringLiteral("UrunAdi");
// Commas without spaces: sorguyuAyarla() splits at the comma and quotes each part as it is, so a
// space would become part of a column name.
const QString GrupSirasi = QStringLiteral("GrupAdi,UrunAdi");

} // namespace

bool StokListesi::Kriterler::bosMu() const
{
    // Looks at the texts as given; filtrele() makes its own test on what MetinSiniri::aranan()
    // returns.
    return grup.isEmpty() && beden.isEmpty() && renk.isEmpty() && marka.isEmpty() && model.isEmpty();
}

StokListesi::StokListesi(Baglanti &baglanti)
    : m_baglanti(baglanti)
    , m_liste(baglanti)
{
}

// Gives the list a new statement and opens it. `kosul` is SQL text with one "?" for each entry of
// `degerler`, in the same order; an empty one selects all products. GrupSirasi, for example, sorts
// by GrupAdi, then UrunAdi, then UrunNo.
void StokListesi::sorguyuAyarla(const QString &kosul, const QVariantList &degerler, const QString &siralama)
{
    QStringList sutunlar;
    for (const QString &s : listeSutunlari())
        sutunlar << m_baglanti.quote(s);
    QStringList sira;
    for (const QString &s : siralama.split(QLatin1Char(',')))
        sira << m_baglanti.quote(s);
    // The product number last, so that rows of one name keep their place
    // between the pages the grid reads.
    sira << m_baglanti.quote(QStringLiteral("UrunNo"));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(sutunlar.join(QStringLiteral(", ")), m_baglanti.quote(QStringLiteral("Urunler")));
    if (!kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + kosul;
    sql += QStringLiteral(" ORDER BY ") + sira.join(QStringLiteral(", "));
    m_liste.close();
    m_liste.setStatement(sql, degerler);
    m_parametreler = degerler;
    m_liste.open();
}

void StokListesi::ac()
{
    // A filter left by a barcode or group search is switched off and its text cleared first, so
    // that the list opens with all products.
    m_liste.setFiltered(false);
    m_liste.setFilter(QString());
    sorguyuAyarla(QString(), {}, AdSirasi);
}

void StokListesi::adaGore(const QString &ad)
{
    // The "%" is added after aranan() has handled the typed text, so it acts as the wildcard: the
    // search finds names that begin with the text.
    sorguyuAyarla(m_baglanti.quote(QStringLiteral("UrunAdi")) + QStringLiteral(" LIKE ?"),
                  {MetinSiniri::aranan(ad) + QLatin1Char('%')}, GrupSirasi);
}

void StokListesi::tumuGrupSirasiyla()
{
    sorguyuAyarla(QString(), {}, GrupSirasi);
}

// Searches the rows of the current statement, so a product that an earlier filtrele() or adaGore()
// left out is not found. A hit leaves the filter on, and the list stays narrowed until it is taken
// off; a miss takes it off again, so the user does not face an empty list.
bool StokListesi::barkodaGore(const QString &barkod)
{
    m_liste.setFiltered(false);
    m_liste.setFilter(QStringLiteral("[SeriNumarasi]=") + FiltreMetni::quoted(MetinSiniri::aranan(barkod)));
    m_liste.setFiltered(true);
    if (!m_liste.isEmpty())
        return true;
    m_liste.setFiltered(false);
    return false;
}

void StokListesi::filtreyiKaldir()
{
    m_liste.setFiltered(false);
}

void StokListesi::grubaGore(const QString &grup)
{
    // The full statement comes first, as the filter can only narrow what the statement returns; a
    // condition from an earlier search would hide products of the group.
    sorguyuAyarla(QString(), {}, AdSirasi);
    m_liste.setFiltered(false);
    // A product saved without a group may hold no name at all rather than an empty one.
    m_liste.setFilter(grup.isEmpty() ? QStringLiteral("([GrupAdi]='' or [GrupAdi] is null)")
                                     : QStringLiteral("[GrupAdi]=") + FiltreMetni::quoted(grup));
    m_liste.setFiltered(true);
}

// Criteria are combined with AND, and an empty one sets no condition: a group and a brand give two
// conditions and two values. Unlike in adaGore(), no "%" is added to the value. When no condition
// results, the list keeps its statement and the answer is false.
bool StokListesi::filtrele(const Kriterler &k)
{
    QStringList kosullar;
    QVariantList degerler;
    // Adds condition and value together, or neither, which keeps the placeholders and the bound
    // values in step.
    const auto ekle = [&](const QString &sutun, const QString &yazilan) {
        const QString deger = MetinSiniri::aranan(yazilan);
        if (deger.isEmpty())
            return;
        kosullar << m_baglanti.quote(sutun) + QStringLiteral(" LIKE ?");
        degerler << deger;
    };
    ekle(QStringLiteral("GrupAdi"), k.grup);
    ekle(QStringLiteral("beden"), k.beden);
    ekle(QStringLiteral("renk"), k.renk);
    ekle(QStringLiteral("marka"), k.marka);
    ekle(QStringLiteral("model"), k.model);
    if (kosullar.isEmpty())
        return false;
    sorguyuAyarla(kosullar.join(QStringLiteral(" AND ")), degerler, GrupSirasi);
    return true;
}

void StokListesi::yenile()
{
    if (!m_liste.isOpen()) {
        m_liste.open();
        return;
    }
    // Remembers the position, not the product. If the cursor stood on row 9, the last of ten, and
    // one row is gone, n is 9 and the cursor goes to row 8. For row 0 or an empty list no move is
    // made.
    const int satir = m_liste.rowNumber();
    m_liste.requery();
    if (satir > 0) {
        const int n = m_liste.count();
        if (n > 0)
            m_liste.moveTo(std::min(satir, n - 1));
    }
}

namespace {

// Drops the milliseconds. The movement row is stored with this value and searched by equality, so
// both sides must be cut in the same way.
QTime saniyesine(const QDateTime &zaman)
{
    return QTime(zaman.time().hour(), zaman.time().minute(), zaman.time().second());
}

} // namespace

// Adds `miktar` to the stock, or takes from it when negative, and returns the new balance.
// Islem::tekrarla gets two functions: one books the entry, the other tells whether an earlier try
// was stored after all. Both leave the balance in `bakiye`. `zaman` stays the same over all tries,
// because the check finds the movement row by it.
Money StokListesi::stokEkle(qlonglong urunNo, const Money &miktar, const QString &kullanici, const QDateTime &zaman)
{
    // Another till's write met on the server: the entry runs again from the
    // start. An entry whose commit went through although its answer was lost
    // must not add the stock twice: its movement row (this product, this
    // user, this second) tells.
    Baglanti &b = m_baglanti;
    const auto q = [&b](const char *ad) { return b.quote(QString::fromLatin1(ad)); };
    const QString hareketSayisi = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ? AND %5 = ?")
                                      .arg(q("UrunHareketleri"), q("UrunNo"), q("Ekleyen"), q("Tarih"), q("Saat"));
    auto say = [&] {
        return Sorgu(b, hareketSayisi)
            .bind(urunNo)
            .bind(kullanici)
            .bind(zaman.date())
            .bind(saniyesine(zaman))
            .scalar()
            .toLongLong();
    };
    // Counted before the first try, because the same user may already have booked this product
    // within the same second. With one such row `once` is 1, and only a different count afterwards
    // shows that this entry was stored.
    const qlonglong once = say();
    Money bakiye;
    Islem::tekrarla(
        b, [&] { bakiye = stokEkleBirKez(urunNo, miktar, kullanici, zaman); },
        [&] {
            if (say() == once)
                return false;
            Sorgu stok(b, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                              .arg(q("StoktakiBirimMiktari"), q("Urunler"), q("UrunNo")));
            stok.bind(urunNo).exec();
            // The try whose answer was lost never assigned `bakiye`, so the balance is read from
            // the product. It may include entries booked since; if the product is gone, Money() is
            // returned.
            bakiye = stok.next() ? stok.money(0) : Money();
            while (stok.next()) {
            }
            return true;
        });
    return bakiye;
}

// One try of the entry. The update runs before the product is read, so the balance written to the
// movement row already includes this amount. Stock and movement row share one commit; an exception
// on the way leaves before it is reached.
Money StokListesi::stokEkleBirKez(qlonglong urunNo, const Money &miktar, const QString &kullanici, const QDateTime &zaman)
{
    Baglanti &b = m_baglanti;
    const auto q = [&b](const char *ad) { return b.quote(QString::fromLatin1(ad)); };
    Islem islem(b);
    // The database does the adding, so no stock figure read earlier is written back over another
    // till's change. A null stock counts as 0: null plus 5 gives 5. A null UreticiNo becomes 0 in
    // the same step.
    Sorgu artir(b, QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + ?, %3 = COALESCE(%3, 0) WHERE %4 = ?")
                       .arg(q("Urunler"), q("StoktakiBirimMiktari"), q("UreticiNo"), q("UrunNo")));
    artir.bind(miktar).bind(urunNo).exec();
    // No row touched means that the number does not exist; going on would record a movement for a
    // product that is not there.
    if (artir.rowsAffected() == 0)
        throw VeldHata(QStringLiteral("Ürün bulunamadı; başka bir kasadan silinmiş olabilir."));

    Sorgu urun(b, QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ?")
                      .arg(q("StoktakiBirimMiktari"), q("UrunAdi"), q("BirimAlisFiyati"), q("BirimSatisFiyati"),
                           q("Urunler"), q("UrunNo")));
    urun.bind(urunNo).exec();
    if (!urun.next())
        throw VeldHata(QStringLiteral("Ürün bulunamadı; başka bir kasadan silinmiş olabilir."));
    // Copied before the loop below moves on from the row. Name and prices go into the movement
    // row, which so keeps them as they were at this entry.
    const Money bakiye = urun.money(0);
    const QString urunAdi = urun.text(1);
    const Money alis = urun.money(2);
    const Money satis = urun.money(3);
    while (urun.next()) {
    }

    const QTime saat = saniyesine(zaman);
    // The first arg() fills %1 to %9, the second the remaining %10 and %11. The bind calls below
    // must follow the order of the ten columns.
    Sorgu hareket(b, QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(q("UrunHareketleri"), q("Tarih"), q("UrunAdi"), q("UrunNo"), q("Giris"), q("Cikis"),
                              q("Bakiye"), q("Ekleyen"), q("Saat"))
                         .arg(q("AlisFiyati"), q("SatisFiyati")));
    // The sign decides the column: 3 is stored as Giris 3 with Money() in Cikis, -3 as Cikis 3
    // with Money() in Giris, so neither column receives a negative amount.
    hareket.bind(zaman.date())
        .bind(urunAdi)
        .bind(urunNo)
        .bind(miktar.isNegative() ? Money() : miktar)
        .bind(miktar.isNegative() ? -miktar : Money())
        .bind(bakiye)
        .bind(kullanici)
        .bind(saat)
        .bind(alis)
        .bind(satis)
        .exec();
    islem.commit();
    return bakiye;
}

// The statement names only Urunler, not the movement rows. A number that does not exist raises no
// message here, since the affected rows are not checked.
void StokListesi::sil(qlonglong urunNo)
{
    Sorgu(m_baglanti, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                          .arg(m_baglanti.quote(QStringLiteral("Urunler")), m_baglanti.quote(QStringLiteral("UrunNo"))))
        .bind(urunNo)
        .exec();
}
