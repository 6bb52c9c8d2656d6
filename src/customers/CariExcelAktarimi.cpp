#include "customers/CariExcelAktarimi.h"

#include "customers/CariDefteri.h"
#include "platform/excel/ExcelYazici.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/KayitDuyurusu.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"

#include <QStringList>

namespace CariExcelAktarimi {

namespace {

enum SutunCariExcelAktarimi { Ad = 0, Telefon = 1 };

QString hucreCariExcelAktarimi(const QStringList &satir, int sutun)
{
    return satir.value(sutun).trimmed();
}

QString bitis()
{
    return QStringLiteral(" Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
}

} // namespace

QString denetle(const ExcelSayfasi &sayfa)
{
    for (const QStringList &s : sayfa.satirlar) {
        const QString ad = hucreCariExcelAktarimi(s, Ad);
        const QString tel = hucreCariExcelAktarimi(s, Telefon);
        if (ad.isEmpty())
            return QStringLiteral("Müşteri Adı Soyadı Boş") + bitis();
        if (tel.isEmpty())
            return QStringLiteral("Telefon Numarası Boş") + bitis();
        if (tel.size() != 11)
            return QStringLiteral("Telefon Numarası 11 haneli olamayan") + bitis();
        if (!tel.startsWith(QLatin1String("05")))
            return QStringLiteral("Telefon Numarası 05 ile başlamayan") + bitis();
        // Eleven characters with a letter among them are no mobile number:
        // such a customer could never be sent an SMS.
        if (!CariDefteri::telefonGecerli(tel))
            return QStringLiteral("Telefon Numarası 11 haneli olamayan") + bitis();
    }
    return QString();
}

Sonuc yaz(Baglanti &b, const ExcelSayfasi &sayfa, const Ilerleme &ilerleme)
{
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    const QString bulMetni = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                                 .arg(q("MusteriNo"), q("Musteriler"), q("TelefonNumarasi"));
    const QString ekleMetni = QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                                  .arg(q("Musteriler"), q("AdiSoyadi"), q("TelefonNumarasi"), q("ToplamBorc"));
    const QString guncelleMetni = QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                                      .arg(q("Musteriler"), q("AdiSoyadi"), q("TelefonNumarasi"), q("MusteriNo"));
    const int toplam = int(sayfa.satirlar.size());

    Sonuc sonuc;
    Islem islem(b);
    Sorgu bul(b, bulMetni);
    Sorgu ekle(b, ekleMetni);
    Sorgu guncelle(b, guncelleMetni);
    for (int i = 0; i < toplam; ++i) {
        if (ilerleme && i > 0 && i % 500 == 0)
            ilerleme(i, toplam);
        const QStringList &s = sayfa.satirlar.at(i);
        Red red;
        red.satir = i;
        // A workbook may keep a letter as its base letter and a separate
        // mark ("S" and a cedilla for "Ş"): stored so, the name would be
        // longer than it looks and would not be found by the letters typed.
        red.ad = hucreCariExcelAktarimi(s, Ad).normalized(QString::NormalizationForm_C);
        red.telefon = hucreCariExcelAktarimi(s, Telefon);

        bul.bind(red.telefon).exec();
        const qint64 no = bul.next() ? bul.integer(0) : 0;
        while (bul.next()) {
        }
        red.guncelleme = no != 0;
        // A name the column cannot hold is refused, never cut: a cut name
        // could make two customers look alike.
        red.neden = MetinSiniri::denetle(QStringLiteral("Musteriler"), QStringLiteral("AdiSoyadi"),
                                         QStringLiteral("Cari Adı Soyadı"), red.ad);
        if (!red.neden.isEmpty()) {
            sonuc.redler.append(red);
            continue;
        }
        try {
            Islem satir(b);
            if (no != 0) {
                guncelle.bind(red.ad).bind(red.telefon).bind(no).exec();
                ++sonuc.guncellenen;
            } else {
                ekle.bind(red.ad).bind(red.telefon).bind(Money()).exec();
                ++sonuc.yeni;
            }
            satir.commit();
        } catch (const VeriHatasi &e) {
            red.neden = e.metin();
            sonuc.redler.append(red);
        }
    }
    islem.commit();
    if (sonuc.yeni > 0 || sonuc.guncellenen > 0)
        KayitDuyurusu::duyur(QStringLiteral("Musteriler"));
    if (ilerleme)
        ilerleme(toplam, toplam);
    return sonuc;
}

int disariYaz(Baglanti &b, ExcelYazici &sayfa)
{
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    Sorgu s(b, QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY %1")
                   .arg(q("MusteriNo"), q("AdiSoyadi"), q("TelefonNumarasi"), q("ToplamBorc"), q("Musteriler")));
    s.exec();
    sayfa.metin(2, 1, QStringLiteral("MÜŞTERİ NO"));
    sayfa.metin(2, 2, QStringLiteral("MÜŞTERİ ADI SOYADI"));
    sayfa.metin(2, 3, QStringLiteral("TELEFON NUMARASI"));
    sayfa.metin(2, 4, QStringLiteral("BAKİYE"));
    int satir = 3;
    Money toplam;
    while (s.next()) {
        const Money borc = s.isNull(3) ? Money() : s.money(3);
        sayfa.metin(satir, 1, s.text(0));
        sayfa.metin(satir, 2, s.text(1));
        sayfa.metin(satir, 3, s.text(2));
        sayfa.para(satir, 4, borc);
        toplam += borc;
        ++satir;
    }
    const int adet = satir - 3;
    if (adet > 0) {
        sayfa.metin(satir, 3, QStringLiteral("TOPLAM :"));
        sayfa.metin(satir, 4, Texts::money(toplam));
    }
    return adet;
}

QString sonucMetni(const Sonuc &sonuc)
{
    QString metin = QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.\nKaydedilirken Sorun Yaşanan : ")
                    + QString::number(sonuc.redler.size());
    // Which rows were left out, so the user can correct the sheet.
    const int gosterilen = qMin<int>(int(sonuc.redler.size()), 10);
    for (int i = 0; i < gosterilen; ++i) {
        const Red &r = sonuc.redler.at(i);
        metin += QStringLiteral("\n%1. satır %2 %3: %4").arg(r.satir + 2).arg(r.ad, r.telefon, r.neden);
    }
    if (sonuc.redler.size() > gosterilen)
        metin += QStringLiteral("\n…");
    return metin;
}

} // namespace CariExcelAktarimi
