#include "platform/store/Gorunum.h"

#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/VeriHatasi.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include <algorithm>

namespace {

// Rows read at a time: enough for a screenful of a grid, small enough that
// moving to a row of a large table costs next to nothing.
constexpr int PageSize = 100;
// The first page is small: most filters are there to reach one row. Walking
// on, pages grow so that a long walk takes few reads.
constexpr int FirstPage = 16;
constexpr int LargestPage = 3200;

QString baseTableOf(const QString &sql)
{
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+\"?([\\w]+)\"?"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::UseUnicodePropertiesOption);
    const auto m = from.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool isSingleTable(const QString &sql)
{
    static const QRegularExpression joins(QStringLiteral("\\b(join|group\\s+by|union|distinct)\\b|\\bfrom\\s+[\\w\"]+\\s*,"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::UseUnicodePropertiesOption);
    return !joins.match(sql).hasMatch();
}

} // namespace

Gorunum::Gorunum(Baglanti &baglanti, const QString &tableName)
    : m_baglanti(&baglanti)
    , m_tableName(tableName)
    , m_table(Schema::table(tableName))
{
    if (m_table)
        m_tableName = m_table->name;
    baglanti.attach(this);
}

Gorunum::Gorunum(Baglanti &baglanti)
    : m_baglanti(&baglanti)
    , m_isStatement(true)
{
    baglanti.attach(this);
}

Gorunum::~Gorunum()
{
    if (m_baglanti)
        m_baglanti->detach(this);
}

Baglanti &Gorunum::baglanti() const
{
    if (!m_baglanti)
        throw VeriHatasi(QStringLiteral("Görünümün bağlantısı yok."));
    return *m_baglanti;
}

void Gorunum::setStatement(const QString &sql, const QVariantList &parameters)
{
    m_statement = sql;
    m_parameters = parameters;
    const QString base = baseTableOf(sql);
    m_table = Schema::table(base);
    m_tableName = m_table ? m_table->name : QString();
}

void Gorunum::setColumnType(const QString &column, ColumnType type)
{
    m_declaredTypes.insert(column.toLower(), type);
}

void Gorunum::requireOpen() const
{
    if (m_state == State::Inactive)
        throw VeriHatasi(QStringLiteral("Kapalı bir görünümde bu işlem yapılamaz: %1")
                             .arg(m_isStatement ? m_statement : m_tableName));
}

QString Gorunum::source() const
{
    if (m_isStatement)
        return QLatin1Char('(') + m_statement + QStringLiteral(") q");
    return baglanti().quote(m_tableName);
}

QString Gorunum::selectList() const
{
    if (m_isStatement)
        return QStringLiteral("*");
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

void Gorunum::open()
{
    if (m_state != State::Inactive)
        return;
    Baglanti &b = baglanti();
    m_columns.clear();
    m_columnIndex.clear();
    m_columnIndexExact.clear();
    m_keyColumn = -1;
    if (m_isStatement) {
        if (m_statement.trimmed().isEmpty())
            throw VeriHatasi(QStringLiteral("Görünümün sorgu metni boş."));
        auto q = b.prepared(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(source()));
        b.run(*q, baseValues());
        const QSqlRecord record = q->record();
        q->finish();
        const bool writable = m_table && isSingleTable(m_statement);
        for (int i = 0; i < record.count(); ++i) {
            Column c;
            c.name = record.fieldName(i);
            c.def = m_table ? m_table->column(c.name) : nullptr;
            const auto declared = m_declaredTypes.find(c.name.toLower());
            if (declared != m_declaredTypes.end()) {
                c.computed.name = c.name;
                c.computed.type = declared.value();
                c.computed.size = 255;
                c.def = nullptr;
            } else if (c.def) {
                c.name = c.def->name;
            }
            if (writable && c.def && c.def->type == ColumnType::AutoNumber)
                m_keyColumn = i;
            m_columnIndex.insert(c.name.toLower(), i);
            m_columnIndexExact.insert(c.name, i);
            m_columns.append(c);
        }
        // Columns keep pointers into m_columns' own storage only after it stops growing.
        for (Column &c : m_columns)
            if (!c.def && c.computed.name == c.name)
                c.def = &c.computed;
    } else {
        if (!m_table)
            throw VeriHatasi(QStringLiteral("Veritabanında böyle bir tablo yok: %1").arg(m_tableName));
        for (const ColumnDef &def : m_table->columns) {
            Column c;
            c.name = def.name;
            c.def = &def;
            if (def.type == ColumnType::AutoNumber)
                m_keyColumn = int(m_columns.size());
            m_columnIndex.insert(c.name.toLower(), int(m_columns.size()));
            m_columnIndexExact.insert(c.name, int(m_columns.size()));
            m_columns.append(c);
        }
        // The table must be there: a store without it cannot serve this view.
        auto q = b.prepared(QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(selectList(), source()));
        b.run(*q);
        q->finish();
    }
    m_state = State::Browse;
    try {
        applyFilter();
        applyOrder();
    } catch (...) {
        m_state = State::Inactive;
        throw;
    }
    startAtFirst();
    notify(true);
}

void Gorunum::close()
{
    if (m_state == State::Inactive)
        return;
    m_state = State::Inactive;
    m_page.clear();
    m_buffer.clear();
    m_changed.clear();
    m_pos = 0;
    m_eof = m_bof = true;
    m_sortText.clear();
    m_sort.clear();
    notify(true);
}

void Gorunum::requery()
{
    requireOpen();
    checkBrowse();
    applyFilter();
    applyOrder();
    first();
    notify(true);
}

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
    if (!m_filtered || m_filterText.trimmed().isEmpty()) {
        m_condition = FiltreMetni::Condition();
        return;
    }
    m_condition = FiltreMetni::parse(
        m_filterText, [this](const QString &n, FiltreMetni::ColumnRef &out) { return resolve(n, out); },
        baglanti().dialect());
}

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
            if (!onlyKey && !m_condition.rangeColumn.isEmpty()) {
                const int range = columnIndex(m_condition.rangeColumn);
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

QList<Gorunum::Row> Gorunum::fetch(const QString &extra, const QVariantList &extraValues, bool reversed,
                                   int limit, qint64 offset, Bound bound)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(), source()) + whereClause(extra, bound)
                  + orderBy(reversed) + QStringLiteral(" LIMIT %1").arg(limit);
    if (offset > 0)
        sql += QStringLiteral(" OFFSET %1").arg(offset);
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
    const QString strict = greater ? QStringLiteral(">") : QStringLiteral("<");
    values.append(row.at(m_order.first().index));
    values.append(row.at(m_order.first().index));
    values.append(row.at(m_order.last().index));
    return QStringLiteral("%1 %2= ? AND (%1 %2 ? OR %3 %4 ?)").arg(first, strict, key, op);
}

Gorunum::Bound Gorunum::anchorBound(bool after) const
{
    // Only when the rows run in the order of the range column does the
    // anchor stand in for the range's bound on that side.
    if (m_order.size() < 2 || m_columns.at(m_order.first().index).name != m_condition.rangeColumn)
        return Bound::None;
    return after ? Bound::After : Bound::Before;
}

bool Gorunum::fetchFirst()
{
    m_pending = false;
    m_pageSize = FirstPage;
    m_page = fetch(QString(), {}, false, m_pageSize, 0);
    m_pageOffset = 0;
    m_pos = 0;
    m_moreBefore = false;
    m_moreAfter = m_page.size() == m_pageSize;
    return !m_page.isEmpty();
}

bool Gorunum::fetchLast()
{
    m_pending = false;
    if (m_keyset || m_order.isEmpty()) {
        if (!m_order.isEmpty()) {
            m_page = fetch(QString(), {}, true, PageSize, 0);
            m_pageOffset = -1;
        } else {
            const int total = count();
            m_pageOffset = std::max(0, total - PageSize);
            m_page = fetch(QString(), {}, false, PageSize, m_pageOffset);
        }
    } else {
        m_page = fetch(QString(), {}, true, PageSize, 0);
        const int total = count();
        m_pageOffset = std::max<qint64>(0, total - m_page.size());
    }
    m_pos = std::max(0, int(m_page.size()) - 1);
    m_moreAfter = false;
    m_moreBefore = m_page.size() == PageSize;
    return !m_page.isEmpty();
}

bool Gorunum::fetchAfter()
{
    if (m_page.isEmpty())
        return false;
    QList<Row> rows;
    m_pageSize = std::clamp(m_pageSize * 4, FirstPage, LargestPage);
    if (m_keyset) {
        QVariantList values;
        const QString cond = anchorCondition(m_page.last(), true, false, values);
        rows = fetch(cond, values, false, m_pageSize, 0, anchorBound(true));
    } else {
        rows = fetch(QString(), {}, false, m_pageSize, m_pageOffset + m_page.size());
    }
    if (rows.isEmpty()) {
        m_moreAfter = false;
        return false;
    }
    if (!m_keyset)
        m_pageOffset += m_page.size();
    else if (m_pageOffset >= 0)
        m_pageOffset += m_page.size();
    m_page = rows;
    m_pos = 0;
    m_moreBefore = true;
    m_moreAfter = rows.size() == m_pageSize;
    return true;
}

bool Gorunum::fetchBefore()
{
    if (m_page.isEmpty())
        return false;
    QList<Row> rows;
    if (m_keyset) {
        QVariantList values;
        const QString cond = anchorCondition(m_page.first(), false, false, values);
        rows = fetch(cond, values, true, PageSize, 0, anchorBound(false));
    } else {
        if (m_pageOffset <= 0) {
            m_moreBefore = false;
            return false;
        }
        const qint64 start = std::max<qint64>(0, m_pageOffset - PageSize);
        rows = fetch(QString(), {}, false, int(m_pageOffset - start), start);
        m_pageOffset = start;
    }
    if (rows.isEmpty()) {
        m_moreBefore = false;
        return false;
    }
    if (m_keyset)
        m_pageOffset = m_pageOffset >= rows.size() ? m_pageOffset - rows.size() : -1;
    m_page = rows;
    m_pos = int(rows.size()) - 1;
    m_moreAfter = true;
    m_moreBefore = m_keyset ? rows.size() == PageSize : m_pageOffset > 0;
    return true;
}

void Gorunum::checkBrowse()
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void Gorunum::startAtFirst()
{
    m_page.clear();
    m_pos = 0;
    m_pageOffset = 0;
    m_moreBefore = m_moreAfter = false;
    m_pending = true;
}

void Gorunum::settle() const
{
    if (!m_pending || m_state == State::Inactive)
        return;
    auto *self = const_cast<Gorunum *>(this);
    self->m_pending = false;
    self->fetchFirst();
    self->m_bof = true;
    self->m_eof = m_page.isEmpty();
}

bool Gorunum::eof() const
{
    settle();
    return m_eof;
}

bool Gorunum::bof() const
{
    settle();
    return m_bof;
}

void Gorunum::first()
{
    requireOpen();
    checkBrowse();
    startAtFirst();
    notify(false);
}

void Gorunum::last()
{
    requireOpen();
    checkBrowse();
    fetchLast();
    m_eof = true;
    m_bof = m_page.isEmpty();
    notify(false);
}

void Gorunum::next()
{
    settle();
    requireOpen();
    checkBrowse();
    if (m_page.isEmpty()) {
        m_eof = true;
        return;
    }
    if (m_pos + 1 < m_page.size()) {
        ++m_pos;
        m_bof = m_eof = false;
    } else if (m_moreAfter && fetchAfter()) {
        m_bof = m_eof = false;
    } else {
        m_eof = true;
        m_bof = false;
    }
    notify(false);
}

void Gorunum::prior()
{
    settle();
    requireOpen();
    checkBrowse();
    if (m_page.isEmpty()) {
        m_bof = true;
        return;
    }
    if (m_pos > 0) {
        --m_pos;
        m_bof = m_eof = false;
    } else if (m_moreBefore && fetchBefore()) {
        m_bof = m_eof = false;
    } else {
        m_bof = true;
        m_eof = false;
    }
    notify(false);
}

int Gorunum::count()
{
    requireOpen();
    Baglanti &b = baglanti();
    auto q = b.prepared(QStringLiteral("SELECT COUNT(*) FROM %1").arg(source()) + whereClause(QString()));
    b.run(*q, baseValues() + m_condition.values);
    const int n = q->next() ? q->value(0).toInt() : 0;
    q->finish();
    return n;
}

bool Gorunum::isEmpty()
{
    settle();
    requireOpen();
    if (m_state == State::Insert || !m_page.isEmpty())
        return false;
    return fetch(QString(), {}, false, 1, 0).isEmpty();
}

void Gorunum::setFilter(const QString &text)
{
    if (m_state == State::Inactive) {
        m_filterText = text;
        return;
    }
    checkBrowse();
    const QString old = m_filterText;
    m_filterText = text;
    if (!m_filtered)
        return;
    try {
        applyFilter();
    } catch (...) {
        m_filterText = old;
        applyFilter();
        throw;
    }
    applyOrder();
    first();
    notify(true);
}

void Gorunum::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (m_state == State::Inactive) {
        m_filtered = on;
        return;
    }
    checkBrowse();
    const bool old = m_filtered;
    m_filtered = on;
    try {
        applyFilter();
    } catch (...) {
        m_filtered = old;
        applyFilter();
        throw;
    }
    applyOrder();
    first();
    notify(true);
}

void Gorunum::setSort(const QString &text)
{
    if (m_state == State::Inactive) {
        // Nothing to sort yet; the sort belongs to an open view.
        m_sortText.clear();
        m_sort.clear();
        return;
    }
    checkBrowse();
    m_sort = FiltreMetni::parseSort(text, [this](const QString &n, FiltreMetni::ColumnRef &out) { return resolve(n, out); });
    m_sortText = text;
    applyOrder();
    first();
    notify(true);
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
        ColumnDef unlimited = *def;
        if (unlimited.type == ColumnType::Text)
            unlimited.type = ColumnType::Memo;
        stored = DegerDonusumu::toStore(unlimited, keyValue, baglanti().dialect());
    } else {
        stored = DegerDonusumu::toStoreUntyped(keyValue, baglanti().dialect());
    }
    if (stored.isNull())
        return QVariant();
    Baglanti &b = baglanti();
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(names.join(QStringLiteral(", ")), source(), b.quote(m_columns.at(key).name));
    if (m_keyColumn >= 0 && !m_isStatement)
        sql += QStringLiteral(" ORDER BY %1").arg(b.quote(m_columns.at(m_keyColumn).name));
    sql += QStringLiteral(" LIMIT 1");
    auto q = b.prepared(sql);
    b.run(*q, baseValues() << stored);
    QVariant result;
    if (q->next()) {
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

void Gorunum::writable() const
{
    requireOpen();
    if (!m_table || m_keyColumn < 0)
        throw VeriHatasi(QStringLiteral("Bu görünümün satırları değiştirilemez."));
}

void Gorunum::append()
{
    writable();
    checkBrowse();
    m_buffer = QVector<QVariant>(m_columns.size());
    m_changed = QVector<bool>(m_columns.size(), false);
    m_state = State::Insert;
    notify(true);
}

void Gorunum::edit()
{
    writable();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (!hasRow()) {
        append();
        return;
    }
    m_buffer = QVector<QVariant>(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        m_buffer[i] = rawToValue(i, m_page.at(m_pos).at(i));
    m_changed = QVector<bool>(m_columns.size(), false);
    m_state = State::Edit;
}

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

void Gorunum::post()
{
    settle();
    requireOpen();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    Baglanti &b = baglanti();
    const Dialect dialect = b.dialect();
    QStringList names;
    QVariantList values;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_changed.at(i) || i == m_keyColumn || !m_columns.at(i).def || m_columns.at(i).def != m_table->column(m_columns.at(i).name))
            continue;
        names.append(b.quote(m_columns.at(i).name));
        values.append(DegerDonusumu::toStore(*m_columns.at(i).def, m_buffer.at(i), dialect));
    }
    const QString table = b.quote(m_table->name);
    QVariant key;
    if (m_state == State::Insert) {
        QString sql;
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks.append(QStringLiteral("?"));
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        auto q = b.prepared(sql);
        b.run(*q, values);
        key = q->lastInsertId();
        q->finish();
    } else {
        key = m_page.at(m_pos).at(m_keyColumn);
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString &n : std::as_const(names))
                sets.append(n + QStringLiteral(" = ?"));
            auto q = b.prepared(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                         .arg(table, sets.join(QStringLiteral(", ")),
                                              b.quote(m_columns.at(m_keyColumn).name)));
            b.run(*q, values + QVariantList{key});
            q->finish();
        }
    }
    const bool inserted = m_state == State::Insert;
    m_state = State::Browse;
    m_buffer.clear();
    m_changed.clear();

    const Row row = readByKey(key);
    if (row.isEmpty()) {
        // Not in the view's statement: the page is read again as it stands.
        fetchFirst();
    } else if (!inserted) {
        m_page[m_pos] = row;
    } else if (m_keyset) {
        // The new row becomes the current row, read with the rows after it.
        QVariantList anchorValues;
        const QString cond = anchorCondition(row, true, true, anchorValues);
        QList<Row> rows = fetch(cond, anchorValues, false, PageSize, 0);
        if (rows.isEmpty() || rows.first().at(m_keyColumn) != row.at(m_keyColumn))
            rows.prepend(row); // shown although the filter would not let it through
        m_page = rows;
        m_pos = 0;
        m_pageOffset = -1;
        m_moreBefore = true;
        m_moreAfter = rows.size() >= PageSize;
    } else {
        m_page.insert(m_page.isEmpty() ? 0 : m_pos + 1, row);
        m_pos = m_page.size() == 1 ? 0 : m_pos + 1;
    }
    m_eof = m_bof = false;
    notify(true);
}

void Gorunum::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_state = State::Browse;
    m_buffer.clear();
    m_changed.clear();
    notify(true);
}

void Gorunum::remove()
{
    writable();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (!hasRow())
        throw VeriHatasi(QStringLiteral("Silinecek kayıt yok."));
    Baglanti &b = baglanti();
    const Row removed = m_page.at(m_pos);
    auto q = b.prepared(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                 .arg(b.quote(m_table->name), b.quote(m_columns.at(m_keyColumn).name)));
    q->bindValue(0, removed.at(m_keyColumn));
    b.run(*q);
    q->finish();
    m_page.removeAt(m_pos);
    if (m_pos < m_page.size()) {
        // The next row takes the deleted one's place.
    } else if (m_keyset && m_moreAfter) {
        QVariantList values;
        const QString cond = anchorCondition(removed, true, false, values);
        const QList<Row> rows = fetch(cond, values, false, PageSize, 0);
        if (!rows.isEmpty()) {
            m_page = rows;
            m_pos = 0;
            m_moreBefore = true;
            m_moreAfter = rows.size() == PageSize;
        } else if (!m_page.isEmpty()) {
            m_pos = int(m_page.size()) - 1;
        } else {
            fetchLast();
        }
    } else if (!m_keyset && m_moreAfter) {
        m_page = fetch(QString(), {}, false, PageSize, m_pageOffset);
        m_moreAfter = m_page.size() == PageSize;
        m_pos = std::min<int>(m_pos, int(m_page.size()) - 1);
        if (m_page.isEmpty())
            fetchLast();
    } else if (!m_page.isEmpty()) {
        m_pos = int(m_page.size()) - 1;
    } else if (m_moreBefore) {
        fetchLast();
    }
    m_eof = m_page.isEmpty();
    m_bof = m_page.isEmpty();
    notify(true);
}

bool Gorunum::hasRow() const
{
    settle();
    return m_state != State::Inactive && m_pos >= 0 && m_pos < m_page.size();
}

QStringList Gorunum::columnNames() const
{
    QStringList names;
    for (const Column &c : m_columns)
        names.append(c.name);
    return names;
}

bool Gorunum::hasColumn(const QString &column) const
{
    return m_columnIndex.contains(column.toLower());
}

int Gorunum::columnIndex(const QString &column) const
{
    const auto exact = m_columnIndexExact.constFind(column);
    if (exact != m_columnIndexExact.constEnd())
        return exact.value();
    const auto it = m_columnIndex.find(column.toLower());
    if (it == m_columnIndex.end())
        throw VeriHatasi(QStringLiteral("'%1' alanı bulunamadı (%2).")
                             .arg(column, m_isStatement ? m_statement : m_tableName));
    return it.value();
}

const ColumnDef *Gorunum::columnDef(const QString &column) const
{
    return m_columns.at(columnIndex(column)).def;
}

QVariant Gorunum::rawToValue(int column, const QVariant &raw) const
{
    const ColumnDef *def = m_columns.at(column).def;
    if (!def)
        return raw.isNull() ? QVariant() : raw;
    return DegerDonusumu::fromStore(*def, raw, baglanti().dialect());
}

QVariant Gorunum::currentValue(int column) const
{
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.at(column);
    if (!hasRow())
        return QVariant();
    return rawToValue(column, m_page.at(m_pos).at(column));
}

QVariant Gorunum::value(const QString &column) const
{
    requireOpen();
    return currentValue(columnIndex(column));
}

bool Gorunum::isNull(const QString &column) const
{
    return value(column).isNull();
}

QString Gorunum::text(const QString &column) const
{
    return DegerDonusumu::toText(value(column));
}

Money Gorunum::money(const QString &column) const
{
    return DegerDonusumu::toMoney(value(column));
}

double Gorunum::number(const QString &column) const
{
    return DegerDonusumu::toNumber(value(column));
}

int Gorunum::integer(const QString &column) const
{
    return DegerDonusumu::toInteger(value(column));
}

QDateTime Gorunum::dateTime(const QString &column) const
{
    return DegerDonusumu::toDateTime(value(column));
}

bool Gorunum::yesNo(const QString &column) const
{
    return DegerDonusumu::toBool(value(column));
}

QVariant Gorunum::keyValue() const
{
    requireOpen();
    if (m_keyColumn < 0 || !hasRow())
        return QVariant();
    return rawToValue(m_keyColumn, m_page.at(m_pos).at(m_keyColumn));
}

void Gorunum::setValue(const QString &column, const QVariant &value)
{
    requireOpen();
    const int index = columnIndex(column);
    if (m_state != State::Edit && m_state != State::Insert)
        throw VeriHatasi(QStringLiteral("Görünüm düzenleme durumunda değil: %1").arg(m_tableName));
    const ColumnDef *def = m_columns.at(index).def;
    if (index == m_keyColumn)
        throw VeriHatasi(QStringLiteral("'%1' alanı veritabanınca verilir, değiştirilemez.").arg(m_columns.at(index).name));
    m_buffer[index] = def ? DegerDonusumu::coerce(*def, value) : value;
    m_changed[index] = true;
}

QList<QVariantList> Gorunum::rows(int offset, int count)
{
    requireOpen();
    QList<QVariantList> out;
    const QList<Row> raw = fetch(QString(), {}, false, count, offset);
    for (const Row &r : raw) {
        QVariantList values;
        for (int c = 0; c < r.size(); ++c)
            values.append(rawToValue(c, r.at(c)));
        out.append(values);
    }
    return out;
}

void Gorunum::moveTo(int rowNumber)
{
    m_pending = false;
    requireOpen();
    checkBrowse();
    const QList<Row> rows = fetch(QString(), {}, false, PageSize, rowNumber);
    if (rows.isEmpty()) {
        last();
        return;
    }
    m_page = rows;
    m_pos = 0;
    m_pageOffset = rowNumber;
    m_moreBefore = rowNumber > 0;
    m_moreAfter = rows.size() == PageSize;
    m_bof = m_eof = false;
    notify(false);
}

int Gorunum::rowNumber() const
{
    settle();
    if (!hasRow() || m_pageOffset < 0)
        return -1;
    return int(m_pageOffset) + m_pos;
}

void Gorunum::addListener(GorunumDinleyici *listener)
{
    if (!m_listeners.contains(listener))
        m_listeners.append(listener);
}

void Gorunum::removeListener(GorunumDinleyici *listener)
{
    m_listeners.removeAll(listener);
}

void Gorunum::notify(bool rowsChanged)
{
    const QList<GorunumDinleyici *> listeners = m_listeners;
    for (GorunumDinleyici *l : listeners) {
        if (rowsChanged)
            l->satirlarDegisti();
        else
            l->konumDegisti();
    }
}
