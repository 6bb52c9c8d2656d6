#include "sales/SatisKaydedici.h"

#include "customers/CariDefteri.h"
#include "sales/BekleyenDegisimler.h"
#include "sales/DegisimAlacagi.h"
#include "sales/SepetIndirimi.h"
#include "sales/SatisNoAtayici.h"

#include "platform/VeldHata.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/AyriYazici.h"
#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/HamSatir.h"
#include "platform/store/Islem.h"
#include "platform/store/SinirliKilitBeklemesi.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include <utility>

namespace {

// Appends one row with bound values; gives its auto number, which comes
// back with the insert itself.
qlonglong satirEkle(Baglanti &b, const QString &tablo, const Sorgu::Sutunlar &sutunlar)
{
    return Sorgu::insert(b, tablo, sutunlar).exec().lastInsertId();
}

// Appends rows that share their columns in one statement per 64 rows: on a
// server each statement is a round trip. A text per row count is prepared
// the first time a sale of that length comes and then kept on the connection.
void satirlarEkle(Baglanti &b, const QString &tablo, const QStringList &sutunlar, const QList<QVariantList> &satirlar)
{
    QStringList adlar;
    for (const QString &s : sutunlar)
        adlar << b.quote(s);
    const QString yer = QLatin1Char('(') + QStringList(sutunlar.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    qsizetype i = 0;
    while (i < satirlar.size()) {
        qsizetype adet = std::min<qsizetype>(64, satirlar.size() - i);
        QVariantList degerler;
        degerler.reserve(adet * sutunlar.size());
        for (qsizetype n = i; n < i + adet; ++n)
            degerler.append(satirlar.at(n));
        b.write(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                    .arg(b.quote(tablo), adlar.join(QLatin1String(", ")), QStringList(adet, yer).join(QLatin1Char(','))),
                degerler);
        i += adet;
    }
}

// Lowers the stock of every product by its quantity in one statement (a
// relative change, so a sale on another till at the same moment is not
// lost) and gives back the new stock of each product found. The statement
// carries a power of two of products, at most 64, the rest of the rows
// naming no product, so a sale of any length uses one of seven texts.
QHash<qint64, Money> stoklariDus(Baglanti &b, const QList<std::pair<qint64, Money>> &urunler)
{
    QHash<qint64, Money> sonuc;
    const bool pg = b.dialect() == Dialect::Postgres;
    const QString stok = b.quote(QStringLiteral("StoktakiBirimMiktari"));
    const QString no = b.quote(QStringLiteral("UrunNo"));
    qsizetype i = 0;
    while (i < urunler.size()) {
        qsizetype adet = 1;
        while (adet < 64 && adet < urunler.size() - i)
            adet *= 2;
        const QString satir = pg ? QStringLiteral("(CAST(? AS BIGINT), CAST(? AS NUMERIC))") : QStringLiteral("(?, ?)");
        const QString sql = QStringLiteral("WITH d (no, adet) AS (VALUES %1) UPDATE %2 SET %3 = COALESCE(%3, 0) - d.adet "
                                           "FROM d WHERE %2.%4 = d.no RETURNING %2.%4, %2.%3")
                                .arg(QStringList(adet, satir).join(QLatin1Char(',')), b.quote(QStringLiteral("Urunler")),
                                     stok, no);
        QVariantList degerler;
        degerler.reserve(2 * adet);
        for (qsizetype n = i; n < i + adet; ++n) {
            if (n < urunler.size())
                degerler << urunler.at(n).first << DegerDonusumu::fromMoney(urunler.at(n).second);
            else
                degerler << QVariant() << DegerDonusumu::fromMoney(Money());
        }
        for (const HamSatir &r : b.write(sql, degerler, int(adet)))
            sonuc.insert(r.at(0).toLongLong(), DegerDonusumu::moneyFromStore(r.at(1), b.dialect()));
        i += adet;
    }
    return sonuc;
}

// A part or discount as typed ("17,60", "1.250"); empty reads as 0.
Money tutar(const QString &metin)
{
    if (metin.isEmpty())
        return Money();
    const auto m = Money::parse(metin);
    if (!m)
        throw VeldHata(DegerDonusumu::numberError(metin));
    return *m;
}

// The key of the lock a sale holds on a server from the moment its number is
// known until its transaction ends. The sale's own rows are invisible to
// other sessions until its commit, so nothing else lets another session wait
// for that commit to end. The number (below 2^40) sits under a tag of its
// own, away from any other use of the server's advisory locks.
qint64 satisKilidi(qint64 satisNo)
{
    return (qint64(0x5A7) << 40) | satisNo;
}

} // namespace

struct SatisKaydedici::Cozumlenmis
{
    Money indirim;
    Money nakit;
    Money kart;
    Money borc;
    bool cariVar = false; // a credit sale, or a split with a credit part
    qint64 musteriNo = 0;
    Money cariTutari;     // what the customer's balance rises by
    QDate tarih;
    QTime saat;
    QDateTime simdi;
};

SatisKaydedici::SatisKaydedici(Baglanti &isBaglantisi, Baglanti &terminalBaglantisi)
    : m_is(isBaglantisi)
    , m_terminal(terminalBaglantisi)
{
}

QString SatisKaydedici::dahaOnceKaydedilmisMesaji()
{
    return QStringLiteral("Bu sepetin satışı daha önce kaydedilmiş; sepet boşaltıldı.");
}

QString SatisKaydedici::kullanilmisNumaraMesaji(qint64 satisNo)
{
    return QStringLiteral("%1 numaralı fiş başka bir satışta kullanılmış. Lütfen ödemeyi yeniden yapınız.").arg(satisNo);
}

bool SatisKaydedici::numaraKullanimda(qint64 satisNo)
{
    return !Sorgu(m_is, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                           .arg(m_is.quote(QStringLiteral("Satislar")), m_is.quote(QStringLiteral("SatisNo"))))
                .bind(satisNo)
                .scalar()
                .isNull();
}

void SatisKaydedici::yazdirmadanOnceDenetle(qint64 satisNo)
{
    if (yarimKalaniTamamla() == YarimKalan::Kaydedilmis)
        throw VeldHata(dahaOnceKaydedilmisMesaji());
    if (numaraKullanimda(satisNo))
        throw VeldHata(kullanilmisNumaraMesaji(satisNo));
}

QString SatisKaydedici::isaretTablosu()
{
    return QStringLiteral("KayitIsareti");
}

QList<SepetSatiri> SatisKaydedici::sepetiOku()
{
    Sepet sepet(m_terminal);
    sepet.yenile();
    return sepet.satirlar();
}

SatisKaydedici::Cozumlenmis SatisKaydedici::coz(const SatisGirdisi &g, bool numaraIslemde) const
{
    if (g.satirlar.isEmpty())
        throw VeldHata(QStringLiteral("Satılacak Ürünler Listesi Boş."));
    if (!numaraIslemde && g.odeme.satisNo.value_or(0) <= 0)
        throw VeldHata(QStringLiteral("Fiş numarası alınamadı."));

    Cozumlenmis c;
    c.indirim = tutar(g.indirim);
    const QDateTime zaman = g.zaman.isValid() ? g.zaman : QDateTime::currentDateTime();
    c.tarih = zaman.date();
    c.saat = QTime(zaman.time().hour(), zaman.time().minute(), zaman.time().second());
    c.simdi = QDateTime(c.tarih, c.saat);

    switch (g.odeme.tur) {
    case OdemeTuru::Nakit: c.nakit = g.toplam; break;
    case OdemeTuru::Kart: c.kart = g.toplam; break;
    case OdemeTuru::Veresiye:
        c.borc = g.toplam;
        c.cariVar = true;
        c.cariTutari = g.toplam;
        break;
    case OdemeTuru::Internet: break;
    case OdemeTuru::CokluOdeme:
        c.nakit = g.odeme.parcalar.nakit.value_or(Money());
        c.kart = g.odeme.parcalar.kart.value_or(Money());
        c.borc = g.odeme.parcalar.borc.value_or(Money());
        // The dialog accepted parts that add up to the total it was shown;
        // a total that changed since then must not be stored with old parts.
        if (c.nakit + c.kart + c.borc != g.toplam)
            throw VeldHata(QStringLiteral("Kalan değeriniz \"0,00\"(sıfır) olmalıdır."));
        c.cariVar = g.odeme.parcalar.borc.has_value();
        c.cariTutari = c.borc;
        break;
    }

    if (c.cariVar) {
        c.musteriNo = g.odeme.musteriNo.value_or(0);
        if (c.musteriNo <= 0)
            throw VeldHata(g.odeme.tur == OdemeTuru::Veresiye ? QStringLiteral("Lütfen Önce Müşteriyi Seçiniz.")
                                                              : QStringLiteral("Lütfen Cari Müşteri Seçiniz."));
    }
    return c;
}

qint64 SatisKaydedici::kaydet(const SatisGirdisi &g)
{
    // On a shared server another till's sale may win a conflict over a
    // product's stock or a customer's balance, or the connection may drop:
    // nothing of the sale is then stored, and it runs again. When the answer
    // to the commit itself was lost, the marker tells whether it went in.
    // A try whose commit went in although its answer was lost leaves its
    // number here.
    qint64 satisNo = 0;
    Islem::tekrarla(m_is, [&] { kaydetBirKez(g, satisNo); },
                    [&] { return yarimKalaniTamamla() == YarimKalan::Kaydedilmis; }, 20);
    return satisNo;
}

void SatisKaydedici::kaydetBirKez(const SatisGirdisi &g, qint64 &satisNo)
{
    if (yarimKalaniTamamla() == YarimKalan::Kaydedilmis)
        throw VeldHata(dahaOnceKaydedilmisMesaji());

    Baglanti &b = m_is;
    const bool tekDosya = tekDosyada(m_is, m_terminal);
    // No receipt showed a number yet: on a shared store the sale takes its
    // own here, so that number and sale are one commit on the server.
    const bool numaraIslemde = !tekDosya && !g.odeme.numaraAyrildi;
    const Cozumlenmis c = coz(g, numaraIslemde);
    // An exchange's value was taken off the running total and, when the
    // goods came back, off the exchanged receipt and its payment parts. The
    // sale is stored at its goods' value with that value back in the same
    // parts, and only the difference in the payment chosen: the day counts
    // the value once, and its parts add up to what each payment took.
    const DegisimAlacagi::Deger degisim = DegisimAlacagi(m_terminal).deger(m_is);
    const Money satisToplami = g.toplam + degisim.tutar;

    Islem islem(b);
    if (numaraIslemde) {
        // The reservation already passed over numbers a stored sale holds.
        satisNo = SatisNoAtayici(b).islemIcindeAyir();
    } else {
        satisNo = *g.odeme.satisNo;
        if (numaraKullanimda(satisNo))
            throw VeldHata(kullanilmisNumaraMesaji(satisNo));
    }
    const QString no = QString::number(satisNo);
    // Held until the commit ends, however the till ends: see the settling.
    if (b.dialect() == Dialect::Postgres)
        Sorgu(b, QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS BIGINT))")).bind(satisKilidi(satisNo)).scalar();

    CariDefteri defter(b);
    std::optional<CariDefteri::Musteri> musteri;
    if (c.cariVar) {
        // Read inside the transaction, which holds the store's write lock, so
        // the balance cannot change before this sale raises it.
        musteri = defter.bul(c.musteriNo);
        const QString bulunamadi =
            QStringLiteral("Seçilen cari/müşteri kayıtlarda bulunamadı. Lütfen müşteriyi yeniden seçiniz.");
        // The number must still name the customer the cashier sees in the
        // customer field; a number left from an earlier choice must not be charged.
        if (!musteri || (!g.odeme.musteriAdi.isEmpty() && g.odeme.musteriAdi != musteri->AdiSoyadi))
            throw VeldHata(bulunamadi);
        if (musteri->karaListede)
            throw VeldHata(CariDefteri::karaListeMesaji());
    }

    Money maliyet;
    for (const SepetSatiri &s : g.satirlar)
        maliyet += s.AlisFiyati.value_or(Money()).times(s.BirimAdedi);

    const bool kullaniciVar = !g.kullaniciAdi.isEmpty();
    Sorgu::Sutunlar satis = {
        {QStringLiteral("SatisNo"), satisNo},
        {QStringLiteral("SatisTarihi"), c.tarih},
        {QStringLiteral("SatisSaati"), Texts::generalDateTime(c.saat)},
        {QStringLiteral("ToplamTutar"), DegerDonusumu::fromMoney(satisToplami)},
        {QStringLiteral("AlisFiyati"), DegerDonusumu::fromMoney(maliyet)},
        {QStringLiteral("Kazanc"), DegerDonusumu::fromMoney(c.indirim)},
        {QStringLiteral("MusteriAdi"), g.odeme.satisNotu},
        {QStringLiteral("MusteriNo"), c.cariVar ? c.musteriNo : 0},
        {QStringLiteral("SatisTipi"), Odeme::kod(g.odeme.tur)},
    };
    if (kullaniciVar) {
        satis.append({QStringLiteral("KullaniciTipi"), g.kullaniciTipi});
        satis.append({QStringLiteral("KullaniciAdi"), g.kullaniciAdi});
    }
    const qlonglong satisNom = satirEkle(b, QStringLiteral("Satislar"), satis);

    // On a shared store a marker is written in the till's own store while
    // the sale's rows are still uncommitted: a crash before the commit leaves
    // a marker whose sale is not in the store, which the next start
    // recognises and drops. It goes to the till's disk on a thread of its
    // own while the rest of the sale travels to the server, and must be
    // there before the commit.
    QString isaret, isaretSil, isaretEkle;
    std::optional<AyriYazici::Yazim> isaretYazimi;
    if (!tekDosya) {
        isaretSil = QStringLiteral("DELETE FROM %1").arg(m_terminal.quote(isaretTablosu()));
        isaretEkle = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                         .arg(m_terminal.quote(isaretTablosu()), m_terminal.quote(QStringLiteral("Isaret")));
        isaret = QStringList{no, QString::number(satisNom), c.tarih.toString(Qt::ISODate), Texts::generalDateTime(c.saat),
                             QString::number(satisToplami.units())}
                     .join(QLatin1Char(';'));
        if (AyriYazici *yazici = m_terminal.separateWriter())
            isaretYazimi.emplace(
                yazici->baslat({{isaretSil.toUtf8(), {}}, {isaretEkle.toUtf8(), {isaret.toUtf8()}}}));
    }

    static const QStringList satirSutunlari = {
        QStringLiteral("SatisNo"),          QStringLiteral("UrunNo"),      QStringLiteral("barkod"),
        QStringLiteral("UrunAdi"),          QStringLiteral("BirimAdedi"),  QStringLiteral("UrunSatisTutari"),
        QStringLiteral("BirimSatisFiyati"), QStringLiteral("SatisTarihi"), QStringLiteral("MusteriNo"),
        QStringLiteral("MusteriAdi"),       QStringLiteral("BirimAlisFiyati")};
    static const QStringList hareketSutunlari = {
        QStringLiteral("Tarih"),  QStringLiteral("UrunAdi"), QStringLiteral("UrunNo"),    QStringLiteral("Giris"),
        QStringLiteral("Cikis"),  QStringLiteral("Bakiye"),  QStringLiteral("Ekleyen"),   QStringLiteral("Saat"),
        QStringLiteral("AlisFiyati"), QStringLiteral("SatisFiyati")};
    QList<QVariantList> satirlar;
    QList<QVariantList> hareketler;
    satirlar.reserve(g.satirlar.size());
    // The values every row repeats, in the store's form once instead of once
    // a row: the date and time texts were a good part of a long sale's work.
    const QVariant tarih = DegerDonusumu::toStoreUntyped(c.tarih, b.dialect());
    const QVariant saat = DegerDonusumu::toStoreUntyped(c.saat, b.dialect());
    const QVariant sifir = DegerDonusumu::toStoreUntyped(DegerDonusumu::fromMoney(Money()), b.dialect());
    const QVariant musteriNo = c.cariVar ? c.musteriNo : 0;
    const QVariant musteriAdi = c.cariVar ? g.odeme.musteriAdi : QStringLiteral("Müşteri");
    // Every line's product and quantity, one sum per product.
    QList<std::pair<qint64, Money>> dusulen;
    for (const SepetSatiri &s : g.satirlar) {
        const Money adet = Money::fromUnits(s.BirimAdedi.units());
        // A line without a purchase price leaves the column empty, as an
        // insert without it would.
        satirlar.append({satisNo, s.UrunNo, s.barkod, s.UrunAdi, DegerDonusumu::fromMoney(adet), DegerDonusumu::fromMoney(s.UrunSatisTutari),
                         DegerDonusumu::fromMoney(s.BirimSatisFiyati.value_or(Money())), tarih, musteriNo, musteriAdi,
                         s.AlisFiyati ? DegerDonusumu::fromMoney(*s.AlisFiyati) : QVariant()});
        if (s.UrunNo <= 0)
            continue;
        auto it = std::find_if(dusulen.begin(), dusulen.end(), [&](const auto &d) { return d.first == s.UrunNo; });
        if (it == dusulen.end())
            dusulen.append({s.UrunNo, adet});
        else
            it->second += adet;
    }
    // The new stock of each product the store still has; a product deleted
    // while it sat in the cart is sold all the same, without a stock to
    // lower or a movement to record.
    const QHash<qint64, Money> yeniStok = stoklariDus(b, dusulen);
    // The movements show the stock after each line, as if the lines had
    // lowered it one by one: the last line of a product leaves the new stock.
    QList<std::optional<Money>> bakiyeler(g.satirlar.size());
    QHash<qint64, Money> sonraki = yeniStok;
    for (qsizetype i = g.satirlar.size() - 1; i >= 0; --i) {
        const SepetSatiri &s = g.satirlar.at(i);
        auto it = sonraki.find(s.UrunNo);
        if (s.UrunNo <= 0 || it == sonraki.end())
            continue;
        bakiyeler[i] = *it;
        *it += Money::fromUnits(s.BirimAdedi.units());
    }
    for (qsizetype i = 0; i < g.satirlar.size(); ++i) {
        if (!bakiyeler.at(i))
            continue;
        const SepetSatiri &s = g.satirlar.at(i);
        hareketler.append({tarih, s.UrunAdi, s.UrunNo, sifir, DegerDonusumu::fromMoney(Money::fromUnits(s.BirimAdedi.units())),
                           DegerDonusumu::fromMoney(*bakiyeler.at(i)), g.kullaniciAdi, saat, DegerDonusumu::fromMoney(s.AlisFiyati.value_or(Money())),
                           DegerDonusumu::fromMoney(s.BirimSatisFiyati.value_or(Money()))});
    }
    satirlarEkle(b, QStringLiteral("SatilanUrunler"), satirSutunlari, satirlar);
    satirlarEkle(b, QStringLiteral("UrunHareketleri"), hareketSutunlari, hareketler);

    Sorgu::Sutunlar hareket = {
        {QStringLiteral("tarih"), c.tarih},
        {QStringLiteral("DetayliTarih"), c.saat},
        {QStringLiteral("deger"), 1},
        {QStringLiteral("satisNo"), no},
        {QStringLiteral("nakit"), DegerDonusumu::fromMoney(c.nakit + degisim.nakit)},
        {QStringLiteral("kart"), DegerDonusumu::fromMoney(c.kart + degisim.kart)},
        {QStringLiteral("borc"), DegerDonusumu::fromMoney(c.borc)},
        {QStringLiteral("internet"), DegerDonusumu::fromMoney((g.odeme.tur == OdemeTuru::Internet ? g.toplam : Money())
                                                              + degisim.internet)},
        {QStringLiteral("indirim"), DegerDonusumu::fromMoney(c.indirim)},
        {QStringLiteral("alinanPara"), DegerDonusumu::fromMoney(Money())},
        {QStringLiteral("paraUstu"), DegerDonusumu::fromMoney(Money())},
    };
    if (kullaniciVar) {
        hareket.append({QStringLiteral("KullaniciTuru"), g.kullaniciTipi});
        hareket.append({QStringLiteral("KullaniciAdi"), g.kullaniciAdi});
    }
    satirEkle(b, QStringLiteral("satisHareketleri"), hareket);
    // The value comes back into the day with this sale: the store stops
    // showing it as waiting on this till in the same commit.
    BekleyenDegisimler(b).sil(degisim.anahtarlar);

    if (c.cariVar) {
        QString aciklama = no + QStringLiteral(" nolu fişe ait ürünler");
        if (g.odeme.tur == OdemeTuru::Veresiye) {
            aciklama += QLatin1Char('.');
            if (!g.odeme.satisNotu.isEmpty())
                aciklama += QStringLiteral(" NOT: ") + g.odeme.satisNotu;
        } else {
            aciklama += QStringLiteral(", Bölünmüş Ödeme");
            if (g.odeme.parcalar.nakit || g.odeme.parcalar.kart)
                aciklama += QStringLiteral(", NAKİT:") + Texts::money(c.nakit) + QStringLiteral(", KART:")
                            + Texts::money(c.kart) + QStringLiteral(", BORÇ:") + Texts::money(c.borc);
            if (!g.odeme.satisNotu.isEmpty())
                aciklama += QStringLiteral(", Not: ") + g.odeme.satisNotu;
        }
        defter.satisBorcu(*musteri, c.cariTutari, no, aciklama, c.tarih, c.simdi,
                          {g.kullaniciAdi, g.kullaniciTipi});
    }

    if (tekDosya) {
        // The cart is emptied and the number taken in the sale's own
        // transaction: stored, numbered and emptied together or not at all,
        // one commit.
        SatisNoAtayici(b).ilerlet(satisNo);
        Sepet::satirlariSil(b);
        SepetIndirimi(b).sil();
        DegisimAlacagi(b).sil();
    } else if (!isaretYazimi || !isaretYazimi->bekle()) {
        // The marker is written here when no thread wrote it: the till's
        // store is in rollback mode, or the thread's write failed.
        Islem yerel(m_terminal);
        Sorgu(m_terminal, isaretSil).exec();
        Sorgu(m_terminal, isaretEkle).bind(isaret).exec();
        yerel.commit();
    }

    islem.commit();

    isKaydiSonrasi();
    // The cart and the marker go in one commit of the till's own store.
    if (!tekDosya)
        sepetiBosalt();
}

void SatisKaydedici::sepetiBosalt()
{
    // The marker went to the disk before the server's commit and goes with
    // this commit, so this one need not wait for the disk: should a power
    // cut lose it, the marker is back with the cart and the next start
    // empties the cart again. A sale then waits for one local disk write.
    struct DiskeBeklemeden
    {
        Baglanti &b;
        const bool dosya;
        // The engine sets the level when it prepares the pragma, not when it
        // runs it: a kept statement would set it only once.
        void ayarla(const QString &pragma)
        {
            if (dosya)
                b.run(*b.prepareNew(pragma));
        }
        explicit DiskeBeklemeden(Baglanti &baglanti)
            : b(baglanti)
            , dosya(baglanti.dialect() == Dialect::Sqlite)
        {
            ayarla(QStringLiteral("PRAGMA synchronous=NORMAL"));
        }
        ~DiskeBeklemeden()
        {
            try {
                ayarla(QStringLiteral("PRAGMA synchronous=FULL"));
            } catch (...) {
                // The connection is gone; a new one opens with FULL.
            }
        }
    } diskeBeklemeden(m_terminal);
    Islem islem(m_terminal);
    Sepet(m_terminal).bosalt();
    // The sale took the exchange's value off its total: it is used up.
    DegisimAlacagi(m_terminal).sil();
    Sorgu(m_terminal, QStringLiteral("DELETE FROM %1").arg(m_terminal.quote(isaretTablosu()))).exec();
    islem.commit();
}

SatisKaydedici::YarimKalan SatisKaydedici::yarimKalaniTamamla()
{
    if (tekDosyada(m_is, m_terminal))
        return YarimKalan::Yok; // one commit: nothing can be left half-way
    const QString isaret =
        Sorgu(m_terminal, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC LIMIT 1")
                              .arg(m_terminal.quote(QStringLiteral("Isaret")), m_terminal.quote(isaretTablosu()),
                                   m_terminal.quote(QStringLiteral("Kimlik"))))
            .scalar()
            .toString();
    if (isaret.isEmpty())
        return YarimKalan::Yok;

    const QStringList p = isaret.split(QLatin1Char(';'));
    bool kayitli = false;
    if (p.size() == 5) {
        Baglanti &b = m_is;
        auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
        if (b.dialect() == Dialect::Postgres) {
            // A till killed with its commit on the way leaves the server to
            // finish that commit on its own: the sale may be stored a moment
            // after a look that found nothing, and its cart, kept, would be
            // sold again. The sale's lock is held until its transaction ends,
            // so taking it (and letting it go at once, outside a transaction)
            // waits for the sale to be stored or dropped for good. When the
            // wait runs out the settling fails and the marker stays.
            SinirliKilitBeklemesi sinir(b);
            Sorgu(b, QStringLiteral("SELECT pg_advisory_xact_lock_shared(CAST(? AS BIGINT))"))
                .bind(satisKilidi(p.at(0).toLongLong()))
                .scalar();
        }
        // The row key, the receipt number, the moment and the total together
        // tell this till's sale from one another till stored under a number
        // freed by a rollback.
        Sorgu s(b, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ? AND %5 = ? AND %6 = ?")
                       .arg(q("Satislar"), q("SatisNom"), q("SatisNo"), q("SatisTarihi"), q("SatisSaati"),
                            q("ToplamTutar")));
        s.bind(p.at(1).toLongLong())
            .bind(p.at(0).toLongLong())
            .bind(QDate::fromString(p.at(2), Qt::ISODate))
            .bind(p.at(3))
            .bind(Money::fromUnits(p.at(4).toLongLong()));
        kayitli = !s.scalar().isNull();
    }
    if (kayitli)
        sepetiBosalt(); // the marker goes with the cart
    else
        Sorgu(m_terminal, QStringLiteral("DELETE FROM %1").arg(m_terminal.quote(isaretTablosu()))).exec();
    return kayitli ? YarimKalan::Kaydedilmis : YarimKalan::Kaydedilmemis;
}

void SatisKaydedici::eskiIsaretiTasi(Baglanti &terminal)
{
    // Earlier versions kept the marker in the settings file. A till updated
    // right after a crash half-way through a sale must still settle it.
    AyarDeposu depo;
    const QString eski = depo.oku(QStringLiteral("KaydedilenSatis"));
    if (eski.isEmpty())
        return;
    Sorgu::insert(terminal, isaretTablosu(), {{QStringLiteral("Isaret"), eski}}).exec();
    if (!depo.sil(QStringLiteral("KaydedilenSatis")))
        throw VeldHata(depo.hata());
}

bool SatisKaydedici::tekDosyada(const Baglanti &is, const Baglanti &terminal)
{
    return is.dialect() == Dialect::Sqlite && terminal.dialect() == Dialect::Sqlite && !is.filePath().isEmpty()
           && is.filePath() == terminal.filePath();
}
