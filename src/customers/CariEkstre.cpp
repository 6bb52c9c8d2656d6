/*
 * Reads one customer's account movements and gives each the balance it left, by starting from the
 * account's present balance and undoing movements from the newest back. Both public readers go
 * through okuVeZincirle, which reads rows and balance in one transaction and chains them
 * afterwards in memory. The remaining functions total the rows handed to them, check a date range,
 * or lay the rows out as a sheet or a report; the layouts show GuncelBakiye as they find it, so it
 * has to be filled first.
 */
#include "customers/CariEkstre.h"

#include "customers/CariDefteri.h"
#include "customers/CariRaporVerisi.h"
#include "platform/excel/ExcelYazici.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplates.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"

#include <QStringList>

namespace CariEkstre {

const QString Sablon = QStringLiteral(":/reports/cariekstre.xml");

namespace {

// Holds the one hook shared by the whole process. Returning a reference lets setSatirlarOkununca
// swap it in place; an empty function means no hook.
std::function<void()> &satirlarOkununca()
{
    static std::function<void()> f;
    return f;
}

// The position here is the column index ekstreOku reads by, so a change of order needs the same
// change there.
const char *const EkstreSutunlari[] = {"no",     "Tarih",  "DetayliTarih", "HareketTipi", "islemTipi",  "Aciklama",
                                "Alacak", "Borc",   "Bakiye",       "MusteriAdi",  "MusteriNo", "SatisNo"};

// `kosul` becomes part of the SQL text, so it may hold only quoted column names and marks; the
// values travel in `degerler`, one per mark and in the same order.
QList<EkstreSatiri> ekstreOku(Baglanti &b, const QString &kosul, const QVariantList &degerler, Sira sira)
{
    QStringList sutunlar;
    for (const char *s : EkstreSutunlari)
        sutunlar << b.quote(QLatin1String(s));
    const QString no = b.quote(QStringLiteral("no"));
    // Within one Tarih the higher `no` comes first when descending. Without that second key, rows
    // of equal date could come in any order and the balance chain would change between reads.
    const QString siralama = sira == Sira::Kayit
                                 ? no
                                 : b.quote(QStringLiteral("Tarih")) + QStringLiteral(" DESC, ") + no + QStringLiteral(" DESC");
    Sorgu s(b, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                   .arg(sutunlar.join(QLatin1String(", ")), b.quote(QStringLiteral("cariHareketleri")), kosul,
                        siralama));
    for (const QVariant &d : degerler)
        s.bind(d);
    s.exec();
    QList<EkstreSatiri> sonuc;
    while (s.next()) {
        EkstreSatiri r;
        r.no = s.integer(0);
        r.Tarih = s.dateTime(1);
        r.DetayliTarih = s.dateTime(2);
        r.HareketTipi = s.text(3);
        r.islemTipi = s.text(4);
        r.Aciklama = s.text(5);
        r.Alacak = s.money(6);
        r.Borc = s.money(7);
        r.Bakiye = s.money(8);
        r.MusteriAdi = s.text(9);
        r.MusteriNo = s.text(10);
        r.SatisNo = s.text(11);
        sonuc.append(r);
    }
    return sonuc;
}

// The balance the account had when its movements dated before `gun` were
// made: its balance now, less what every movement from that day on did.
// A null day means the balance now.
Money bakiyeGundenOnce(Baglanti &b, qint64 musteriNo, const QDate &gun)
{
    const auto musteri = CariDefteri(b).bul(musteriNo);
    // An unknown customer counts as a zero balance instead of failing.
    Money bakiye = musteri ? musteri->ToplamBorc : Money();
    if (gun.isNull())
        return bakiye;
    // COALESCE covers the case of no movement since `gun`, where SUM alone would give null.
    Sorgu s(b, QStringLiteral("SELECT COALESCE(SUM(%1), 0), COALESCE(SUM(%2), 0) FROM %3 WHERE %4 = ? AND %5 >= ?")
                   .arg(b.quote(QStringLiteral("Borc")), b.quote(QStringLiteral("Alacak")),
                        b.quote(QStringLiteral("cariHareketleri")), b.quote(QStringLiteral("MusteriNo")),
                        b.quote(QStringLiteral("Tarih"))));
    s.bind(QString::number(musteriNo)).bind(QDateTime(gun, QTime(0, 0))).exec();
    // With a balance of 100 now, and 30 Borc and 10 Alacak since `gun`, the net change is 20 and
    // the earlier balance 80.
    if (s.next())
        bakiye -= s.money(0) - s.money(1);
    s.drain();
    return bakiye;
}

// Walks back from the newest listed movement, which leaves `sonBakiye`.
void bakiyeleriYaz(QList<EkstreSatiri> &satirlar, Sira sira, Money sonBakiye)
{
    const qsizetype n = satirlar.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Picks the newest row first in either order: the last one in stored order, the first one
        // when dates descend.
        EkstreSatiri &r = satirlar[sira == Sira::Kayit ? n - 1 - i : i];
        r.GuncelBakiye = sonBakiye;
        // From a closing 80, a newest row with Borc 30 shows 80 and passes 50 on; an older one
        // with Alacak 20 then shows 50 and passes 70 on.
        sonBakiye -= r.Borc - r.Alacak;
    }
}

// The movements chosen by `kosul` and the balance they lead to (that of the
// account before `sonrakiGun`), both from one snapshot of the store. Run
// again from the start when the server connection is lost half-way.
QList<EkstreSatiri> okuVeZincirle(Baglanti &b, qint64 musteriNo, const QString &kosul, const QVariantList &degerler,
                                  Sira sira, const QDate &sonrakiGun, Money *sonBakiye)
{
    QList<EkstreSatiri> satirlar;
    Money bakiye;
    // The block may run more than once, so it assigns both results afresh and never appends to
    // what an earlier attempt left.
    Islem::tekrarla(b, [&] {
        Islem islem(b, Islem::Kip::Okuma);
        satirlar = ekstreOku(b, kosul, degerler, sira);
        if (satirlarOkununca())
            satirlarOkununca()();
        bakiye = bakiyeGundenOnce(b, musteriNo, sonrakiGun);
        islem.commit();
    });
    // Kept outside the repeated block: it needs only the rows and the balance, not the store.
    bakiyeleriYaz(satirlar, sira, bakiye);
    if (sonBakiye)
        *sonBakiye = bakiye;
    return satirlar;
}

} // namespace

QList<EkstreSatiri> hareketler(Baglanti &b, qint64 musteriNo, Sira sira, Money *hesapBakiyesi)
{
    // The null day makes bakiyeGundenOnce return the present balance, which is right because no
    // movement is left out after the newest row.
    return okuVeZincirle(b, musteriNo, b.quote(QStringLiteral("MusteriNo")) + QStringLiteral(" = ?"),
                         {QString::number(musteriNo)}, sira, QDate(), hesapBakiyesi);
}

// The day after `son` serves twice: as the open upper bound of the rows and as the day from which
// later movements are undone. For an end of 31 March, rows before 1 April 00:00 are read and
// everything from 1 April on is taken off the balance, so the newest row closes at the figure of
// 31 March.
QList<EkstreSatiri> aralik(Baglanti &b, qint64 musteriNo, const QDate &bas, const QDate &son, Sira sira)
{
    const QString tarih = b.quote(QStringLiteral("Tarih"));
    // The end day is included whatever time of day its movements carry.
    return okuVeZincirle(
        b, musteriNo, QStringLiteral("%1 = ? AND %2 >= ? AND %2 < ?").arg(b.quote(QStringLiteral("MusteriNo")), tarih),
        {QString::number(musteriNo), QDateTime(bas, QTime(0, 0)), QDateTime(son.addDays(1), QTime(0, 0))}, sira,
        son.addDays(1), nullptr);
}

std::function<void()> setSatirlarOkununca(std::function<void()> f)
{
    // After the swap `f` holds the former hook, so a test can put it back when done.
    std::swap(satirlarOkununca(), f);
    return f;
}

bool hareketVar(Baglanti &b, qint64 musteriNo)
{
    // The selected constant is never null, so a null result can only mean that no row matched.
    return !Sorgu(b, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                         .arg(b.quote(QStringLiteral("cariHareketleri")), b.quote(QStringLiteral("MusteriNo"))))
                .bind(QString::number(musteriNo))
                .scalar()
                .isNull();
}

Toplam topla(const QList<EkstreSatiri> &satirlar)
{
    Toplam t;
    for (const EkstreSatiri &r : satirlar) {
        t.alinan += r.Alacak;
        t.verilen += r.Borc;
    }
    // Starts from zero, not from the balance before the first row: Borc 100 and Alacak 30 give 70
    // whatever the account owed earlier. An empty list gives three zeros.
    t.bakiye = t.verilen - t.alinan;
    return t;
}

// The first failing check wins: a start of tomorrow with an end of yesterday reports the future
// start and points to the start picker. When all pass, *sonaOdak is left untouched, so it means
// something only beside a non-empty message.
QString tarihAraligiKontrol(const QDate &bas, const QDate &son, const QDate &bugun, bool *sonaOdak)
{
    auto sonuc = [&](bool sona, const char *metin) {
        if (sonaOdak)
            *sonaOdak = sona;
        return QString::fromUtf8(metin);
    };
    if (bas > bugun)
        return sonuc(false, "Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz.");
    if (son > bugun)
        return sonuc(true, "Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz .");
    if (bas > son)
        return sonuc(true, "Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz .");
    return {};
}

void excelDoldur(ExcelYazici &sayfa, const QString &musteriAdi, const QList<EkstreSatiri> &satirlar,
                 const QStringList &toplamMetinleri)
{
    sayfa.metin(1, 3, QStringLiteral("Müşteri Adı :"));
    sayfa.metin(1, 4, musteriAdi);
    const QStringList basliklar{QStringLiteral("Detaylı Tarih"), QStringLiteral("Hareket Tipi"),
                                QStringLiteral("İşlem Tipi"),    QStringLiteral("Açıklama"),
                                QStringLiteral("Alınan(Borç)"),  QStringLiteral("Verilen(Alacak)"),
                                QStringLiteral("Güncel Bakiye")};
    for (int c = 0; c < basliklar.size(); ++c)
        sayfa.metin(2, c + 1, basliklar[c]);
    // Row 3 stays blank between the titles and the movements.
    int satir = 4;
    for (const EkstreSatiri &r : satirlar) {
        sayfa.deger(satir, 1, r.DetayliTarih);
        sayfa.metin(satir, 2, r.HareketTipi);
        sayfa.metin(satir, 3, r.islemTipi);
        sayfa.metin(satir, 4, r.Aciklama);
        // Alacak goes under "Alınan(Borç)" and Borc under "Verilen(Alacak)"; the order follows the
        // titles above.
        sayfa.para(satir, 5, r.Alacak);
        sayfa.para(satir, 6, r.Borc);
        sayfa.para(satir, 7, r.GuncelBakiye);
        ++satir;
    }
    // `satir` is now one past the last movement: three movements fill rows 4 to 6 and the total
    // lands in row 7, or in row 4 when there are none.
    sayfa.metin(satir, 4, QStringLiteral("TOPLAM :"));
    // The texts go below the three money columns, 5 to 7. A shorter list leaves the rest blank and
    // extra texts are ignored.
    for (int i = 0; i < 3 && i < toplamMetinleri.size(); ++i)
        sayfa.metin(satir, 5 + i, toplamMetinleri[i]);
}

RenderedReport rapor(Baglanti &b, const QList<EkstreSatiri> &satirlar, const Money &bakiye, const QDateTime &simdi)
{
    // This order differs from that of EkstreSutunlari. The values of each row below must follow
    // this list, as they are matched by position.
    const QStringList alanlar{QStringLiteral("DetayliTarih"), QStringLiteral("islemTipi"),  QStringLiteral("HareketTipi"),
                              QStringLiteral("Aciklama"),     QStringLiteral("Alacak"),     QStringLiteral("Borc"),
                              QStringLiteral("Bakiye"),       QStringLiteral("MusteriAdi"), QStringLiteral("Tarih"),
                              QStringLiteral("GuncelBakiye")};
    auto hareket = std::make_shared<MemoryDataSource>(alanlar);
    for (const EkstreSatiri &r : satirlar)
        hareket->addRow(QVariantList{r.DetayliTarih, r.islemTipi, r.HareketTipi, r.Aciklama,
                                     QVariant::fromValue(r.Alacak), QVariant::fromValue(r.Borc),
                                     QVariant::fromValue(r.Bakiye), r.MusteriAdi, r.Tarih,
                                     QVariant::fromValue(r.GuncelBakiye)});
    // The closing figure is a source of its own with one row, taken as given and not worked out
    // from the rows.
    auto toplam = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("Bakiye")});
    toplam->addRow(QVariantList{QVariant::fromValue(bakiye)});
    ReportData veri;
    veri.add(QStringLiteral("frxDBDatasetcarihareketleri"), hareket);
    veri.add(QStringLiteral("EKSTRETOPLAM"), toplam);
    veri.add(QStringLiteral("frxDBDatasetureticiler"), CariRaporVerisi::dukkan(b));
    ReportEngine motor(veri);
    // Without a valid time the engine's clock is left as it is.
    if (simdi.isValid())
        motor.setNow(simdi);
    return motor.run(ReportTemplates::builtIn(Sablon));
}

} // namespace CariEkstre
