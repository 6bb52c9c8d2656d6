#pragma once

#include "platform/store/FiltreMetni.h"
#include "platform/store/HamSatir.h"
#include "platform/store/Schema.h"
#include "platform/text/Money.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Baglanti;

// Told when a view changes (grids, reports).
class GorunumDinleyici
{
public:
    virtual ~GorunumDinleyici() = default;
    // Opened, closed, filtered, sorted, or a row written or deleted.
    virtual void satirlarDegisti() {}
    // Another row became the current row.
    virtual void konumDegisti() {}
};

// A view of the store: of one table, or of a statement. It is what the
// windows read and write through, with the operations they are used to:
//
//     tableUrunler.setFiltered(false);
//     tableUrunler.setFilter("[SeriNumarasi]=" + FiltreMetni::quoted(barkod));
//     tableUrunler.setFiltered(true);          // now on the first match
//     if (!tableUrunler.isEmpty()) tableUrunler.edit(), ..., tableUrunler.post();
//
// The filter text and its switch stay with the view (also over close and
// open); a sort lasts until the view is closed. A lookup searches every row,
// whatever the filter, and leaves the current row where it is.
//
// Rows are read a page at a time as they are moved to, never a whole table:
// opening, filtering, counting and looking up cost what the rows a window
// uses cost. A view shows rows written elsewhere once it reads their page.
//
// Every failure (a closed view, an unknown column, a text that does not
// convert, a refused write) throws VeriHatasi.
class Gorunum
{
public:
    enum class State { Inactive, Browse, Edit, Insert };

    // A view of one table.
    Gorunum(Baglanti &baglanti, const QString &tableName);
    // A statement view: setStatement gives it its statement.
    explicit Gorunum(Baglanti &baglanti);
    ~Gorunum();
    Gorunum(const Gorunum &) = delete;
    Gorunum &operator=(const Gorunum &) = delete;

    Baglanti &baglanti() const;
    // The table of a table view; for a statement view the table it selects from (may be empty).
    QString tableName() const { return m_tableName; }
    bool isStatement() const { return m_isStatement; }

    // Statement views: the statement and the values of its "?" or ":name"
    // parameters (patterns included, "%" as wildcard). Takes effect at the next open.
    void setStatement(const QString &sql, const QVariantList &parameters = {});
    QString statement() const { return m_statement; }
    // The type of a result column that is not a column of the table (a sum of money, say).
    void setColumnType(const QString &column, ColumnType type);

    // Runs a statement view's statement that returns no rows (an INSERT
    // with parameters); gives the number of rows it wrote.
    int execute();

    void open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    // Reads the rows again with filter and sort kept; the first row becomes current.
    void requery();

    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const;
    // Rows that the filter lets through.
    int count();
    bool isEmpty();

    void setFilter(const QString &text);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    void setSort(const QString &text);
    QString sort() const { return m_sortText; }

    // The result columns (";"-separated) of the first row whose key column
    // equals the value: one value, a QVariantList for several, null when no
    // row matches. Ignores the filter; does not move.
    QVariant lookup(const QString &keyColumn, const QVariant &keyValue, const QString &resultColumns);

    State state() const { return m_state; }
    void append();
    // Starts changing the current row; on a view with no row, starts a new one.
    void edit();
    void post();
    void cancel();
    // Sets the values `yaz` sets on the row being edited, then posts it. A
    // value refused on the way (or a refused post) gives the row up: the
    // view's next move would otherwise write the values set before it, with
    // no word to the shop.
    template<class F>
    void yazVeKaydet(F yaz)
    {
        try {
            yaz();
            post();
        } catch (...) {
            cancel();
            throw;
        }
    }
    // Deletes the current row.
    void remove();

    QStringList columnNames() const;
    bool hasColumn(const QString &column) const;
    // The store's definition of a column; nullptr for a computed column of a statement.
    const ColumnDef *columnDef(const QString &column) const;

    // The current row's columns. No value reads as null, the empty text or 0.
    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const;
    QString text(const QString &column) const;
    Money money(const QString &column) const;
    double number(const QString &column) const;
    int integer(const QString &column) const;
    QDateTime dateTime(const QString &column) const;
    bool yesNo(const QString &column) const;
    // The auto number of the current row (null when there is none).
    QVariant keyValue() const;

    // Writing columns of the row being edited or appended. A QString value
    // is converted as a text ("12,5", "14.12.2026"); an empty text clears a
    // number or date column.
    void setValue(const QString &column, const QVariant &value);
    void setText(const QString &column, const QString &text) { setValue(column, QVariant(text)); }
    void setMoney(const QString &column, const Money &value) { setValue(column, QVariant::fromValue(value)); }
    void setNumber(const QString &column, double value) { setValue(column, QVariant(value)); }
    void setInteger(const QString &column, int value) { setValue(column, QVariant(value)); }
    void setDateTime(const QString &column, const QDateTime &value) { setValue(column, QVariant(value)); }
    void clear(const QString &column) { setValue(column, QVariant()); }

    // For grids: rows in the view's order, as values, without moving; and
    // moving to a row by its number (0 = first).
    QList<QVariantList> rows(int offset, int count);
    void moveTo(int rowNumber);
    // The number of the current row within the view, -1 when unknown.
    int rowNumber() const;

    void addListener(GorunumDinleyici *listener);
    void removeListener(GorunumDinleyici *listener);

private:
    friend class Baglanti;
    struct Column
    {
        QString name;
        const ColumnDef *def = nullptr;
        ColumnDef computed; // for statement columns given a type by setColumnType
    };
    struct OrderColumn
    {
        int index;
        bool descending;
    };
    using Row = HamSatir;

    void requireOpen() const;
    int columnIndex(const QString &column) const;
    bool hasRow() const;
    void checkBrowse();
    void applyOrder();
    void applyFilter();
    bool resolve(const QString &name, FiltreMetni::ColumnRef &out) const;
    QString source() const;
    QString selectList() const;
    QString orderBy(bool reversed) const;
    enum class Bound { None, After, Before };
    QString whereClause(const QString &extra, Bound bound = Bound::None) const;
    QList<Row> fetch(const QString &extra, const QVariantList &extraValues, bool reversed, int limit, qint64 offset,
                     Bound bound = Bound::None);
    QString anchorCondition(const Row &row, bool after, bool inclusive, QVariantList &values) const;
    // Rows from row number `offset` on, started from the nearest row already
    // read before it (keyset), so that a page deep in a large view costs what
    // the first page costs; remembers where this page ends for the next one.
    QList<Row> fetchAt(qint64 offset, int limit);
    QString afterAnchor(const Row &anchor, QVariantList &values, Bound &bound) const;
    QVariantList baseValues() const;
    Bound anchorBound(bool after) const;
    bool fetchFirst();
    // Reading the first page waits until a row is needed: "filter off, new
    // text, filter on" then reads one page, not three.
    void settle() const;
    void startAtFirst();
    bool fetchLast();
    bool fetchAfter();
    bool fetchBefore();
    Row readByKey(const QVariant &key);
    QVariant rawToValue(int column, const QVariant &raw) const;
    QVariant currentValue(int column) const;
    void writable() const;
    void notify(bool rowsChanged);

    Baglanti *m_baglanti;
    QString m_tableName;
    const TableDef *m_table = nullptr;
    bool m_isStatement = false;
    QString m_statement;
    QVariantList m_parameters;
    QHash<QString, ColumnType> m_declaredTypes;

    QList<Column> m_columns;
    QHash<QString, int> m_columnIndex; // lower-case name -> index
    QHash<QString, int> m_columnIndexExact;
    int m_keyColumn = -1;

    QString m_filterText;
    bool m_filtered = false;
    FiltreMetni::Condition m_condition;
    QString m_sortText;
    QList<FiltreMetni::SortKey> m_sort;
    QList<OrderColumn> m_order;
    bool m_keyset = false;
    // Row number -> the order columns of the row there, for pages read by
    // number; forgotten whenever the rows change.
    QMap<qint64, Row> m_anchors;

    QList<Row> m_page;
    int m_pos = 0;
    qint64 m_pageOffset = 0;
    int m_pageSize = 0;
    bool m_moreBefore = false;
    bool m_moreAfter = false;
    bool m_eof = true;
    bool m_bof = true;
    bool m_pending = false;

    State m_state = State::Inactive;
    QVector<QVariant> m_buffer;
    QVector<bool> m_changed;

    QList<GorunumDinleyici *> m_listeners;
};
