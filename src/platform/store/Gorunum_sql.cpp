/*
 * Builds and runs the SQL that reads a view's rows. applyFilter() and applyOrder() turn the filter
 * and sort into m_condition and m_order, and fetch() joins them with the source, an optional
 * anchor condition and a limit. applyOrder() looks at the range column of the condition, so the
 * filter has to be applied before it. Placeholders are bound by position: the values of the
 * statement come first, then those of the extra condition, then those of the filter.
 */
#include "platform/store/Gorunum.h"

#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/Gorunum_p.h"
#include "platform/store/VeriHatasi.h"

#include <QRegularExpression>

#include <algorithm>

// The SQL of a view: its source, filter, order, keyset bounds, and the
// statements that read rows, count and look up.

using namespace GorunumSayfasi;

// Takes the first "from" that is followed by a name, quoted or not. A "from (" does not match, so
// for a nested select the table inside it is found. Without a match the result is empty.
QString gorunumTemelTablosu(const QString &sql)
{
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+\"?([\\w]+)\"?"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::UseUnicodePropertiesOption);
    const auto m = from.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Searches the text and does not parse it: a word such as "union" counts even inside a quoted
// value, and the answer is then false.
bool gorunumTekTablo(const QString &sql)
{
    static const QRegularExpression joins(QStringLiteral("\\b(join|group\\s+by|union|distinct)\\b|\\bfrom\\s+[\\w\"]+\\s*,"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::UseUnicodePropertiesOption);
    return !joins.match(sql).hasMatch();
}

QString Gorunum::source() const
{
    // Wrapped as a subquery so that a filter, an order and a limit can be put around any select
    // without changing its text.
    if (m_isStatement)
        return QLatin1Char('(') + m_statement + QStringLiteral(") q");
    return baglanti().quote(m_tableName);
}

QString Gorunum::selectList() const
{
    if (m_isStatement)
        return QStringLiteral("*");
    // Naming the columns in the order of m_columns makes a position in a fetched row equal to the
    // column index, which rawToValue() and the anchors rely on.
    QStringList names;
    for (const Column &c : m_columns)
        names.append(baglanti().quote(c.name));
    return names.join(QStringLiteral(", "));
}

QVariantList Gorunum::baseValues() const
{
    QVariantList values;
    if (m_isStatement)
        for (const QVariant &p : m_parameters)
            values.append(DegerDonusumu::toStoreUntyped(p, baglanti().dialect()));
    return values;
}

// Runs the statement as it stands, without the subquery of source(), and leaves the page and the
// cursor alone.
int Gorunum::execute()
{
    if (!m_isStatement || m_statement.trimmed().isEmpty())
        throw VeriHatasi(QStringLiteral("Çalıştırılacak sorgu metni yok."));
    Baglanti &b = baglanti();
    auto q = b.prepared(m_statement);
    b.run(*q, baseValues());
    const int n = q->numRowsAffected();
    q->finish();
    return n;
}

// An unknown name is reported by returning false, unlike columnIndex(), which throws.
bool Gorunum::resolve(const QString &name, FiltreMetni::ColumnRef &out) const
{
    const auto it = m_columnIndex.find(name.toLower());
    if (it == m_columnIndex.end())
        return false;
    out.name = m_columns.at(it.value()).name;
    out.def = m_columns.at(it.value()).def;
    return true;
}

void Gorunum::applyFilter()
{
    // A filter that is off or blank leaves an empty condition, so no WHERE part comes from it; the
    // text itself stays in m_filterText.
    if (!m_filtered || m_filterText.trimmed().isEmpty()) {
        m_condition = FiltreMetni::Condition();
        return;
    }
    m_condition = FiltreMetni::parse(
        m_filterText, [this](const QString &n, FiltreMetni::ColumnRef &out) { return resolve(n, out); },
        baglanti().dialect());
}

// Chooses the order and with it the way of paging. A table view without a sort, or sorted by its
// key alone, gets m_keyset. Any other sort, such as a name descending, becomes (name DESC, key
// ASC) and pages through fetchAt(). A statement without a sort gets no order at all.
void Gorunum::applyOrder()
{
    m_order.clear();
    m_keyset = false;
    if (!m_isStatement && m_keyColumn >= 0) {
        const bool onlyKey = m_sort.size() == 1 && columnIndex(m_sort.first().column) == m_keyColumn;
        if (m_sort.isEmpty() || onlyKey) {
            // Rows in the order of their keys; a date range is read in the
            // order of its index (date, then key), so no sort of the range is needed.
            m_keyset = true;
            const bool descending = onlyKey && m_sort.first().descending;
            // A sort by the key that was asked for wins over the range column, which would
            // otherwise lead the order.
            if (!onlyKey && !m_condition.rangeColumn.isEmpty()) {
                const int range = columnIndex(m_condition.rangeColumn);
                // A range on the key itself needs the key only once in the order.
                if (range != m_keyColumn)
                    m_order.append({range, false});
            }
            m_order.append({m_keyColumn, descending});
            return;
        }
    }
    for (const FiltreMetni::SortKey &k : std::as_const(m_sort))
        m_order.append({columnIndex(k.column), k.descending});
    // A statement keeps its own order unless a sort is given; the key then
    // breaks ties so that paging is stable.
    if (m_keyColumn >= 0 && !m_order.isEmpty()) {
        bool present = false;
        for (const OrderColumn &o : std::as_const(m_order))
            present = present || o.index == m_keyColumn;
        if (!present)
            m_order.append({m_keyColumn, false});
    }
}

// Reversing flips the direction of each column, the tie-breaking key included, so the result is
// the exact mirror of the view's order. A DESC column becomes ASC when reversed.
QString Gorunum::orderBy(bool reversed) const
{
    if (m_order.isEmpty())
        return QString();
    QStringList parts;
    for (const OrderColumn &o : m_order)
        parts.append(baglanti().quote(m_columns.at(o.index).name)
                     + ((o.descending != reversed) ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

// The brackets keep an OR inside one part from reaching into the other. The extra condition stands
// before the filter, and fetch() has to bind the values in that same order.
QString Gorunum::whereClause(const QString &extra, Bound bound) const
{
    QStringList parts;
    if (!extra.isEmpty())
        parts.append(QLatin1Char('(') + extra + QLatin1Char(')'));
    const QString &condition = bound == Bound::After    ? m_condition.sqlAfter
                               : bound == Bound::Before ? m_condition.sqlBefore
                                                        : m_condition.sql;
    if (!condition.isEmpty())
        parts.append(QLatin1Char('(') + condition + QLatin1Char(')'));
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// A reversed read takes the rows nearest the end and then turns them round, so callers get the
// view's order either way. With keys 1 to 250 and a limit of 100, the store gives 250 down to 151
// and the caller sees 151 to 250.
QList<Gorunum::Row> Gorunum::fetch(const QString &extra, const QVariantList &extraValues, bool reversed,
                                   int limit, qint64 offset, Bound bound)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(), source()) + whereClause(extra, bound)
                  + orderBy(reversed) + QStringLiteral(" LIMIT %1").arg(limit);
    if (offset > 0)
        sql += QStringLiteral(" OFFSET %1").arg(offset);
    // The order here must match the placeholders in the text, and the filter values must belong to
    // the same bound that whereClause() used, or values would land on the wrong placeholders.
    QVariantList values = baseValues();
    values.append(extraValues);
    values.append(bound == Bound::After    ? m_condition.valuesAfter
                  : bound == Bound::Before ? m_condition.valuesBefore
                                           : m_condition.values);
    QList<Row> rows = baglanti().select(sql, values, limit);
    if (reversed)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

QString Gorunum::anchorCondition(const Row &row, bool after, bool inclusive, QVariantList &values) const
{
    // Keyset paging: the rows beyond the anchor in the view's order. All
    // order columns run in one direction here and hold values.
    const bool descending = m_order.first().descending;
    // Going forward in a descending view means smaller values, as does going back in an ascending
    // one; the other two cases need larger values.
    const bool greater = after != descending;
    QString op = greater ? QStringLiteral(">") : QStringLiteral("<");
    if (inclusive)
        op += QLatin1Char('=');
    const QString first = baglanti().quote(m_columns.at(m_order.first().index).name);
    if (m_order.size() == 1) {
        values.append(row.at(m_order.first().index));
        return first + QLatin1Char(' ') + op + QStringLiteral(" ?");
    }
    // (range column, key): written so that the engine starts its index scan
    // at the anchor's value; rows of that same value before the anchor are
    // passed over, no more.
    const QString key = baglanti().quote(m_columns.at(m_order.last().index).name);
    // The range column keeps the strict sign even when the anchor row is to be included; only the
    // comparison of the key takes the "=".
    const QString strict = greater ? QStringLiteral(">") : QStringLiteral("<");
    // The range value is bound twice, then the key. Going forward from (5, 7) in ascending order,
    // (5, 6) is left out, (5, 8) passes by its key and (6, 1) by its range value.
    values.append(row.at(m_order.first().index));
    values.append(row.at(m_order.first().index));
    values.append(row.at(m_order.last().index));
    return QStringLiteral("%1 %2= ? AND (%1 %2 ? OR %3 %4 ?)").arg(first, strict, key, op);
}

// Gives the condition for the rows that follow the anchor; an empty text tells fetchAt() to go by
// offset. On SQLite, order (A, key) with anchor (5, 7) gives A >= 5 AND ((A > 5) OR (A = 5 AND key
// > 7)), with the values bound as 5, 5, 5, 7.
QString Gorunum::afterAnchor(const Row &anchor, QVariantList &values, Bound &bound) const
{
    bound = Bound::None;
    if (m_keyset) {
        bound = anchorBound(true);
        return anchorCondition(anchor, true, false, values);
    }
    // A sort by other columns: only with the key last in the order is a row
    // told apart from its equals, so that no row is passed over or read twice.
    if (m_order.isEmpty() || m_order.last().index != m_keyColumn)
        return QString();
    // After the anchor = later in the first column, or equal there and later
    // in the second, and so on. The engines differ in where empty values
    // sort: SQLite puts them first, PostgreSQL last (in ascending order).
    const bool nullsLargest = baglanti().dialect() != Dialect::Sqlite;
    QStringList alternatives;
    QStringList equalSoFar;
    QVariantList equalValues;
    QString lead;
    QVariantList leadValues;
    for (int i = 0; i < m_order.size(); ++i) {
        const OrderColumn &o = m_order.at(i);
        const QString column = baglanti().quote(m_columns.at(o.index).name);
        const QVariant v = anchor.at(o.index);
        // Descending order turns the place of nulls round: PostgreSQL then has them first and
        // SQLite last.
        const bool nullsAfter = nullsLargest != o.descending;
        QString later;
        QVariantList laterValues;
        // From a null anchor, the rows with a value are later only if nulls sort first. If nulls
        // sort last, nothing is later in this column and only the following columns can tell rows
        // apart.
        if (v.isNull()) {
            if (!nullsAfter)
                later = column + QStringLiteral(" IS NOT NULL");
        } else {
            later = column + (o.descending ? QStringLiteral(" < ?") : QStringLiteral(" > ?"));
            laterValues.append(v);
            // When nulls come after the values, they must be let through by name, since a
            // comparison with null is not true. For the same reason no leading bound is set then:
            // it would drop the null rows.
            if (nullsAfter)
                later = QLatin1Char('(') + later + QStringLiteral(" OR ") + column + QStringLiteral(" IS NULL)");
            else if (i == 0 && m_order.size() > 1) {
                // Lets the engine start an index scan of the first column at the anchor.
                lead = column + (o.descending ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?"));
                leadValues.append(v);
            }
        }
        if (!later.isEmpty()) {
            QStringList terms = equalSoFar;
            terms.append(later);
            alternatives.append(QLatin1Char('(') + terms.join(QStringLiteral(" AND ")) + QLatin1Char(')'));
            // Each alternative repeats the equalities before it, so their values are added again,
            // ahead of its own value.
            values.append(equalValues);
            values.append(laterValues);
        }
        // "= ?" does not match a null in SQL, so equality with an empty anchor column has to be
        // written as IS NULL.
        if (v.isNull()) {
            equalSoFar.append(column + QStringLiteral(" IS NULL"));
        } else {
            equalSoFar.append(column + QStringLiteral(" = ?"));
            equalValues.append(v);
        }
    }
    // Nothing can follow the anchor. An empty text would make fetchAt() read by offset instead, so
    // a condition that is false for every row is given.
    if (alternatives.isEmpty())
        return QStringLiteral("1 = 0");
    QString sql = QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    if (!lead.isEmpty()) {
        sql = lead + QStringLiteral(" AND ") + sql;
        // The leading bound stands first in the text, so its value has to be bound first as well.
        values = leadValues + values;
    }
    return sql;
}

// Chooses which form of the filter goes with an anchor. If a range of days 1 to 31 is read on from
// day 14, the anchor already implies the lower limit, and only the other side still has to be
// checked.
Gorunum::Bound Gorunum::anchorBound(bool after) const
{
    // Only when the rows run in the order of the range column does the
    // anchor stand in for the range's bound on that side.
    if (m_order.size() < 2 || m_columns.at(m_order.first().index).name != m_condition.rangeColumn)
        return Bound::None;
    return after ? Bound::After : Bound::Before;
}

// Asks the store on each call and keeps no result. A row still being appended is not in the
// number.
int Gorunum::count()
{
    requireOpen();
    Baglanti &b = baglanti();
    auto q = b.prepared(QStringLiteral("SELECT COUNT(*) FROM %1").arg(source()) + whereClause(QString()));
    b.run(*q, baseValues() + m_condition.values);
    if (!b.next(*q))
        throw VeriHatasi(QStringLiteral("Kayıt sayısı okunamadı."));
    const int n = q->value(0).toInt();
    q->finish();
    return n;
}

QVariant Gorunum::lookup(const QString &keyColumn, const QVariant &keyValue, const QString &resultColumns)
{
    requireOpen();
    const int key = columnIndex(keyColumn);
    QList<int> results;
    QStringList names;
    for (const QString &name : resultColumns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int index = columnIndex(name.trimmed());
        results.append(index);
        names.append(baglanti().quote(m_columns.at(index).name));
    }
    if (results.isEmpty())
        throw VeriHatasi(QStringLiteral("Arama için sonuç alanı verilmedi."));
    QVariant stored;
    const ColumnDef *def = m_columns.at(key).def;
    if (def) {
        // The search value is converted as Memo instead of Text, on a copy, so the column's own
        // definition stays unchanged.
        ColumnDef unlimited = *def;
        if (unlimited.type == ColumnType::Text)
            unlimited.type = ColumnType::Memo;
        stored = DegerDonusumu::toStore(unlimited, keyValue, baglanti().dialect());
    } else {
        stored = DegerDonusumu::toStoreUntyped(keyValue, baglanti().dialect());
    }
    // A comparison with null matches no row, so the query is spared.
    if (stored.isNull())
        return QVariant();
    Baglanti &b = baglanti();
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(names.join(QStringLiteral(", ")), source(), b.quote(m_columns.at(key).name));
    // With several matches in a table view, the row with the lowest key is taken, so repeated
    // lookups agree. A statement view keeps the order of its statement.
    if (m_keyColumn >= 0 && !m_isStatement)
        sql += QStringLiteral(" ORDER BY %1").arg(b.quote(m_columns.at(m_keyColumn).name));
    sql += QStringLiteral(" LIMIT 1");
    auto q = b.prepared(sql);
    b.run(*q, baseValues() << stored);
    QVariant result;
    if (b.next(*q)) {
        // One column gives the bare value, several give a list in the order they were asked for.
        // Without a match the result stays null.
        if (results.size() == 1) {
            result = rawToValue(results.first(), q->value(0));
        } else {
            QVariantList list;
            for (int r = 0; r < results.size(); ++r)
                list.append(rawToValue(results.at(r), q->value(r)));
            result = list;
        }
    }
    q->finish();
    return result;
}

// Reads one row whatever the filter, so a row that the filter no longer lets through is still
// found. The view must have a key column, since m_keyColumn is used as an index here unchecked. An
// empty Row means that no row has this key.
Gorunum::Row Gorunum::readByKey(const QVariant &key)
{
    Baglanti &b = baglanti();
    const QString keyName = b.quote(m_columns.at(m_keyColumn).name);
    QVariantList values = baseValues();
    values.append(key);
    const QString sql = m_isStatement
        ? QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(source(), keyName)
        : QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(selectList(), source(), keyName);
    const QList<Row> rows = b.select(sql, values);
    return rows.isEmpty() ? Row() : rows.first();
}
