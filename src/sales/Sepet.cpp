#include "sales/Sepet.h"

#include "sales/BeklemeSlotlari.h"
#include "sales/DegisimAlacagi.h"
#include "sales/SepetIndirimi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/DegerDonusumu.h"

#include <QStringList>

namespace {

const QString kTablo = QStringLiteral("GeciciSatilanUrunler");

// The columns a line is read and written by, in the order of SepetSatiri.
const QStringList kSutunlar = {
    QStringLiteral("UrunSatisNo"),      QStringLiteral("SatisNo"),         QStringLiteral("UrunNo"),
    QStringLiteral("UrunAdi"),          QStringLiteral("UrunAciklamasi"), QStringLiteral("BirimAdedi"),
    QStringLiteral("BirimSatisFiyati"), QStringLiteral("UrunSatisTutari"), QStringLiteral("AlisFiyati"),
    QStringLiteral("MasaAdi"),          QStringLiteral("barkod")};

QString adlar(const Baglanti &b, const QStringList &sutunlar)
{
    QStringList q;
    for (const QString &s : sutunlar)
        q << b.quote(s);
    return q.join(QLatin1String(", "));
}

const ColumnDef &sutun(const QString &ad)
{
    const TableDef *t = Schema::table(kTablo);
    const ColumnDef *c = t ? t->column(ad) : nullptr;
    if (!c)
        throw VeriHatasi(QStringLiteral("%1.%2 sütunu yok").arg(kTablo, ad));
    return *c;
}

SepetSatiri satirOku(const Sorgu &q)
{
    SepetSatiri s;
    s.UrunSatisNo = q.integer(0);
    s.SatisNo = q.integer(1);
    s.UrunNo = q.integer(2);
    s.UrunAdi = q.text(3);
    s.UrunAciklamasi = q.text(4);
    s.BirimAdedi = Quantity::fromDouble(q.number(5));
    s.BirimSatisFiyati = q.moneyOrNull(6);
    s.UrunSatisTutari = q.money(7);
    s.AlisFiyati = q.moneyOrNull(8);
    s.MasaAdi = q.text(9);
    s.barkod = q.text(10);
    return s;
}

const QString kIndirimTablosu = QStringLiteral("SatirIndirimleri");

// What a discounted line's amount is shared out from when its quantity
// changes: the amount and quantity it had when the discount was given.
struct IndirimDayanagi
{
    Money tutar;
    Quantity miktar;
    bool kayitli = true; // kept beside the line already
};

// The line's share of that amount for `miktar`, rounded once as a line's
// amount is: 1000 less 0,05 is 99,95, so 500 of it is 49,98 (49,975 up) and
// 1000 again is 99,95, never a sum of rounded steps.
Money payi(const IndirimDayanagi &d, Quantity miktar)
{
    return d.tutar.scaledToCentsHalfAway(miktar.units(), d.miktar.units());
}

std::optional<IndirimDayanagi> indirimDayanagi(Baglanti &b, qint64 urunSatisNo, Money tutar,
                                               const std::optional<Money> &birimFiyat, Quantity miktar)
{
    // A line keyed down to nothing keeps its discount for the quantity keyed
    // after: every share of the kept amount is nothing at 0, and whatever
    // ends a discount takes its kept amount away with it.
    Sorgu q(b, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                   .arg(b.quote(QStringLiteral("Tutar")), b.quote(QStringLiteral("Miktar")), b.quote(kIndirimTablosu),
                        b.quote(QStringLiteral("UrunSatisNo"))));
    q.bind(urunSatisNo).exec();
    if (q.next()) {
        const IndirimDayanagi d{q.money(0), Quantity::fromStored(q.money(1))};
        q.drain();
        // It stands while the line still comes to its share: a price keyed
        // over the line, or the second price, has made the amount anew.
        if (!d.miktar.isZero() && payi(d, miktar) == tutar)
            return d;
    }
    // A discounted line brought back from a held cart or a past receipt
    // keeps only its amount, which its price does not make: the discount is
    // in that amount, and a new quantity takes its share of it.
    if (tutar != Sepet::satirTutari(birimFiyat, miktar))
        return IndirimDayanagi{tutar, miktar, false};
    return std::nullopt;
}

// The line's kept amount goes: its discount has ended, or the line has.
void indirimDayanagiSil(Baglanti &b, qint64 urunSatisNo)
{
    Sorgu(b, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                 .arg(b.quote(kIndirimTablosu), b.quote(QStringLiteral("UrunSatisNo"))))
        .bind(urunSatisNo)
        .exec();
}

// Keeps `d` as the line's, in place of any other. Lines no longer in the
// cart lose theirs here too, should an earlier version have left them.
void indirimDayanagiYaz(Baglanti &b, qint64 urunSatisNo, const IndirimDayanagi &d)
{
    Sorgu(b, QStringLiteral("DELETE FROM %1 WHERE %2 = ? OR %2 NOT IN (SELECT %2 FROM %3)")
                 .arg(b.quote(kIndirimTablosu), b.quote(QStringLiteral("UrunSatisNo")), b.quote(kTablo)))
        .bind(urunSatisNo)
        .exec();
    Sorgu::insert(b, kIndirimTablosu,
                  {{QStringLiteral("UrunSatisNo"), urunSatisNo},
                   {QStringLiteral("Tutar"), QVariant::fromValue(d.tutar)},
                   {QStringLiteral("Miktar"), d.miktar.stored()}})
        .exec();
}

} // namespace

Sepet::Sepet(Baglanti &terminal)
    : m_terminal(terminal)
{
}

void Sepet::yenile()
{
    Baglanti &b = m_terminal;
    Sorgu q(b, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                   .arg(adlar(b, kSutunlar), b.quote(kTablo), b.quote(kSutunlar.first())));
    q.exec();
    QList<SepetSatiri> satirlar;
    while (q.next())
        satirlar.append(satirOku(q));
    m_satirlar = std::move(satirlar);
}

qint64 Sepet::satirSayisi()
{
    return Sorgu(m_terminal, QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_terminal.quote(kTablo)))
        .scalar()
        .toLongLong();
}

Money Sepet::toplam()
{
    Sorgu q(m_terminal, QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2")
                            .arg(m_terminal.quote(QStringLiteral("UrunSatisTutari")), m_terminal.quote(kTablo)));
    q.exec();
    const Money m = q.next() ? q.money(0) : Money();
    while (q.next()) {
    }
    // An exchange's returned value is taken off the cart it was carried into.
    return m - DegisimAlacagi(m_terminal).toplam();
}

Money Sepet::toplam(Money indirim)
{
    return toplam() - indirim;
}

std::optional<SepetSatiri> Sepet::satirSil(qint64 urunSatisNo)
{
    Baglanti &b = m_terminal;
    Sorgu oku(b, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                     .arg(adlar(b, kSutunlar), b.quote(kTablo), b.quote(kSutunlar.first())));
    oku.bind(urunSatisNo).exec();
    if (!oku.next())
        return std::nullopt;
    const SepetSatiri satir = satirOku(oku);
    while (oku.next()) {
    }
    // The line's kept discount goes with it, or neither goes.
    Islem islem(b);
    Sorgu(b, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(b.quote(kTablo), b.quote(kSutunlar.first())))
        .bind(urunSatisNo)
        .exec();
    indirimDayanagiSil(b, urunSatisNo);
    islem.commit();
    m_satirlar.removeIf([urunSatisNo](const SepetSatiri &s) { return s.UrunSatisNo == urunSatisNo; });
    return satir;
}

std::optional<Quantity> Sepet::miktarOku(const QString &metin)
{
    const QVariant v = DegerDonusumu::fromText(sutun(QStringLiteral("BirimAdedi")), metin);
    if (v.isNull())
        return std::nullopt;
    return Quantity::fromDouble(v.toDouble());
}

Money Sepet::satirTutari(const std::optional<Money> &birimFiyat, Quantity miktar)
{
    return birimFiyat.value_or(Money()).timesToCents(miktar);
}

Money Sepet::kayitliTutar(const std::optional<Money> &tutar, const std::optional<Money> &birimFiyat, Quantity miktar)
{
    if (tutar && birimFiyat && *tutar == tutar->roundedToCents() && tutar->per(miktar) == *birimFiyat
        && !miktar.isZero())
        return *tutar;
    return satirTutari(birimFiyat, miktar);
}

qint64 Sepet::ekle(const SepetSatiri &s)
{
    Baglanti &b = m_terminal;
    if (m_ekleMetni.isEmpty()) {
        // The key is the store's to give.
        const QStringList yazilan = kSutunlar.mid(1);
        QStringList yerler;
        for (qsizetype i = 0; i < yazilan.size(); ++i)
            yerler << QStringLiteral("?");
        m_ekleMetni = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(b.quote(kTablo), adlar(b, yazilan), yerler.join(QLatin1String(", ")));
    }
    Sorgu q(b, m_ekleMetni);
    q.bind(s.SatisNo)
        .bind(s.UrunNo)
        .bind(s.UrunAdi)
        .bind(s.UrunAciklamasi)
        .bind(s.BirimAdedi.toDouble())
        .bind(DegerDonusumu::fromMoney(s.BirimSatisFiyati))
        .bind(s.UrunSatisTutari)
        .bind(DegerDonusumu::fromMoney(s.AlisFiyati))
        .bind(s.MasaAdi)
        .bind(s.barkod)
        .exec();
    SepetSatiri eklenen = s;
    eklenen.UrunSatisNo = q.lastInsertId();
    m_satirlar.append(eklenen);
    return eklenen.UrunSatisNo;
}

Sepet::SatirDuzeltmesi Sepet::satirDuzenle(qint64 urunSatisNo, SatirAlani alan, const QString &metin)
{
    Baglanti &b = m_terminal;
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    Sorgu oku(b, QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ?")
                     .arg(q("BirimAdedi"), q("BirimSatisFiyati"), q("UrunSatisTutari"), q("UrunAdi"), b.quote(kTablo),
                          q("UrunSatisNo")));
    oku.bind(urunSatisNo).exec();
    if (!oku.next())
        throw VeriHatasi(QStringLiteral("Sepet satırı bulunamadı."));
    SatirDuzeltmesi sonuc;
    std::optional<IndirimDayanagi> dayanak;
    // The stored quantity as it stands: an empty one stays empty.
    std::optional<Quantity> miktar;
    if (!oku.value(0).isNull())
        miktar = Quantity::fromDouble(oku.number(0));
    sonuc.birimFiyat = oku.moneyOrNull(1);
    sonuc.eskiTutar = oku.money(2);
    QString ad = oku.text(3);
    while (oku.next()) {
    }

    // The same conversions as every typed value of the store: "," decimals,
    // no thousands separator, empty clears the value.
    switch (alan) {
    case SatirAlani::UrunAdi:
        if (const QString hata = MetinSiniri::denetle(kTablo, QStringLiteral("UrunAdi"), QStringLiteral("Stok Adı"), metin);
            !hata.isEmpty())
            throw VeriHatasi(hata);
        DegerDonusumu::fromText(sutun(QStringLiteral("UrunAdi")), metin);
        ad = metin;
        break;
    case SatirAlani::BirimAdedi: {
        const std::optional<Quantity> yeni = miktarOku(metin);
        sonuc.miktar = miktar.value_or(Quantity());
        // The quantity the line has, keyed again, changes nothing: not its
        // amount, not the discount in it.
        if (yeni == miktar) {
            sonuc.yeniTutar = sonuc.eskiTutar;
            return sonuc;
        }
        dayanak = indirimDayanagi(b, urunSatisNo, sonuc.eskiTutar, sonuc.birimFiyat, sonuc.miktar);
        miktar = yeni;
        sonuc.miktar = miktar.value_or(Quantity());
        if (dayanak) {
            // A discounted line: its discount follows the quantity, and the
            // price is again what the amount makes one unit.
            sonuc.yeniTutar = payi(*dayanak, sonuc.miktar);
            if (!sonuc.miktar.isZero())
                sonuc.birimFiyat = sonuc.yeniTutar.per(sonuc.miktar);
        } else {
            sonuc.yeniTutar = satirTutari(sonuc.birimFiyat, sonuc.miktar);
        }
        break;
    }
    case SatirAlani::BirimSatisFiyati: {
        const QVariant v = DegerDonusumu::fromText(sutun(QStringLiteral("BirimSatisFiyati")), metin);
        sonuc.birimFiyat = v.isNull() ? std::nullopt : std::optional<Money>(v.value<Money>());
        break;
    }
    }
    sonuc.miktar = miktar.value_or(Quantity());
    // A new name leaves what the line comes to, a discounted line's too; a
    // new price makes it anew, and the line's discount is gone.
    if (alan == SatirAlani::UrunAdi)
        sonuc.yeniTutar = sonuc.eskiTutar;
    else if (alan == SatirAlani::BirimSatisFiyati)
        sonuc.yeniTutar = satirTutari(sonuc.birimFiyat, sonuc.miktar);

    Islem islem(b);
    Sorgu yaz(b, QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ? WHERE %6 = ?")
                     .arg(b.quote(kTablo), q("UrunAdi"), q("BirimAdedi"), q("BirimSatisFiyati"), q("UrunSatisTutari"),
                          q("UrunSatisNo")));
    yaz.bind(ad)
        .bind(miktar ? QVariant(miktar->toDouble()) : QVariant())
        .bind(DegerDonusumu::fromMoney(sonuc.birimFiyat))
        .bind(sonuc.yeniTutar)
        .bind(urunSatisNo)
        .exec();
    // A new price ends the line's discount. A quantity keyed over a line
    // whose kept amount no longer stands (the amount was made anew) ends
    // that amount too.
    if (alan == SatirAlani::BirimSatisFiyati || (alan == SatirAlani::BirimAdedi && !dayanak))
        indirimDayanagiSil(b, urunSatisNo);
    // Found in the amount alone, it is kept from now on: a later quantity
    // shares out the same amount, not this one's rounded share.
    if (dayanak && !dayanak->kayitli)
        indirimDayanagiYaz(b, urunSatisNo, *dayanak);
    islem.commit();

    for (SepetSatiri &s : m_satirlar) {
        if (s.UrunSatisNo == urunSatisNo) {
            s.UrunAdi = ad;
            s.BirimAdedi = sonuc.miktar;
            s.BirimSatisFiyati = sonuc.birimFiyat;
            s.UrunSatisTutari = sonuc.yeniTutar;
        }
    }
    return sonuc;
}

Sepet::SatirDuzeltmesi Sepet::indirimUygula(qint64 urunSatisNo, Money indirim)
{
    Baglanti &b = m_terminal;
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    Sorgu oku(b, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                     .arg(q("BirimAdedi"), q("UrunSatisTutari"), b.quote(kTablo), q("UrunSatisNo")));
    oku.bind(urunSatisNo).exec();
    if (!oku.next())
        throw VeriHatasi(QStringLiteral("Sepet satırı bulunamadı."));
    SatirDuzeltmesi sonuc;
    sonuc.miktar = oku.value(0).isNull() ? Quantity() : Quantity::fromDouble(oku.number(0));
    sonuc.eskiTutar = oku.money(1);
    while (oku.next()) {
    }
    sonuc.yeniTutar = sonuc.eskiTutar - indirim.roundedToCents();
    // The amount decides; the price is what it makes a unit.
    sonuc.birimFiyat = sonuc.yeniTutar.per(sonuc.miktar);

    Islem islem(b);
    Sorgu(b, QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                 .arg(b.quote(kTablo), q("BirimSatisFiyati"), q("UrunSatisTutari"), q("UrunSatisNo")))
        .bind(*sonuc.birimFiyat)
        .bind(sonuc.yeniTutar)
        .bind(urunSatisNo)
        .exec();
    // What a later quantity shares out.
    indirimDayanagiYaz(b, urunSatisNo, {sonuc.yeniTutar, sonuc.miktar});
    islem.commit();
    for (SepetSatiri &s : m_satirlar) {
        if (s.UrunSatisNo == urunSatisNo) {
            s.BirimSatisFiyati = sonuc.birimFiyat;
            s.UrunSatisTutari = sonuc.yeniTutar;
        }
    }
    return sonuc;
}

void Sepet::satisNoVer(qint64 satisNo)
{
    // Lines that carry the number already are not written again: a cart
    // numbered when its first line went in costs no commit here.
    const QString no = m_terminal.quote(QStringLiteral("SatisNo"));
    Sorgu(m_terminal, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL OR %2 <> ?").arg(m_terminal.quote(kTablo), no))
        .bind(satisNo)
        .bind(satisNo)
        .exec();
    for (SepetSatiri &s : m_satirlar)
        s.SatisNo = satisNo;
}

void Sepet::bosalt()
{
    // A cart the sale's own commit emptied is not emptied again: that would
    // be a second commit written to disk for nothing.
    const QString tablo = m_terminal.quote(kTablo);
    SepetIndirimi indirim(m_terminal);
    const bool satirVar = !Sorgu(m_terminal, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tablo)).scalar().isNull();
    if (satirVar || !indirim.oku().isEmpty()) {
        // The discount of the whole sale goes with the lines it was given to.
        Islem islem(m_terminal);
        if (satirVar)
            satirlariSil(m_terminal);
        indirim.sil();
        islem.commit();
    }
    m_satirlar.clear();
}

void Sepet::satirlariSil(Baglanti &terminal)
{
    Sorgu(terminal, QStringLiteral("DELETE FROM %1").arg(terminal.quote(kTablo))).exec();
    satirIndirimleriniBitir(terminal);
}

void Sepet::satirIndirimleriniBitir(Baglanti &terminal)
{
    Sorgu(terminal, QStringLiteral("DELETE FROM %1").arg(terminal.quote(kIndirimTablosu))).exec();
}

bool Sepet::beklemedeSepetYok()
{
    return BeklemeSlotlari(m_terminal).hepsiBos();
}
