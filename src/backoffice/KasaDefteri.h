#pragma once

#include "platform/text/Money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Baglanti;

// The cash in/out journal `KASA_GIRDI_CIKTI`: money put into or taken out of
// the drawer outside sales, each entry with the running cash balance after it.
//
// The balance always continues from the newest entry of the whole journal,
// read inside the writing transaction, so two tills never build on the same
// base; a negative balance is kept as it is; deleting an entry takes its
// effect out of every later balance in the same transaction. The card amount
// never enters the balance.
class KasaDefteri
{
public:
    struct Giris
    {
        Money alinan;
        Money verilen;
        Money kart;
        QString aciklama;
        QString kullaniciAdi;
        QString kullaniciTuru;
    };

    struct Satir
    {
        qint64 kasaNo = 0;
        QDate tarih;
        Money alinan;
        Money verilen;
        Money kart;
        QString aciklama;
        Money bakiye;
        QString degisimTarihi;
    };

    struct Toplam
    {
        Money alinan;
        Money verilen;
        Money kart;
    };

    explicit KasaDefteri(Baglanti &baglanti) : m_baglanti(baglanti) {}

    // Appends the entry dated `simdi` and returns its KASA_NO.
    qint64 ekle(const Giris &giris, const QDateTime &simdi);
    // Deletes the entry and lowers or raises every later balance by its
    // effect. False when the entry is no longer there.
    bool sil(qint64 kasaNo);

    // The entries of one day, or of the whole journal, newest first.
    QList<Satir> satirlar(std::optional<QDate> gun) const;
    // The sums over the same rows.
    Toplam toplam(std::optional<QDate> gun) const;
    // The balance after the newest entry; 0 for an empty journal.
    Money sonBakiye() const;

    // An amount field's text: empty is 0; digits with at most one "," and
    // at most four decimals; nullopt for anything else.
    static std::optional<Money> tutarOku(const QString &metin);

private:
    Baglanti &m_baglanti;
};
