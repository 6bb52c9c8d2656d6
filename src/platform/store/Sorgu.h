#pragma once

#include "platform/text/Money.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>

class Baglanti;

// A plain SQL statement with bound values, for the logic classes that write
// or total rows directly (storing a sale, day totals):
//
//     Sorgu(b, "UPDATE Urunler SET StoktakiBirimMiktari = StoktakiBirimMiktari - ? WHERE UrunNo = ?")
//         .bind(miktar).bind(urunNo).exec();
//
// Values are always bound, never pasted into the text. Money, dates and
// booleans are turned into the engine's form; results come back through the
// typed readers. Every failure throws VeriHatasi.
class Sorgu
{
public:
    Sorgu(Baglanti &baglanti, const QString &sql);

    Sorgu &bind(const QVariant &value);                       // the next "?"
    Sorgu &bind(const QString &placeholder, const QVariant &value); // ":name"
    Sorgu &bind(const Money &value) { return bind(QVariant::fromValue(value)); }

    Sorgu &exec();
    bool next();
    // Runs the statement and gives the first column of its first row (null when none).
    QVariant scalar();

    QVariant value(int column) const;
    QString text(int column) const;
    qlonglong integer(int column) const;
    double number(int column) const;
    // A currency column or a sum of one.
    Money money(int column) const;
    QDateTime dateTime(int column) const;

    int rowsAffected() const;
    // The auto number given to the row just inserted.
    qlonglong lastInsertId() const;

private:
    Baglanti &m_baglanti;
    std::shared_ptr<QSqlQuery> m_statement;
    QSqlQuery &m_query;
    int m_position = 0;
};
