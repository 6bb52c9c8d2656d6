/*
 * Keeps customer cards and their running balance over one shared connection, and refuses bad input
 * by throwing VeldHata. A new account event takes the customer as read before the change, writes a
 * movement carrying that earlier balance, and shifts the stored balance by a signed amount, inside
 * an Islem that ends with commit. Collections and payments also get a Finans row, whose number is
 * kept as text in the movement's SatisNo; edits and deletions find the movement through it. Saving
 * a card runs the matching denetle first and announces the Musteriler table once the row is
 * written.
 */
#include "customers/CariDefteri.h"

#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/Islem.h"
#include "platform/store/KayitDuyurusu.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include <QStringList>

namespace {

// The columns a customer's card writes, as typed (the phone without the
// input mask's blanks), for both a new card and a change.
Sorgu::Sutunlar musteriAlanlari(const CariDefteri::YeniMusteri &yeni)
{
    // Name and phone are cleaned exactly as denetle cleans them, so the value stored is the value
    // checked: "0512_______" becomes "0512". ToplamBorc and BabaAdi stay out of the list because
    // musteriGuncelle writes all of it over an existing customer.
    return {
        {QStringLiteral("AdiSoyadi"), yeni.AdiSoyadi.trimmed()},
        {QStringLiteral("TelefonNumarasi"), QString(yeni.TelefonNumarasi).remove(QLatin1Char('_')).trimmed()},
        {QStringLiteral("FaturaAdresi"), yeni.FaturaAdresi},
        {QStringLiteral("SirketAdi"), yeni.SirketAdi},
        {QStringLiteral("MusteriTipi"), yeni.MusteriTipi},
        {QStringLiteral("Aciklama"), yeni.Aciklama},
    };
}

// A collection's note is stored after the text of its discount, so the
// note has the column's room less that text.
void notuDenetle(const QString &aciklama, const QString &not_)
{
    // A limit of zero or less switches the check off.
    const int enCok = MetinSiniri::uzunluk(QStringLiteral("Finans"), QStringLiteral("Aciklama"));
    const qsizetype toplam = MetinSiniri::karakterSayisi(aciklama);
    const qsizetype notun = MetinSiniri::karakterSayisi(not_);
    // The message speaks of the note alone, since the user cannot shorten the discount text. With
    // a limit of 50, a 16-character discount text and a 40-character note, toplam is 56, and the
    // message gets 50 - 16 = 34 as the limit and 40 as the length.
    if (enCok > 0 && toplam > enCok)
        throw VeldHata(MetinSiniri::mesaj(QStringLiteral("Açıklama"), int(enCok - (toplam - notun)), notun));
}

// The texts of a customer's card checked as one record: every field that
// cannot be stored is named at once.
QString metinHatasi(const QList<MetinSiniri::AlanMetni> &metinler)
{
    return MetinSiniri::alanlariDenetle(QStringLiteral("Musteriler"), metinler);
}

} // namespace

// Only a reference is kept, so the connection must outlive this object.
CariDefteri::CariDefteri(Baglanti &baglanti)
    : m_b(baglanti)
{
}

QString CariDefteri::karaListeMesaji()
{
    // No method of this class refuses a blacklisted customer by itself: bul and kayitOku report
    // the flag, and acting on it is left to the caller.
    return QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.");
}

std::optional<CariDefteri::Musteri> CariDefteri::bul(qint64 musteriNo)
{
    // %1 stands both in the column list and in the condition; arg fills in both places.
    Sorgu m(m_b, QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %1 = ?")
                     .arg(m_b.quote(QStringLiteral("MusteriNo")), m_b.quote(QStringLiteral("AdiSoyadi")),
                          m_b.quote(QStringLiteral("BabaAdi")), m_b.quote(QStringLiteral("ToplamBorc")),
                          m_b.quote(QStringLiteral("Musteriler"))));
    m.bind(musteriNo).exec();
    // A missing customer is an ordinary result here. finansSil and finansDuzenle depend on that to
    // skip the balance of a deleted customer, while oku turns it into an error.
    if (!m.next())
        return std::nullopt;
    // The flag is kept as text in BabaAdi, and any content other than exactly "1" reads as not
    // blacklisted.
    Musteri sonuc{m.integer(0), m.text(1), m.text(2) == QLatin1String("1"), m.money(3)};
    m.drain();
    return sonuc;
}

// For work that cannot go on without the customer: the throw leaves finansYaz and musteriSil
// before their first write and before commit.
CariDefteri::Musteri CariDefteri::oku(qint64 musteriNo)
{
    const auto m = bul(musteriNo);
    if (!m)
        throw VeldHata(QStringLiteral("Seçilen cari/müşteri kayıtlarda bulunamadı. Lütfen müşteriyi yeniden seçiniz."));
    return *m;
}

// artis is signed: a positive amount raises what the customer owes, a negative one lowers it.
void CariDefteri::bakiyeArtir(qint64 musteriNo, const Money &artis)
{
    // In SQL, NULL plus an amount is NULL, so without COALESCE a customer with an empty balance
    // could never get one. With 100.00 stored and an artis of -30.00 the row ends at 70.00; with
    // NULL stored and 30.00 it ends at 30.00.
    Sorgu s(m_b, QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + ? WHERE %3 = ?")
                     .arg(m_b.quote(QStringLiteral("Musteriler")), m_b.quote(QStringLiteral("ToplamBorc")),
                          m_b.quote(QStringLiteral("MusteriNo"))));
    s.bind(DegerDonusumu::fromMoney(artis)).bind(musteriNo).exec();
    // No row changed means the customer is gone. The throw keeps the calling method from reaching
    // its commit with a movement that has no balance change behind it.
    if (s.rowsAffected() != 1)
        throw VeldHata(QStringLiteral("Seçilen cari/müşteri kayıtlarda bulunamadı. Lütfen müşteriyi yeniden seçiniz."));
}

// Bakiye comes from musteri and not from the table, so the movement shows the balance before the
// event even when bakiyeArtir has already run, as in satisBorcu. Pass the row as it was read
// before the change.
void CariDefteri::hareketYaz(const Musteri &musteri, const Hareket &h, const Kullanici &kullanici)
{
    // The customer number is written as text here but as a number in Finans, so lookups in this
    // table must bind QString::number of it.
    Sorgu::insert(m_b, QStringLiteral("cariHareketleri"),
                  {
                      {QStringLiteral("Tarih"), h.tarih},
                      {QStringLiteral("DetayliTarih"), h.zaman},
                      {QStringLiteral("HareketTipi"), h.hareketTipi},
                      {QStringLiteral("islemTipi"), h.islemTipi},
                      {QStringLiteral("Borc"), DegerDonusumu::fromMoney(h.borc)},
                      {QStringLiteral("Alacak"), DegerDonusumu::fromMoney(h.alacak)},
                      {QStringLiteral("Bakiye"), DegerDonusumu::fromMoney(musteri.ToplamBorc)},
                      {QStringLiteral("Aciklama"), h.aciklama},
                      {QStringLiteral("MusteriAdi"), musteri.AdiSoyadi},
                      {QStringLiteral("MusteriNo"), QString::number(musteri.MusteriNo)},
                      {QStringLiteral("SatisNo"), h.satisNo},
                      {QStringLiteral("KullaniciAdi"), kullanici.adi},
                      {QStringLiteral("KullaniciTuru"), kullanici.turu},
                  })
        .exec();
}

void CariDefteri::satisBorcu(const Musteri &musteri, const Money &tutar, const QString &satisNo,
                             const QString &aciklama, const QDate &tarih, const QDateTime &zaman,
                             const Kullanici &kullanici)
{
    Islem islem(m_b);
    bakiyeArtir(musteri.MusteriNo, tutar);
    // Hareket is filled by position: tutar is borc and the empty Money is alacak, and swapping the
    // two would still compile. A sale of 50.00 on a balance of 120.00 leaves 170.00 on the card
    // and a movement with Borc 50.00 and Bakiye 120.00.
    hareketYaz(musteri,
               {QStringLiteral("POS Satış"), QStringLiteral("Borç"), tutar, Money(), aciklama, satisNo, tarih, zaman},
               kullanici);
    islem.commit();
}

void CariDefteri::iadeAlacagi(const Musteri &musteri, const QList<Money> &alacaklar, const QDateTime &zaman,
                              const Kullanici &kullanici)
{
    Islem islem(m_b);
    Money toplam;
    for (const Money &a : alacaklar) {
        if (a.isZero())
            continue;
        toplam += a;
        // SatisNo stays empty, so these movements name no sale. Lines of 20.00 and 5.00 on a
        // balance of 100.00 give two movements, both with Bakiye 100.00, and then a single update
        // of -25.00.
        hareketYaz(musteri,
                   {QStringLiteral("POS İade"), QStringLiteral("İade"), Money(), a, QString(), QString(), zaman.date(),
                    zaman},
                   kullanici);
    }
    // Also runs when every line was zero; it then adds nothing but still requires the customer's
    // row to exist.
    bakiyeArtir(musteri.MusteriNo, -toplam);
    islem.commit();
}

// The common path of tahsilat and odeme, which each pass zero for the amounts that belong only to
// the other kind.
qint64 CariDefteri::finansYaz(qint64 musteriNo, const Money &tahsilat, const Money &odeme, const Money &indirim,
                              const QString &tur, const QString &not_, const Kullanici &kullanici,
                              const QDateTime &zaman)
{
    if (tahsilat.isNegative() || odeme.isNegative() || indirim.isNegative())
        throw VeldHata(QStringLiteral("Tutar eksi olamaz."));
    // A discount alone is enough: a collection of 0 with a discount of 5.00 passes and lowers the
    // balance by 5.00.
    if (tahsilat.isZero() && odeme.isZero() && indirim.isZero())
        throw VeldHata(QStringLiteral("Lütfen tutar giriniz."));
    if (tur.trimmed().isEmpty())
        throw VeldHata(QStringLiteral("Lütfen işlem tipini seçiniz."));

    // The kind follows from the payment amount alone. A payment of zero cannot slip through as a
    // collection, because odeme passes zero for the other amounts too and the all-zero test has
    // already refused it.
    const bool tahsilatMi = odeme.isZero();
    Islem islem(m_b);
    // Read inside the transaction, so the balance written as "before" is the
    // one this event changes.
    const Musteri musteri = oku(musteriNo);
    const QString aciklama = tahsilatMi ? indirimliAciklama(indirim, not_) : not_;
    // The discount text can push a note over the limit that would fit by itself, so the joined
    // text is checked, and before the first write.
    notuDenetle(aciklama, not_);

    // bakiye is the balance before the event, the same figure the movement gets.
    Sorgu finans = Sorgu::insert(m_b, QStringLiteral("Finans"),
                                 {
                                     {QStringLiteral("MusteriNo"), musteri.MusteriNo},
                                     {QStringLiteral("Tarih"), zaman.date()},
                                     {QStringLiteral("MusteriAdi"), musteri.AdiSoyadi},
                                     {QStringLiteral("islemTipi"), tur},
                                     {QStringLiteral("TahsilatMiktari"), DegerDonusumu::fromMoney(tahsilat)},
                                     {QStringLiteral("OdemeMiktari"), DegerDonusumu::fromMoney(odeme)},
                                     {QStringLiteral("Aciklama"), aciklama},
                                     {QStringLiteral("bakiye"), DegerDonusumu::fromMoney(musteri.ToplamBorc)},
                                     {QStringLiteral("KullaniciAdi"), kullanici.adi},
                                     {QStringLiteral("KullaniciTuru"), kullanici.turu},
                                     {QStringLiteral("saat"), zaman},
                                     {QStringLiteral("indirim"), DegerDonusumu::fromMoney(indirim)},
                                     {QStringLiteral("deger"), 1},
                                 });
    finans.exec();
    // This number becomes the movement's SatisNo, so the register row has to be written before the
    // movement.
    const qint64 finansNo = finans.lastInsertId();

    // The discount clears debt just as money does. On a balance of 200.00, a collection of 80.00
    // with a discount of 5.00 gives an alacak of 85.00 and a change of 0 - 85.00, leaving 115.00.
    // A payment of 30.00 gives +30.00, leaving 230.00.
    const Money alacak = tahsilat + indirim;
    bakiyeArtir(musteri.MusteriNo, odeme - alacak);
    hareketYaz(musteri,
               {tahsilatMi ? QStringLiteral("Tahsilat") : QStringLiteral("Ödeme"), tur, odeme, alacak, aciklama,
                QString::number(finansNo), zaman.date(), zaman},
               kullanici);
    islem.commit();
    return finansNo;
}

qint64 CariDefteri::tahsilat(qint64 musteriNo, const Money &tutar, const Money &indirim, const QString &tur,
                             const QString &not_, const Kullanici &kullanici, const QDateTime &zaman)
{
    // The empty Money in the place of odeme is what makes finansYaz record a collection.
    return finansYaz(musteriNo, tutar, Money(), indirim, tur, not_, kullanici, zaman);
}

qint64 CariDefteri::odeme(qint64 musteriNo, const Money &tutar, const QString &tur, const QString &not_,
                          const Kullanici &kullanici, const QDateTime &zaman)
{
    if (tutar.isZero())
        throw VeldHata(QStringLiteral("Lütfen tutar giriniz."));
    return finansYaz(musteriNo, Money(), tutar, Money(), tur, not_, kullanici, zaman);
}

void CariDefteri::finansSil(qint64 finansNo)
{
    Islem islem(m_b);
    Sorgu f(m_b, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                     .arg(m_b.quote(QStringLiteral("MusteriNo")), m_b.quote(QStringLiteral("Finans")),
                          m_b.quote(QStringLiteral("FinansNo"))));
    f.bind(finansNo).exec();
    if (!f.next())
        throw VeldHata(QStringLiteral("Kayıt bulunamadı."));
    // The number comes from the stored row and not from the caller, and is kept because the row is
    // deleted before the balance is corrected.
    const qint64 musteriNo = f.integer(0);
    f.drain();

    // The movement carries what the event did to the balance; taking it off
    // again is the reverse of exactly that.
    Sorgu h(m_b, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ? AND %6 IN (?, ?)")
                     .arg(m_b.quote(QStringLiteral("Borc")), m_b.quote(QStringLiteral("Alacak")),
                          m_b.quote(QStringLiteral("cariHareketleri")), m_b.quote(QStringLiteral("SatisNo")),
                          m_b.quote(QStringLiteral("MusteriNo")), m_b.quote(QStringLiteral("HareketTipi"))));
    // Both numbers are bound as text, the way hareketYaz stored them. The movement kinds are part
    // of the condition because SatisNo also holds sale numbers: a "POS Satış" movement with the
    // same digits must not be counted or deleted.
    h.bind(QString::number(finansNo))
        .bind(QString::number(musteriNo))
        .bind(QStringLiteral("Tahsilat"))
        .bind(QStringLiteral("Ödeme"))
        .exec();
    // Debt counts as plus and credit as minus, the same sign bakiyeArtir uses. A collection stored
    // with Alacak 85.00 gives -85.00, and applying the negated sum puts 85.00 back on the balance.
    Money etki;
    while (h.next())
        etki += h.money(0) - h.money(1);

    // The conditions repeat those of the read above, so the movements removed are the ones summed
    // into etki. Change both together.
    Sorgu(m_b, QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 IN (?, ?)")
                   .arg(m_b.quote(QStringLiteral("cariHareketleri")), m_b.quote(QStringLiteral("SatisNo")),
                        m_b.quote(QStringLiteral("MusteriNo")), m_b.quote(QStringLiteral("HareketTipi"))))
        .bind(QString::number(finansNo))
        .bind(QString::number(musteriNo))
        .bind(QStringLiteral("Tahsilat"))
        .bind(QStringLiteral("Ödeme"))
        .exec();
    Sorgu(m_b, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                   .arg(m_b.quote(QStringLiteral("Finans")), m_b.quote(QStringLiteral("FinansNo"))))
        .bind(finansNo)
        .exec();
    // A customer deleted meanwhile has no balance left to correct.
    if (bul(musteriNo))
        bakiyeArtir(musteriNo, -etki);
    islem.commit();
}

QString CariDefteri::indirimliAciklama(const Money &indirim, const QString &not_)
{
    if (indirim.isZero())
        return not_;
    // finansOku rebuilds this text to cut it off a stored note. If the wording or spacing changes,
    // rows already stored no longer match and their edit window shows the old discount text as
    // part of the note.
    return QStringLiteral("İndirim:") + Texts::money(indirim) + QStringLiteral("TL ") + not_;
}

std::optional<CariDefteri::FinansKaydi> CariDefteri::finansOku(qint64 finansNo)
{
    QStringList sutunlar;
    // The order of the names fixes the indexes read below: 4 is the collected amount, 5 the
    // payment, 6 the discount.
    for (const char *ad : {"FinansNo", "MusteriNo", "MusteriAdi", "islemTipi", "TahsilatMiktari", "OdemeMiktari",
                           "indirim", "Aciklama"})
        sutunlar << m_b.quote(QLatin1String(ad));
    Sorgu s(m_b, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                     .arg(sutunlar.join(QLatin1String(", ")), m_b.quote(QStringLiteral("Finans")),
                          m_b.quote(QStringLiteral("FinansNo"))));
    s.bind(finansNo).exec();
    if (!s.next())
        return std::nullopt;
    FinansKaydi k;
    k.FinansNo = s.integer(0);
    k.MusteriNo = s.integer(1);
    k.MusteriAdi = s.text(2);
    k.islemTipi = s.text(3);
    const Money odeme = s.money(5);
    // The same rule as in finansYaz: a zero payment amount marks a collection. For a payment the
    // discount is given as zero whatever the column holds.
    k.tahsilatMi = odeme.isZero();
    k.tutar = k.tahsilatMi ? s.money(4) : odeme;
    k.indirim = k.tahsilatMi ? s.money(6) : Money();
    k.not_ = s.text(7);
    // With an empty note the method returns just the prefix for this discount. It is cut only
    // where the stored note begins with exactly that text; any other note is given whole.
    const QString onEk = indirimliAciklama(k.indirim, QString());
    if (!k.indirim.isZero() && k.not_.startsWith(onEk))
        k.not_ = k.not_.mid(onEk.size());
    s.drain();
    return k;
}

void CariDefteri::finansDuzenle(qint64 finansNo, const Money &tutar, const Money &indirim, const QString &tur,
                                const QString &not_, const QDateTime &zaman)
{
    // Stricter than finansYaz: the amount itself must be above zero, even when there is a
    // discount.
    if (tutar.isNegative() || tutar.isZero() || indirim.isNegative())
        throw VeldHata(QStringLiteral("Tutar sıfırdan büyük olmalıdır."));
    if (tur.trimmed().isEmpty())
        throw VeldHata(QStringLiteral("Lütfen işlem tipini seçiniz."));
    Islem islem(m_b);
    // Read inside the transaction that replaces it, because the balance correction is worked out
    // from these old values.
    const auto eski = finansOku(finansNo);
    if (!eski)
        throw VeldHata(QStringLiteral("Kayıt bulunamadı."));
    if (!eski->tahsilatMi && !indirim.isZero())
        throw VeldHata(QStringLiteral("Ödemede indirim olamaz."));
    const QString musteriNo = QString::number(eski->MusteriNo);
    // The kind is taken from the stored row and cannot be edited; it also picks the movement to
    // change and the column the amount goes into.
    const QString hareketTipi = eski->tahsilatMi ? QStringLiteral("Tahsilat") : QStringLiteral("Ödeme");

    // What the stored event did to the balance: its movement, or, where the
    // movement is gone, the register row itself.
    Sorgu h(m_b, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ? AND %6 = ?")
                     .arg(m_b.quote(QStringLiteral("Borc")), m_b.quote(QStringLiteral("Alacak")),
                          m_b.quote(QStringLiteral("cariHareketleri")), m_b.quote(QStringLiteral("SatisNo")),
                          m_b.quote(QStringLiteral("MusteriNo")), m_b.quote(QStringLiteral("HareketTipi"))));
    h.bind(QString::number(finansNo)).bind(musteriNo).bind(hareketTipi).exec();
    Money eskiEtki;
    // Kept apart from the sum, since a movement that is present may add up to zero and must not be
    // mistaken for a missing one.
    bool hareketVar = false;
    while (h.next()) {
        eskiEtki += h.money(0) - h.money(1);
        hareketVar = true;
    }
    // The signs follow finansYaz: a collection of 80.00 with a discount of 5.00 counts as -85.00,
    // a payment of 30.00 as +30.00.
    if (!hareketVar)
        eskiEtki = eski->tahsilatMi ? -(eski->tutar + eski->indirim) : eski->tutar;

    const Money yeniBorc = eski->tahsilatMi ? Money() : tutar;
    const Money yeniAlacak = eski->tahsilatMi ? tutar + indirim : Money();
    const QString aciklama = eski->tahsilatMi ? indirimliAciklama(indirim, not_) : not_;
    // Checked again on every edit, as a changed discount alters the length of the text before the
    // note.
    notuDenetle(aciklama, not_);

    // Customer, user stamp and bakiye are not in the list, so they stay as they were when the
    // event was first stored.
    Sorgu f = Sorgu::update(m_b, QStringLiteral("Finans"),
                            {
                                {QStringLiteral("Tarih"), zaman.date()},
                                {QStringLiteral("saat"), zaman},
                                {QStringLiteral("islemTipi"), tur},
                                {QStringLiteral("TahsilatMiktari"), DegerDonusumu::fromMoney(eski->tahsilatMi ? tutar : Money())},
                                {QStringLiteral("OdemeMiktari"), DegerDonusumu::fromMoney(eski->tahsilatMi ? Money() : tutar)},
                                {QStringLiteral("indirim"), DegerDonusumu::fromMoney(indirim)},
                                {QStringLiteral("Aciklama"), aciklama},
                            },
                            QStringLiteral("WHERE %1 = ?").arg(m_b.quote(QStringLiteral("FinansNo"))));
    f.bind(finansNo).exec();
    // The row count is not tested: where the movement is gone this changes nothing, and the edit
    // continues with the effect taken from the register row.
    Sorgu::update(m_b, QStringLiteral("cariHareketleri"),
                  {
                      {QStringLiteral("DetayliTarih"), zaman},
                      {QStringLiteral("Borc"), DegerDonusumu::fromMoney(yeniBorc)},
                      {QStringLiteral("Alacak"), DegerDonusumu::fromMoney(yeniAlacak)},
                      {QStringLiteral("islemTipi"), tur},
                      {QStringLiteral("Aciklama"), aciklama},
                  },
                  QStringLiteral("WHERE %1 = ? AND %2 = ? AND %3 = ?")
                      .arg(m_b.quote(QStringLiteral("SatisNo")), m_b.quote(QStringLiteral("MusteriNo")),
                           m_b.quote(QStringLiteral("HareketTipi"))))
        .bind(QString::number(finansNo))
        .bind(musteriNo)
        .bind(hareketTipi)
        .exec();
    // Only the difference is applied. A collection of 80.00 changed to 100.00, both without
    // discount, has a new effect of -100.00 and an old one of -80.00, so the balance moves by
    // -20.00. For a customer deleted meanwhile the rows are changed but no balance is.
    if (bul(eski->MusteriNo))
        bakiyeArtir(eski->MusteriNo, (yeniBorc - yeniAlacak) - eskiEtki);
    islem.commit();
}

bool CariDefteri::telefonGecerli(const QString &telefon)
{
    if (telefon.size() != 11 || !telefon.startsWith(QLatin1String("05")))
        return false;
    // Compared with '0' to '9' directly, because QChar::isDigit also accepts the digits of other
    // scripts.
    for (const QChar c : telefon)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Stops at the first missing or malformed entry; the text check comes last and reports its fields
// together.
QString CariDefteri::denetle(const YeniMusteri &yeni)
{
    if (yeni.AdiSoyadi.trimmed().isEmpty())
        return QStringLiteral("Cari Adı Soyadı Boş Olamaz.");
    if (yeni.MusteriTipi.isEmpty())
        return QStringLiteral("Cari Tipi Boş Olamaz.");
    // A masked field left untouched holds "05" and blanks, which shrinks to "05" here and is
    // treated as empty.
    const QString tel = QString(yeni.TelefonNumarasi).remove(QLatin1Char('_')).trimmed();
    if (tel.isEmpty() || tel == QLatin1String("05"))
        return QStringLiteral("Telefon Numarası Boş olamaz.");
    if (!telefonGecerli(tel))
        return QStringLiteral("Telefon Numarasını tam ve eksiksiz doldurunuz.");
    // The phone is not listed, having just been proven to be eleven plain digits. The name is
    // checked trimmed, as it is stored.
    return metinHatasi({{QStringLiteral("AdiSoyadi"), QStringLiteral("Cari Adı Soyadı"), yeni.AdiSoyadi.trimmed()},
                          {QStringLiteral("SirketAdi"), QStringLiteral("Cari Kodu"), yeni.SirketAdi},
                          {QStringLiteral("MusteriTipi"), QStringLiteral("Cari Tipi"), yeni.MusteriTipi},
                          {QStringLiteral("FaturaAdresi"), QStringLiteral("Adres"), yeni.FaturaAdresi},
                          {QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), yeni.Aciklama}});
}

qint64 CariDefteri::musteriEkle(const YeniMusteri &yeni)
{
    const QString hata = denetle(yeni);
    if (!hata.isEmpty())
        throw VeldHata(hata);
    Sorgu::Sutunlar sutunlar = musteriAlanlari(yeni);
    // The balance starts as a real zero and not NULL. BabaAdi is not written, and bul takes
    // anything but "1" as not blacklisted.
    sutunlar.append({QStringLiteral("ToplamBorc"), DegerDonusumu::fromMoney(Money())});
    Sorgu s = Sorgu::insert(m_b, QStringLiteral("Musteriler"), sutunlar);
    s.exec();
    KayitDuyurusu::duyur(QStringLiteral("Musteriler"));
    return s.lastInsertId();
}

void CariDefteri::musteriGuncelle(qint64 musteriNo, const YeniMusteri &yeni)
{
    const QString hata = denetle(yeni);
    if (!hata.isEmpty())
        throw VeldHata(hata);
    Sorgu s = Sorgu::update(m_b, QStringLiteral("Musteriler"), musteriAlanlari(yeni),
                            QStringLiteral("WHERE %1 = ?").arg(m_b.quote(QStringLiteral("MusteriNo"))));
    s.bind(musteriNo).exec();
    // Tested before the announcement, so a change that reached no customer throws and announces
    // nothing.
    if (s.rowsAffected() != 1)
        throw VeldHata(QStringLiteral("Seçilen cari/müşteri kayıtlarda bulunamadı. Lütfen müşteriyi yeniden seçiniz."));
    KayitDuyurusu::duyur(QStringLiteral("Musteriler"));
}

bool CariDefteri::adKullaniliyor(const QString &adiSoyadi, qint64 haricNo)
{
    // The query yields 1 for a match and nothing otherwise, so a value that is not null means the
    // name is taken. The name is trimmed because names are stored trimmed, and haricNo keeps an
    // editor from being warned about the customer it is changing.
    return !Sorgu(m_b, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 <> ?")
                           .arg(m_b.quote(QStringLiteral("Musteriler")), m_b.quote(QStringLiteral("AdiSoyadi")),
                                m_b.quote(QStringLiteral("MusteriNo"))))
                .bind(adiSoyadi.trimmed())
                .bind(haricNo)
                .scalar()
                .isNull();
}

void CariDefteri::musteriSil(qint64 musteriNo)
{
    Islem islem(m_b);
    // Reading first gives a missing customer its own message; the delete below cannot tell that
    // case from a balance that is not zero.
    const Musteri m = oku(musteriNo);
    if (!m.ToplamBorc.isZero())
        throw VeldHata(QStringLiteral("Bakiyesi sıfır olmayan cari/müşteri silinemez."));
    // The balance is checked again in the delete itself, so a sale written
    // between the read and the delete on another till keeps its customer.
    Sorgu s(m_b, QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND COALESCE(%3, 0) = 0")
                     .arg(m_b.quote(QStringLiteral("Musteriler")), m_b.quote(QStringLiteral("MusteriNo")),
                          m_b.quote(QStringLiteral("ToplamBorc"))));
    s.bind(musteriNo).exec();
    if (s.rowsAffected() != 1)
        throw VeldHata(QStringLiteral("Bakiyesi sıfır olmayan cari/müşteri silinemez."));
    islem.commit();
    // Announced after the commit, so whoever reads the table in response no longer finds the
    // customer.
    KayitDuyurusu::duyur(QStringLiteral("Musteriler"));
}

void CariDefteri::karaListeyeAl(qint64 musteriNo, bool al)
{
    // Written as the text "1" or "0", because the readers compare the column with "1".
    Sorgu s = Sorgu::update(m_b, QStringLiteral("Musteriler"),
                            {{QStringLiteral("BabaAdi"), al ? QStringLiteral("1") : QStringLiteral("0")}},
                            QStringLiteral("WHERE %1 = ?").arg(m_b.quote(QStringLiteral("MusteriNo"))));
    s.bind(musteriNo).exec();
    if (s.rowsAffected() != 1)
        throw VeldHata(QStringLiteral("Seçilen cari/müşteri kayıtlarda bulunamadı. Lütfen müşteriyi yeniden seçiniz."));
}

QString CariDefteri::denetle(const MusteriKaydi &k)
{
    // Trimmed as kaydet stores it. Unlike the check of the quick entry, mask blanks are not
    // removed, so a number with "_" left in it fails telefonGecerli.
    const QString tel = k.TelefonNumarasi.trimmed();
    if (k.AdiSoyadi.trimmed().isEmpty())
        return QStringLiteral("Lütfen Müşteri Adını Giriniz.");
    if (tel.isEmpty())
        return QStringLiteral("Lütfen Telefon No yu Giriniz.");
    if (k.MusteriTipi.isEmpty())
        return QStringLiteral("Cari Tipi Boş Olamaz.");
    // The texts, in the window's order, before the number's form: a number
    // stored with an invisible character shows eleven digits, and is named
    // with the other fields.
    if (const QString hata = metinHatasi({{QStringLiteral("AdiSoyadi"), QStringLiteral("Müşteri Adı"), k.AdiSoyadi.trimmed()},
                                          {QStringLiteral("TelefonNumarasi"), QStringLiteral("Telefon No"), tel},
                                          {QStringLiteral("FaturaAdresi"), QStringLiteral("Adres"), k.FaturaAdresi},
                                          {QStringLiteral("MusteriTipi"), QStringLiteral("Cari Tipi"), k.MusteriTipi},
                                          {QStringLiteral("FirmaAdi"), QStringLiteral("Firma Adı"), k.FirmaAdi},
                                          {QStringLiteral("VergiDairesi"), QStringLiteral("Vergi Dairesi"), k.VergiDairesi},
                                          {QStringLiteral("VergiNo"), QStringLiteral("Vergi No"), k.VergiNo},
                                          {QStringLiteral("mail"), QStringLiteral("E-Posta"), k.mail},
                                          {QStringLiteral("Tel2"), QStringLiteral("2. Telefon"), k.Tel2},
                                          {QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), k.Aciklama}});
        !hata.isEmpty())
        return hata;
    if (tel == QLatin1String("05"))
        return QStringLiteral("Cari Telefon Boş Olamaz.");
    // A number of full length with a wrong beginning gets its own message: "12345678901" stops
    // here, while "1234" goes on to the message about eleven digits.
    if (!tel.startsWith(QLatin1String("05")) && tel.size() == 11)
        return QStringLiteral("Cari Telefon Numarası 05 ile başlamalı.");
    // A mobile number is digits only: letters would never reach an SMS.
    if (!telefonGecerli(tel))
        return QStringLiteral("Cari Telefon Numarası 11 haneli olmalı.");
    return QString();
}

std::optional<CariDefteri::MusteriKaydi> CariDefteri::kayitOku(qint64 musteriNo)
{
    QStringList sutunlar;
    for (const char *ad : {"MusteriNo", "AdiSoyadi", "TelefonNumarasi", "FaturaAdresi", "MusteriTipi", "FirmaAdi",
                           "VergiNo", "VergiDairesi", "mail", "Tel2", "Aciklama", "ToplamBorc", "BabaAdi", "SirketAdi"})
        sutunlar << m_b.quote(QLatin1String(ad));
    Sorgu s(m_b, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                     .arg(sutunlar.join(QLatin1String(", ")), m_b.quote(QStringLiteral("Musteriler")),
                          m_b.quote(QStringLiteral("MusteriNo"))));
    s.bind(musteriNo).exec();
    if (!s.next())
        return std::nullopt;
    // Filled by position: the column names above and the members of MusteriKaydi follow one order,
    // so a new field must go in the same place in both. Two swapped text fields would still
    // compile.
    MusteriKaydi k{s.integer(0), s.text(1), s.text(2), s.text(3), s.text(4),  s.text(5),
                   s.text(6),    s.text(7), s.text(8), s.text(9), s.text(10), s.money(11),
                   s.text(12) == QLatin1String("1"), s.text(13)};
    s.drain();
    return k;
}

qint64 CariDefteri::kaydet(const MusteriKaydi &k)
{
    const QString hata = denetle(k);
    if (!hata.isEmpty())
        throw VeldHata(hata);
    // SirketAdi is left out, so a code entered on the quick card survives a save of the full
    // record.
    Sorgu::Sutunlar sutunlar{
        {QStringLiteral("AdiSoyadi"), k.AdiSoyadi.trimmed()},
        {QStringLiteral("FaturaAdresi"), k.FaturaAdresi},
        {QStringLiteral("TelefonNumarasi"), k.TelefonNumarasi.trimmed()},
        {QStringLiteral("MusteriTipi"), k.MusteriTipi},
        {QStringLiteral("FirmaAdi"), k.FirmaAdi},
        {QStringLiteral("VergiNo"), k.VergiNo},
        {QStringLiteral("VergiDairesi"), k.VergiDairesi},
        {QStringLiteral("mail"), k.mail},
        {QStringLiteral("Tel2"), k.Tel2},
        {QStringLiteral("Aciklama"), k.Aciklama},
    };
    // The number alone decides between changing and adding. A positive number whose row is gone
    // throws and is not turned into a new customer.
    if (k.MusteriNo > 0) {
        Sorgu s = Sorgu::update(m_b, QStringLiteral("Musteriler"), sutunlar,
                                QStringLiteral("WHERE %1 = ?").arg(m_b.quote(QStringLiteral("MusteriNo"))));
        s.bind(k.MusteriNo).exec();
        if (s.rowsAffected() != 1)
            throw VeldHata(
                QStringLiteral("Seçilen cari/müşteri kayıtlarda bulunamadı. Lütfen müşteriyi yeniden seçiniz."));
        KayitDuyurusu::duyur(QStringLiteral("Musteriler"));
        return k.MusteriNo;
    }
    // Added only on the way to the insert. In the update's columns it would overwrite whatever
    // sales and collections have done to the balance.
    sutunlar.append({QStringLiteral("ToplamBorc"), DegerDonusumu::fromMoney(Money())});
    Sorgu s = Sorgu::insert(m_b, QStringLiteral("Musteriler"), sutunlar);
    s.exec();
    KayitDuyurusu::duyur(QStringLiteral("Musteriler"));
    return s.lastInsertId();
}
