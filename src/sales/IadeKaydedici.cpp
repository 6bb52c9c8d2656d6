#include "sales/IadeKaydedici.h"

#include "customers/CariDefteri.h"

#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include <QHash>

#include <array>

namespace {

// Spreads `toplam` over the weights so that the parts add up to it exactly:
// each part is the share of the running sum rounded to a whole kuruş, less
// the parts before, and the last takes what is left. So every part of a
// total in whole kuruş is in whole kuruş.
QList<Money> paylastir(const Money &toplam, const QList<Money> &agirliklar)
{
    QList<Money> paylar;
    Money agirlikToplami;
    for (const Money &a : agirliklar)
        agirlikToplami += a;
    Money birikim;
    Money verilen;
    for (qsizetype i = 0; i < agirliklar.size(); ++i) {
        birikim += agirliklar.at(i);
        Money hedef;
        if (i == agirliklar.size() - 1)
            hedef = toplam;
        else if (!agirlikToplami.isZero())
            hedef = toplam.scaledToCents(birikim.units(), agirlikToplami.units());
        paylar << hedef - verilen;
        verilen = hedef;
    }
    return paylar;
}

// What returning some of a receipt's remaining lines gives back, and the
// share of the receipt's discount that goes with them.
struct IadePayi
{
    Money iade;                 // in whole kuruş
    QList<Money> satirTutarlari; // `iade` over the returned lines, each in whole kuruş
    Money indirim;
};

// A drawer pays whole kuruş: a return that leaves lines on the receipt
// gives back their share of what was paid, rounded to the kuruş, and the
// return that takes the last lines gives back what is left. So the refunds
// of one receipt add up to exactly what was paid for it, in whatever order
// its lines come back, and a receipt whose total was whole stays whole.
IadePayi payHesapla(const Money &toplam, const Money &indirim, const QList<Money> &kalanTutarlar,
                    const QList<qsizetype> &secilenYerler)
{
    Money satirToplami;
    for (const Money &m : kalanTutarlar)
        satirToplami += m;
    Money secilenToplami;
    QList<Money> secilenTutarlar;
    for (const qsizetype yer : secilenYerler) {
        secilenToplami += kalanTutarlar.at(yer);
        secilenTutarlar << kalanTutarlar.at(yer);
    }
    const bool hepsi = !secilenYerler.isEmpty() && secilenYerler.size() == kalanTutarlar.size();
    // A total stored with a fraction of a kuruş was paid as its text shows it.
    const Money odenen = toplam.roundedToCents();

    IadePayi p;
    if (hepsi)
        p.iade = odenen;
    else if (!satirToplami.isZero())
        p.iade = odenen.scaledToCents(secilenToplami.units(), satirToplami.units());
    p.satirTutarlari = paylastir(p.iade, secilenTutarlar);
    // The receipt's discount goes down with the lines that take their share
    // of it away, so the lines left less the discount still make the total
    // (the receipt list, its reprint and the day's figures read both). When
    // the receipt's rows agree, the share is exactly what the refund falls
    // short of the lines' amounts.
    if (hepsi)
        p.indirim = indirim;
    else if (toplam + indirim == satirToplami)
        p.indirim = secilenToplami - p.iade;
    else if (!satirToplami.isZero())
        p.indirim = indirim.scaledToCents(secilenToplami.units(), satirToplami.units());
    return p;
}

const QString kFisYok = QStringLiteral("Seçili fiş kayıtlarda bulunamadı. Lütfen listeyi yenileyiniz.");
const QString kIadeEdilmis = QStringLiteral("Bu ürün daha önce iade alınmış.");

} // namespace

namespace {

// A return that met another till's sale or return of the same receipt on a
// shared server runs again from the start; it is one transaction, so the
// failed try left nothing behind.
template<typename F>
auto tekrarlayarak(Baglanti &b, F is)
{
    decltype(is()) sonuc{};
    Islem::tekrarla(b, [&] { sonuc = is(); });
    return sonuc;
}

} // namespace

IadeKaydedici::IadeKaydedici(Baglanti &isBaglantisi)
    : m_b(isBaglantisi)
{
}

QList<SatilanSatir> IadeKaydedici::satirlar(qint64 satisNo)
{
    Baglanti &b = m_b;
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    Sorgu s(b, QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11 FROM %12 WHERE %2 = ? ORDER BY %1")
                   .arg(q("UrunSatisNo"), q("SatisNo"), q("UrunNo"), q("UrunAdi"), q("BirimAdedi"),
                        q("UrunSatisTutari"), q("BirimSatisFiyati"), q("SatisTarihi"), q("MusteriAdi"), q("barkod"),
                        q("BirimAlisFiyati"), q("SatilanUrunler")));
    s.bind(satisNo).exec();
    QList<SatilanSatir> sonuc;
    while (s.next())
        sonuc << SatilanSatir{s.integer(0), s.integer(1), s.integer(2), s.text(3),  Quantity::fromStored(s.money(4)),
                              s.money(5),   s.money(6),   s.dateTime(7).date(),    s.text(8), s.text(9),
                              s.money(10)};
    return sonuc;
}

namespace {

enum Parca { Borc, Nakit, Kart, Internet };

// The part a receipt of one payment kind was paid in; none for a split
// receipt, which has no one kind.
std::optional<Parca> tekParca(const QString &satisTipi)
{
    if (satisTipi == QLatin1String("NAKIT"))
        return Nakit;
    if (satisTipi == QLatin1String("KART"))
        return Kart;
    if (satisTipi == QLatin1String("VERESIYE"))
        return Borc;
    if (satisTipi == QLatin1String("INTERNET"))
        return Internet;
    return std::nullopt;
}

} // namespace

struct IadeKaydedici::Hesap
{
    qint64 musteriNo = 0;
    Money toplam;
    QString satisTipi;
    Money indirim;
    Money fisMaliyeti;
    QList<SatilanSatir> kalan;        // the receipt's remaining lines
    QList<qsizetype> secilenYerler;   // the returned ones among them, each once
    bool bilinmeyenSatir = false;     // a chosen line is no longer on the receipt
    Money iade;                       // what the returned lines give back
    QList<Money> satirTutarlari;      // `iade` over them
    Money indirimPayi;                // the discount they take away
    std::optional<qint64> odemeNo;    // the receipt's payment row, when it has one
    bool odemeAcikGunde = false;      // that row is still counted in the open day
    std::array<Money, 4> dusulen{};   // what comes off each payment part
};

std::optional<IadeKaydedici::Hesap> IadeKaydedici::hesapla(qint64 satisNo,
                                                           const std::optional<QList<qint64>> &secilen)
{
    Baglanti &b = m_b;
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    Hesap h;
    {
        Sorgu fis(b, QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %7 = ?")
                         .arg(q("MusteriNo"), q("ToplamTutar"), q("SatisTipi"), q("Kazanc"), q("AlisFiyati"),
                              q("Satislar"), q("SatisNo")));
        fis.bind(satisNo).exec();
        if (!fis.next())
            return std::nullopt;
        h.musteriNo = fis.integer(0);
        h.toplam = fis.money(1);
        h.satisTipi = fis.text(2);
        h.indirim = fis.money(3);
        h.fisMaliyeti = fis.money(4);
        fis.drain();
    }

    h.kalan = satirlar(satisNo);
    QList<Money> tutarlar;
    for (const SatilanSatir &s : std::as_const(h.kalan))
        tutarlar << s.UrunSatisTutari;
    if (secilen) {
        for (const qint64 id : *secilen) {
            qsizetype yer = -1;
            for (qsizetype i = 0; i < h.kalan.size(); ++i)
                if (h.kalan.at(i).UrunSatisNo == id)
                    yer = i;
            if (yer < 0)
                h.bilinmeyenSatir = true;
            else if (!h.secilenYerler.contains(yer))
                h.secilenYerler << yer;
        }
    } else {
        for (qsizetype i = 0; i < h.kalan.size(); ++i)
            h.secilenYerler << i;
    }
    const IadePayi pay = payHesapla(h.toplam, h.indirim, tutarlar, h.secilenYerler);
    h.iade = pay.iade;
    h.satirTutarlari = pay.satirTutarlari;
    h.indirimPayi = pay.indirim;

    // How much of the receipt's payment is left: its own row together with
    // the rows that refunds of it wrote on later days, its row being closed.
    std::array<Money, 4> parcalar{};
    {
        Sorgu o(b, QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %8 = ? ORDER BY %1")
                       .arg(q("no"), q("deger"), q("borc"), q("nakit"), q("kart"), q("internet"),
                            q("satisHareketleri"), q("satisNo")));
        o.bind(QString::number(satisNo)).exec();
        while (o.next()) {
            if (!h.odemeNo) {
                h.odemeNo = o.integer(0);
                h.odemeAcikGunde = !o.isNull(1) && o.integer(1) == 1;
            }
            for (int p : {Borc, Nakit, Kart, Internet})
                parcalar.at(p) += o.money(2 + p);
        }
    }
    // The way a receipt of one kind was paid; the drawer for any other.
    const Parca kendi = tekParca(h.satisTipi).value_or(Nakit);
    Money kalanIade = h.iade;
    if (h.odemeNo) {
        // The credit part first, so the customer's debt is cancelled before
        // any money is handed out; no part goes past zero. A part of the
        // other sign is money that went the other way (the cash an exchange
        // paid back): nothing can go back out of it.
        for (int p : {Borc, Nakit, Kart, Internet}) {
            const Money parca = parcalar.at(p);
            if (kalanIade.isZero())
                break;
            if (parca.isZero() || parca.isNegative() != kalanIade.isNegative())
                continue;
            const Money al = (kalanIade.isNegative() ? kalanIade > parca : kalanIade < parca) ? kalanIade : parca;
            h.dusulen.at(p) = al;
            kalanIade -= al;
        }
    }
    // What the parts do not cover (a receipt without its payment row, or a
    // row that no longer adds up to the receipt) still leaves the till: the
    // receipt's own way, so the row goes down by all that is given back.
    h.dusulen.at(kendi) += kalanIade;
    return h;
}

Money IadeKaydedici::iadeTutari(qint64 satisNo, const QList<qint64> &urunSatisNolari)
{
    return dagilim(satisNo, urunSatisNolari).iade;
}

IadeKaydedici::Dagilim IadeKaydedici::dagilim(qint64 satisNo, const QList<qint64> &urunSatisNolari)
{
    const std::optional<Hesap> h = hesapla(satisNo, urunSatisNolari);
    if (!h)
        return {};
    return {h->iade,      h->dusulen.at(Borc), h->dusulen.at(Nakit), h->dusulen.at(Kart), h->dusulen.at(Internet),
            h->satisTipi, h->musteriNo,          h->toplam};
}

QString IadeKaydedici::geriOdemeMetni(const Dagilim &d)
{
    const std::optional<Parca> kendi = tekParca(d.satisTipi);
    const std::pair<Parca, Money> parcalar[] = {
        {Borc, d.cari}, {Nakit, d.nakit}, {Kart, d.kart}, {Internet, d.internet}};
    const QString adlar[] = {QStringLiteral("Cari Hesap"), QStringLiteral("Nakit"), QStringLiteral("Kart"),
                             QStringLiteral("İnternet")};
    QStringList yerler;
    bool baskaYol = false;
    for (const auto &[parca, tutar] : parcalar) {
        if (tutar.isZero())
            continue;
        yerler << QStringLiteral("%1 TL %2").arg(Texts::money(tutar), adlar[parca]);
        baskaYol = baskaYol || kendi != parca;
    }
    if (!baskaYol)
        return {};
    return QStringLiteral("Geri Ödeme: %1.").arg(yerler.join(QStringLiteral(", ")));
}

QString IadeKaydedici::odemeMetni(const Dagilim &d, bool degisim)
{
    if (d.cari.isZero()) {
        QStringList l;
        if (d.musteriNo > 0)
            l << QStringLiteral("Bu İşlem Karşılığında Müşteriye %1 TL Ödemeniz Gerekiyor.").arg(Texts::money(d.iade));
        if (!degisim)
            if (const QString yer = geriOdemeMetni(d); !yer.isEmpty())
                l << yer;
        return l.join(QLatin1Char(' '));
    }
    const QString cari = QStringLiteral("%1 TL müşterinin cari hesabından düşülür.").arg(Texts::money(d.cari));
    QStringList yerler;
    if (!degisim) {
        const std::pair<Money, QString> parcalar[] = {{d.nakit, QStringLiteral("Nakit")},
                                                      {d.kart, QStringLiteral("Kart")},
                                                      {d.internet, QStringLiteral("İnternet")}};
        for (const auto &[tutar, ad] : parcalar)
            if (!tutar.isZero())
                yerler << QStringLiteral("%1 TL %2").arg(Texts::money(tutar), ad);
    }
    if (yerler.isEmpty())
        return QStringLiteral("Bu İşlem Karşılığında Müşteriye Ödeme Yapılmaz; ") + cari;
    return QStringLiteral("Bu İşlem Karşılığında Müşteriye %1 TL Ödemeniz Gerekiyor. Geri Ödeme: %2; ")
               .arg(Texts::money(d.iade - d.cari), yerler.join(QStringLiteral(", ")))
           + cari;
}

IadeKaydedici::Sonuc IadeKaydedici::satirIade(qint64 urunSatisNo, const Kullanici &kullanici, const QDateTime &zaman,
                                              const Gorulen &gorulen)
{
    const QVariant no = Sorgu(m_b, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                       .arg(m_b.quote(QStringLiteral("SatisNo")),
                                            m_b.quote(QStringLiteral("SatilanUrunler")),
                                            m_b.quote(QStringLiteral("UrunSatisNo"))))
                            .bind(urunSatisNo)
                            .scalar();
    if (no.isNull())
        throw VeldHata(kIadeEdilmis);
    return tekrarlayarak(m_b, [&] {
        return iadeEt(no.toLongLong(), QList<qint64>{urunSatisNo}, false, Fiyat::Urunden, kullanici, zaman, gorulen);
    });
}

IadeKaydedici::Sonuc IadeKaydedici::satirlariIade(qint64 satisNo, const QList<qint64> &urunSatisNolari, Fiyat fiyat,
                                                  const Kullanici &kullanici, const QDateTime &zaman,
                                                  const Gorulen &gorulen)
{
    if (urunSatisNolari.isEmpty())
        throw VeldHata(QStringLiteral("Lütfen iade alınacak ürünleri seçiniz."));
    return tekrarlayarak(m_b,
                         [&] { return iadeEt(satisNo, urunSatisNolari, false, fiyat, kullanici, zaman, gorulen); });
}

IadeKaydedici::Sonuc IadeKaydedici::fisIade(qint64 satisNo, const Kullanici &kullanici, const QDateTime &zaman,
                                            const Gorulen &gorulen)
{
    return tekrarlayarak(
        m_b, [&] { return iadeEt(satisNo, std::nullopt, true, Fiyat::Urunden, kullanici, zaman, gorulen); });
}

IadeKaydedici::Sonuc IadeKaydedici::iadeEt(qint64 satisNo, std::optional<QList<qint64>> secilen, bool fisiKapat,
                                           Fiyat fiyat, const Kullanici &kullanici, const QDateTime &zamanGirdi,
                                           const Gorulen &gorulen)
{
    Baglanti &b = m_b;
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    const QDateTime simdi = zamanGirdi.isValid() ? zamanGirdi : QDateTime::currentDateTime();
    const QDateTime zaman(simdi.date(), QTime(simdi.time().hour(), simdi.time().minute(), simdi.time().second()));

    Islem islem(b);
    islemBasinda();

    const std::optional<Hesap> h = hesapla(satisNo, secilen);
    if (!h)
        throw VeldHata(kFisYok);
    if (h->bilinmeyenSatir)
        throw VeldHata(kIadeEdilmis);
    // Read in the return's own transaction: on a server a receipt another
    // till changes before the commit makes it run again, and read again.
    if ((gorulen.fisToplami && *gorulen.fisToplami != h->toplam) || (gorulen.iade && *gorulen.iade != h->iade))
        throw VeldHata(DegistiMesaji);
    const qint64 musteriNo = h->musteriNo;
    const Money fisMaliyeti = h->fisMaliyeti;
    const std::optional<qint64> odemeNo = h->odemeNo;
    const std::array<Money, 4> &dusulen = h->dusulen;

    Sonuc sonuc;
    sonuc.satisNo = satisNo;
    for (const qsizetype yer : h->secilenYerler)
        sonuc.satirlar << h->kalan.at(yer);
    if (sonuc.satirlar.isEmpty() && !fisiKapat)
        throw VeldHata(QStringLiteral("Fişte iade alınacak ürün kalmadı."));
    sonuc.iadeTutari = h->iade;
    sonuc.satirTutarlari = h->satirTutarlari;
    sonuc.indirimPayi = h->indirimPayi;
    const bool hepsi = sonuc.satirlar.size() == h->kalan.size();

    sonuc.cariPayi = dusulen.at(Borc);
    sonuc.nakit = dusulen.at(Nakit);
    sonuc.kart = dusulen.at(Kart);
    sonuc.internet = dusulen.at(Internet);

    CariDefteri defter(b);
    std::optional<CariDefteri::Musteri> musteri;
    if (musteriNo > 0)
        musteri = defter.bul(musteriNo);

    const bool kullaniciVar = !kullanici.adi.isEmpty();
    for (qsizetype i = 0; i < sonuc.satirlar.size(); ++i) {
        const SatilanSatir &s = sonuc.satirlar.at(i);
        qint64 kategoriNo = 0;
        QString kategoriAdi = QStringLiteral("Serbest Satış Grubu");
        QVariant urunFiyati;
        if (s.UrunNo > 0) {
            yazmadanOnce("stok");
            Sorgu art(b, QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + ? WHERE %3 = ?")
                             .arg(q("Urunler"), q("StoktakiBirimMiktari"), q("UrunNo")));
            art.bind(s.BirimAdedi.stored()).bind(s.UrunNo).exec();
            if (art.rowsAffected() > 0) {
                Sorgu u(b, QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %7 = ?")
                               .arg(q("KategoriNo"), q("GrupAdi"), q("BirimSatisFiyati"), q("StoktakiBirimMiktari"),
                                    q("BirimAlisFiyati"), q("Urunler"), q("UrunNo")));
                u.bind(s.UrunNo).exec();
                Money bakiye;
                Money alis;
                if (u.next()) {
                    kategoriNo = u.integer(0);
                    kategoriAdi = u.text(1);
                    if (!u.isNull(2))
                        urunFiyati = DegerDonusumu::fromMoney(u.money(2));
                    bakiye = u.money(3);
                    alis = u.money(4);
                }
                u.drain();
                // The goods come back in as a movement, so the movements of
                // a product still add up to its stock.
                yazmadanOnce("stokHareketi");
                Sorgu::insert(b, QStringLiteral("UrunHareketleri"),
                              {
                                  {QStringLiteral("Tarih"), zaman.date()},
                                  {QStringLiteral("UrunAdi"), s.UrunAdi},
                                  {QStringLiteral("UrunNo"), s.UrunNo},
                                  {QStringLiteral("Giris"), s.BirimAdedi.stored()},
                                  {QStringLiteral("Cikis"), DegerDonusumu::fromMoney(Money())},
                                  {QStringLiteral("Bakiye"), DegerDonusumu::fromMoney(bakiye)},
                                  {QStringLiteral("Ekleyen"), kullanici.adi},
                                  {QStringLiteral("Saat"), zaman.time()},
                                  {QStringLiteral("AlisFiyati"), DegerDonusumu::fromMoney(alis)},
                                  {QStringLiteral("SatisFiyati"), DegerDonusumu::fromMoney(s.BirimSatisFiyati)},
                              })
                    .exec();
            }
        }
        if (fiyat == Fiyat::Satistan)
            urunFiyati = DegerDonusumu::fromMoney(s.BirimSatisFiyati);

        Sorgu::Sutunlar iade{
            {QStringLiteral("UrunAdi"), s.UrunAdi},
            {QStringLiteral("SeriNumarasi"), s.barkod},
            {QStringLiteral("AlisAdedi"), s.BirimAdedi.stored()},
            {QStringLiteral("KategoriNo"), kategoriNo},
            {QStringLiteral("KategoriAdi"), kategoriAdi},
            {QStringLiteral("UrunNo"), QString::number(s.UrunNo)},
            {QStringLiteral("Tutar"), DegerDonusumu::fromMoney(sonuc.satirTutarlari.at(i))},
            {QStringLiteral("Tarih"), zaman.date()},
            {QStringLiteral("DetayliTarih"), zaman},
            {QStringLiteral("deger"), 1},
        };
        if (!urunFiyati.isNull())
            iade.append({QStringLiteral("fiyat"), urunFiyati});
        if (musteri) {
            iade.append({QStringLiteral("MusteriNo"), QString::number(musteri->MusteriNo)});
            iade.append({QStringLiteral("MusteriAdi"), musteri->AdiSoyadi});
        }
        if (kullaniciVar) {
            iade.append({QStringLiteral("KullaniciAdi"), kullanici.adi});
            iade.append({QStringLiteral("KullaniciTuru"), kullanici.turu});
        }
        yazmadanOnce("iade");
        sonuc.sonIadeNo = Sorgu::insert(b, QStringLiteral("Uruniade"), iade).exec().lastInsertId();

        yazmadanOnce("satir");
        Sorgu sil(b, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q("SatilanUrunler"), q("UrunSatisNo")));
        sil.bind(s.UrunSatisNo).exec();
        // Another till returned it meanwhile: the goods must not come back twice.
        if (sil.rowsAffected() != 1)
            throw VeldHata(kIadeEdilmis);
    }

    if (musteri && !sonuc.cariPayi.isZero()) {
        const QList<Money> alacaklar = paylastir(sonuc.cariPayi, sonuc.satirTutarlari);
        yazmadanOnce("cari");
        defter.iadeAlacagi(*musteri, alacaklar, zaman, {kullanici.adi, kullanici.turu});
    }

    // The payment row goes down by what is given back, each part by what
    // left from it; the rest stays, the value an exchange carried back
    // from an earlier receipt included. A closed day keeps the row it was
    // closed with: the money leaves the drawer today, so the open day gets
    // a row of its own that takes it off.
    if (odemeNo && !h->odemeAcikGunde) {
        auto eksi = [](const Money &m) { return DegerDonusumu::fromMoney(-m); };
        Sorgu::Sutunlar geriOdeme{
            {QStringLiteral("tarih"), zaman.date()},
            {QStringLiteral("DetayliTarih"), zaman.time()},
            {QStringLiteral("deger"), 1},
            {QStringLiteral("satisNo"), QString::number(satisNo)},
            {QStringLiteral("nakit"), eksi(dusulen.at(Nakit))},
            {QStringLiteral("kart"), eksi(dusulen.at(Kart))},
            {QStringLiteral("borc"), eksi(dusulen.at(Borc))},
            {QStringLiteral("internet"), eksi(dusulen.at(Internet))},
            {QStringLiteral("indirim"), eksi(sonuc.indirimPayi)},
            {QStringLiteral("alinanPara"), DegerDonusumu::fromMoney(Money())},
            {QStringLiteral("paraUstu"), DegerDonusumu::fromMoney(Money())},
        };
        if (kullaniciVar) {
            geriOdeme.append({QStringLiteral("KullaniciTuru"), kullanici.turu});
            geriOdeme.append({QStringLiteral("KullaniciAdi"), kullanici.adi});
        }
        yazmadanOnce("odeme");
        Sorgu::insert(b, QStringLiteral("satisHareketleri"), geriOdeme).exec();
    } else if (odemeNo) {
        yazmadanOnce("odeme");
        Sorgu(b, QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) - ?, %3 = COALESCE(%3, 0) - ?, "
                                "%4 = COALESCE(%4, 0) - ?, %5 = COALESCE(%5, 0) - ?, %6 = COALESCE(%6, 0) - ? "
                                "WHERE %7 = ?")
                     .arg(q("satisHareketleri"), q("borc"), q("nakit"), q("kart"), q("internet"), q("indirim"),
                          q("no")))
            .bind(DegerDonusumu::fromMoney(dusulen.at(Borc)))
            .bind(DegerDonusumu::fromMoney(dusulen.at(Nakit)))
            .bind(DegerDonusumu::fromMoney(dusulen.at(Kart)))
            .bind(DegerDonusumu::fromMoney(dusulen.at(Internet)))
            .bind(DegerDonusumu::fromMoney(sonuc.indirimPayi))
            .bind(*odemeNo)
            .exec();
        // A receipt returned whole takes its payment row with it when
        // nothing is left in it.
        if (fisiKapat)
            Sorgu(b, QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND COALESCE(%3, 0) = 0 AND COALESCE(%4, 0) = 0 "
                                    "AND COALESCE(%5, 0) = 0 AND COALESCE(%6, 0) = 0 AND COALESCE(%7, 0) = 0")
                         .arg(q("satisHareketleri"), q("no"), q("borc"), q("nakit"), q("kart"), q("internet"),
                              q("indirim")))
                .bind(*odemeNo)
                .exec();
    }

    yazmadanOnce("fis");
    if (fisiKapat || hepsi) {
        // Nothing is left of the receipt. After a line return its payment
        // row stays, lowered, for the day's figures.
        Sorgu(b, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q("Satislar"), q("SatisNo"))).bind(satisNo).exec();
        sonuc.fisSilindi = true;
    } else {
        // The receipt's cost goes down with its lines as its total does,
        // or its profit would count the cost of goods no longer sold;
        // what is left is kept to the kuruş, as the total is.
        Money giden;
        for (const SatilanSatir &s : std::as_const(sonuc.satirlar))
            giden += s.BirimAlisFiyati.times(s.BirimAdedi);
        const Money maliyet = fisMaliyeti - (fisMaliyeti - giden).roundedToCents();
        Sorgu(b, QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) - ?, %3 = COALESCE(%3, 0) - ?, "
                                "%4 = COALESCE(%4, 0) - ? WHERE %5 = ?")
                     .arg(q("Satislar"), q("ToplamTutar"), q("Kazanc"), q("AlisFiyati"), q("SatisNo")))
            .bind(DegerDonusumu::fromMoney(sonuc.iadeTutari))
            .bind(DegerDonusumu::fromMoney(sonuc.indirimPayi))
            .bind(DegerDonusumu::fromMoney(maliyet))
            .bind(satisNo)
            .exec();
    }

    kaydetmedenOnce(sonuc, zaman);
    islem.commit();
    return sonuc;
}
