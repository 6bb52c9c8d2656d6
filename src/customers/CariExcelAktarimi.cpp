#include "customers/CariExcelAktarimi.h"

#include "customers/CariDefteri.h"
#include "platform/excel/ExcelYazici.h"
#include "platform/store/AktarimDongusu.h"
#include "platform/store/Baglanti.h"
#include "platform/store/KayitDuyurusu.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TopluUrunYazimi.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace CariExcelAktarimi {

namespace {

enum SayfaSutunu { Ad = 0, Telefon = 1 };

QString bitis()
{
    return QStringLiteral(" Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
}

// Why the name of a record cannot be stored; empty when it can. A name the
// column cannot hold is refused, never cut: a cut name could make two
// customers look alike. The length named is the whole cell's, also when
// the reader held only its start.
QString adNedeni(const ExcelSayfasi &sayfa, int satir, const QString &ad)
{
    const QString alan = QStringLiteral("Cari Adı Soyadı");
    if (sayfa.kisaltildi(satir, Ad))
        return MetinSiniri::mesaj(alan, MetinSiniri::uzunluk(QStringLiteral("Musteriler"), QStringLiteral("AdiSoyadi")),
                                  sayfa.butunBoy(satir, Ad));
    return MetinSiniri::denetle(QStringLiteral("Musteriler"), QStringLiteral("AdiSoyadi"), alan, ad);
}

} // namespace

QString denetle(const ExcelSayfasi &sayfa)
{
    for (int i = 0; i < sayfa.satirlar.size(); ++i) {
        const QString ad = sayfa.hucre(i, Ad);
        const QString tel = sayfa.hucre(i, Telefon);
        if (ad.isEmpty())
            return QStringLiteral("Müşteri Adı Soyadı Boş") + bitis();
        if (tel.isEmpty())
            return QStringLiteral("Telefon Numarası Boş") + bitis();
        // A cell of eleven digits and a character no one sees would be told
        // it has not eleven digits.
        if (const QString kod = MetinSiniri::denetimKarakteriKodu(tel, false); !kod.isEmpty())
            return QStringLiteral("Telefon Numarası görünmeyen bir karakter (%1) içeren").arg(kod) + bitis();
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

    struct Ifadeler
    {
        Sorgu bul, ekle, guncelle;
    };
    std::unique_ptr<Ifadeler> ifade;
    // Every record's name and number as they are stored, and whether they
    // update a known customer: a refusal lists them so.
    QList<Red> kayitlar(toplam);
    // The known customer of the record hazirla() has just passed, 0 for none.
    qint64 no = 0;

    auto hazirla = [&](int i) {
        Red &kayit = kayitlar[i];
        kayit.satir = i;
        // A workbook may keep a letter as its base letter and a separate
        // mark ("S" and a cedilla for "Ş"): stored so, the name would be
        // longer than it looks and would not be found by the letters typed.
        kayit.ad = sayfa.hucre(i, Ad).normalized(QString::NormalizationForm_C);
        kayit.telefon = sayfa.hucre(i, Telefon);
        ifade->bul.bind(kayit.telefon).exec();
        no = ifade->bul.next() ? ifade->bul.integer(0) : 0;
        ifade->bul.drain();
        kayit.guncelleme = no != 0;
        return adNedeni(sayfa, i, kayit.ad);
    };
    auto yaz = [&](int i) {
        const Red &kayit = kayitlar.at(i);
        if (no != 0) {
            ifade->guncelle.bind(kayit.ad).bind(kayit.telefon).bind(no).exec();
            return AktarimDongusu::Yazilan::Guncellenen;
        }
        ifade->ekle.bind(kayit.ad).bind(kayit.telefon).bind(Money()).exec();
        return AktarimDongusu::Yazilan::Yeni;
    };
    auto ifadeler = [&] {
        ifade.reset();
        ifade = std::make_unique<Ifadeler>(Ifadeler{Sorgu(b, bulMetni), Sorgu(b, ekleMetni), Sorgu(b, guncelleMetni)});
    };
    // The quick pass: every record checked and the customers looked up by
    // one statement before the transaction, then written by one or two per
    // batch sent back to back: on a server another till waits for the
    // customers an import changes for a few round trips, and this till does
    // no work of its own meanwhile. A record the store refuses undoes it,
    // and the records are written again each on its own.
    auto hazirlaToplu = [&](AktarimDongusu::Sonuc &s) -> AktarimDongusu::TopluYazim {
        TopluDegerler telefonlar(b, {{QStringLiteral("tel"), TopluDegerler::Metin}});
        for (int i = 0; i < toplam; ++i)
            telefonlar.metin(sayfa.hucre(i, Telefon));
        // Each record's customer as the record-by-record write finds it: the
        // first with the number in the store, or the one an earlier record
        // of the same number (as the store compares them) adds.
        Sorgu bulunan(b, QStringLiteral("SELECT d.sira, MIN(d.sira) OVER (PARTITION BY d.tel COLLATE \"trfold\"), "
                                        "(SELECT MIN(%1) FROM %2 WHERE %3 = d.tel) FROM %4 ORDER BY d.sira")
                             .arg(q("MusteriNo"), q("Musteriler"), q("TelefonNumarasi"), telefonlar.kaynak()));
        telefonlar.bagla(bulunan);
        bulunan.exec();
        struct Musteri
        {
            qint64 no = 0; // 0: not stored yet
            QString ad, telefon;
            bool yeni = false;
        };
        QList<Musteri> musteriler;
        QHash<qint64, int> yer; // the first record of a number -> musteriler
        for (int i = 0; i < toplam; ++i) {
            if (ilerleme && i > 0 && i % AktarimDongusu::IlerlemeAraligi == 0)
                ilerleme(i, toplam);
            if (!bulunan.next())
                throw VeriHatasi(QStringLiteral("Müşteriler bulunamadı."));
            const qint64 ilk = bulunan.integer(1);
            auto m = yer.constFind(ilk);
            if (m == yer.cend()) {
                Musteri yeni;
                yeni.no = bulunan.isNull(2) ? 0 : bulunan.integer(2);
                m = yer.insert(ilk, int(musteriler.size()));
                musteriler.append(yeni);
            }
            Musteri &musteri = musteriler[*m];
            Red &kayit = kayitlar[i];
            kayit.satir = i;
            kayit.ad = sayfa.hucre(i, Ad).normalized(QString::NormalizationForm_C);
            kayit.telefon = sayfa.hucre(i, Telefon);
            kayit.guncelleme = musteri.no != 0 || musteri.yeni;
            const QString neden = adNedeni(sayfa, i, kayit.ad);
            if (!neden.isEmpty()) {
                s.redler.append({i, neden});
                continue;
            }
            if (kayit.guncelleme)
                ++s.guncellenen;
            else
                ++s.yeni;
            musteri.yeni = musteri.no == 0;
            musteri.ad = kayit.ad;
            musteri.telefon = kayit.telefon;
        }
        bulunan.drain();
        TopluDegerler::birak(bulunan, 0, telefonlar);

        // Every statement's values, built now; known customers in the order
        // of their numbers, the order every import locks them in.
        struct Partiler
        {
            QList<TopluDegerler> yeniler, bilinenler;
        };
        auto p = std::make_shared<Partiler>();
        auto parti = [&b](QList<TopluDegerler> &liste, const QList<TopluDegerler::Sutun> &sutunlar) -> TopluDegerler & {
            if (liste.isEmpty() || liste.last().satirSayisi() >= AktarimDongusu::TopluParti)
                liste.append(TopluDegerler(b, sutunlar));
            return liste.last();
        };
        QList<const Musteri *> bilinenler;
        for (const Musteri &m : std::as_const(musteriler)) {
            if (m.yeni) {
                TopluDegerler &d = parti(p->yeniler, {{QStringLiteral("ad"), TopluDegerler::Metin},
                                                      {QStringLiteral("tel"), TopluDegerler::Metin}});
                d.metin(m.ad);
                d.metin(m.telefon);
            } else if (m.no != 0 && !m.telefon.isEmpty()) {
                bilinenler.append(&m);
            }
        }
        std::sort(bilinenler.begin(), bilinenler.end(), [](const Musteri *x, const Musteri *y) { return x->no < y->no; });
        for (const Musteri *m : std::as_const(bilinenler)) {
            TopluDegerler &d = parti(p->bilinenler, {{QStringLiteral("no"), TopluDegerler::Tamsayi},
                                                     {QStringLiteral("ad"), TopluDegerler::Metin},
                                                     {QStringLiteral("tel"), TopluDegerler::Metin}});
            d.tamsayi(m->no);
            d.metin(m->ad);
            d.metin(m->telefon);
        }
        // Each statement names its customers by the number they were
        // looked up by: a new one is added only while no customer has it,
        // a known one written only while it still has it. A customer given
        // another number, or one stored meanwhile (by another import),
        // makes the statement write fewer rows than it holds, and the
        // import is worked out again.
        const QString ekleToplu =
            p->yeniler.isEmpty()
                ? QString()
                : QStringLiteral("INSERT INTO %1 (%2, %3, %4) SELECT d.ad, d.tel, ? FROM %5 WHERE NOT EXISTS "
                                 "(SELECT 1 FROM %1 v WHERE v.%3 = d.tel) ORDER BY d.sira")
                      .arg(q("Musteriler"), q("AdiSoyadi"), q("TelefonNumarasi"), q("ToplamBorc"),
                           p->yeniler.first().kaynak());
        const QString guncelleToplu =
            p->bilinenler.isEmpty()
                ? QString()
                : QStringLiteral("UPDATE %1 SET %2 = d.ad, %3 = d.tel FROM %4 WHERE %1.%5 = d.no AND %1.%3 = d.tel")
                      .arg(q("Musteriler"), q("AdiSoyadi"), q("TelefonNumarasi"), p->bilinenler.first().kaynak(),
                           q("MusteriNo"));

        // The write itself: statements only.
        return [&b, p, ekleToplu, guncelleToplu] {
            for (const TopluDegerler &d : std::as_const(p->yeniler))
                d.hepsiniYaz(b, ekleToplu,
                             QStringLiteral("Aktarılan carilerden biri bu arada başka bir kasada eklendi. İşlemi "
                                            "yeniden deneyin."),
                             {QVariant::fromValue(Money())});
            for (const TopluDegerler &d : std::as_const(p->bilinenler))
                d.hepsiniYaz(b, guncelleToplu,
                             QStringLiteral("Aktarılan carilerden biri bu arada başka bir kasada değiştirildi ya da "
                                            "silindi. İşlemi yeniden deneyin."));
        };
    };
    AktarimDongusu dongu(b, AktarimDongusu::Gecis::OnceHizli);
    dongu.toplu(hazirlaToplu);
    dongu.siraylaYaz(QStringLiteral("Musteriler"));
    const AktarimDongusu::Sonuc yazilan = dongu.calistir(toplam, hazirla, yaz, ifadeler, ilerleme);

    Sonuc sonuc;
    sonuc.yeni = yazilan.yeni;
    sonuc.guncellenen = yazilan.guncellenen;
    for (const AktarimDongusu::Red &r : yazilan.redler) {
        Red red = kayitlar.at(r.satir);
        red.neden = r.neden;
        sonuc.redler.append(red);
    }
    if (sonuc.yeni > 0 || sonuc.guncellenen > 0)
        KayitDuyurusu::duyur(QStringLiteral("Musteriler"));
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
        metin += QStringLiteral("\n%1. satır %2 %3: %4")
                     .arg(r.satir + 2)
                     .arg(AktarimDongusu::alinti(r.ad), r.telefon, r.neden);
    }
    if (sonuc.redler.size() > gosterilen)
        metin += QStringLiteral("\n…");
    return metin;
}

} // namespace CariExcelAktarimi
