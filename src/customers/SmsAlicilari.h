#pragma once

#include "customers/CariListesi.h"
#include "customers/SmsIstemcisi.h"

#include <QList>
#include <QString>

// A recipient list of the SMS window, kept in memory for the window's life
// (so nothing of it is left in the store, and two tills never share one).
// A customer is listed at most once, keyed by customer number: namesakes are
// two recipients, a repeated add is no second one. The list keeps the order
// of adding; gorunen() gives it by name, narrowed by a search.
class SmsAlicilari
{
public:
    struct Alici
    {
        qint64 musteriNo = 0;
        QString ad;
        QString telefon;
        bool karaListe = false;
        Money borc;
        SmsDurumu durum = SmsDurumu::Bekliyor;
        QString neden;
    };

    // False when the customer is listed already.
    bool ekle(const CariSatiri &musteri);
    // Adds every customer given (blacklisted ones too, unless left out);
    // returns how many were new.
    int ekleHepsi(const QList<CariSatiri> &musteriler, bool karaListeHaric = false);
    // Adds the customers whose balance lies within the bounds (both
    // included). The bounds are amounts ("1.500", "20,50"); an empty or
    // unreadable bound refuses the whole command: nullopt, *hata says why.
    std::optional<int> tutarAraligi(const QList<CariSatiri> &musteriler, const QString &alt, const QString &ust,
                                    QString *hata);

    void cikar(qint64 musteriNo);
    // Removes the recipients given (those on show); with karaListeyse only
    // the blacklisted among them.
    int cikarHepsi(const QList<Alici> &gorunenler, bool yalnizKaraListe = false);
    void bosalt() { m_alicilar.clear(); }

    // The recipients by name whose name contains `arama` (Turkish case
    // ignored); all of them for an empty text.
    QList<Alici> gorunen(const QString &arama = {}) const;
    const QList<Alici> &hepsi() const { return m_alicilar; }
    bool iceriyor(qint64 musteriNo) const;
    // Records the outcome of a send for one recipient.
    void durumYaz(qint64 musteriNo, SmsDurumu durum, const QString &neden);

private:
    QList<Alici> m_alicilar;
};
