/*
 * Keeps the six fixed user accounts: changes a name, password, security question and rights, or
 * clears the credentials. Account tur 0 to 5 is the row whose no is tur + 1, and 0 is the
 * administrator. One shared view is refiltered for each step, so code that reads or writes an
 * account first calls satiraGit. The copies in m_kopyalar hold what was last loaded per account,
 * and proofs are made against them, not against the row. tamam and kaldir finish all their tests
 * before editing, then write in one save and refresh the copy.
 */
#include "core/KullaniciHesaplari.h"

#include "core/GuvenlikCevabi.h"
#include "core/Md5Hex.h"
#include "platform/store/FiltreMetni.h"
#include "platform/store/Gorunum.h"
#include "platform/store/MetinSiniri.h"

#include <QDateTime>

namespace {

const QString Ad = QStringLiteral("KullaniciAdi");
const QString Sifre = QStringLiteral("Sifre");
const QString Soru = QStringLiteral("GuvenlikSorusu");
const QString Cevap = QStringLiteral("GuvenlikCevabi");

KullaniciHesaplari::Sonuc red(const QString &mesaj, KullaniciHesaplari::Odak odak = KullaniciHesaplari::Odak::Yok)
{
    return {false, mesaj, odak};
}

} // namespace

const QStringList &KullaniciHesaplari::hesapTurleri()
{
    // The position is the tur used throughout: "Kullanıcı 2" is 2 and lives in row no 3.
    // Reordering would attach the names to other rows.
    static const QStringList t{QStringLiteral("Yönetici"),    QStringLiteral("Kullanıcı 1"), QStringLiteral("Kullanıcı 2"),
                               QStringLiteral("Kullanıcı 3"), QStringLiteral("Kullanıcı 4"), QStringLiteral("Kullanıcı 5")};
    return t;
}

const QStringList &KullaniciHesaplari::sorular()
{
    static const QStringList s{
        QStringLiteral("En Sevdiğin Öğretmenin Adı"), QStringLiteral("En Sevdiğin Kitabın Adı"),
        QStringLiteral("En Sevdiğin Hayvanın Adı"),   QStringLiteral("En Sevdiğin İlk Okul Arkadaşının Adı"),
        QStringLiteral("En Sevdiğin Oyunun Adı"),     QStringLiteral("En Sevdiğin Takımın Adı"),
    };
    return s;
}

const QList<KullaniciHesaplari::Hak> &KullaniciHesaplari::haklar()
{
    // Each entry ties a checkbox and its caption to a column of the users table. The position
    // matters too: haklar(tur) returns its values, and tamam reads them, in this order.
    static const QList<Hak> h{
        {QStringLiteral("CheckBox1"), QStringLiteral("NAKİT SATIŞ"), QStringLiteral("NAKITSATIS")},
        {QStringLiteral("CheckBox2"), QStringLiteral("KARTLI SATIŞ"), QStringLiteral("KARTLISATIS")},
        {QStringLiteral("CheckBox3"), QStringLiteral("VERESİYE SATIŞ"), QStringLiteral("VERESIYESATIS")},
        {QStringLiteral("CheckBox4"), QStringLiteral("ÇOKLU ÖDEME SATIŞ"), QStringLiteral("COKLUODEMESATIS")},
        {QStringLiteral("CheckBox14"), QStringLiteral("İNTERNET SATIŞ"), QStringLiteral("INTERNETSATIS")},
        {QStringLiteral("CheckBox5"), QStringLiteral("SATIR SİL"), QStringLiteral("SATIRSIL")},
        {QStringLiteral("CheckBox6"), QStringLiteral("SATIR MİKTAR"), QStringLiteral("SATIRMIKTAR")},
        {QStringLiteral("CheckBox7"), QStringLiteral("SATIR FİYAT"), QStringLiteral("SATIRFIYAT")},
        {QStringLiteral("CheckBox11"), QStringLiteral("SATIŞ İPTAL"), QStringLiteral("MASAUSTU")},
        {QStringLiteral("CheckBox9"), QStringLiteral("2. FİYAT"), QStringLiteral("IKINCIFIYAT")},
        {QStringLiteral("CheckBox10"), QStringLiteral("ÜRÜN EKLE"), QStringLiteral("URUNEKLE")},
        {QStringLiteral("CheckBox8"), QStringLiteral("SERBEST SATIŞ"), QStringLiteral("SERBESTSATIS")},
        {QStringLiteral("CheckBox12"), QStringLiteral("İNDİRİM"), QStringLiteral("INDIRIM")},
        {QStringLiteral("CheckBox13"), QStringLiteral("FİŞ LİSTESİNE"), QStringLiteral("FISLISTESI")},
        {QStringLiteral("CheckBox15"), QStringLiteral("YAZDIR"), QStringLiteral("YAZDIR")},
        {QStringLiteral("CheckBox16"), QStringLiteral("MÜŞTERİ BEKLET"), QStringLiteral("MUSTERIBEKLET")},
        {QStringLiteral("CheckBox17"), QStringLiteral("KASA EKSTRE"), QStringLiteral("KASAEKSTRE")},
        {QStringLiteral("CheckBox18"), QStringLiteral("RAPOR"), QStringLiteral("RAPOR")},
        {QStringLiteral("CheckBox19"), QStringLiteral("CARİ"), QStringLiteral("CARI")},
        {QStringLiteral("CheckBox20"), QStringLiteral("İADE"), QStringLiteral("IADE")},
        {QStringLiteral("CheckBox21"), QStringLiteral("ÇEKMECE"), QStringLiteral("CEKMECE")},
        {QStringLiteral("CheckBox22"), QStringLiteral("PLU TASARIM & DEĞİŞİKLİK"), QStringLiteral("PLUDUZENLE")},
    };
    return h;
}

KullaniciHesaplari::KullaniciHesaplari(Gorunum &tableKullanicilar)
    : m_tablo(tableKullanicilar)
{
    // Visits each account once; the view is left filtered on row no 6, so a caller picks its
    // account with sec.
    for (int tur = 0; tur < 6; ++tur) {
        satiraGit(tur);
        m_kopyalar[tur] = satiriKopyala();
    }
}

void KullaniciHesaplari::satiraGit(int tur)
{
    m_tablo.setFiltered(false);
    m_tablo.setFilter(QStringLiteral("[no]=%1").arg(tur + 1));
    m_tablo.setFiltered(true);
}

KullaniciHesaplari::Kopya KullaniciHesaplari::satiriKopyala() const
{
    return {m_tablo.text(Ad), m_tablo.text(Sifre), m_tablo.text(Soru), m_tablo.text(Cevap)};
}

const KullaniciHesaplari::Kopya &KullaniciHesaplari::sec(int tur)
{
    satiraGit(tur);
    // Only the name and the password hash are re-read; question and answer remain as loaded at
    // construction or by the last tamam or kaldir.
    Kopya &k = m_kopyalar.at(tur);
    k.ad = m_tablo.text(Ad);
    k.sifre = m_tablo.text(Sifre);
    return k;
}

QList<int> KullaniciHesaplari::haklar(int tur)
{
    satiraGit(tur);
    QList<int> degerler;
    // The administrator gets 1 for every right whatever is stored, and a null column counts as 0.
    for (const Hak &h : haklar())
        degerler.append(tur == 0 ? 1 : m_tablo.isNull(h.sutun) ? 0 : m_tablo.integer(h.sutun));
    return degerler;
}

// Decides whether the typed old credentials may change the account; nullopt means no objection.
// Password, question and answer are tested in that order, and the first mismatch names the field
// to focus.
std::optional<KullaniciHesaplari::Sonuc> KullaniciHesaplari::kanit(const Giris &g) const
{
    const Kopya &k = m_kopyalar.at(g.tur);
    // A cashier never given a password has nothing to prove yet; the
    // administrator always proves the old password.
    if (g.tur > 0 && k.sifre.isEmpty())
        return std::nullopt;
    if (Md5Hex(g.eskiSifre) != k.sifre)
        return red(QStringLiteral("Eski Sifrenizi Yanlış Girdiniz. Lütfen Kontrol Edin !"), Odak::EskiSifre);
    // An account that has no question yet (as delivered) takes one on this
    // save; otherwise it could never be saved at all.
    if (!k.soru.isEmpty() && g.soru != k.soru)
        return red(QStringLiteral("Güvenlik Sorularınız Uyuşmuyor. Lütfen Kontrol Edin !"), Odak::Soru);
    // Skipped only when neither question nor answer is stored. A stored answer without a question
    // must still be proved.
    if ((!k.soru.isEmpty() || !k.cevap.isEmpty()) && !GuvenlikCevabi::dogrula(k.cevap, g.cevap))
        return red(QStringLiteral("Güvenlik Cevaplarınız Uyuşmuyor. Lütfen Kontrol Edin !"), Odak::Cevap);
    return std::nullopt;
}

// Looks for a row other than kendiNo whose column holds the value and returns its number, or 0 for
// none; 0 is free because the accounts' rows count from 1. The view is left filtered on the
// searched column, so callers return with satiraGit.
int KullaniciHesaplari::baskaSatir(const QString &sutun, const QString &deger, int kendiNo)
{
    m_tablo.setFiltered(false);
    m_tablo.setFilter(QStringLiteral("[%1]=%2").arg(sutun, FiltreMetni::quoted(deger)));
    m_tablo.setFiltered(true);
    // The account's own row may match as well and is passed over. When row 3 is saved under its
    // old name, row 3 is skipped and the result is 0 unless another row shares the name.
    for (m_tablo.first(); !m_tablo.eof(); m_tablo.next()) {
        const int no = m_tablo.keyValue().toInt();
        if (no != kendiNo)
            return no;
    }
    return 0;
}

KullaniciHesaplari::Sonuc KullaniciHesaplari::tamam(const Giris &g)
{
    if (g.tur < 0 || g.tur >= 6)
        return red(QStringLiteral("Kullanıcı Türü Boş bırakılamaz. "));
    if (g.ad.isEmpty())
        return red(QStringLiteral("Kullanıcı Adı Boş bırakılamaz. "));
    if (const QString uzun = MetinSiniri::denetle(QStringLiteral("Kullanicilar"), Ad, QStringLiteral("Kullanıcı Adı"), g.ad);
        !uzun.isEmpty())
        return red(uzun);
    if (g.yeniSifre != g.tekrar)
        return red(QStringLiteral("Girdiğiniz Şifreler Farklı. Lütfen Kontrol Edin !"), Odak::Tekrar);
    if (const std::optional<Sonuc> ret = kanit(g))
        return *ret;

    // The save's own tests (type and name were tested above).
    if (g.yeniSifre.isEmpty())
        return red(QStringLiteral("Lütfen Yeni Şifreyi Giriniz."));
    if (g.tekrar.isEmpty())
        return red(QStringLiteral("Lütfen Doğrulama Şifreyi Giriniz."));
    if (g.soru.isEmpty())
        return red(QStringLiteral("Lütfen Güvenlik Sorusunu Giriniz."));
    if (g.cevap.isEmpty())
        return red(QStringLiteral("Lütfen Güvenlik Sorusunu Cevabını Giriniz."));

    // Tested on every save and against every other row: a shared hash would
    // log one cashier in as another, and a shared name would mix their sales.
    const int no = g.tur + 1;
    const QString ozet = Md5Hex(g.yeniSifre);
    // Hashes are compared, not passwords: equal passwords give equal MD5 texts, so an equality
    // filter finds them. A refusal must bring the view back from the search to the account.
    if (baskaSatir(Sifre, ozet, no)) {
        satiraGit(g.tur);
        return red(QStringLiteral("Bu Şifre Başka Kullanıcıda Mevcut Lütfen Başka Şifre giriniz."));
    }
    if (baskaSatir(Ad, g.ad, no)) {
        satiraGit(g.tur);
        return red(QStringLiteral("Bu Kullanıcı Adı Başka Kullanıcıda Mevcut Lütfen Başka Kullanıcı Adı giriniz."));
    }

    // The searches left the view on another filter; editing without this step could miss the
    // account's row.
    satiraGit(g.tur);
    m_tablo.edit();
    // A refused question keeps the new password out of the store as well.
    m_tablo.yazVeKaydet([&] {
        m_tablo.setText(Ad, g.ad);
        m_tablo.setText(Sifre, ozet);
        m_tablo.setText(Soru, g.soru);
        // The salt is new on each save, so the stored text differs even for an unchanged answer
        // and can be checked only through dogrula.
        m_tablo.setText(Cevap, GuvenlikCevabi::ozet(g.cevap));
        m_tablo.setDateTime(QStringLiteral("OlusturmaTarih"), QDateTime::currentDateTime());
        // The rights go in the same row write as the password, so the success
        // shown below covers them too. The administrator's are never narrowed:
        // the back office must stay reachable.
        const QList<Hak> &liste = haklar();
        // g.haklar follows the order of haklar(). Without it a cashier's rights stay as stored;
        // with it, only an exact 1 grants, so a list of 20 values gives 0 to the last two of the
        // 22 columns.
        for (int i = 0; i < liste.size(); ++i) {
            if (g.tur == 0)
                m_tablo.setInteger(liste[i].sutun, 1);
            else if (g.haklar)
                m_tablo.setInteger(liste[i].sutun, g.haklar->value(i) == 1 ? 1 : 0);
        }
    });
    // The next proof is made against this copy. Left stale, it would still demand the replaced
    // password.
    m_kopyalar[g.tur] = satiriKopyala();
    const QString mesaj = g.tur == 0 ? QStringLiteral("Yönetici Bilgileri Güncellenmiştir.")
                                     : hesapTurleri().at(g.tur) + QStringLiteral(" Bilgileri Güncellenmiştir.");
    return {true, mesaj, Odak::Yok};
}

KullaniciHesaplari::Sonuc KullaniciHesaplari::kaldir(const Giris &g)
{
    if (g.tur < 0 || g.tur >= 6)
        return red(QStringLiteral("Lütfen Kullanıcı Türünü Giriniz."));
    if (g.ad.isEmpty())
        return red(QStringLiteral("Lütfen Kullanıcı Adını Giriniz."));
    if (g.eskiSifre.isEmpty())
        return red(QStringLiteral("Lütfen Şifreyi Giriniz."));
    if (g.soru.isEmpty())
        return red(QStringLiteral("Lütfen Güvenlik Sorusunu Giriniz."));
    if (g.cevap.isEmpty())
        return red(QStringLiteral("Lütfen Güvenlik Sorusunu Cevabını Giriniz."));
    // All parts must match the copy, and a single message covers every failure without telling
    // which part was wrong. An account with no stored password fails too, since it has nothing to
    // remove.
    const Kopya &k = m_kopyalar.at(g.tur);
    // The administrator's account is never removed: the back office would be locked.
    const bool kanitlandi = g.tur > 0 && !k.sifre.isEmpty() && g.ad == k.ad && Md5Hex(g.eskiSifre) == k.sifre
                            && g.soru == k.soru && GuvenlikCevabi::dogrula(k.cevap, g.cevap);
    if (!kanitlandi)
        return red(QStringLiteral(" %1 için Lütfen Kullanıcı adı ve Şifrenizin ve ya Güvenlik Soru Cevabınızın doğru "
                                  "olduğundan emin olunuz. ")
                       .arg(hesapTurleri().at(g.tur)));
    satiraGit(g.tur);
    m_tablo.edit();
    m_tablo.yazVeKaydet([&] {
        // The row stays, with its name and rights. The empty hash makes kanit treat the account as
        // never given a password, so a later tamam asks for no proof.
        m_tablo.setText(Sifre, QString());
        m_tablo.setText(Soru, QString());
        m_tablo.setText(Cevap, QString());
        m_tablo.setDateTime(QStringLiteral("OlusturmaTarih"), QDateTime::currentDateTime());
    });
    m_kopyalar[g.tur] = satiriKopyala();
    return {true, QStringLiteral("Şifreniz Başarıyla Kaldırılmıştır."), Odak::Yok};
}
