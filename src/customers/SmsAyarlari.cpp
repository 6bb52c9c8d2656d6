/*
 * Loads and saves the gateway account, which is spread over the settings row of the store, the
 * settings of this till and a password file. oku() joins the three into one SmsHesabi and yaz()
 * splits it up again. yaz() checks the texts first, then keeps the address and the password, and
 * writes the row last; the transaction covers the row alone.
 */
#include "customers/SmsAyarlari.h"

#include "platform/KayitDosyasi.h"
#include "platform/VeldHata.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace SmsAyarlari {

namespace {

const QString SunucuAyari = QStringLiteral("SmsSunucusu");

// A missing file reads as an empty password, which matches sifreYaz(): it stores an empty password
// by having no file.
QString sifreOku()
{
    QFile f(sifreDosyasi());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void sifreYaz(const QString &sifre)
{
    const QString yol = sifreDosyasi();
    if (sifre.isEmpty()) {
        // The file's existence is checked first, so clearing a password that was never saved is no
        // error.
        if (QFile::exists(yol) && !QFile::remove(yol))
            throw VeldHata(QStringLiteral("SMS şifresi silinemedi: %1").arg(yol));
        return;
    }
    const QString klasor = QFileInfo(yol).absolutePath();
    // mkpath() also succeeds when the folder is there already, so only a real failure throws.
    if (!QDir().mkpath(klasor))
        throw VeldHata(QStringLiteral("SMS şifresi saklanamadı: %1 klasörü oluşturulamadı.").arg(klasor));
    // Owner-only from the first byte: the file is made with these rights
    // before anything is written to it.
    KayitDosyasi::kaydet(QStringLiteral("SMS şifresi"), yol, sifre.toUtf8());
}

// The order of the names is a contract with oku(), which reads the columns by position: API_KUL_NO
// is 0 and API_SIFRE is 7. A column put in the middle shifts every index after it.
QString hesapSutunlari(Baglanti &b)
{
    QStringList s;
    for (const char *ad : {"API_KUL_NO", "API_KUL_ADI", "ORGINATOR", "SMS_MESAJ_BORC_BILGILENDIRME", "SMS_KABUL_ISIM",
                           "AKTIFLIK", "SMS_OK_UYARI", "API_SIFRE"})
        s << b.quote(QLatin1String(ad));
    return s.join(QStringLiteral(", "));
}

} // namespace

QString sifreDosyasi()
{
    return AyarDeposu::ayarKlasoru() + QStringLiteral("/VELD/sms-sifresi");
}

SmsHesabi oku(Baglanti &b)
{
    SmsHesabi h;
    Sorgu q(b, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1")
                   .arg(hesapSutunlari(b), b.quote(QStringLiteral("SMS_AYARI")), b.quote(QStringLiteral("NO"))));
    q.exec();
    QString eskiSifre;
    if (q.next()) {
        h.kullaniciNo = q.text(0);
        h.kullaniciAdi = q.text(1);
        h.gonderen = q.text(2);
        h.sablon = q.text(3);
        // The three switches are on only for exactly 1; NULL and any other number read as off.
        h.isimBasta = !q.isNull(4) && q.integer(4) == 1;
        h.aktif = !q.isNull(5) && q.integer(5) == 1;
        h.okUyarisi = !q.isNull(6) && q.integer(6) == 1;
        eskiSifre = q.text(7);
    }
    // The result is read to its end before the UPDATE below changes the same table; values come
    // from the first row alone.
    while (q.next()) {
    }
    h.sifre = sifreOku();
    if (!eskiSifre.isEmpty()) {
        // A password left in the shared store by an earlier setup: kept for
        // this user, then taken out of the store.
        if (h.sifre.isEmpty()) {
            // The file is written before the column is emptied. When sifreYaz() throws, the UPDATE
            // is not reached and the password is still in the store for the next try.
            sifreYaz(eskiSifre);
            h.sifre = eskiSifre;
        }
        // This runs also when the file already held a password; that one wins and the store's copy
        // is dropped.
        Sorgu(b, QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 = 1")
                     .arg(b.quote(QStringLiteral("SMS_AYARI")), b.quote(QStringLiteral("API_SIFRE")),
                          b.quote(QStringLiteral("NO"))))
            .exec();
    }
    h.sunucu = AyarDeposu().oku(SunucuAyari);
    return h;
}

void yaz(Baglanti &b, const SmsHesabi &h)
{
    const QString tablo = QStringLiteral("SMS_AYARI");
    // The same list serves the check, the update and the insert. API_SIFRE is given a null value,
    // so each save also empties that column. SMS_KABUL_ISIM is left out and keeps its value in an
    // existing row.
    const Sorgu::Sutunlar degerler{{QStringLiteral("API_KUL_NO"), h.kullaniciNo},
                                   {QStringLiteral("API_KUL_ADI"), h.kullaniciAdi},
                                   {QStringLiteral("API_SIFRE"), QVariant()},
                                   {QStringLiteral("ORGINATOR"), h.gonderen},
                                   {QStringLiteral("SMS_MESAJ_BORC_BILGILENDIRME"), h.sablon},
                                   {QStringLiteral("AKTIFLIK"), h.aktif ? 1 : 0},
                                   {QStringLiteral("SMS_OK_UYARI"), h.okUyarisi ? 1 : 0}};
    // A text the store refuses is refused before the password and the
    // address are kept, so a refused save keeps nothing.
    if (const QString hata = MetinSiniri::satirDenetle(tablo, degerler); !hata.isEmpty())
        throw VeriHatasi(hata);
    AyarDeposu depo;
    if (!depo.yaz(SunucuAyari, h.sunucu))
        throw VeldHata(QStringLiteral("SMS sunucu adresi kaydedilemedi: %1").arg(depo.hata()));
    sifreYaz(h.sifre);
    Islem islem(b);
    // The update is tried first, and its row count tells whether the row exists: 0 leads to an
    // insert of the same values with NO = 1 in front, within the same transaction.
    Sorgu guncelle = Sorgu::update(b, tablo, degerler, QStringLiteral("WHERE %1 = 1").arg(b.quote(QStringLiteral("NO"))));
    guncelle.exec();
    if (guncelle.rowsAffected() == 0) {
        Sorgu::Sutunlar yeni{{QStringLiteral("NO"), 1}};
        yeni += degerler;
        Sorgu::insert(b, tablo, yeni).exec();
    }
    islem.commit();
}

// False does not mean encrypted: an empty address or one without a scheme gives false too. The
// form of the address is sunucuDenetle()'s matter.
bool sifresiz(const QString &sunucu)
{
    return QUrl(sunucu.trimmed()).scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
}

QString sunucuDenetle(const QString &sunucu)
{
    // Strict mode makes a malformed address invalid, where the default mode would try to repair
    // it.
    const QUrl u(sunucu.trimmed(), QUrl::StrictMode);
    const QString sema = u.scheme().toLower();
    if (!u.isValid() || (sema != QLatin1String("https") && sema != QLatin1String("http")) || u.host().isEmpty()
        || !u.userInfo().isEmpty() || u.hasQuery() || u.hasFragment() || (!u.path().isEmpty() && u.path() != QLatin1String("/")))
        return QStringLiteral("SMS sunucu adresi \"https://sunucu.adi\" biçiminde olmalıdır.");
    return QString();
}

} // namespace SmsAyarlari
