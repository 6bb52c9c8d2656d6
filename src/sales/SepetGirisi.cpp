#include "sales/SepetGirisi.h"

#include "platform/store/DegerDonusumu.h"
#include "platform/store/Schema.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"

#include <QSqlError>
#include <QVariant>

namespace {

Dialect lehce(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL") ? Dialect::Postgres : Dialect::Sqlite;
}

const ColumnDef &sutun(const QString &tablo, const QString &ad)
{
    const TableDef *t = Schema::table(tablo);
    const ColumnDef *c = t ? t->column(ad) : nullptr;
    if (!c)
        throw VeriHatasi(QStringLiteral("%1.%2 sütunu yok").arg(tablo, ad));
    return *c;
}

std::optional<Money> paraOku(const QSqlQuery &q, int i, Dialect d)
{
    const QVariant v = DegerDonusumu::fromStore(sutun(QStringLiteral("Urunler"), QStringLiteral("BirimSatisFiyati")),
                                             q.value(i), d);
    if (v.isNull())
        return std::nullopt;
    return v.value<Money>();
}

QVariant paraYaz(const std::optional<Money> &m, Dialect d)
{
    if (!m)
        return QVariant();
    return DegerDonusumu::toStoreUntyped(QVariant::fromValue(*m), d);
}

void calistir(QSqlQuery &q)
{
    if (!q.exec())
        throw VeriHatasi(q.lastError().text());
}

const QString kUrunSutunlari = QStringLiteral(
    "SELECT UrunNo, UrunAdi, BirimSatisFiyati, BirimSatisFiyati2, GrupAdi, StoktakiBirimMiktari, "
    "BirimAlisFiyati, SeriNumarasi FROM Urunler WHERE ");

} // namespace

bool GirisUrunu::terazili() const
{
    return GrupAdi == SepetGirisi::TeraziliGrup;
}

std::optional<Money> GirisUrunu::satisFiyati(bool ikinciFiyat) const
{
    return ikinciFiyat ? BirimSatisFiyati2 : BirimSatisFiyati;
}

QString GirisUrunu::stokMetni() const
{
    return StoktakiBirimMiktari ? Texts::number(StoktakiBirimMiktari->toDouble()) : QString();
}

QString GirisUrunu::ikinciFiyatMetni() const
{
    return Texts::money(BirimSatisFiyati2.value_or(Money()));
}

std::optional<TeraziliBarkod> parseWeighedBarcode(const QString &barkod)
{
    if (barkod.size() != 13 || barkod.at(0) != QLatin1Char('2'))
        return std::nullopt;
    for (const QChar c : barkod)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int kilo = barkod.mid(7, 2).toInt();
    const int gram = barkod.mid(9, 3).toInt();
    return TeraziliBarkod{barkod.left(7), (kilo * 1000 + gram) / 1000.0};
}

SepetGirisi::SepetGirisi(const QSqlDatabase &isVeritabani, const QSqlDatabase &yerelVeritabani)
    : m_is(isVeritabani)
    , m_yerel(yerelVeritabani)
{
}

SepetGirisi::~SepetGirisi() = default;

QSqlQuery &SepetGirisi::hazirla(std::unique_ptr<QSqlQuery> &sorgu, const QSqlDatabase &db, const QString &sql)
{
    // Entry runs at every scan: the statements are prepared once and reused.
    if (!sorgu) {
        auto q = std::make_unique<QSqlQuery>(db);
        if (!q->prepare(sql))
            throw VeriHatasi(q->lastError().text());
        sorgu = std::move(q);
    }
    return *sorgu;
}

std::optional<GirisUrunu> SepetGirisi::urunBul(QSqlQuery &q, const QString &deger)
{
    q.bindValue(0, deger);
    calistir(q);
    std::optional<GirisUrunu> sonuc;
    if (q.next()) {
        const Dialect d = lehce(m_is);
        GirisUrunu u;
        u.UrunNo = q.value(0).toLongLong();
        u.UrunAdi = q.value(1).toString();
        u.BirimSatisFiyati = paraOku(q, 2, d);
        u.BirimSatisFiyati2 = paraOku(q, 3, d);
        u.GrupAdi = q.value(4).toString();
        u.StoktakiBirimMiktari = paraOku(q, 5, d);
        u.BirimAlisFiyati = paraOku(q, 6, d);
        u.SeriNumarasi = q.value(7).toString();
        sonuc = u;
    }
    q.finish();
    return sonuc;
}

std::optional<GirisUrunu> SepetGirisi::barkodlaBul(const QString &barkod)
{
    return urunBul(hazirla(m_barkodSorgusu, m_is,
                           kUrunSutunlari + QStringLiteral("SeriNumarasi = ? ORDER BY UrunNo LIMIT 1")),
                   barkod);
}

std::optional<GirisUrunu> SepetGirisi::adlaBul(const QString &ad)
{
    return urunBul(hazirla(m_adSorgusu, m_is, kUrunSutunlari + QStringLiteral("UrunAdi = ? ORDER BY UrunNo LIMIT 1")),
                   ad);
}

std::optional<SepetGirisi::Musteri> SepetGirisi::musteriBul(const QString &ad)
{
    QSqlQuery &q = hazirla(m_musteriSorgusu, m_is,
                           QStringLiteral("SELECT MusteriNo, AdiSoyadi, BabaAdi FROM Musteriler "
                                          "WHERE AdiSoyadi = ? ORDER BY MusteriNo LIMIT 1"));
    q.bindValue(0, ad);
    calistir(q);
    std::optional<Musteri> sonuc;
    if (q.next())
        sonuc = Musteri{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString() == QLatin1String("1")};
    q.finish();
    return sonuc;
}

SepetGirisi::Miktar SepetGirisi::miktarBelirle(const GirisUrunu &urun, const QString &carpanMetni,
                                               std::optional<double> teraziAgirligi)
{
    if (urun.terazili()) {
        // Selling quantity 0 (or an old weight) would hand the goods over unpaid.
        if (!teraziAgirligi || *teraziAgirligi <= 0.0)
            return {std::nullopt, TeraziAgirligiYokMesaji};
        return {teraziAgirligi, {}};
    }
    const auto carpan = Texts::parseNumber(carpanMetni);
    if (!carpan)
        return {std::nullopt, DegerDonusumu::numberError(carpanMetni)};
    return {carpan, {}};
}

SepetSatiri SepetGirisi::satirHazirla(const GirisUrunu &urun, qint64 satisNo, int siraNo, bool ikinciFiyat,
                                      double miktar, const QDateTime &eklenme)
{
    SepetSatiri s;
    s.SatisNo = satisNo;
    s.UrunNo = urun.UrunNo;
    s.UrunAdi = urun.UrunAdi;
    s.UrunAciklamasi = Texts::generalDateTime(eklenme);
    s.BirimAdedi = miktar;
    s.BirimSatisFiyati = urun.satisFiyati(ikinciFiyat);
    // A line without a price counts as 0 in the total.
    s.UrunSatisTutari = s.BirimSatisFiyati.value_or(Money()).times(miktar);
    s.AlisFiyati = urun.BirimAlisFiyati;
    s.MasaAdi = QString::number(siraNo);
    s.barkod = urun.SeriNumarasi;
    return s;
}

qint64 SepetGirisi::ekle(const SepetSatiri &s)
{
    QSqlQuery &q = hazirla(m_ekleSorgusu, m_yerel,
                           QStringLiteral("INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, UrunAciklamasi, "
                                          "BirimAdedi, BirimSatisFiyati, UrunSatisTutari, AlisFiyati, MasaAdi, barkod) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const Dialect d = lehce(m_yerel);
    q.bindValue(0, s.SatisNo);
    q.bindValue(1, s.UrunNo);
    q.bindValue(2, s.UrunAdi);
    q.bindValue(3, s.UrunAciklamasi);
    q.bindValue(4, s.BirimAdedi);
    q.bindValue(5, paraYaz(s.BirimSatisFiyati, d));
    q.bindValue(6, paraYaz(s.UrunSatisTutari, d));
    q.bindValue(7, paraYaz(s.AlisFiyati, d));
    q.bindValue(8, s.MasaAdi);
    q.bindValue(9, s.barkod);
    calistir(q);
    const qint64 no = q.lastInsertId().toLongLong();
    q.finish();
    return no;
}

SepetGirisi::SatirDuzeltmesi SepetGirisi::satirDuzenle(qint64 urunSatisNo, SatirAlani alan, const QString &metin)
{
    const QString tablo = QStringLiteral("GeciciSatilanUrunler");
    const Dialect d = lehce(m_yerel);
    QSqlQuery oku(m_yerel);
    oku.prepare(QStringLiteral("SELECT BirimAdedi, BirimSatisFiyati, UrunSatisTutari, UrunAdi "
                               "FROM GeciciSatilanUrunler WHERE UrunSatisNo = ?"));
    oku.addBindValue(urunSatisNo);
    calistir(oku);
    if (!oku.next())
        throw VeriHatasi(QStringLiteral("Sepet satırı bulunamadı."));
    const ColumnDef &fiyatSutunu = sutun(tablo, QStringLiteral("BirimSatisFiyati"));
    SatirDuzeltmesi sonuc;
    sonuc.miktar = oku.value(0).toDouble();
    sonuc.birimFiyat = paraOku(oku, 1, d);
    sonuc.eskiTutar = paraOku(oku, 2, d).value_or(Money());
    QString ad = oku.value(3).toString();
    std::optional<double> miktar = oku.value(0).isNull() ? std::nullopt : std::optional<double>(sonuc.miktar);

    // The same conversions as every typed value of the store: "," decimals,
    // no thousands separator, empty clears the value.
    switch (alan) {
    case SatirAlani::UrunAdi:
        DegerDonusumu::fromText(sutun(tablo, QStringLiteral("UrunAdi")), metin);
        ad = metin;
        break;
    case SatirAlani::BirimAdedi: {
        const QVariant v = DegerDonusumu::fromText(sutun(tablo, QStringLiteral("BirimAdedi")), metin);
        miktar.reset();
        if (!v.isNull())
            miktar = v.toDouble();
        sonuc.miktar = miktar.value_or(0.0);
        break;
    }
    case SatirAlani::BirimSatisFiyati: {
        const QVariant v = DegerDonusumu::fromText(fiyatSutunu, metin);
        sonuc.birimFiyat = v.isNull() ? std::nullopt : std::optional<Money>(v.value<Money>());
        break;
    }
    }
    sonuc.yeniTutar = sonuc.birimFiyat.value_or(Money()).times(sonuc.miktar);

    QSqlQuery yaz(m_yerel);
    yaz.prepare(QStringLiteral("UPDATE GeciciSatilanUrunler SET UrunAdi = ?, BirimAdedi = ?, BirimSatisFiyati = ?, "
                               "UrunSatisTutari = ? WHERE UrunSatisNo = ?"));
    yaz.addBindValue(ad);
    yaz.addBindValue(miktar ? QVariant(*miktar) : QVariant());
    yaz.addBindValue(paraYaz(sonuc.birimFiyat, d));
    yaz.addBindValue(paraYaz(sonuc.yeniTutar, d));
    yaz.addBindValue(urunSatisNo);
    calistir(yaz);
    return sonuc;
}

QStringList SepetGirisi::kayitsizBarkodRaporu(const QString &barkod)
{
    return {QStringLiteral("Hatalı Barkod Okundu !!!"), QString(), QStringLiteral("Okunan Barkod: "), barkod,
            QString()};
}

QString SepetGirisi::carpanDegeri(const QString &tusBasligi)
{
    QString deger = tusBasligi;
    return deger.remove(QLatin1Char('x'));
}
