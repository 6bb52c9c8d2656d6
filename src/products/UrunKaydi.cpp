/*
 * Turns the texts of a product form into a stored product row with its stock movement rows, and
 * reads products back as texts. A save is cleaned by temizle, checked by denetle and converted by
 * donustur before its transaction opens, so a refused field costs no write. olustur and guncelle
 * then hand a single-attempt method to Islem::tekrarla, together with a second function that tells
 * whether an earlier attempt is already stored. The stock column stays outside the shared column
 * list: a new product sets it once, and an update only adds to it or takes from it. The searches
 * and reads at the end run outside any transaction opened here.
 */
#include "products/UrunKaydi.h"

#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/text/Texts.h"

#include <QRegularExpression>
#include <QStringList>

#include <utility>

namespace {

// The columns the record window reads, in UrunVerisi's order.
const QStringList kOkunanlar = {
    QStringLiteral("UrunNo"), QStringLiteral("SeriNumarasi"), QStringLiteral("UrunAdi"),
    QStringLiteral("UrunAciklamasi"), QStringLiteral("GrupAdi"), QStringLiteral("UreticiNo"),
    QStringLiteral("SonKullanmaTarihi"), QStringLiteral("StoktakiBirimMiktari"), QStringLiteral("BirimAlisFiyati"),
    QStringLiteral("BirimSatisFiyati"), QStringLiteral("BirimSatisFiyati2"), QStringLiteral("LIMIT"),
    QStringLiteral("marka"), QStringLiteral("model"), QStringLiteral("beden"), QStringLiteral("renk"),
};

// An amount as typed into the window: digits with "," as the decimal
// separator. A "." is refused rather than guessed at: "3.5" could mean 3,5
// or 35, and a price must not change by a factor of ten.
std::optional<Money> miktar(const QString &metin)
{
    // Up to four decimals, and one side of the comma may be missing: "12", "12,", "12,5" and ",5"
    // pass, while ",", "-3", "1.234,5" and "12,34567" do not. There is no sign, so a typed amount
    // is never negative.
    static const QRegularExpression bicim(QStringLiteral("^\\d+(,\\d{0,4})?$|^,\\d{1,4}$"));
    const QString t = metin.trimmed();
    if (!bicim.match(t).hasMatch())
        return std::nullopt;
    return Money::parse(t);
}

// Splits the text at its first blank: what stands before it must be a date, what follows must be
// exactly hours and minutes. "14:30" is accepted as the time, "14:30:15" is not. Gives nullopt for
// anything else, which denetle turns into a message.
std::optional<QDateTime> tarihSaat(const QString &metin)
{
    const QString t = metin.trimmed();
    const int bosluk = t.indexOf(QLatin1Char(' '));
    const auto gun = Texts::parseDate(bosluk < 0 ? t : t.left(bosluk));
    if (!gun)
        return std::nullopt;
    // A date without a time counts from midnight.
    if (bosluk < 0)
        return QDateTime(*gun, QTime(0, 0));
    const QTime saat = QTime::fromString(t.mid(bosluk + 1), QStringLiteral("HH:mm"));
    if (!saat.isValid())
        return std::nullopt;
    return QDateTime(*gun, saat);
}

} // namespace

// Filled by donustur once per save, outside the repeated part, so each attempt writes the same
// values.
struct UrunKaydi::Degerler
{
    // No value means the field was left empty and no movement row is written. A typed "0" is a
    // value and does get its row.
    std::optional<Money> giris;
    std::optional<Money> cikis;
    Money alis;
    Money satis;
    Money satis2;
    Money limit;
    qlonglong ureticiNo = 0;
    QVariant sonKullanma; // QDateTime or null
};

namespace {

using Degerler = UrunKaydi::Degerler;

// Checks and converts in one step, so no caller can convert an unchecked form. Only the message of
// a refusal travels in the exception; a caller that needs the field to focus has to ask denetle
// itself.
Degerler donustur(const UrunFormu &f, const QDate &bugun)
{
    // Must stay first: the optionals below are dereferenced without a test, which is only defined
    // because denetle has already refused empty required prices, malformed numbers and bad dates.
    if (const auto d = UrunKaydi::denetle(f, bugun))
        throw VeldHata(d->mesaj);
    Degerler v;
    if (!f.stokGiris.isEmpty())
        v.giris = miktar(f.stokGiris);
    if (!f.stokCikis.isEmpty())
        v.cikis = miktar(f.stokCikis);
    v.alis = *miktar(f.alisFiyati);
    v.satis = *miktar(f.satisFiyati);
    // An empty second price takes the first: with "12,50" in the first field and nothing in the
    // second, both columns get 12,50. An empty limit below becomes the default Money.
    v.satis2 = f.satisFiyati2.isEmpty() ? v.satis : *miktar(f.satisFiyati2);
    v.limit = f.limit.isEmpty() ? Money() : *miktar(f.limit);
    // Blanks alone count as empty and give 0. Any other text was proved to be a whole number by
    // denetle, so the conversion result needs no test here.
    v.ureticiNo = f.ureticiNo.trimmed().isEmpty() ? 0 : f.ureticiNo.trimmed().toLongLong();
    if (!f.sonKullanmaTarihi.trimmed().isEmpty())
        v.sonKullanma = *tarihSaat(f.sonKullanmaTarihi);
    return v;
}

using Sutunlar = QList<std::pair<QString, QVariant>>;

// The columns that creating and updating write alike, each name paired with its value so that both
// statements can build their placeholders and bindings from one order. The stock is left out on
// purpose: listing it here would make an update overwrite it.
Sutunlar urunSutunlari(const UrunFormu &f, const Degerler &v)
{
    return {
        {QStringLiteral("SeriNumarasi"), f.seriNumarasi},
        {QStringLiteral("UrunAdi"), f.urunAdi},
        {QStringLiteral("UrunAciklamasi"), f.urunAciklamasi},
        {QStringLiteral("KategoriNo"), f.kategoriNo},
        {QStringLiteral("GrupAdi"), f.grupAdi},
        {QStringLiteral("UreticiNo"), v.ureticiNo},
        {QStringLiteral("SonKullanmaTarihi"), v.sonKullanma},
        {QStringLiteral("BirimAlisFiyati"), QVariant::fromValue(v.alis)},
        {QStringLiteral("BirimSatisFiyati"), QVariant::fromValue(v.satis)},
        {QStringLiteral("BirimSatisFiyati2"), QVariant::fromValue(v.satis2)},
        {QStringLiteral("LIMIT"), QVariant::fromValue(v.limit)},
        {QStringLiteral("marka"), f.marka},
        {QStringLiteral("model"), f.model},
        {QStringLiteral("renk"), f.renk},
        {QStringLiteral("beden"), f.beden},
    };
}

} // namespace

// Only a reference is kept, so the connection must outlive this object.
UrunKaydi::UrunKaydi(Baglanti &baglanti)
    : m_baglanti(baglanti)
{
}

// One text for every place that refuses a duplicate: the check before a new save, the two inside
// its transaction, and the one in an update.
QString UrunKaydi::ayniBarkodMesaji()
{
    return QStringLiteral("Aynı Barkod ile başka ürün Mevcut, Lütfen barkodu değiştirip tekrar deneyiniz.");
}

// Only the barcode is changed, " 100 " becoming "100"; the other fields keep what was typed. Both
// saves work on this copy from then on, and barkodla trims its search text the same way, so the
// two meet.
UrunFormu UrunKaydi::temizle(const UrunFormu &girilen)
{
    // A barcode typed or pasted with blanks would be stored as a product of
    // its own that no scanner ever finds.
    UrunFormu f = girilen;
    f.seriNumarasi = f.seriNumarasi.trimmed();
    return f;
}

// Stops at the first group of checks that fails: required fields, the date, text lengths and
// characters, then numbers. It needs no object and writes nothing, so it can be asked before a
// save, and donustur asks it again during one.
std::optional<UrunDenetimi> UrunKaydi::denetle(const UrunFormu &girilen, const QDate &bugun)
{
    // The form is cleaned here too because a caller may pass it as typed; cleaning it twice
    // changes nothing.
    const UrunFormu f = temizle(girilen);
    // Counted after trimming, so a "1" padded with blanks has length 1 and is refused, while "100"
    // just passes.
    if (f.seriNumarasi.size() < 3)
        return UrunDenetimi{QStringLiteral("Lütfen Geçerli Bir BARKOD No Giriniz. En az üç basamaklı olmalı, Örn. ( 100 )"),
                            UrunAlani::SeriNumarasi};
    if (f.urunAdi.isEmpty())
        return UrunDenetimi{QStringLiteral("Lütfen Stok Adını Giriniz."), UrunAlani::UrunAdi};
    if (f.alisFiyati.isEmpty())
        return UrunDenetimi{QStringLiteral("Lütfen Alış Fiyatını Giriniz."), UrunAlani::AlisFiyati};
    if (f.satisFiyati.isEmpty())
        return UrunDenetimi{QStringLiteral("Lütfen Satış Fiyatını Giriniz."), UrunAlani::SatisFiyati};
    if (f.kategoriNo <= 0)
        return UrunDenetimi{QStringLiteral("Lütfen Bir Grup Seçiniz."), UrunAlani::Kategori};
    // The day passed in serves only as the example in the message; the entered date is not
    // compared with it.
    if (!f.sonKullanmaTarihi.trimmed().isEmpty() && !tarihSaat(f.sonKullanmaTarihi))
        return UrunDenetimi{QStringLiteral("Lütfen Geçerli Bir Tarih Giriniz. Örneğin : ") + Texts::date(bugun),
                            UrunAlani::Yok};

    // Every text must fit its column (the engine's own refusal names no
    // field) and hold nothing a reader cannot see. A product an older version
    // or an outside tool stored may fail in several fields: all are named at
    // once, and the focus goes to the first.
    const std::pair<MetinSiniri::AlanMetni, UrunAlani> metinler[] = {
        {{QStringLiteral("SeriNumarasi"), QStringLiteral("Barkod"), f.seriNumarasi}, UrunAlani::SeriNumarasi},
        {{QStringLiteral("UrunAdi"), QStringLiteral("Stok Adı"), f.urunAdi}, UrunAlani::UrunAdi},
        {{QStringLiteral("GrupAdi"), QStringLiteral("Grup"), f.grupAdi}, UrunAlani::Kategori},
        {{QStringLiteral("marka"), QStringLiteral("Marka"), f.marka}, UrunAlani::Yok},
        {{QStringLiteral("model"), QStringLiteral("Model"), f.model}, UrunAlani::Yok},
        {{QStringLiteral("beden"), QStringLiteral("Beden"), f.beden}, UrunAlani::Yok},
        {{QStringLiteral("renk"), QStringLiteral("Renk"), f.renk}, UrunAlani::Yok},
        // The description is carried from the store and back, no field shows it.
        {{QStringLiteral("UrunAciklamasi"), QStringLiteral("Açıklama"), f.urunAciklamasi, true}, UrunAlani::Yok},
    };
    // Copied in the order of metinler, because the index that comes back is used on metinler to
    // find the field.
    QList<MetinSiniri::AlanMetni> alanlar;
    for (const auto &m : metinler)
        alanlar.append(m.first);
    qsizetype ilk = 0;
    // ilk receives the position of the first refused text, so position 1 leads to the product name
    // field. It has a meaning only when the returned message is not empty.
    if (const QString hata = MetinSiniri::alanlariDenetle(QStringLiteral("Urunler"), alanlar, &ilk); !hata.isEmpty())
        return UrunDenetimi{hata, metinler[ilk].second};

    // Then every number, before anything is written.
    const std::pair<const QString *, UrunAlani> sayilar[] = {
        {&f.alisFiyati, UrunAlani::AlisFiyati}, {&f.satisFiyati, UrunAlani::SatisFiyati},
        {&f.satisFiyati2, UrunAlani::SatisFiyati2}, {&f.limit, UrunAlani::Limit},
        {&f.stokGiris, UrunAlani::StokGiris},     {&f.stokCikis, UrunAlani::StokCikis},
    };
    // Empty texts pass because the optional amounts may be missing; the two required prices were
    // already refused above when empty. The pointers refer to f, which lives until the method
    // returns.
    for (const auto &[metin, alan] : sayilar) {
        if (!metin->isEmpty() && !miktar(*metin))
            return UrunDenetimi{DegerDonusumu::numberError(*metin), alan};
    }
    // Starts as true so that an empty producer number passes. A text with other characters, or a
    // number too large for 64 bits, sets it to false.
    bool tamSayi = true;
    if (!f.ureticiNo.trimmed().isEmpty())
        f.ureticiNo.trimmed().toLongLong(&tamSayi);
    if (!tamSayi)
        return UrunDenetimi{DegerDonusumu::integerError(f.ureticiNo), UrunAlani::Yok};
    return std::nullopt;
}

// Works in three stages: convert the form, refuse a barcode that is already there, then run the
// insert with repeats.
qlonglong UrunKaydi::olustur(const UrunFormu &girilen, const QString &kullanici, const QDateTime &simdi)
{
    const UrunFormu form = temizle(girilen);
    const Degerler v = donustur(form, simdi.date());
    // Another till's write met on the server: the whole save runs again. A
    // save whose commit went through although its answer was lost is not
    // stored twice: the barcode it stored is then there.
    const bool onceVardi = barkodKayitliMi(form.seriNumarasi);
    // This has to come before the first attempt. A product that already had this barcode and name
    // would otherwise look like the result of this very save, and its number would be returned as
    // if it were new.
    if (onceVardi)
        throw VeldHata(ayniBarkodMesaji());
    qlonglong urunNo = 0;
    // The first function makes one full attempt; the second answers whether an attempt whose
    // outcome is unknown did get stored.
    Islem::tekrarla(
        m_baglanti, [&] { urunNo = olusturBirKez(form, v, kullanici, simdi); },
        [&] {
            // The barcode alone is not enough, since another till may have taken it meanwhile, so
            // the name has to agree as well.
            const auto kayitli = barkodla(form.seriNumarasi);
            if (!kayitli || kayitli->urunAdi != form.urunAdi)
                return false;
            // An attempt that failed at its commit never returned a number, so it is read from the
            // stored row.
            urunNo = kayitli->urunNo;
            return true;
        });
    return urunNo;
}

// One attempt in its own transaction. Each throw happens before the commit, so a refused attempt
// leaves neither the product nor its opening row.
qlonglong UrunKaydi::olusturBirKez(const UrunFormu &form, const Degerler &v, const QString &kullanici,
                                   const QDateTime &simdi)
{
    Baglanti &b = m_baglanti;

    Islem islem(b);
    // Asked again inside the transaction, because a repeated attempt may run well after the check
    // in olustur.
    if (barkodKayitliMi(form.seriNumarasi))
        throw VeldHata(ayniBarkodMesaji());

    Sutunlar sutunlar = urunSutunlari(form, v);
    // Without a stock-in quantity the stock starts at the default Money rather than NULL.
    sutunlar.append({QStringLiteral("StoktakiBirimMiktari"), QVariant::fromValue(v.giris.value_or(Money()))});
    const qlonglong urunNo = Sorgu::insert(b, QStringLiteral("Urunler"), sutunlar).exec().lastInsertId();

    // Another till may have stored the same barcode since the check above.
    Sorgu sayi(b, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                      .arg(b.quote(QStringLiteral("Urunler")), b.quote(QStringLiteral("SeriNumarasi"))));
    // The row just inserted is counted too: 1 means the barcode is ours alone, 2 means another
    // product has it as well.
    if (sayi.bind(form.seriNumarasi).scalar().toLongLong() > 1)
        throw VeldHata(ayniBarkodMesaji());

    // The opening row's balance equals the quantity taken in: a first stock of 10 is logged as in
    // 10, out 0, balance 10.
    if (v.giris)
        hareketEkle(urunNo, form.urunAdi, *v.giris, Money(), *v.giris, kullanici, simdi, v.alis, v.satis);
    islem.commit();
    return urunNo;
}

// From here on the cut-down simdi is used instead of zaman, both for writing the movement rows and
// for counting them. Mixing the two would make the count miss the rows.
Money UrunKaydi::guncelle(qlonglong urunNo, const UrunFormu &girilen, const QString &kullanici, const QDateTime &zaman)
{
    const UrunFormu form = temizle(girilen);
    // The store keeps whole seconds; the rows are looked for as stored.
    const QDateTime simdi(zaman.date(), QTime(zaman.time().hour(), zaman.time().minute(), zaman.time().second()));
    const Degerler v = donustur(form, simdi.date());
    // The fields are written as values, so running the save again is
    // harmless; the stock is taken in and out as increments, so a save whose
    // commit went through although its answer was lost must not run again.
    // Its movement rows tell: this product, this user, this second.
    const qlonglong hareketlerOnce = hareketSayisi(urunNo, kullanici, simdi);
    Money sonStok;
    // The count taken above must precede this call, since it is the baseline the second function
    // compares with.
    Islem::tekrarla(
        m_baglanti, [&] { sonStok = guncelleBirKez(urunNo, form, v, kullanici, simdi); },
        [&] {
            // Such a save writes no movement row, so the count could not tell whether it was
            // stored.
            if (!v.giris && !v.cikis)
                return false;
            // A stored save raises the count: from 0 it goes to 1 with only a stock-in, and to 2
            // with both quantities.
            if (hareketSayisi(urunNo, kullanici, simdi) == hareketlerOnce)
                return false;
            // The attempt that was stored did not get to return its stock, so the current one is
            // read.
            sonStok = stok(urunNo);
            return true;
        });
    return sonStok;
}

// Compares date and time for equality, so simdi must carry the same whole second that hareketEkle
// wrote.
qlonglong UrunKaydi::hareketSayisi(qlonglong urunNo, const QString &kullanici, const QDateTime &simdi)
{
    auto q = [this](const char *ad) { return m_baglanti.quote(QString::fromLatin1(ad)); };
    Sorgu s(m_baglanti, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ? AND %5 = ?")
                            .arg(q("UrunHareketleri"), q("UrunNo"), q("Ekleyen"), q("Tarih"), q("Saat")));
    return s.bind(urunNo).bind(kullanici).bind(simdi.date()).bind(simdi.time()).scalar().toLongLong();
}

// One attempt in its own transaction: barcode check, field values, stock in, stock out, final
// stock. With a stock of 10, 5 in and 3 out, it logs balances of 15 and 12 and returns 12.
Money UrunKaydi::guncelleBirKez(qlonglong urunNo, const UrunFormu &form, const Degerler &v, const QString &kullanici,
                                const QDateTime &simdi)
{
    Baglanti &b = m_baglanti;
    auto q = [&b](const char *ad) { return b.quote(QString::fromLatin1(ad)); };

    Islem islem(b);
    // The product's own row is excluded, so saving it with an unchanged barcode is allowed.
    Sorgu baska(b, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 <> ? LIMIT 1")
                       .arg(q("Urunler"), q("SeriNumarasi"), q("UrunNo")));
    if (baska.bind(form.seriNumarasi).bind(urunNo).scalar().isValid())
        throw VeldHata(ayniBarkodMesaji());

    const Sutunlar sutunlar = urunSutunlari(form, v);
    QStringList atamalar;
    for (const auto &s : sutunlar)
        atamalar << b.quote(s.first) + QStringLiteral(" = ?");
    // A product whose stock was never set starts from 0.
    atamalar << QStringLiteral("%1 = COALESCE(%1, 0)").arg(q("StoktakiBirimMiktari"));
    // Setting an unset stock to 0 has to happen in this statement, ahead of the increments: in
    // SQL, NULL + 5 stays NULL.
    Sorgu yaz(b, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                     .arg(q("Urunler"), atamalar.join(QLatin1String(", ")), q("UrunNo")));
    // Values are bound in the order the assignments were joined, with the product number last for
    // the WHERE. The COALESCE assignment has no placeholder and so takes no value.
    for (const auto &s : sutunlar)
        yaz.bind(s.second);
    yaz.bind(urunNo).exec();
    // Throwing here also prevents movement rows from being logged for a product that is gone.
    if (yaz.rowsAffected() == 0)
        throw VeldHata(QStringLiteral("Bu ürün artık kayıtlı değil; başka bir yerden silinmiş olabilir."));

    // Increments, never the window's copy of the stock: a sale stored on
    // another till while this window was open must not be lost.
    const QString artir = QStringLiteral("UPDATE %1 SET %2 = %2 + ? WHERE %3 = ?")
                              .arg(q("Urunler"), q("StoktakiBirimMiktari"), q("UrunNo"));
    if (v.giris) {
        Sorgu(b, artir).bind(QVariant::fromValue(*v.giris)).bind(urunNo).exec();
        // The balance is read after the increment and inside the same transaction, so it is the
        // stored result and includes sales made since the window was opened.
        hareketEkle(urunNo, form.urunAdi, *v.giris, Money(), stok(urunNo), kullanici, simdi, v.alis, v.satis);
    }
    if (v.cikis) {
        // The same statement serves for stock out, with the amount negated; the movement row below
        // keeps it positive in its own column.
        Sorgu(b, artir).bind(QVariant::fromValue(-*v.cikis)).bind(urunNo).exec();
        hareketEkle(urunNo, form.urunAdi, Money(), *v.cikis, stok(urunNo), kullanici, simdi, v.alis, v.satis);
    }
    // Read before the commit, so the returned stock belongs to this save and not to a later one.
    const Money sonStok = stok(urunNo);
    islem.commit();
    return sonStok;
}

// A single statement succeeds or fails as a whole, so no transaction is opened around it.
bool UrunKaydi::sil(qlonglong urunNo)
{
    Sorgu q(m_baglanti, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                            .arg(m_baglanti.quote(QStringLiteral("Urunler")), m_baglanti.quote(QStringLiteral("UrunNo"))));
    return q.bind(urunNo).exec().rowsAffected() > 0;
}

// Opens no transaction, so inside guncelleBirKez it sees that attempt's own increments. A product
// that does not exist gives the default Money, the same as an empty stock would look to a caller
// who expects 0.
Money UrunKaydi::stok(qlonglong urunNo)
{
    Sorgu q(m_baglanti, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(m_baglanti.quote(QStringLiteral("StoktakiBirimMiktari")),
                                 m_baglanti.quote(QStringLiteral("Urunler")), m_baglanti.quote(QStringLiteral("UrunNo"))));
    q.bind(urunNo).exec();
    const Money m = q.next() ? q.money(0) : Money();
    // Steps past the last row so the query is finished, not left open on a row.
    while (q.next()) {
    }
    return m;
}

// Adds one row to the movement log. It opens no transaction and leaves the balance to the caller,
// so it must be called inside the transaction that changes the stock.
void UrunKaydi::hareketEkle(qlonglong urunNo, const QString &urunAdi, const Money &giris, const Money &cikis,
                            const Money &bakiye, const QString &kullanici, const QDateTime &simdi, const Money &alis,
                            const Money &satis)
{
    Baglanti &b = m_baglanti;
    const Sutunlar sutunlar = {
        {QStringLiteral("Tarih"), simdi.date()},
        {QStringLiteral("UrunAdi"), urunAdi},
        {QStringLiteral("UrunNo"), urunNo},
        {QStringLiteral("Giris"), QVariant::fromValue(giris)},
        {QStringLiteral("Cikis"), QVariant::fromValue(cikis)},
        {QStringLiteral("Bakiye"), QVariant::fromValue(bakiye)},
        {QStringLiteral("Ekleyen"), kullanici},
        {QStringLiteral("Saat"), simdi.time()},
        {QStringLiteral("AlisFiyati"), QVariant::fromValue(alis)},
        {QStringLiteral("SatisFiyati"), QVariant::fromValue(satis)},
    };
    QStringList adlar;
    QStringList yerler;
    // Names and placeholders grow together, and the binding loop below walks the same list, so a
    // column added to sutunlar needs no other change.
    for (const auto &s : sutunlar) {
        adlar << b.quote(s.first);
        yerler << QStringLiteral("?");
    }
    Sorgu q(b, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(b.quote(QStringLiteral("UrunHareketleri")), adlar.join(QLatin1String(", ")),
                        yerler.join(QLatin1String(", "))));
    for (const auto &s : sutunlar)
        q.bind(s.second);
    q.exec();
}

// The shared read behind barkodla and numarayla. kosul is a column name placed in the statement,
// so it must come from the code; deger is bound. If several rows match, the lowest product number
// wins.
std::optional<UrunVerisi> UrunKaydi::oku(const QString &kosul, const QVariant &deger)
{
    QStringList sutunlar;
    for (const QString &s : kOkunanlar)
        sutunlar << m_baglanti.quote(s);
    Sorgu q(m_baglanti, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4 LIMIT 1")
                            .arg(sutunlar.join(QLatin1String(", ")), m_baglanti.quote(QStringLiteral("Urunler")),
                                 m_baglanti.quote(kosul), m_baglanti.quote(QStringLiteral("UrunNo"))));
    q.bind(deger).exec();
    if (!q.next())
        return std::nullopt;
    UrunVerisi u;
    // The positions follow kOkunanlar, so a column inserted there shifts every index after it.
    u.urunNo = q.integer(0);
    u.seriNumarasi = q.text(1);
    u.urunAdi = q.text(2);
    u.urunAciklamasi = q.text(3);
    u.grupAdi = q.text(4);
    // NULL becomes an empty text instead of "0". When the form is saved again, donustur turns that
    // empty text into 0.
    u.ureticiNo = q.value(5).isNull() ? QString() : QString::number(q.integer(5));
    u.sonKullanmaTarihi = q.value(6).isNull() ? QString() : Texts::generalDateTime(q.dateTime(6));
    u.stok = DegerDonusumu::moneyNumberText(q.moneyOrNull(7));
    u.alisFiyati = DegerDonusumu::moneyNumberText(q.moneyOrNull(8));
    u.satisFiyati = DegerDonusumu::moneyNumberText(q.moneyOrNull(9));
    u.satisFiyati2 = DegerDonusumu::moneyNumberText(q.moneyOrNull(10));
    u.limit = DegerDonusumu::moneyNumberText(q.moneyOrNull(11));
    u.marka = q.text(12);
    u.model = q.text(13);
    u.beden = q.text(14);
    u.renk = q.text(15);
    while (q.next()) {
    }
    return u;
}

std::optional<UrunVerisi> UrunKaydi::barkodla(const QString &seriNumarasi)
{
    // Trimmed as temizle does on saving, so a barcode entered with blanks around it still finds
    // its product.
    return oku(QStringLiteral("SeriNumarasi"), seriNumarasi.trimmed());
}

std::optional<UrunVerisi> UrunKaydi::numarayla(qlonglong urunNo)
{
    return oku(QStringLiteral("UrunNo"), urunNo);
}

// Compares the text as given, without trimming, so callers pass a barcode that temizle has
// cleaned.
bool UrunKaydi::barkodKayitliMi(const QString &seriNumarasi)
{
    Sorgu q(m_baglanti, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                            .arg(m_baglanti.quote(QStringLiteral("Urunler")),
                                 m_baglanti.quote(QStringLiteral("SeriNumarasi"))));
    return q.bind(seriNumarasi).scalar().isValid();
}

bool UrunKaydi::urunVarMi()
{
    // Stops at the first row instead of counting the whole table.
    Sorgu q(m_baglanti, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(m_baglanti.quote(QStringLiteral("Urunler"))));
    return q.scalar().isValid();
}

// Asks twice at most: first for equality, then, only if that finds nothing, for a name or barcode
// containing the text.
QList<UrunOzeti> UrunKaydi::ara(AramaAlani alan, const QString &yazilan, int sinir)
{
    const QString metin = MetinSiniri::aranan(yazilan);
    // An empty text would become the pattern "%%" and match every product that has a value in the
    // column.
    if (metin.isEmpty())
        return {};
    const QString sutun = m_baglanti.quote(alan == AramaAlani::UrunAdi ? QStringLiteral("UrunAdi")
                                                                       : QStringLiteral("SeriNumarasi"));
    const QString secim = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE ")
                              .arg(m_baglanti.quote(QStringLiteral("UrunNo")), m_baglanti.quote(QStringLiteral("UrunAdi")),
                                   m_baglanti.quote(QStringLiteral("SeriNumarasi")),
                                   m_baglanti.quote(QStringLiteral("Urunler")));
    auto satirlar = [](Sorgu &q) {
        QList<UrunOzeti> sonuc;
        while (q.next())
            sonuc.append({q.integer(0), q.text(1), q.text(2)});
        return sonuc;
    };

    // One row at most, even if several products share the name; sinir does not apply to this step.
    Sorgu tam(m_baglanti, secim + sutun + QStringLiteral(" = ? ORDER BY %1 LIMIT 1").arg(m_baglanti.quote(QStringLiteral("UrunNo"))));
    tam.bind(metin).exec();
    QList<UrunOzeti> bulunan = satirlar(tam);
    if (!bulunan.isEmpty())
        return bulunan;

    // The backslash must be escaped first, or the ones added for "%" and "_" would be doubled
    // themselves. "50%" becomes "50\%", and between the two wildcards "%50\%%".
    QString desen = metin;
    desen.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    Sorgu icinde(m_baglanti, secim + sutun + QStringLiteral(" LIKE ? ESCAPE '\\' ORDER BY %1, %2 LIMIT ?")
                                                 .arg(sutun, m_baglanti.quote(QStringLiteral("UrunNo"))));
    // The product number orders equal values, so the same rows are kept each time the limit cuts
    // the list.
    icinde.bind(QLatin1Char('%') + desen + QLatin1Char('%')).bind(sinir).exec();
    return satirlar(icinde);
}

QList<UrunHareketi> UrunKaydi::hareketler(qlonglong urunNo)
{
    auto q_ = [this](const char *ad) { return m_baglanti.quote(QString::fromLatin1(ad)); };
    // The first arg call fills %1 to %9 and leaves %10 for the second. The rows of a save with
    // both quantities share date and second, so the last sort column decides between them.
    Sorgu q(m_baglanti, QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE %9 = ? "
                                       "ORDER BY %1 DESC, %2 DESC, %10 DESC")
                            .arg(q_("Tarih"), q_("Saat"), q_("Giris"), q_("Cikis"), q_("Bakiye"), q_("UrunAdi"),
                                 q_("Ekleyen"), q_("UrunHareketleri"), q_("UrunNo"))
                            .arg(q_("No")));
    q.bind(urunNo).exec();
    QList<UrunHareketi> sonuc;
    while (q.next())
        sonuc.append({q.dateTime(0).date(), q.dateTime(1).time(), q.money(2), q.money(3), q.money(4), q.text(5),
                      q.text(6)});
    return sonuc;
}
