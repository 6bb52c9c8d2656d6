#pragma once

#include "platform/text/Money.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class Baglanti;
struct pg_result;

// A plain SQL statement with bound values, for the logic classes that write
// or total rows directly (storing a sale, day totals):
//
//     Sorgu(b, "UPDATE Urunler SET StoktakiBirimMiktari = StoktakiBirimMiktari - ? WHERE UrunNo = ?")
//         .bind(miktar).bind(urunNo).exec();
//
// Values are always bound, never pasted into the text. Money, dates and
// booleans are turned into the engine's form; results come back through the
// typed readers. Every failure throws VeriHatasi: a statement that does not
// prepare or run, and a row that cannot be read, never look like "no rows".
//
// The statement is the connection's kept one for this text (prepared once,
// reused by the next Sorgu of the same text); while this Sorgu lives it is
// its own, a Sorgu of the same text made meanwhile gets another. On a
// server it runs through libpq with its values as parameters
// (Baglanti::runOnServer), and its rows are all read when it runs.
class Sorgu
{
public:
    Sorgu(Baglanti &baglanti, const QString &sql);
    ~Sorgu();
    Sorgu(const Sorgu &) = delete;
    Sorgu &operator=(const Sorgu &) = delete;
    Sorgu(Sorgu &&other) noexcept;

    // Columns and their values, written once: the statement's column list
    // and its bound values come from the same pairs.
    using Sutunlar = QList<QPair<QString, QVariant>>;
    // INSERT INTO table (columns) VALUES (?, …), the values bound; exec() runs it.
    // The statement hands back the row's auto number itself (RETURNING), so
    // lastInsertId() costs no second statement on a server.
    static Sorgu insert(Baglanti &baglanti, const QString &table, const Sutunlar &columns);
    // UPDATE table SET column = ?, … followed by `where` (its "?" bound
    // next, by bind()); exec() runs it.
    static Sorgu update(Baglanti &baglanti, const QString &table, const Sutunlar &columns, const QString &where);

    Sorgu &bind(const QVariant &value);                       // the next "?"
    Sorgu &bind(const QString &placeholder, const QVariant &value); // ":name"
    Sorgu &bind(const Money &value) { return bind(QVariant::fromValue(value)); }

    Sorgu &exec();
    bool next();
    // Reads past the rows left, so that nothing of this result stays open.
    void drain();
    // Runs the statement and gives the first column of its first row (null when none).
    QVariant scalar();

    QVariant value(int column) const;
    bool isNull(int column) const;
    QString text(int column) const;
    qlonglong integer(int column) const;
    double number(int column) const;
    // A currency column or a sum of one.
    Money money(int column) const;
    // A currency column that may hold no value: nullopt for none.
    std::optional<Money> moneyOrNull(int column) const;
    QDateTime dateTime(int column) const;
    bool yesNo(int column) const;

    int rowsAffected() const;
    // The auto number given to the row just inserted.
    qlonglong lastInsertId() const;

private:
    // The statement as Qt's driver runs it: always on SQLite; on a server
    // only for what libpq is not given, made when first needed.
    QSqlQuery &query();
    // Runs the statement; `tekSatir` when only its first row is read.
    Sorgu &calistir(bool tekSatir);

    Baglanti &m_baglanti;
    QString m_sql;
    std::shared_ptr<QSqlQuery> m_statement;
    // On a server: the values bound so far, and all the rows the statement
    // gave with the one being read.
    bool m_server = false;
    QVariantList m_values;
    std::shared_ptr<pg_result> m_result;
    int m_row = -1;
    int m_position = 0;
    // Set for an insert that returns its key: the key exec() read.
    bool m_returnsKey = false;
    QVariant m_key;
};
