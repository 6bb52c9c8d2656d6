#include "backoffice/ZRaporu.h"

#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportTemplates.h"
#include "platform/report/StoreReportData.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"

#include <QHash>

#include <memory>

namespace ZRaporu {

namespace {

ZRaporuOzeti ozetHesapla(Baglanti &b, const GunKapsami &donem)
{
    const GunToplamlari t = GunHesabi::toplamlar(b, donem, donem);
    ZRaporuOzeti o;
    // The Z report's turnover is every receipt's total, whatever it was paid
    // with; the cash summary's is the cash and card money taken in.
    o.ciro = t.satisToplami;
    o.satisSayisi = t.satisSayisi;
    o.kar = t.satisToplami - t.alis;
    // Only the sales' discounts above zero, and none granted on collections:
    // the cash summary's discount total counts both.
    o.indirim = t.artiKazanc;
    o.nakit = t.nakit;
    o.kart = t.kart;
    o.veresiye = t.borc;
    o.internet = t.internet;
    // Collections and payments of every kind, where the cash summary counts
    // only cash, card and cheque.
    o.tahsilat = t.finansTumu.tahsilat;
    o.odeme = t.finansTumu.odeme;
    o.iadeSayisi = t.iadeSayisi;
    o.iadeTutari = t.iade;
    o.gider = t.masraf;
    return o;
}

// One row per catalogue product with sold lines in the period, in catalogue
// order; lines of products no longer in the catalogue (and free sales,
// product 0) are in no list. A product's turnover is what its lines were
// charged, discounts included; its profit is that less the cost, the
// quantity sold at each purchase price times that price, exact.
QList<ZUrunSatiri> urunToplamlari(Baglanti &b, const GunKapsami &donem)
{
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    QVariantList degerler;
    const QString kosul = donem.kosul(b, QStringLiteral("SatisTarihi"), degerler);
    Sorgu s(b, QStringLiteral("SELECT t.urun, u.%1, t.miktar, t.ciro, t.alis FROM "
                              "(SELECT %2 AS urun, %3 AS alis, COALESCE(SUM(%4), 0) AS miktar, "
                              "COALESCE(SUM(%5), 0) AS ciro FROM %6 WHERE %7 GROUP BY %2, %3) t "
                              "JOIN %8 u ON u.%2 = t.urun ORDER BY t.urun")
                   .arg(q("UrunAdi"), q("UrunNo"), q("BirimAlisFiyati"), q("BirimAdedi"), q("UrunSatisTutari"),
                        q("SatilanUrunler"), kosul, q("Urunler")));
    for (const QVariant &d : degerler)
        s.bind(d);
    s.exec();
    QList<ZUrunSatiri> sonuc;
    while (s.next()) {
        const Quantity miktar = Quantity::fromStored(s.money(2));
        if (sonuc.isEmpty() || sonuc.last().urunNo != s.integer(0))
            sonuc.append({s.integer(0), s.text(1), Quantity(), Money(), Money()});
        ZUrunSatiri &u = sonuc.last();
        u.miktar += miktar;
        u.ciro += s.money(3);
        u.kar += s.money(3) - s.money(4).times(miktar);
    }
    return sonuc;
}

// One row per user account with sales in the period, in account order. Sales
// carry the upper-cased name, so names match without regard to letter case.
QList<ZKasiyerSatiri> kasiyerler(Baglanti &is, Baglanti &yerel, const GunKapsami &donem)
{
    auto q = [&is](const char *ad) { return is.quote(QLatin1String(ad)); };
    QVariantList degerler;
    const QString kosul = donem.kosul(is, QStringLiteral("SatisTarihi"), degerler);
    Sorgu s(is, QStringLiteral("SELECT %1, COUNT(*), COALESCE(SUM(%2), 0) FROM %3 WHERE %4 GROUP BY %1")
                    .arg(q("KullaniciAdi"), q("ToplamTutar"), q("Satislar"), kosul));
    for (const QVariant &d : degerler)
        s.bind(d);
    s.exec();
    QHash<QString, QPair<qint64, Money>> satislar;
    while (s.next()) {
        const QString ad = Texts::turkishUpper(s.text(0).trimmed());
        if (ad.isEmpty())
            continue;
        auto &t = satislar[ad];
        t.first += s.integer(1);
        t.second += s.money(2);
    }
    QList<ZKasiyerSatiri> sonuc;
    Sorgu k(yerel, QStringLiteral("SELECT %1, %2 FROM %3")
                       .arg(yerel.quote(QStringLiteral("KullaniciAdi")), yerel.quote(QStringLiteral("KullaniciTipi")),
                            yerel.quote(QStringLiteral("Kullanicilar"))));
    k.exec();
    while (k.next()) {
        const QString ad = Texts::turkishUpper(k.text(0).trimmed());
        const auto it = satislar.constFind(ad);
        if (ad.isEmpty() || it == satislar.constEnd())
            continue;
        sonuc.append({k.text(0) + QStringLiteral(" (") + k.text(1) + QLatin1Char(')'), it->first, it->second});
    }
    return sonuc;
}

QString hesapAdi(Baglanti &yerel, const QString &kullaniciAdi)
{
    const QString aranan = Texts::turkishUpper(kullaniciAdi.trimmed());
    Sorgu k(yerel, QStringLiteral("SELECT %1 FROM %2")
                       .arg(yerel.quote(QStringLiteral("KullaniciAdi")), yerel.quote(QStringLiteral("Kullanicilar"))));
    k.exec();
    while (k.next())
        if (!aranan.isEmpty() && Texts::turkishUpper(k.text(0).trimmed()) == aranan)
            return k.text(0);
    return {};
}

} // namespace

QString donemMetni(const GunKapsami &donem)
{
    if (donem.acikGun)
        return QStringLiteral("Gün Hesap Aktifliği Süresi");
    return Texts::date(donem.ilk) + QStringLiteral(" - ") + Texts::date(donem.son);
}

ZRaporuVerisi hesapla(Baglanti &is, Baglanti &yerel, const GunKapsami &donem, const QString &kullaniciAdi)
{
    ZRaporuVerisi z;
    z.ozet = ozetHesapla(is, donem);
    z.donem = donemMetni(donem);
    z.kullanici = hesapAdi(yerel, kullaniciAdi);
    const QList<ZUrunSatiri> u = urunToplamlari(is, donem);
    z.miktaraGore = ilkleri(u, 10, [](const ZUrunSatiri &r) { return r.miktar; });
    z.ciroyaGore = ilkleri(u, 10, [](const ZUrunSatiri &r) { return r.ciro; });
    z.karaGore = ilkleri(u, 10, [](const ZUrunSatiri &r) { return r.kar; });
    z.kasiyerler = ilkleri(kasiyerler(is, yerel, donem), 3, [](const ZKasiyerSatiri &r) { return r.fisSayisi; });
    return z;
}

QString sablon(Ayarlar::ZRaporuKagidi kagit)
{
    switch (kagit) {
    case Ayarlar::ZRaporuKagidi::A4: return QStringLiteral(":/reports/zraporuA4.xml");
    case Ayarlar::ZRaporuKagidi::Rulo58mm: return QStringLiteral(":/reports/zraporu58mm.xml");
    case Ayarlar::ZRaporuKagidi::Rulo80mm: break;
    }
    return QStringLiteral(":/reports/zraporu80mm.xml");
}

Cikti cikti(const Ayarlar::ZRaporuAyari &ayar)
{
    Cikti c;
    c.sablon = sablon(ayar.kagit);
    c.yazici = ayar.yazici;
    // A mode that was never saved previews: a report that shows nothing
    // would look to the shop like a report that did not run.
    c.mod = ayar.cikti == Ayarlar::CiktiModu::Yazdir ? Ayarlar::CiktiModu::Yazdir : Ayarlar::CiktiModu::Onizle;
    c.yazdirmaPenceresi = c.mod == Ayarlar::CiktiModu::Yazdir && ayar.kagit == Ayarlar::ZRaporuKagidi::A4;
    return c;
}

ReportData veri(const ZRaporuVerisi &z, VeriModulu &veriModulu)
{
    ReportData data;
    QStringList alanlar;
    for (int i = 1; i <= 20; ++i)
        alanlar << QStringLiteral("ALAN%1").arg(i);
    auto ozet = std::make_shared<MemoryDataSource>(alanlar);
    const ZRaporuOzeti &o = z.ozet;
    QVariantList satir(20);
    satir[0] = Texts::money(o.ciro);
    satir[1] = QString::number(o.satisSayisi);
    satir[2] = Texts::money(o.kar);
    satir[3] = Texts::money(o.indirim);
    satir[4] = Texts::money(o.nakit);
    satir[5] = Texts::money(o.kart);
    satir[6] = Texts::money(o.veresiye);
    satir[7] = Texts::money(o.tahsilat);
    satir[8] = Texts::money(o.odeme);
    satir[9] = Texts::money(o.gider);
    satir[10] = QString::number(o.iadeSayisi);
    satir[11] = Texts::money(o.iadeTutari);
    satir[13] = Texts::money(o.internet);
    satir[16] = z.donem;
    satir[19] = z.kullanici;
    ozet->addRow(satir);
    data.add(QStringLiteral("YEDEK_3"), ozet);

    // The four lists one after the other; the layouts print a title bar and
    // column headings where `Liste` changes. A list without rows keeps its
    // title over one empty row.
    auto liste = std::make_shared<MemoryDataSource>(QStringList{
        QStringLiteral("Liste"), QStringLiteral("Baslik"), QStringLiteral("S1"), QStringLiteral("S2"),
        QStringLiteral("S2Kisa"), QStringLiteral("S3"), QStringLiteral("Ad"), QStringLiteral("D1"),
        QStringLiteral("D2")});
    auto ekle = [&liste](int no, const QString &baslik, const QString &s2, const QString &s2Kisa, const QString &s3,
                         const QList<QStringList> &satirlar) {
        const QList<QStringList> yazilacak = satirlar.isEmpty() ? QList<QStringList>{{}} : satirlar;
        for (const QStringList &r : yazilacak)
            liste->addRow(QVariantList{no, baslik, no == 1 ? QStringLiteral("Kasiyer Adı") : QStringLiteral("Ürün Adı"),
                                       s2, s2Kisa, s3, r.value(0), r.value(1), r.value(2)});
    };
    QList<QStringList> k;
    for (const ZKasiyerSatiri &r : z.kasiyerler)
        k.append({r.ad, QString::number(r.fisSayisi), Texts::money(r.tutar)});
    ekle(1, QStringLiteral("EN ÇOK SATIŞ YAPAN İLK 3 KASİYER"), QStringLiteral("Fiş Sayısı"), QStringLiteral("Fiş Adet"),
         QStringLiteral("Tutar"), k);
    auto urunSatirlari = [](const QList<ZUrunSatiri> &liste, bool karli) {
        QList<QStringList> r;
        // A quantity prints with two decimals as the amounts do ("7,00"),
        // and keeps a further one it has (0,755 kg), never rounded to 0,76.
        for (const ZUrunSatiri &u : liste)
            r.append({u.urunAdi, karli ? Texts::money(u.ciro) : u.miktar.toText(2, Quantity::Thousands::Plain),
                      Texts::money(karli ? u.kar : u.ciro)});
        return r;
    };
    ekle(2, QStringLiteral("EN ÇOK SATILAN İLK 10 ÜRÜN"), QStringLiteral("Miktar"), QStringLiteral("Miktar"),
         QStringLiteral("Tutar"), urunSatirlari(z.miktaraGore, false));
    ekle(3, QStringLiteral("EN ÇOK CİRO YAPAN İLK 10 ÜRÜN"), QStringLiteral("Miktar"), QStringLiteral("Miktar"),
         QStringLiteral("Tutar"), urunSatirlari(z.ciroyaGore, false));
    ekle(4, QStringLiteral("EN ÇOK KÂR YAPAN İLK 10 ÜRÜN"), QStringLiteral("Tutar"), QStringLiteral("Tutar"),
         QStringLiteral("KÂR"), urunSatirlari(z.karaGore, true));
    data.add(QStringLiteral("ZLISTE"), liste);

    veriModulu.tableUreticiler.setFiltered(false);
    data.add(QStringLiteral("frxDBDatasetureticiler"), std::make_shared<ViewDataSource>(veriModulu.tableUreticiler));
    return data;
}

RenderedReport hazirla(const ZRaporuVerisi &z, VeriModulu &veriModulu, const QString &sablonKaynagi,
                       const QDateTime &simdi)
{
    const ReportData data = veri(z, veriModulu);
    ReportEngine engine(data);
    if (simdi.isValid())
        engine.setNow(simdi);
    return engine.run(ReportTemplates::builtIn(sablonKaynagi));
}

} // namespace ZRaporu
