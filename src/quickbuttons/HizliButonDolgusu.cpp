#include "quickbuttons/HizliButonDolgusu.h"

#include "platform/text/Texts.h"
#include "quickbuttons/HizliButonModeli.h"

#include <QImageReader>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <thread>
#include <vector>

namespace HizliButonDolgusu {

namespace {
std::optional<Money> paraOku(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return Money::fromUnits(v.toLongLong());
}
} // namespace

SayfaBasliklari sayfaBasliklariniOku(const QSqlDatabase &db, QString *hata)
{
    SayfaBasliklari s;
    for (int k = 0; k < 14; ++k)
        s.adlar.append(QString());
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT PLU1, PLU2, PLU3, PLU4, PLU5, PLU6, PLU7, PLU8, PLU9, PLU10, "
                             "PLU11, PLU12, PLU13, PLU14, PLURENK, PULUHIZLITUSLAR "
                             "FROM PLUBASLIKTUSLARI WHERE no = ?"));
    q.addBindValue(1);
    if (!q.exec()) {
        if (hata)
            *hata = q.lastError().text();
        return s;
    }
    if (!q.next())
        return s;
    s.bulundu = true;
    for (int k = 0; k < 14; ++k)
        s.adlar[k] = q.value(k).toString();
    s.sekmeRengi = q.value(14).toString();
    s.butonRengi = q.value(15).toString();
    return s;
}

QList<BagliUrun> bagliUrunleriOku(const QSqlDatabase &db, QString *hata)
{
    QList<BagliUrun> sonuc;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Button numbers are texts "2" … "449": the range of texts that start
    // with a digit is an index range, and the exact form is checked below.
    q.prepare(QStringLiteral("SELECT HIZLIBUTON_NO, UrunNo, UrunAdi, BirimSatisFiyati, BirimSatisFiyati2, "
                             "URUN_RESIM, BUTON_RENK FROM Urunler "
                             "WHERE HIZLIBUTON_NO >= ? AND HIZLIBUTON_NO < ? "
                             "ORDER BY UrunNo"));
    q.addBindValue(QStringLiteral("1"));
    q.addBindValue(QStringLiteral(":"));
    if (!q.exec()) {
        if (hata)
            *hata = q.lastError().text();
        return sonuc;
    }
    std::vector<int> konum(HizliButonModeli::SonNo + 1, -1);
    QList<BagliUrun> bulunan;
    while (q.next()) {
        const auto n = HizliButonModeli::numaraOku(q.value(0).toString());
        if (!n || konum[*n] >= 0)
            continue;
        BagliUrun u;
        u.butonNo = *n;
        u.urunNo = q.value(1).toLongLong();
        u.urunAdi = q.value(2).toString();
        u.fiyat = paraOku(q.value(3));
        u.fiyat2 = paraOku(q.value(4));
        u.resim = q.value(5).toString();
        u.renk = q.value(6).toString();
        konum[*n] = int(bulunan.size());
        bulunan.append(u);
    }
    for (int n = HizliButonModeli::IlkNo; n <= HizliButonModeli::SonNo; ++n)
        if (konum[n] >= 0)
            sonuc.append(bulunan.at(konum[n]));
    return sonuc;
}

QString baslik(const BagliUrun &urun, bool ikinciFiyat)
{
    const std::optional<Money> &f = ikinciFiyat ? urun.fiyat2 : urun.fiyat;
    return urun.urunAdi + QLatin1Char('\n') + Texts::money(f.value_or(Money()));
}

QImage resimOku(const QString &dosya, const QSize &boyut)
{
    if (dosya.isEmpty())
        return {};
    QImageReader okuyucu(dosya);
    okuyucu.setAutoTransform(true);
    // Decoding at the button's size lets JPEG skip most of the work.
    if (boyut.isValid() && !boyut.isEmpty())
        okuyucu.setScaledSize(boyut);
    return okuyucu.read();
}

QList<QImage> resimleriOku(const QList<QString> &dosyalar, const QList<QSize> &boyutlar)
{
    QList<QImage> sonuc(dosyalar.size());
    QImage *hedef = sonuc.data(); // detached once here, written by index below
    std::atomic<qsizetype> sira{0};
    auto isci = [&] {
        for (qsizetype i = sira++; i < dosyalar.size(); i = sira++)
            hedef[i] = resimOku(dosyalar.at(i), boyutlar.value(i));
    };
    const int isciSayisi = qBound(1, QThread::idealThreadCount(), 16);
    std::vector<std::thread> isciler;
    for (int i = 1; i < isciSayisi && i < dosyalar.size(); ++i)
        isciler.emplace_back(isci);
    isci();
    for (auto &t : isciler)
        t.join();
    return sonuc;
}

} // namespace HizliButonDolgusu
