#pragma once

#include "platform/text/Money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Baglanti;

// The shop's expenses `MasrafGiderler`: one row per expense, dated the day
// it was entered, belonging to the open day account until the day close.
class MasrafDefteri
{
public:
    struct Satir
    {
        qint64 kimlik = 0;
        QString giderAdi;
        QString aciklama;
        Money miktar;
        QDate tarih;
    };

    // A range of days, both included; no range means every expense.
    struct Aralik
    {
        QDate ilk;
        QDate son;
    };

    explicit MasrafDefteri(Baglanti &baglanti) : m_baglanti(baglanti) {}

    qint64 ekle(const QString &giderAdi, const QString &aciklama, Money miktar, QDate bugun);
    // False when the expense is no longer there.
    bool sil(qint64 kimlik);

    QList<Satir> satirlar(std::optional<Aralik> aralik) const;
    Money toplam(Aralik aralik) const;

    // The amount entry's text: digits with at most one "," and up to four
    // decimals, above 0; nullopt for anything else (a "." is refused, not
    // read as a thousands separator).
    static std::optional<Money> miktarOku(const QString &metin);

private:
    Baglanti &m_baglanti;
};
