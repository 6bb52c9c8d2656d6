#include "products/ExcelUrunAktarimi.h"

#include "platform/store/AktarimDongusu.h"
#include "platform/store/Islem.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TopluUrunYazimi.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"

#include <QHash>

#include <algorithm>

#include <memory>
#include <optional>

namespace {

enum SayfaSutunu { Ad = 0, Barkod = 1, Alis = 2, Satis = 3, Miktar = 4, Serbest = 5 };

const ColumnDef &urunSutunu(const QString &ad)
{
    const TableDef *t = Schema::table(QStringLiteral("Urunler"));
    const ColumnDef *c = t ? t->column(ad) : nullptr;
    if (!c)
        throw VeriHatasi(QStringLiteral("Ürünler tablosunda %1 sütunu yok.").arg(ad));
    return *c;
}

struct BulunanUrun
{
    qlonglong urunNo = 0;
    QVariant stok;
    QVariant satisFiyati;
    QString ad;
};

// Finds the first product with the barcode (the one the shared table's
// filter would make current), whatever filter any view carries.
QString urunBulmaSorgusu(Baglanti &b)
{
    return QStringLiteral("SELECT %1, %2, %3, %6 FROM %4 WHERE %5 = ? ORDER BY %1")
        .arg(b.quote(QStringLiteral("UrunNo")), b.quote(QStringLiteral("StoktakiBirimMiktari")),
             b.quote(QStringLiteral("BirimSatisFiyati")), b.quote(QStringLiteral("Urunler")),
             b.quote(QStringLiteral("SeriNumarasi")), b.quote(QStringLiteral("UrunAdi")));
}

// q: a statement of urunBulmaSorgusu, reused for every record.
std::optional<BulunanUrun> urunBul(Sorgu &q, const QString &barkod)
{
    q.bind(barkod).exec();
    std::optional<BulunanUrun> sonuc;
    if (q.next()) {
        BulunanUrun u;
        u.urunNo = q.integer(0);
        if (!q.value(1).isNull())
            u.stok = QVariant::fromValue(q.money(1));
        if (!q.value(2).isNull())
            u.satisFiyati = QVariant::fromValue(q.money(2));
        u.ad = q.text(3);
        sonuc = u;
    }
    q.drain();
    return sonuc;
}

// The text of a cell to read a number from; none for a cell the reader
// held shorter than it is, whose whole text is no number and whose start
// may read as another ("000…0" of "000…0x").
std::optional<QString> sayiHucresi(const ExcelSayfasi &sayfa, int satir, int sutun)
{
    if (sayfa.kisaltildi(satir, sutun))
        return std::nullopt;
    return sayfa.satirlar.at(satir).value(sutun);
}

} // namespace

QString ExcelUrunAktarimi::urunAdiBosMesaji()
{
    return QStringLiteral("Ürün Adı Boş Ürün ya da Ürünler mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
}

QString ExcelUrunAktarimi::barkodBosMesaji()
{
    return QStringLiteral("Barkodu Boş Ürün ya da Ürünler mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
}

QString ExcelUrunAktarimi::alisFiyatiBosMesaji()
{
    return QStringLiteral("Ürün Alış Fiyatı Boş Ürün ya da Ürünler mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
}

QString ExcelUrunAktarimi::satisFiyatiBosMesaji()
{
    return QStringLiteral("Ürün Satış Fiyatı Boş Ürün ya da Ürünler mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
}

QString ExcelUrunAktarimi::barkodSifirMesaji()
{
    return QStringLiteral("Barkodu 0 (Sıfır) a eşit, Ürün ya da Ürünler mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
}

void ExcelUrunAktarimi::bosalt()
{
    m_sayfa = ExcelSayfasi();
    m_yuklu = false;
    m_etiketIstendi = false;
    m_bilinenVar = false;
    m_etiketler.clear();
    m_redSatirlari.clear();
}

QString ExcelUrunAktarimi::yukle(const ExcelSayfasi &sayfa, bool etiketIstendi, const Ilerleme &ilerleme)
{
    bosalt();
    Baglanti &b = m_veri.baglanti;
    Sorgu bul(b, urunBulmaSorgusu(b));
    QList<AktarimEtiketi> etiketler;
    QList<std::optional<AktarimEtiketi>> adaylar;
    QHash<QString, qsizetype> etiketYeri;
    bool bilinenVar = false;
    const int toplam = int(sayfa.satirlar.size());
    for (int i = 0; i < toplam; ++i) {
        // A large sheet takes seconds to check against the store: the window
        // keeps painting meanwhile.
        if (ilerleme && i > 0 && i % AktarimDongusu::IlerlemeAraligi == 0)
            ilerleme(i, toplam);
        const QStringList &s = sayfa.satirlar.at(i);
        // The same checks whether labels are wanted or not: a record that
        // would be refused for one choice is not stored for the other.
        if (sayfa.hucre(i, Ad).isEmpty())
            return urunAdiBosMesaji();
        if (sayfa.hucre(i, Barkod).isEmpty())
            return barkodBosMesaji();
        if (sayfa.hucre(i, Alis).isEmpty())
            return alisFiyatiBosMesaji();
        if (sayfa.hucre(i, Satis).isEmpty())
            return satisFiyatiBosMesaji();
        // A barcode of letters and digits is a text, not a number; only a
        // numeric barcode can be zero or negative.
        const std::optional<QString> barkodSayisi = sayiHucresi(sayfa, i, Barkod);
        const auto sayi = barkodSayisi ? Texts::parseNumber(*barkodSayisi) : std::nullopt;
        if (sayi && *sayi <= 0)
            return barkodSifirMesaji();

        const auto urun = urunBul(bul, sayfa.hucre(i, Barkod));
        bilinenVar = bilinenVar || urun.has_value();
        if (!etiketIstendi)
            continue;
        AktarimEtiketi e;
        e.satir = i;
        for (int k = 0; k < 6; ++k)
            e.alanlar.append(s.value(k));
        bool etiketli = true;
        if (urun) {
            // A price that does not convert counts as changed; the write
            // rejects that record, and a rejected record gets no label.
            std::optional<Money> yeni;
            try {
                const std::optional<QString> fiyat = sayiHucresi(sayfa, i, Satis);
                const QVariant v =
                    fiyat ? DegerDonusumu::fromText(urunSutunu(QStringLiteral("BirimSatisFiyati")), *fiyat) : QVariant();
                if (!v.isNull())
                    yeni = v.value<Money>();
            } catch (const VeriHatasi &) {
            }
            e.fiyatDegisti = true;
            if (yeni && !urun->satisFiyati.isNull())
                e.fiyatDegisti = *yeni != urun->satisFiyati.value<Money>();
            etiketli = e.fiyatDegisti;
        }
        // One label per barcode: a later record of the same barcode decides
        // the price the product is left with, and takes the earlier's place
        // at the end. Looked up by barcode: 200,000 records compared pairwise
        // would hold the till for minutes.
        const QString barkod = e.barkod().trimmed();
        if (const auto onceki = etiketYeri.constFind(barkod); onceki != etiketYeri.cend()) {
            adaylar[*onceki].reset();
            etiketYeri.erase(onceki);
        }
        if (etiketli) {
            etiketYeri.insert(barkod, adaylar.size());
            adaylar.append(e);
        }
    }
    for (const std::optional<AktarimEtiketi> &e : std::as_const(adaylar)) {
        if (e)
            etiketler.append(*e);
    }
    m_sayfa = sayfa;
    m_yuklu = true;
    m_etiketIstendi = etiketIstendi;
    m_bilinenVar = bilinenVar;
    m_etiketler = etiketler;
    return QString();
}

ExcelUrunAktarimi::Sonuc ExcelUrunAktarimi::yaz(const QString &kullanici, const QDateTime &zaman, const Ilerleme &ilerleme)
{
    Sonuc sonuc;
    m_redSatirlari.clear();
    Baglanti &b = m_veri.baglanti;
    Baglanti &b2 = m_veri.baglanti2;
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };

    // The rejects of an earlier write go when a new write starts.
    Sorgu(b2, QStringLiteral("DELETE FROM %1").arg(b2.quote(QStringLiteral("Tablo2")))).exec();

    const ColumnDef &adSutunu = urunSutunu(QStringLiteral("UrunAdi"));
    const ColumnDef &barkodSutunu = urunSutunu(QStringLiteral("SeriNumarasi"));
    const ColumnDef &alisSutunu = urunSutunu(QStringLiteral("BirimAlisFiyati"));
    const ColumnDef &satisSutunu = urunSutunu(QStringLiteral("BirimSatisFiyati"));
    const ColumnDef &stokSutunu = urunSutunu(QStringLiteral("StoktakiBirimMiktari"));

    const QString ekle = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8) VALUES (?, ?, ?, ?, ?, ?, ?)")
                             .arg(q("Urunler"), q("UrunAdi"), q("SeriNumarasi"), q("BirimAlisFiyati"),
                                  q("BirimSatisFiyati"), q("StoktakiBirimMiktari"), q("KategoriNo"), q("GrupAdi"));
    // An empty cell binds no value and leaves the column as it is.
    const QString guncelle = QStringLiteral("UPDATE %1 SET %2 = COALESCE(?, %2), %3 = COALESCE(?, %3), "
                                            "%4 = COALESCE(?, %4), %5 = COALESCE(?, %5) WHERE %6 = ?")
                                 .arg(q("Urunler"), q("UrunAdi"), q("BirimAlisFiyati"), q("BirimSatisFiyati"),
                                      q("StoktakiBirimMiktari"), q("UrunNo"));
    // The movement takes the product's name, prices and stock after the change.
    const QString hareketEkle =
        QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11) ")
            .arg(q("UrunHareketleri"), q("Tarih"), q("UrunAdi"), q("UrunNo"), q("Giris"), q("Cikis"), q("Bakiye"),
                 q("Ekleyen"), q("Saat"), q("AlisFiyati"))
            .arg(q("SatisFiyati"))
        + QStringLiteral("SELECT ?, %1, %2, ?, ?, %3, ?, ?, %4, %5 FROM %6 WHERE %2 = ?")
              .arg(q("UrunAdi"), q("UrunNo"), q("StoktakiBirimMiktari"), q("BirimAlisFiyati"),
                   q("BirimSatisFiyati"), q("Urunler"));

    // In the store's form once: every movement has the same, and a date's
    // text costs a look at the time zone.
    const QVariant tarih = DegerDonusumu::toStoreUntyped(zaman.date(), b.dialect());
    const QVariant saat =
        DegerDonusumu::toStoreUntyped(QTime(zaman.time().hour(), zaman.time().minute(), zaman.time().second()), b.dialect());
    const int toplam = int(m_sayfa.satirlar.size());

    struct Ifadeler
    {
        Sorgu bul, ekle, guncelle, hareket;
    };
    std::unique_ptr<Ifadeler> ifade;
    std::unique_ptr<TopluUrunYazimi> toplu;
    // The record hazirla() has just passed, converted.
    QVariant ad, alis, satis, stok;
    QString barkod;

    // A number of the sheet that does not convert is refused in the user's
    // words, naming the column as the sheet of refused records does.
    auto sayi = [this](const ColumnDef &sutun, const QString &baslik, int satir, int kolon) {
        const std::optional<QString> metin = sayiHucresi(m_sayfa, satir, kolon);
        if (!metin)
            throw VeriHatasi(QStringLiteral("%1 geçerli bir sayı değil: %2 karakterlik bir metin.")
                                 .arg(baslik)
                                 .arg(m_sayfa.butunBoy(satir, kolon)));
        try {
            return DegerDonusumu::fromText(sutun, *metin);
        } catch (const VeriHatasi &) {
            if (Texts::numberTooLarge(*metin))
                throw VeriHatasi(Texts::tooLargeText(*metin));
            throw VeriHatasi(
                QStringLiteral("%1 geçerli bir sayı değil: '%2'").arg(baslik, AktarimDongusu::alinti(metin->trimmed())));
        }
    };
    auto hazirla = [&](int i) {
        try {
            // Every text is converted before anything is written, so a
            // record that does not convert touches nothing.
            // A longer name is cut to the column, between whole letters. A
            // single letter longer than the column (a base letter under
            // dozens of marks) would leave no name: refused instead.
            const QString hucre = m_sayfa.hucre(i, Ad);
            const QString adMetni = MetinSiniri::kirp(hucre, adSutunu.size);
            if (adMetni.isEmpty() && !hucre.isEmpty())
                throw VeriHatasi(MetinSiniri::mesaj(QStringLiteral("Ürün Adı"), adSutunu.size, m_sayfa.butunBoy(i, Ad)));
            // The texts stored keep no control character, as a typed field
            // keeps none: a tab or line break in a name would reach receipts,
            // grids and workbooks, and such a barcode can never be scanned.
            if (const QString hata =
                    MetinSiniri::denetle(QStringLiteral("Urunler"), QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı"), adMetni);
                !hata.isEmpty())
                throw VeriHatasi(hata);
            ad = adMetni.isEmpty() ? QVariant() : QVariant(adMetni);
            // A barcode held only in part is longer than its column.
            if (m_sayfa.kisaltildi(i, Barkod))
                throw VeriHatasi(DegerDonusumu::textLengthError(barkodSutunu, m_sayfa.butunBoy(i, Barkod)));
            barkod = DegerDonusumu::fromText(barkodSutunu, m_sayfa.hucre(i, Barkod)).toString();
            if (barkod.isEmpty())
                throw VeriHatasi(barkodBosMesaji());
            if (const QString hata =
                    MetinSiniri::denetle(QStringLiteral("Urunler"), QStringLiteral("SeriNumarasi"), QStringLiteral("Barkod"), barkod);
                !hata.isEmpty())
                throw VeriHatasi(hata);
            alis = sayi(alisSutunu, QStringLiteral("Birim Alış Fiyatı"), i, Alis);
            satis = sayi(satisSutunu, QStringLiteral("Birim Satış Fiyatı"), i, Satis);
            stok = sayi(stokSutunu, QStringLiteral("Stok Birim Miktarı"), i, Miktar);
        } catch (const VeriHatasi &e) {
            return e.metin();
        }
        return QString();
    };
    auto yaz = [&](int) {
        AktarimDongusu::Yazilan yazilan = AktarimDongusu::Yazilan::Yeni;
        const auto urun = urunBul(ifade->bul, barkod);
        qlonglong urunNo = 0;
        Money eskiStok;
        if (urun) {
            urunNo = urun->urunNo;
            eskiStok = DegerDonusumu::toMoney(urun->stok);
            ifade->guncelle.bind(ad).bind(alis).bind(satis).bind(stok).bind(urunNo).exec();
            yazilan = AktarimDongusu::Yazilan::Guncellenen;
            if (!ad.isNull() && ad.toString() != urun->ad)
                toplu->adDegisti(urunNo);
        } else {
            ifade->ekle.bind(ad).bind(barkod).bind(alis).bind(satis).bind(stok).bind(1).bind(QStringLiteral("GENEL")).exec();
            urunNo = ifade->ekle.lastInsertId();
            toplu->eklendi(urunNo);
        }
        // A stock set by the import is a movement like any other, so the
        // movements of a product add up to its stock.
        if (!stok.isNull()) {
            const Money yeniStok = stok.value<Money>();
            if (yeniStok != eskiStok) {
                const Money fark = yeniStok - eskiStok;
                ifade->hareket.bind(tarih)
                    .bind(fark.isNegative() ? Money() : fark)
                    .bind(fark.isNegative() ? -fark : Money())
                    .bind(kullanici)
                    .bind(saat)
                    .bind(urunNo)
                    .exec();
            }
        }
        return yazilan;
    };
    // Prepared once, run for every record.
    auto ifadeler = [&] {
        ifade = std::make_unique<Ifadeler>(
            Ifadeler{Sorgu(b, urunBulmaSorgusu(b)), Sorgu(b, ekle), Sorgu(b, guncelle), Sorgu(b, hareketEkle)});
    };
    // The quick pass: every record checked, the products looked up and the
    // rows worked out before the transaction; then a handful of statements
    // per batch of rows, sent back to back. On a server another till waits
    // for the products an import changes for a few round trips, and this
    // till does no work of its own while it holds them, however slow it is.
    // A record refused by the store undoes the pass; the careful pass then
    // writes each record on its own.
    auto hazirlaToplu = [&](AktarimDongusu::Sonuc &s) -> AktarimDongusu::TopluYazim {
        struct Kayit
        {
            QVariant ad, alis, satis, stok;
            QString barkod;
        };
        QList<Kayit> kayitlar;
        for (int i = 0; i < toplam; ++i) {
            if (ilerleme && i > 0 && i % AktarimDongusu::IlerlemeAraligi == 0)
                ilerleme(i, toplam);
            const QString neden = hazirla(i);
            if (!neden.isEmpty()) {
                s.redler.append({i, neden});
                continue;
            }
            kayitlar.append({ad, alis, satis, stok, barkod});
        }

        // Each record's product as the record-by-record write would find it:
        // the first of its barcode in the store, or the one an earlier record
        // of the same barcode (as the store compares barcodes) adds. One
        // statement for the whole sheet, so that a barcode met again many
        // rows later is the same product.
        TopluDegerler barkodlar(b, {{QStringLiteral("barkod"), TopluDegerler::Metin}});
        for (const Kayit &k : std::as_const(kayitlar))
            barkodlar.metin(k.barkod);
        Sorgu bulunan(b, QStringLiteral("SELECT x.sira, x.ilk, u.%1, u.%2 FROM (SELECT d.sira, "
                                        "MIN(d.sira) OVER (PARTITION BY d.barkod COLLATE \"trfold\") AS ilk, "
                                        "(SELECT MIN(%1) FROM %3 WHERE %4 = d.barkod) AS no FROM %5) x "
                                        "LEFT JOIN %3 u ON u.%1 = x.no ORDER BY x.sira")
                             .arg(q("UrunNo"), q("UrunAdi"), q("Urunler"), q("SeriNumarasi"), barkodlar.kaynak()));
        barkodlar.bagla(bulunan);
        bulunan.exec();

        // The products as the records leave them, one per barcode, with what
        // the sheet sets (the last value of each column; an empty one leaves
        // the column as it is).
        struct Urun
        {
            qlonglong no = 0; // 0: a new product
            QString barkod;
            QVariant ad, alis, satis, stok;
            bool stokVerildi = false;
        };
        // A stock set by the import is a movement like any other, so the
        // movements of a product add up to its stock. The first stock a
        // known product gets from the sheet is set against the stock it
        // replaces, read when the row is written: a sale on another till
        // meanwhile is counted. The columns the sheet leaves empty so far
        // come from the row too.
        struct Hareket
        {
            int urun;
            std::optional<Money> fark; // none: from the stock the write replaces
            Money bakiye;
            QVariant ad, alis, satis;
        };
        QList<Urun> urunler;
        QHash<qlonglong, int> urunYeri; // the first record of a barcode -> urunler
        QList<Hareket> hareketler;
        QList<qlonglong> adiDegisenler;
        auto uygula = [](QVariant &hedef, const QVariant &deger) {
            if (!deger.isNull())
                hedef = deger;
        };
        for (const Kayit &k : std::as_const(kayitlar)) {
            if (!bulunan.next())
                throw VeriHatasi(QStringLiteral("Ürünler bulunamadı."));
            const qlonglong ilk = bulunan.integer(1);
            auto yer = urunYeri.constFind(ilk);
            QString kayitliAd;
            if (yer == urunYeri.cend()) {
                Urun u;
                // A known product keeps the barcode it was found by: its
                // write names it, so a product given another barcode
                // meanwhile is not written.
                u.barkod = k.barkod;
                if (!bulunan.isNull(2)) {
                    u.no = bulunan.integer(2);
                    kayitliAd = bulunan.text(3);
                    ++s.guncellenen;
                } else {
                    ++s.yeni;
                }
                yer = urunYeri.insert(ilk, int(urunler.size()));
                urunler.append(u);
            } else {
                kayitliAd = urunler.at(*yer).ad.toString();
                ++s.guncellenen;
            }
            Urun &u = urunler[*yer];
            if (u.no != 0 && !k.ad.isNull() && k.ad.toString() != kayitliAd)
                adiDegisenler.append(u.no);
            uygula(u.ad, k.ad);
            uygula(u.alis, k.alis);
            uygula(u.satis, k.satis);
            if (k.stok.isNull())
                continue;
            const Money yeni = k.stok.value<Money>();
            if (u.no != 0 && !u.stokVerildi) {
                hareketler.append({int(*yer), std::nullopt, yeni, u.ad, u.alis, u.satis});
            } else {
                const Money eski = u.stokVerildi ? u.stok.value<Money>() : Money();
                if (yeni != eski)
                    hareketler.append({int(*yer), yeni - eski, yeni, u.ad, u.alis, u.satis});
            }
            u.stok = k.stok;
            u.stokVerildi = true;
        }
        bulunan.drain();
        TopluDegerler::birak(bulunan, 0, barkodlar);

        // Every statement's values, built now.
        auto para = [](TopluDegerler &d, const QVariant &v) {
            if (v.isNull())
                d.bos();
            else
                d.para(v.value<Money>());
        };
        auto metin = [](TopluDegerler &d, const QVariant &v) {
            if (v.isNull())
                d.bos();
            else
                d.metin(v.toString());
        };
        const QList<TopluDegerler::Sutun> hareketSutunlari{{QStringLiteral("no"), TopluDegerler::Tamsayi},
                                                           {QStringLiteral("barkod"), TopluDegerler::Metin},
                                                           {QStringLiteral("fark"), TopluDegerler::Para},
                                                           {QStringLiteral("bakiye"), TopluDegerler::Para},
                                                           {QStringLiteral("ad"), TopluDegerler::Metin},
                                                           {QStringLiteral("alis"), TopluDegerler::Para},
                                                           {QStringLiteral("satis"), TopluDegerler::Para}};
        struct Partiler
        {
            QList<TopluDegerler> bilinenHareketler, bilinenler, yeniler, yeniHareketler;
        };
        auto p = std::make_shared<Partiler>();
        auto yeniParti = [&b](QList<TopluDegerler> &liste, const QList<TopluDegerler::Sutun> &sutunlar) -> TopluDegerler & {
            if (liste.isEmpty() || liste.last().satirSayisi() >= AktarimDongusu::TopluParti)
                liste.append(TopluDegerler(b, sutunlar));
            return liste.last();
        };
        // Known products in the order of their numbers, the order every
        // import locks them in.
        QList<int> bilinenSirasi;
        QHash<int, int> yeniPartisi; // urunler -> the batch of new products it is written in
        for (qsizetype i = 0; i < urunler.size(); ++i) {
            if (urunler.at(i).no != 0) {
                bilinenSirasi.append(int(i));
                continue;
            }
            const Urun &u = urunler.at(i);
            TopluDegerler &d = yeniParti(p->yeniler, {{QStringLiteral("barkod"), TopluDegerler::Metin},
                                                      {QStringLiteral("ad"), TopluDegerler::Metin},
                                                      {QStringLiteral("alis"), TopluDegerler::Para},
                                                      {QStringLiteral("satis"), TopluDegerler::Para},
                                                      {QStringLiteral("stok"), TopluDegerler::Para}});
            d.metin(u.barkod);
            metin(d, u.ad);
            para(d, u.alis);
            para(d, u.satis);
            para(d, u.stok);
            yeniPartisi.insert(int(i), int(p->yeniler.size()) - 1);
        }
        std::sort(bilinenSirasi.begin(), bilinenSirasi.end(),
                  [&](int x, int y) { return urunler.at(x).no < urunler.at(y).no; });
        for (int i : std::as_const(bilinenSirasi)) {
            const Urun &u = urunler.at(i);
            TopluDegerler &d = yeniParti(p->bilinenler, {{QStringLiteral("no"), TopluDegerler::Tamsayi},
                                                         {QStringLiteral("barkod"), TopluDegerler::Metin},
                                                         {QStringLiteral("ad"), TopluDegerler::Metin},
                                                         {QStringLiteral("alis"), TopluDegerler::Para},
                                                         {QStringLiteral("satis"), TopluDegerler::Para},
                                                         {QStringLiteral("stok"), TopluDegerler::Para}});
            d.tamsayi(u.no);
            d.metin(u.barkod);
            metin(d, u.ad);
            para(d, u.alis);
            para(d, u.satis);
            para(d, u.stok);
        }
        p->yeniHareketler.resize(p->yeniler.size(), TopluDegerler(b, hareketSutunlari));
        for (const Hareket &x : std::as_const(hareketler)) {
            const Urun &u = urunler.at(x.urun);
            TopluDegerler &d = u.no != 0 ? yeniParti(p->bilinenHareketler, hareketSutunlari)
                                         : p->yeniHareketler[yeniPartisi.value(x.urun)];
            d.tamsayi(u.no);
            d.metin(u.barkod);
            if (x.fark)
                d.para(*x.fark);
            else
                d.bos();
            d.para(x.bakiye);
            metin(d, x.ad);
            para(d, x.alis);
            para(d, x.satis);
        }

        const bool sunucu = b.dialect() == Dialect::Postgres;
        const QString hareketSutunu = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11) ")
                                          .arg(q("UrunHareketleri"), q("Tarih"), q("UrunAdi"), q("UrunNo"), q("Giris"),
                                               q("Cikis"), q("Bakiye"), q("Ekleyen"), q("Saat"), q("AlisFiyati"))
                                          .arg(q("SatisFiyati"));
        const QString hareketDegeri = QStringLiteral("SELECT ?, x.ad, x.no, CASE WHEN x.fark > 0 THEN x.fark ELSE 0 END, "
                                                     "CASE WHEN x.fark < 0 THEN -x.fark ELSE 0 END, x.bakiye, ?, ?, "
                                                     "x.alis, x.satis FROM ");
        // A known product's movements: the stock replaced is read from the
        // row as it is now, and the row locked for the update that follows
        // (on a server; SQLite's transaction holds the whole store). A
        // product that has another barcode now gets none; the update then
        // misses it too, and the pass is worked out again.
        const QString bilinenHareket =
            hareketSutunu + hareketDegeri
            + QStringLiteral("(SELECT h.sira, h.no, h.bakiye, COALESCE(h.fark, h.bakiye - COALESCE(u.%1, 0)) AS fark, "
                             "COALESCE(h.ad, u.%2) AS ad, COALESCE(h.alis, u.%3) AS alis, "
                             "COALESCE(h.satis, u.%4) AS satis FROM %5 JOIN %6 u ON u.%7 = h.no AND u.%9 = h.barkod%8) x "
                             "WHERE x.fark <> 0 ORDER BY x.sira")
                  .arg(q("StoktakiBirimMiktari"), q("UrunAdi"), q("BirimAlisFiyati"), q("BirimSatisFiyati"),
                       TopluDegerler(b, hareketSutunlari).kaynak(QStringLiteral("h")), q("Urunler"), q("UrunNo"),
                       sunucu ? QStringLiteral(" ORDER BY u.%1 FOR UPDATE OF u").arg(q("UrunNo")) : QString(),
                       q("SeriNumarasi"));
        const QString guncelleToplu =
            QStringLiteral("UPDATE %1 SET %2 = COALESCE(d.ad, %2), %3 = COALESCE(d.alis, %3), "
                           "%4 = COALESCE(d.satis, %4), %5 = COALESCE(d.stok, %5) FROM %6 "
                           "WHERE %1.%7 = d.no AND %1.%8 = d.barkod")
                .arg(q("Urunler"), q("UrunAdi"), q("BirimAlisFiyati"), q("BirimSatisFiyati"), q("StoktakiBirimMiktari"),
                     p->bilinenler.isEmpty() ? QString() : p->bilinenler.first().kaynak(), q("UrunNo"),
                     q("SeriNumarasi"));
        // A new product only while no product has its barcode: one stored
        // meanwhile (by another import) makes the statement add fewer rows
        // than it holds, and the pass is worked out again.
        const QString yeniEkle = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8) SELECT d.ad, d.barkod, d.alis, "
                                                "d.satis, d.stok, ?, ? FROM %9 WHERE NOT EXISTS (SELECT 1 FROM %1 v "
                                                "WHERE v.%3 = d.barkod) ORDER BY d.sira")
                                     .arg(q("Urunler"), q("UrunAdi"), q("SeriNumarasi"), q("BirimAlisFiyati"),
                                          q("BirimSatisFiyati"), q("StoktakiBirimMiktari"), q("KategoriNo"),
                                          q("GrupAdi"),
                                          p->yeniler.isEmpty() ? QString() : p->yeniler.first().kaynak());
        // A new product's movements go with it: on a server in the same
        // statement, taking the numbers it gives, which answers how many
        // products it added; on SQLite, which has the store to itself, by
        // the number its barcode got last.
        const QString hareketKaynagi = TopluDegerler(b, hareketSutunlari).kaynak(QStringLiteral("h"));
        const QString yeniHareketleri =
            sunucu ? QStringLiteral("WITH n AS (%1 RETURNING %2, %3), m AS (").arg(yeniEkle, q("UrunNo"), q("SeriNumarasi"))
                         + hareketSutunu + hareketDegeri
                         + QStringLiteral("(SELECT h.sira, n.%1 AS no, h.fark, h.bakiye, h.ad, h.alis, h.satis FROM %2 "
                                          "JOIN n ON n.%3 = h.barkod) x ORDER BY x.sira RETURNING 1) "
                                          "SELECT COUNT(*) FROM n")
                               .arg(q("UrunNo"), hareketKaynagi, q("SeriNumarasi"))
                   : hareketSutunu + hareketDegeri
                         + QStringLiteral("(SELECT h.sira, u.%1 AS no, h.fark, h.bakiye, h.ad, h.alis, h.satis FROM %2 "
                                          "JOIN %3 u ON u.%1 = (SELECT MAX(%1) FROM %3 WHERE %4 = h.barkod)) x "
                                          "ORDER BY x.sira")
                               .arg(q("UrunNo"), hareketKaynagi, q("Urunler"), q("SeriNumarasi"));

        // The write itself: statements only.
        return [&b, &toplu, p, adiDegisenler, sunucu, bilinenHareket, guncelleToplu, yeniEkle, yeniHareketleri, tarih,
                saat, kullanici] {
            for (qlonglong no : adiDegisenler)
                toplu->adDegisti(no);
            for (const TopluDegerler &h : std::as_const(p->bilinenHareketler)) {
                Sorgu yaz(b, bilinenHareket);
                yaz.bind(tarih).bind(kullanici).bind(saat);
                h.bagla(yaz);
                yaz.exec();
                TopluDegerler::birak(yaz, 3, h);
            }
            // Another till deleted a product the sheet names, or gave it
            // another barcode, since it was looked up: the import is worked
            // out again.
            for (const TopluDegerler &d : std::as_const(p->bilinenler))
                d.hepsiniYaz(b, guncelleToplu,
                             QStringLiteral("Aktarılan ürünlerden biri bu arada başka bir kasada değiştirildi ya da "
                                            "silindi. İşlemi yeniden deneyin."));
            for (qsizetype i = 0; i < p->yeniler.size(); ++i) {
                const TopluDegerler &d = p->yeniler.at(i);
                const TopluDegerler &h = p->yeniHareketler.at(i);
                if (sunucu) {
                    Sorgu ekle(b, yeniHareketleri);
                    ekle.bind(1).bind(QStringLiteral("GENEL"));
                    d.bagla(ekle);
                    ekle.bind(tarih).bind(kullanici).bind(saat);
                    h.bagla(ekle);
                    ekle.exec();
                    const qlonglong eklenen = ekle.next() ? ekle.integer(0) : 0;
                    ekle.drain();
                    TopluDegerler::birak(ekle, 2 + int(d.kaynak().count(QLatin1Char('?'))) + 3, h);
                    if (eklenen != d.satirSayisi())
                        throw GeciciVeriHatasi(QStringLiteral("Aktarılan ürünlerden biri bu arada başka bir kasada "
                                                              "eklendi. İşlemi yeniden deneyin."));
                    continue;
                }
                Sorgu ekle(b, yeniEkle + QStringLiteral(" RETURNING ") + b.quote(QStringLiteral("UrunNo")));
                ekle.bind(1).bind(QStringLiteral("GENEL"));
                d.bagla(ekle);
                ekle.exec();
                int numaralanan = 0;
                while (ekle.next()) {
                    toplu->eklendi(ekle.integer(0));
                    ++numaralanan;
                }
                TopluDegerler::birak(ekle, 2, d);
                if (numaralanan != d.satirSayisi())
                    throw VeriHatasi(QStringLiteral("Yeni ürünlerin numaraları okunamadı."));
                if (h.satirSayisi() == 0)
                    continue;
                Sorgu hareket(b, yeniHareketleri);
                hareket.bind(tarih).bind(kullanici).bind(saat);
                h.bagla(hareket);
                hareket.exec();
                TopluDegerler::birak(hareket, 3, h);
            }
        };
    };

    AktarimDongusu dongu(b, AktarimDongusu::Gecis::OnceHizli);
    dongu.toplu(hazirlaToplu);
    dongu.siraylaYaz(QStringLiteral("Urunler"));
    // The names reach the search table once, at the end of the pass that
    // stores the records. The one before, if any, goes first: it sets the
    // page cache back.
    dongu.cerceve(
        [&] {
            toplu.reset();
            toplu = std::make_unique<TopluUrunYazimi>(b);
        },
        [&] { toplu->tamamla(); });
    const AktarimDongusu::Sonuc yazilan = dongu.calistir(toplam, hazirla, yaz, ifadeler, ilerleme);
    toplu.reset();

    sonuc.yeni = yazilan.yeni;
    sonuc.guncellenen = yazilan.guncellenen;
    for (const AktarimDongusu::Red &r : yazilan.redler) {
        // A cell the reader held only the start of ends in "…" here: the
        // sheet of refused records is loaded again, and the start alone
        // might read as another number ("000…0" of "000…0x").
        auto hucre = [&](int sutun) {
            const QString metin = m_sayfa.satirlar.at(r.satir).value(sutun);
            return m_sayfa.kisaltildi(r.satir, sutun) ? metin + QChar(0x2026) : metin;
        };
        AktarimReddi red;
        red.satir = r.satir;
        red.barkod = hucre(Barkod);
        red.ad = hucre(Ad);
        red.alisFiyati = hucre(Alis);
        red.satisFiyati = hucre(Satis);
        red.miktar = hucre(Miktar);
        red.neden = r.neden;
        sonuc.redler.append(red);
        m_redSatirlari.insert(r.satir);
    }

    if (!sonuc.redler.isEmpty()) {
        Islem islem(b2);
        const QString redEkle = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (?, ?, ?, ?, ?)")
                                    .arg(b2.quote(QStringLiteral("Tablo2")), b2.quote(QStringLiteral("Alan1")),
                                         b2.quote(QStringLiteral("Alan2")), b2.quote(QStringLiteral("Alan3")),
                                         b2.quote(QStringLiteral("Alan4")), b2.quote(QStringLiteral("Alan5")));
        // The scratch columns are shorter than a cell may be.
        const int enCok = MetinSiniri::uzunluk(QStringLiteral("Tablo2"), QStringLiteral("Alan1"));
        for (const AktarimReddi &r : sonuc.redler) {
            Sorgu(b2, redEkle)
                .bind(MetinSiniri::kirp(r.barkod, enCok))
                .bind(MetinSiniri::kirp(r.ad, enCok))
                .bind(MetinSiniri::kirp(r.alisFiyati, enCok))
                .bind(MetinSiniri::kirp(r.satisFiyati, enCok))
                .bind(MetinSiniri::kirp(r.miktar, enCok))
                .exec();
        }
        islem.commit();
    }
    return sonuc;
}

QList<AktarimEtiketi> ExcelUrunAktarimi::basilacaklar(bool yalnizDegisenler) const
{
    QList<AktarimEtiketi> sonuc;
    for (const AktarimEtiketi &e : m_etiketler) {
        if (m_redSatirlari.contains(e.satir))
            continue;
        if (yalnizDegisenler && !e.fiyatDegisti)
            continue;
        sonuc.append(e);
    }
    return sonuc;
}
