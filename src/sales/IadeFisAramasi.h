#pragma once

#include "platform/text/Money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Baglanti;

// A stored receipt as the return window lists it.
struct IadeFisi
{
    qint64 SatisNo = 0;
    qint64 MusteriNo = 0;
    QDate SatisTarihi;
    QString SatisSaati;
    Money ToplamTutar;
    Money Kazanc; // the sale's discount
    QString SatisTipi;
};

struct IadeMusterisi
{
    qint64 MusteriNo = 0;
    QString AdiSoyadi;
};

// The searches of the return window. Typed text is a value, never SQL: a
// quote, "%" or "_" is looked for as itself. Every search gives at most one
// page of receipts, so a shop with years of sales answers at once.
//
// Store failures throw VeriHatasi.
class IadeFisAramasi
{
public:
    static constexpr int SayfaBoyu = 200;

    explicit IadeFisAramasi(Baglanti &isBaglantisi);

    // The newest receipts ("TEMİZLE"), highest number first.
    QList<IadeFisi> sonFisler();
    // Receipts whose number contains the typed digits, in number order.
    QList<IadeFisi> fisNoIle(const QString &metin);
    // Receipts of exactly the typed amount ("12", "12,50"), in number order;
    // none when the text is not an amount.
    QList<IadeFisi> tutarIle(const QString &metin);
    // Receipts of one customer, newest first.
    QList<IadeFisi> musteriIle(qint64 musteriNo);
    // Receipts of the days from `bas` to `son`, both included, newest first.
    QList<IadeFisi> tarihIle(const QDate &bas, const QDate &son);
    std::optional<IadeFisi> fis(qint64 satisNo);

    // Customers in name order; those whose name contains `metin` when given.
    QList<IadeMusterisi> musteriler(const QString &metin = {});

    // A LIKE pattern that finds `metin` anywhere, its wildcards as themselves
    // (escaped with "\").
    static QString icerenDesen(const QString &metin);

private:
    QList<IadeFisi> oku(const QString &kosulVeSira, const QVariantList &degerler);

    Baglanti &m_b;
};
