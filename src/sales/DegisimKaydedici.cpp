#include "sales/DegisimKaydedici.h"

#include "sales/DegisimAlacagi.h"
#include "sales/Sepet.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/SinirliKilitBeklemesi.h"
#include "platform/store/Sorgu.h"

namespace {

const QString kDegisimIsareti = QStringLiteral("DegisimIsareti");

struct DegisimIsaretSatiri
{
    qint64 kimlik = 0;
    qint64 satisNo = 0;
    DegisimAlacagi::Deger deger;
    qint64 iadeNo = 0;
    Money iadeTutari;
    QDateTime tarih;
    bool parcasiz = false;
    QString anahtar = {}; // empty in a marker an earlier version left
};

// A till killed with its commit on the way to the server leaves the server
// to finish that commit without it: the return may be stored a moment after
// another connection looked for it and found nothing. Every return changes
// or removes its receipt's row and holds that row until it ends, so taking
// the row waits for the return to be stored or dropped for good. The wait
// is bounded; when it runs out the settling fails and the marker stays for
// the next try.
void fisinIadesiBitsin(Baglanti &b, qint64 satisNo)
{
    SinirliKilitBeklemesi sinir(b);
    Sorgu s(b, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? FOR SHARE")
                   .arg(b.quote(QStringLiteral("Satislar")), b.quote(QStringLiteral("SatisNo"))));
    s.bind(satisNo).exec();
    s.drain();
}

} // namespace

DegisimKaydedici::DegisimKaydedici(Baglanti &isBaglantisi, Baglanti &terminalBaglantisi)
    : IadeKaydedici(isBaglantisi)
    , m_is(isBaglantisi)
    , m_terminal(terminalBaglantisi)
{
}

bool DegisimKaydedici::tekDosya() const
{
    return m_is.dialect() == Dialect::Sqlite && m_terminal.dialect() == Dialect::Sqlite
           && !m_is.filePath().isEmpty() && m_is.filePath() == m_terminal.filePath();
}

DegisimAlacagi::Deger DegisimKaydedici::deger(const Sonuc &sonuc)
{
    // The credit part stays off the account and is not carried: the value
    // is what came off the receipt's other payment parts.
    return {sonuc.degisimDegeri(), sonuc.nakit, sonuc.kart, sonuc.internet, {}};
}

void DegisimKaydedici::degeriYaz(Baglanti &b, qint64 satisNo, const DegisimAlacagi::Deger &deger,
                                 const QDateTime &zaman, const QString &anahtar)
{
    // The open sale is dropped: the next sale starts from the exchange.
    yazmadanOnce("sepet");
    Sepet::satirlariSil(b);
    if (!deger.tutar.isZero()) {
        yazmadanOnce("degisim");
        DegisimAlacagi(b).ekle(satisNo, deger, zaman, anahtar);
    }
}

void DegisimKaydedici::islemBasinda()
{
    BekleyenDegisimler(m_is).yazmaKilidi();
}

void DegisimKaydedici::kaydetmedenOnce(const Sonuc &sonuc, const QDateTime &zaman)
{
    m_son = sonuc;
    m_zaman = zaman;
    const DegisimAlacagi::Deger d = deger(sonuc);
    // Every till of the store sees the value from the moment it leaves the
    // receipt's payment parts: the row commits with the return.
    if (!d.tutar.isZero()) {
        yazmadanOnce("ortak");
        BekleyenDegisimler(m_is).ekle(m_anahtar, m_kasa, sonuc.satisNo, d.tutar, zaman);
    }
    if (tekDosya()) {
        // One file: the value and the emptied cart commit with the return.
        degeriYaz(m_is, sonuc.satisNo, d, zaman, m_anahtar);
        return;
    }
    // The marker is committed while the return is not yet: a crash before
    // the return's commit leaves a marker whose return is not stored. A
    // marker still here is an earlier try of this same exchange, which did
    // not commit (its lines would be gone otherwise, and this try refused).
    Islem islem(m_terminal);
    Sorgu(m_terminal, QStringLiteral("DELETE FROM %1").arg(m_terminal.quote(kDegisimIsareti))).exec();
    yazmadanOnce("isaret");
    const Money sonTutar = sonuc.satirTutarlari.isEmpty() ? Money() : sonuc.satirTutarlari.constLast();
    m_isaret = Sorgu::insert(m_terminal, kDegisimIsareti,
                             {
                                 {QStringLiteral("SatisNo"), sonuc.satisNo},
                                 {QStringLiteral("Tutar"), QVariant::fromValue(d.tutar)},
                                 {QStringLiteral("IadeNo"), sonuc.sonIadeNo},
                                 {QStringLiteral("IadeTutari"), QVariant::fromValue(sonTutar)},
                                 {QStringLiteral("Tarih"), zaman},
                                 {QStringLiteral("Nakit"), QVariant::fromValue(d.nakit)},
                                 {QStringLiteral("Kart"), QVariant::fromValue(d.kart)},
                                 {QStringLiteral("Internet"), QVariant::fromValue(d.internet)},
                                 {QStringLiteral("Anahtar"), m_anahtar},
                             })
                   .exec()
                   .lastInsertId();
    islem.commit();
}

IadeKaydedici::Sonuc DegisimKaydedici::degistir(qint64 satisNo, const std::optional<QList<qint64>> &secilen,
                                                const Kullanici &kullanici, const QDateTime &zaman,
                                                const Gorulen &gorulen)
{
    const bool ikiDepo = !tekDosya();
    // A marker left by an earlier run is settled first: a later try must not
    // find it and take it for its own.
    if (ikiDepo)
        isaretleriTamamla();
    m_kasa = BekleyenDegisimler::buKasa(m_terminal);
    m_anahtar = BekleyenDegisimler::yeniAnahtar();

    try {
        const Sonuc sonuc = secilen ? satirlariIade(satisNo, *secilen, Fiyat::Satistan, kullanici, zaman, gorulen)
                                    : fisIade(satisNo, kullanici, zaman, gorulen);
        if (!ikiDepo)
            return sonuc;
        isKaydiSonrasi();
        Islem islem(m_terminal);
        degeriYaz(m_terminal, satisNo, deger(sonuc), m_zaman, m_anahtar);
        yazmadanOnce("isaretSil");
        Sorgu(m_terminal, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                              .arg(m_terminal.quote(kDegisimIsareti), m_terminal.quote(QStringLiteral("Kimlik"))))
            .bind(m_isaret)
            .exec();
        islem.commit();
        return sonuc;
    } catch (...) {
        // The return failed, its commit's answer was lost, or the value could
        // not be written after it: the marker decides now, not only at the
        // next start, so the till does not sell on without the value.
        if (ikiDepo) {
            bool tamam = false;
            try {
                tamam = isaretleriTamamla() == YarimKalan::Tamamlandi;
            } catch (...) {
                // The marker stays for the next start.
            }
            if (tamam)
                return m_son;
        }
        throw;
    }
}

DegisimKaydedici::YarimKalan DegisimKaydedici::yarimKalaniTamamla()
{
    const YarimKalan sonuc = isaretleriTamamla();
    BekleyenDegisimler::esitle(m_is, m_terminal);
    return sonuc;
}

DegisimKaydedici::YarimKalan DegisimKaydedici::isaretleriTamamla()
{
    Baglanti &t = m_terminal;
    QList<DegisimIsaretSatiri> isaretler;
    {
        Sorgu s(t, QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9, %10 FROM %11 ORDER BY %1")
                       .arg(t.quote(QStringLiteral("Kimlik")), t.quote(QStringLiteral("SatisNo")),
                            t.quote(QStringLiteral("Tutar")), t.quote(QStringLiteral("IadeNo")),
                            t.quote(QStringLiteral("IadeTutari")), t.quote(QStringLiteral("Tarih")),
                            t.quote(QStringLiteral("Nakit")), t.quote(QStringLiteral("Kart")),
                            t.quote(QStringLiteral("Internet")), t.quote(QStringLiteral("Anahtar")))
                       .arg(t.quote(kDegisimIsareti)));
        s.exec();
        while (s.next()) {
            DegisimIsaretSatiri i{s.integer(0), s.integer(1), {s.money(2), s.money(6), s.money(7), s.money(8), {}},
                                  s.integer(3), s.money(4),   s.dateTime(5)};
            // A marker an earlier version left has no parts: its receipt
            // tells them once its return is stored (eskiDeger).
            i.parcasiz = s.isNull(6) && s.isNull(7) && s.isNull(8);
            i.anahtar = s.text(9);
            isaretler << i;
        }
    }
    YarimKalan sonuc = YarimKalan::Yok;
    for (const DegisimIsaretSatiri &i : isaretler) {
        bool kayitli = false;
        if (i.iadeNo > 0) {
            // The return row's key, moment and amount together tell this
            // till's return from a row another till wrote under a key freed
            // by a rollback.
            Baglanti &b = m_is;
            if (b.dialect() == Dialect::Postgres)
                fisinIadesiBitsin(b, i.satisNo);
            kayitli = !Sorgu(b, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                                    .arg(b.quote(QStringLiteral("Uruniade")), b.quote(QStringLiteral("No")),
                                         b.quote(QStringLiteral("DetayliTarih")), b.quote(QStringLiteral("Tutar"))))
                           .bind(i.iadeNo)
                           .bind(i.tarih)
                           .bind(QVariant::fromValue(i.iadeTutari))
                           .scalar()
                           .isNull();
        }
        const DegisimAlacagi::Deger deger =
            kayitli && i.parcasiz ? DegisimAlacagi::eskiDeger(m_is, i.satisNo, i.deger.tutar) : i.deger;
        // The value and the marker's removal commit together: the value is
        // never written twice for one marker.
        Islem islem(t);
        if (kayitli)
            degeriYaz(t, i.satisNo, deger, i.tarih, i.anahtar);
        yazmadanOnce("isaretSil");
        Sorgu(t, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                     .arg(t.quote(kDegisimIsareti), t.quote(QStringLiteral("Kimlik"))))
            .bind(i.kimlik)
            .exec();
        islem.commit();
        if (kayitli)
            sonuc = YarimKalan::Tamamlandi;
        else if (sonuc == YarimKalan::Yok)
            sonuc = YarimKalan::Birakildi;
    }
    return sonuc;
}
