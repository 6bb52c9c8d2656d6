#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

// The column types of the store, as the program thinks of them. How each is
// written in SQL and held in a file is decided in one place (Schema.cpp and
// Baglanti), so another engine needs only another column of that table.
enum class ColumnType {
    AutoNumber, // counter given by the store on insert; the row key
    Integer,    // 32-bit
    SmallInt,   // 16-bit
    Text,       // at most `size` characters
    Currency,   // exact, four decimals (Money)
    Float,      // double
    DateTime,   // date and time of day
    YesNo,      // boolean
    Memo,       // text without a limit
};

enum class Dialect { Sqlite, Postgres };

class QSqlDatabase;
// The engine behind a Qt connection: the one place that tells them apart.
Dialect dialectOf(const QSqlDatabase &db);

struct ColumnDef
{
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0;            // Text only
    QString defaultText;     // default value as a text of the program, empty = none
    bool isNumeric() const;
};

struct IndexDef
{
    QStringList columns;
    bool unique = false;
};

enum class TableHome { Terminal, Business, Both };

struct TableDef
{
    QString name;
    TableHome home = TableHome::Business;
    QList<ColumnDef> columns;
    QList<IndexDef> indexes;

    // Column by name, case-insensitive as the store's names are; nullptr when none.
    const ColumnDef *column(const QString &name) const;
    // The auto-number column (every table has one).
    const ColumnDef *key() const;
};

namespace Schema {

// Every table of the store, read once from the resource file.
const QList<TableDef> &tables();
// Table by name, case-insensitive; nullptr when the store has no such table.
const TableDef *table(const QString &name);
// Tables that the business connection needs (business and both).
QStringList businessTables();
// Tables added after the first delivered stores: a shop's older store lacks
// them, and they are made when it is opened (Baglanti::addLaterTables).
QStringList laterTables();
// Columns (table, column) added after their table: an older store's table
// lacks them, and they are added when it is opened (Baglanti::addLaterTables).
QList<std::pair<QString, QString>> laterColumns();

// The SQL type of a column in the given engine (the one mapping table).
QString sqlType(const ColumnDef &column, Dialect dialect);
// CREATE TABLE and CREATE INDEX statements for one table.
QStringList createStatements(const TableDef &table, Dialect dialect);

QString typeName(ColumnType type);

// On a server, the expression a text column is searched by with LIKE: lower
// case under the Turkish collation. `column` is the column as written in the
// statement. A text column with an index of its own has a search index on
// this expression too, so a search for a name's beginning uses it.
QString searchExpression(const QString &column);

// What a PostgreSQL database needs before the tables: the collations.
QStringList serverStatements();

// The condition of a product at or under its low-stock limit (an empty stock
// counts as 0): with `positiveOnly` the limit must be above 0, otherwise any
// limit counts, 0 included. The low-stock index is made on the second form.
QString lowStockCondition(Dialect dialect, bool positiveOnly);

// The name of the SQLite table that finds products by any part of their
// name: the Turkish-folded name of each product under its UrunNo, split in
// trigrams, kept by triggers on Urunler.
QString nameSearchTable();
// What the products table carries beside its columns and indexes, each made
// only when missing: the index of the products at or under their low-stock
// limit, so that counting them reads only them; and the substring search of
// names (the trigram table and its triggers in SQLite, a pg_trgm index on
// the search expression on a server). The server's trigram index needs the
// extension, made apart by trigramExtension().
QStringList productExtras(Dialect dialect);
// On a server: makes the pg_trgm extension when the database lacks it.
QString trigramExtension();

} // namespace Schema

namespace Schema {
// A table or column name as an identifier of the engine (always quoted, so
// names such as LIMIT and names with Turkish letters need no care).
QString quoteName(const QString &name, Dialect dialect = Dialect::Sqlite);
}
