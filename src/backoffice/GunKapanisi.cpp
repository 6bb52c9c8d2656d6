/*
 * Closes the open day account: its figures go into one GunSonlari row and the open rows of the day
 * tables are marked as closed. hazirla() collects the figures and the newest archive number,
 * soruMetni() turns figures into the question, and kapat() takes the same Hazirlik back to find
 * out whether another close came in between. Both hazirla() and kapat() first refuse while an
 * exchange's value waits; only kapat()'s check runs under the locks, so that one decides. m_b is
 * the shared store and m_terminal this till's own file. ayarlariOnar() needs no object and only
 * brings the settings' copy up to date.
 */
#include "backoffice/GunKapanisi.h"

#include "platform/VeldHata.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"
#include "sales/BekleyenDegisimler.h"
#include "sales/DegisimAlacagi.h"

#include <QStringList>
#include <QTime>

// Both connections are kept as references, so they must outlive this object.
GunKapanisi::GunKapanisi(Baglanti &baglanti, Baglanti &terminal)
    : m_b(baglanti)
    , m_terminal(terminal)
{
}

// Builds one sentence for this till, if its amount is not zero, and one for each entry of the
// list, then adds the closing sentence. Callers pass at least one waiting amount, as
// degisimBeklemesin() does.
QString GunKapanisi::degisimBekliyor(Money buKasada, const QList<std::pair<QString, Money>> &baskaKasalarda)
{
    QStringList cumleler;
    if (!buKasada.isZero())
        cumleler << QStringLiteral("Bu kasada %1 TL değişim tutarı bir satışı bekliyor.").arg(Texts::money(buKasada));
    for (const auto &[kasa, tutar] : baskaKasalarda)
        cumleler << QStringLiteral("Başka bir kasada (%1) %2 TL değişim tutarı bir satışı bekliyor.")
                        .arg(kasa, Texts::money(tutar));
    // One entry from another till is enough to switch the hint to "that till", even when this till
    // has a waiting amount as well.
    const QString cagir = baskaKasalarda.isEmpty() ? QStringLiteral("bekleyen satışları da çağırınız")
                                                   : QStringLiteral("o kasada bekleyen satışları da çağırınız");
    return cumleler.join(QLatin1Char(' '))
           + QStringLiteral(" Gün hesabı, o satış yapılana ya da iptal edilene kadar kapatılamaz (%1).").arg(cagir);
}

// Throws if either source reports something: a non-zero total in this till's file, or at least one
// entry of another till in the store. The amounts of the other tills are not added up, so the
// message can name each till with its own amount.
void GunKapanisi::degisimBeklemesin(const QString &buKasa)
{
    const Money burada = DegisimAlacagi(m_terminal).hepsi();
    QList<std::pair<QString, Money>> baska;
    for (const BekleyenDegisimler::Bekleyen &b : BekleyenDegisimler(m_b).baskaKasalarda(buKasa))
        baska.append({b.kasa, b.tutar});
    if (!burada.isZero() || !baska.isEmpty())
        throw VeldHata(degisimBekliyor(burada, baska));
}

std::optional<qint64> GunKapanisi::sonArsivNo()
{
    // MAX over an empty table still gives one row, holding NULL. That becomes nullopt, which means
    // that no day has been archived yet.
    const QVariant no = Sorgu(m_b, QStringLiteral("SELECT MAX(%1) FROM %2")
                                       .arg(m_b.quote(QStringLiteral("NO")), m_b.quote(QStringLiteral("GunSonlari"))))
                            .scalar();
    if (no.isNull())
        return std::nullopt;
    return no.toLongLong();
}

GunKapanisi::Hazirlik GunKapanisi::hazirla()
{
    degisimBeklemesin(BekleyenDegisimler::buKasa(m_terminal).kimlik);
    Hazirlik h;
    // The archive number is read before the figures. If another till closes between the two reads,
    // the number is already old and kapat() refuses. Read the other way round, old figures could
    // be paired with the new number and pass that check.
    h.sonArsivNo = sonArsivNo();
    h.ilkAcikGun = GunHesabi::ilkAcikGun(m_b);
    h.baslangic = GunHesabi::acikHesapBaslangici(GunHesabi::sonKapanis(m_b), h.ilkAcikGun);
    h.ozet = GunHesabi::KasaOzetHesapla(m_b, GunKapsami::acikHesap(), GunKapsami::acikHesap());
    return h;
}

// Without a callback this does nothing. An exception from the callback is passed on unchanged to
// kapat()'s caller.
void GunKapanisi::adim(Adim a)
{
    if (m_adimSonrasi)
        m_adimSonrasi(a);
}

GunKapanisi::Sonuc GunKapanisi::kapat(const Hazirlik &hazirlik, const QString &kullanici, const QDateTime &simdi)
{
    Sonuc sonuc;
    // Drops the milliseconds, so 18:30:45.678 becomes 18:30:45. The archive row, the result and
    // the settings call all use this one value rather than `simdi`.
    sonuc.zaman = QDateTime(simdi.date(), QTime(simdi.time().hour(), simdi.time().minute(), simdi.time().second()));
    const QString buKasa = BekleyenDegisimler::buKasa(m_terminal).kimlik;
    {
        // The transaction holds the store's write lock from its start (on
        // PostgreSQL the archive's lock below), so a second till that closes
        // at the same moment waits, then sees the newer archive row.
        Islem islem(m_b);
        BekleyenDegisimler(m_b).kapanisKilidi();
        // This lock mode conflicts with itself and with row writes, but plain SELECTs still run,
        // so other tills can read the archive during a close. PostgreSQL holds it until the
        // transaction ends.
        if (m_b.dialect() != Dialect::Sqlite)
            Sorgu(m_b, QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(m_b.quote(QStringLiteral("GunSonlari"))))
                .exec();
        // Under the lock: an exchange or a sale of another till either
        // committed before (and is read here) or waits for the close.
        degisimBeklemesin(buKasa);
        // Example: the question was built when the newest number was 41, another till then
        // archived 42, so 42 differs from 41 and the close stops before its first write. Two empty
        // optionals compare equal, which lets the very first close through.
        if (sonArsivNo() != hazirlik.sonArsivNo)
            throw VeldHata(BaskaKasaMesaji);

        // Read inside the lock: these are exactly the rows flipped below.
        sonuc.ozet = GunHesabi::KasaOzetHesapla(m_b, GunKapsami::acikHesap(), GunKapsami::acikHesap());
        // hazirlik.ozet is deliberately not archived: an entry made while the question was open
        // could be missing from it and still be flipped below.
        const KasaOzeti &o = sonuc.ozet;
        auto para = [](const Money &m) { return Texts::money(m); };
        // Amounts are stored as formatted text, and the moment is stored three ways. A close on
        // 12.12.2026 at 18:30:45 gives TARIH that day at midnight, SAAT the zero date with
        // 18:30:45, and DETAYLITARIH both together. GunOzeti::kapanistan() reads these columns
        // back by name.
        Sorgu ekle = Sorgu::insert(m_b, QStringLiteral("GunSonlari"),
                                   {{QStringLiteral("CIRO"), para(o.ciro)},
                                    {QStringLiteral("KAR"), para(o.kar)},
                                    {QStringLiteral("IADE"), para(o.iade)},
                                    {QStringLiteral("NAKITSATIS"), para(o.nakitSatis)},
                                    {QStringLiteral("KARTLISATIS"), para(o.kartliSatis)},
                                    {QStringLiteral("BORCLUSATIS"), para(o.borcluSatis)},
                                    {QStringLiteral("INDIRIM"), para(o.indirim)},
                                    {QStringLiteral("MASRAFLAR"), para(o.masraflar)},
                                    {QStringLiteral("SATISSAYISI"), QString::number(o.satisSayisi)},
                                    {QStringLiteral("TAHSILATNAKIT"), para(o.tahsilatNakit)},
                                    {QStringLiteral("TAHSILATKART"), para(o.tahsilatKart)},
                                    {QStringLiteral("TAHSILATCEK"), para(o.tahsilatCek)},
                                    {QStringLiteral("ODEMENAKIT"), para(o.odemeNakit)},
                                    {QStringLiteral("ODEMEKART"), para(o.odemeKart)},
                                    {QStringLiteral("ODEMECEK"), para(o.odemeCek)},
                                    {QStringLiteral("TARIH"), QDateTime(sonuc.zaman.date(), QTime(0, 0))},
                                    {QStringLiteral("SAAT"), QDateTime(Texts::zeroDate(), sonuc.zaman.time())},
                                    {QStringLiteral("DETAYLITARIH"), sonuc.zaman},
                                    {QStringLiteral("KULLANICI"), kullanici},
                                    {QStringLiteral("INTERNETSATIS"), para(o.internetSatis)}});
        ekle.exec();
        sonuc.arsivNo = ekle.lastInsertId();
        adim(Adim::ArsivSatiri);

        // Each table is paired with the step reported after its update. The names are quoted in
        // the SQL, so on PostgreSQL their upper and lower case must match the schema exactly.
        const std::pair<const char *, Adim> tablolar[] = {
            {"Satislar", Adim::Satislar},     {"SatilanUrunler", Adim::SatilanUrunler},
            {"MasrafGiderler", Adim::MasrafGiderler}, {"Uruniade", Adim::Uruniade},
            {"satisHareketleri", Adim::satisHareketleri}, {"Finans", Adim::Finans}};
        const QString deger = m_b.quote(QStringLiteral("deger"));
        for (const auto &[tablo, a] : tablolar) {
            // Only rows still at 1 are touched, so those of earlier closes stay as they are.
            // QString::arg fills both places of %2 with the same column.
            Sorgu(m_b, QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 = 1").arg(m_b.quote(QLatin1String(tablo)), deger))
                .exec();
            adim(a);
        }
        // The last step at which a throw still undoes the close: an exception up to here leaves
        // the block before the commit.
        adim(Adim::Onay);
        islem.commit();
    }
    adim(Adim::Kaydedildi);
    QString hata;
    // The day is already closed here, so a failed write is reported in the result instead of
    // thrown. The fallback text keeps ayarHatasi non-empty on every failure, so a caller can test
    // it for emptiness.
    if (!Ayarlar::gunSonuYaz(sonuc.zaman, &hata))
        sonuc.ayarHatasi = hata.isEmpty() ? QStringLiteral("Ayarlar yazılamadı.") : hata;
    return sonuc;
}

bool GunKapanisi::ayarlariOnar(Baglanti &baglanti, QString *hata)
{
    const std::optional<QDateTime> kapanis = GunHesabi::sonKapanis(baglanti);
    if (!kapanis)
        return true;
    // The settings keep the minute; a missing time counts as the day's start.
    const QDateTime arsivde(kapanis->date(), QTime(kapanis->time().hour(), kapanis->time().minute()));
    // Example: an archive time of 18:30:45 was cut to 18:30, so settings of 18:30 count as
    // current. Compared with the seconds, they would look older and be rewritten on each call.
    // Settings later than the archive are left alone, and a missing date falls through to the
    // write.
    if (const std::optional<QDate> tarih = Ayarlar::gunSonuTarihi()) {
        if (QDateTime(*tarih, Ayarlar::gunSonuSaati().value_or(QTime(0, 0))) >= arsivde)
            return true;
    }
    return Ayarlar::gunSonuYaz(arsivde, hata);
}

QString GunKapanisi::soruMetni(const KasaOzeti &o, const std::optional<GunHesabi::HesapBaslangici> &baslangic,
                               const QDate &bugun)
{
    const QString crlf = QStringLiteral("\r\n");
    // The "since" heading needs a known start, a valid `bugun` and a start day before it: opened
    // on 11.12. and closed on 12.12. shows it, opened and closed on the same day does not. The
    // brackets around the choice are needed because + binds tighter than ?:.
    QString metin = QStringLiteral("GÜN HESABI KAPATMAK İSTEDİĞİNİZDEN EMİN MİSİNİZ?") + crlf + crlf
                    + QStringLiteral("AYNI ZAMANDA PROGRAMI TAMAMEN KAPATMIŞ OLACAKSINIZ..") + crlf + crlf
                    + QStringLiteral("İŞLEMİNİZ ÇALIŞMALARINIZA BAĞLI OLARAK ZAMAN ALABİLİR !") + crlf
                    + QStringLiteral("NOT: MUTLAKA VERİTABANI YEDEĞİNİZİ ALIN !") + crlf + crlf
                    + (baslangic && bugun.isValid() && baslangic->gun < bugun
                           ? QStringLiteral("KAPATILACAK GÜN HESABI (%1 TARİHİNDEN BERİ):").arg(baslangic->metin())
                           : QStringLiteral("KAPATILACAK GÜN HESABI:"))
                    + crlf;
    // These are the same sixteen figures that kapat() archives; a figure added there needs a line
    // here, or the question no longer shows all that is stored.
    const QList<QPair<QString, QString>> satirlar = {
        {QStringLiteral("TOPLAM CİRO :"), Texts::money(o.ciro)},
        {QStringLiteral("SATIŞ SAYISI :"), QString::number(o.satisSayisi)},
        {QStringLiteral("TOPLAM KAR :"), Texts::money(o.kar)},
        {QStringLiteral("TOPLAM İNDİRİM :"), Texts::money(o.indirim)},
        {QStringLiteral("NAKİT SATIŞ :"), Texts::money(o.nakitSatis)},
        {QStringLiteral("KARTLI SATIŞ :"), Texts::money(o.kartliSatis)},
        {QStringLiteral("BORÇLU SATIŞ :"), Texts::money(o.borcluSatis)},
        {QStringLiteral("İNTERNET SATIŞ :"), Texts::money(o.internetSatis)},
        {QStringLiteral("NAKİT TAHSİLAT :"), Texts::money(o.tahsilatNakit)},
        {QStringLiteral("KART TAHSİLAT :"), Texts::money(o.tahsilatKart)},
        {QStringLiteral("ÇEK TAHSİLAT :"), Texts::money(o.tahsilatCek)},
        {QStringLiteral("NAKİT ÖDEME :"), Texts::money(o.odemeNakit)},
        {QStringLiteral("KART ÖDEME :"), Texts::money(o.odemeKart)},
        {QStringLiteral("ÇEK ÖDEME :"), Texts::money(o.odemeCek)},
        {QStringLiteral("TOPLAM İADE :"), Texts::money(o.iade)},
        {QStringLiteral("MASRAF & GİDER :"), Texts::money(o.masraflar)}};
    for (const auto &[baslik, deger] : satirlar)
        metin += baslik + QLatin1Char(' ') + deger + crlf;
    return metin;
}
