/*
 * Keeps a cash journal in which each row stores the balance after it. ekle() builds a new balance
 * on the newest row, and sil() corrects the rows after a deleted one, each in its own transaction
 * so that entry and balances change together. satirlar() and toplam() share one day condition and
 * so cover the same rows. Newest and later are decided by KASA_NO, not by date.
 */
#include "backoffice/KasaDefteri.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include <QRegularExpression>

namespace {

// satirlar() reads these columns by index 0 to 7, so their order matters.
const char *const SatirSutunlari =
    "SELECT KASA_NO, KASA_TARIH, ALINAN_PARA, VERILEN_PARA, KREDI_KARTI, ACIKLAMA, KASA_BAKIYE, DEGISIM_TARIH "
    "FROM KASA_GIRDI_CIKTI";

// The range is half open: for 07.12. it takes from 07.12. up to but not including 08.12., which
// also catches values with a time of day. gunBagla() must get the same `gun`, since it binds
// exactly these two placeholders.
QString gunKosulu(std::optional<QDate> gun)
{
    return gun ? QStringLiteral(" WHERE KASA_TARIH >= ? AND KASA_TARIH < ?") : QString();
}

void gunBagla(Sorgu &s, std::optional<QDate> gun)
{
    if (gun)
        s.bind(*gun).bind(gun->addDays(1));
}

// An empty journal leaves the default Money, so the first entry starts from zero. The empty loop
// reads the SELECT to its end, so it is finished before ekle() goes on to write.
Money bakiyeOku(Baglanti &b)
{
    Sorgu s(b, QStringLiteral("SELECT KASA_BAKIYE FROM KASA_GIRDI_CIKTI ORDER BY KASA_NO DESC LIMIT 1"));
    s.exec();
    Money m;
    if (s.next())
        m = s.money(0);
    while (s.next()) {
    }
    return m;
}

} // namespace

qint64 KasaDefteri::ekle(const Giris &giris, const QDateTime &simdi)
{
    Islem islem(m_baglanti);
    // SQLite's writing transaction already holds the store; a server needs
    // the table held so that a second till waits for this balance.
    if (m_baglanti.dialect() != Dialect::Sqlite)
        Sorgu(m_baglanti, QStringLiteral("LOCK TABLE KASA_GIRDI_CIKTI IN SHARE ROW EXCLUSIVE MODE")).exec();
    // Example: a balance of 100 with 50 taken in and 20 given out becomes 130. The read must stay
    // inside the transaction and after the lock, or two tills could both start from 100.
    const Money bakiye = bakiyeOku(m_baglanti) + giris.alinan - giris.verilen;
    Sorgu ekle = Sorgu::insert(m_baglanti, QStringLiteral("KASA_GIRDI_CIKTI"),
                               {{QStringLiteral("KASA_TARIH"), simdi.date()},
                                {QStringLiteral("ALINAN_PARA"), QVariant::fromValue(giris.alinan)},
                                {QStringLiteral("VERILEN_PARA"), QVariant::fromValue(giris.verilen)},
                                {QStringLiteral("KREDI_KARTI"), QVariant::fromValue(giris.kart)},
                                {QStringLiteral("ACIKLAMA"), giris.aciklama},
                                {QStringLiteral("KullaniciAdi"), giris.kullaniciAdi},
                                {QStringLiteral("KullaniciTuru"), giris.kullaniciTuru},
                                {QStringLiteral("deger"), 1},
                                {QStringLiteral("KASA_BAKIYE"), QVariant::fromValue(bakiye)},
                                {QStringLiteral("DEGISIM_TARIH"),
                                 Texts::date(simdi.date()) + QLatin1Char(' ') + Texts::time(simdi.time())}});
    ekle.exec();
    const qint64 no = ekle.lastInsertId();
    islem.commit();
    return no;
}

bool KasaDefteri::sil(qint64 kasaNo)
{
    Islem islem(m_baglanti);
    Sorgu oku(m_baglanti, QStringLiteral("SELECT ALINAN_PARA, VERILEN_PARA FROM KASA_GIRDI_CIKTI WHERE KASA_NO = ?"));
    oku.bind(kasaNo).exec();
    // Leaves without a commit; nothing has been written at this point.
    if (!oku.next())
        return false;
    // The entry's effect has to be read before the row is deleted. With 50 in and 20 out it is 30,
    // so a later balance of 130 becomes 100; an entry that only paid out has a negative effect,
    // and subtracting it raises the later balances.
    const Money etki = oku.money(0) - oku.money(1);
    while (oku.next()) {
    }
    Sorgu(m_baglanti, QStringLiteral("DELETE FROM KASA_GIRDI_CIKTI WHERE KASA_NO = ?")).bind(kasaNo).exec();
    // An entry with only a card amount, or with equal amounts in and out, changed no balance, so
    // no later row needs an update. COALESCE makes an empty balance count as 0 instead of staying
    // NULL.
    if (!etki.isZero())
        Sorgu(m_baglanti, QStringLiteral("UPDATE KASA_GIRDI_CIKTI SET KASA_BAKIYE = COALESCE(KASA_BAKIYE, 0) - ? "
                                         "WHERE KASA_NO > ?"))
            .bind(etki)
            .bind(kasaNo)
            .exec();
    islem.commit();
    return true;
}

QList<KasaDefteri::Satir> KasaDefteri::satirlar(std::optional<QDate> gun) const
{
    Sorgu s(m_baglanti, QLatin1String(SatirSutunlari) + gunKosulu(gun) + QStringLiteral(" ORDER BY KASA_NO DESC"));
    gunBagla(s, gun);
    s.exec();
    QList<Satir> out;
    while (s.next()) {
        Satir r;
        r.kasaNo = s.integer(0);
        r.tarih = s.dateTime(1).date();
        r.alinan = s.money(2);
        r.verilen = s.money(3);
        r.kart = s.money(4);
        r.aciklama = s.text(5);
        r.bakiye = s.money(6);
        r.degisimTarihi = s.text(7);
        out.append(r);
    }
    return out;
}

KasaDefteri::Toplam KasaDefteri::toplam(std::optional<QDate> gun) const
{
    Sorgu s(m_baglanti, QStringLiteral("SELECT SUM(ALINAN_PARA), SUM(VERILEN_PARA), SUM(KREDI_KARTI) FROM KASA_GIRDI_CIKTI")
                            + gunKosulu(gun));
    gunBagla(s, gun);
    s.exec();
    Toplam t;
    if (s.next()) {
        t.alinan = s.money(0);
        t.verilen = s.money(1);
        t.kart = s.money(2);
    }
    while (s.next()) {
    }
    return t;
}

Money KasaDefteri::sonBakiye() const
{
    return bakiyeOku(m_baglanti);
}

std::optional<Money> KasaDefteri::tutarOku(const QString &metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return Money();
    // Accepts "12", "12,5" and ",5"; refuses "12,", "1.000" and "-3". With no sign allowed, a
    // typed amount cannot be negative.
    static const QRegularExpression bicim(QStringLiteral("^[0-9]+(,[0-9]{1,4})?$|^,[0-9]{1,4}$"));
    if (!bicim.match(t).hasMatch())
        return std::nullopt;
    // ",5" is passed on as "0,5", so the parser gets a digit before the comma.
    return Money::parse(t.startsWith(QLatin1Char(',')) ? QLatin1Char('0') + t : t);
}
