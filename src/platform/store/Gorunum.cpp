/*
 * Implements a view over one table or one SELECT statement that shows rows page by page and can
 * write them. open() builds the column list, applies filter and sort and loads the first page;
 * m_page and m_pos then hold the current row. append() and edit() switch the state and fill
 * m_buffer, and post() writes the fields marked in m_changed, reads the row back by its key and
 * fits it into the page. Calls that change the filter or the sort post a pending row first. After
 * a change of rows, notify() tells the listeners.
 */
#include "platform/store/Gorunum.h"

#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/Gorunum_p.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/VeriHatasi.h"

#include <QSqlRecord>

// The view itself: opening and closing, the row being written, listeners.

using namespace GorunumSayfasi;

// An unknown table name is accepted here and reported by open(). For a known one the schema's
// spelling replaces the caller's.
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
    // The connection may be gone before the view, which is why the pointer is tested here and in
    // baglanti().
    if (m_baglanti)
        m_baglanti->detach(this);
}

Baglanti &Gorunum::baglanti() const
{
    if (!m_baglanti)
        throw VeriHatasi(QStringLiteral("Görünümün bağlantısı yok."));
    return *m_baglanti;
}

// Looks up the statement's base table, which gives the columns their definitions. The columns
// themselves are built in open(), and that returns at once on an open view, so a new statement
// needs a close() and an open().
void Gorunum::setStatement(const QString &sql, const QVariantList &parameters)
{
    m_statement = sql;
    m_parameters = parameters;
    const QString base = gorunumTemelTablosu(sql);
    m_table = Schema::table(base);
    m_tableName = m_table ? m_table->name : QString();
}

void Gorunum::setColumnType(const QString &column, ColumnType type)
{
    // Stored in lower case, as open() looks it up; it takes effect at the next open().
    m_declaredTypes.insert(column.toLower(), type);
}

void Gorunum::requireOpen() const
{
    if (m_state == State::Inactive)
        throw VeriHatasi(QStringLiteral("Kapalı bir görünümde bu işlem yapılamaz: %1")
                             .arg(m_isStatement ? m_statement : m_tableName));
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
        // LIMIT 0 yields the column names without reading a row; the statement's own parameters
        // must still be bound.
        auto q = b.prepared(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(source()));
        b.run(*q, baseValues());
        const QSqlRecord record = q->record();
        q->finish();
        const bool writable = m_table && gorunumTekTablo(m_statement);
        for (int i = 0; i < record.count(); ++i) {
            Column c;
            c.name = record.fieldName(i);
            c.def = m_table ? m_table->column(c.name) : nullptr;
            const auto declared = m_declaredTypes.find(c.name.toLower());
            // A declared type wins over the schema. The column then has its own definition, so
            // post() leaves it out, and an AutoNumber column declared this way no longer serves as
            // the key.
            if (declared != m_declaredTypes.end()) {
                c.computed.name = c.name;
                c.computed.type = declared.value();
                c.computed.size = 255;
                c.def = nullptr;
            } else if (c.def) {
                c.name = c.def->name;
            }
            // Without a key column writable() refuses every change, so statements that
            // gorunumTekTablo does not accept are read-only.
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
            // The size before the append is the index of the column being added.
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
        // A filter that cannot be applied leaves the view closed, so the next open() starts from
        // the beginning.
        m_state = State::Inactive;
        throw;
    }
    startAtFirst();
    notify(true);
}

// Drops a row being edited without writing it. The sort is forgotten, while the filter text and
// its switch stay for the next open().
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

// Writes a pending row before the view moves on. When post() throws, the caller stops there too,
// and the edit stays open with its values.
void Gorunum::checkBrowse()
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

// While the view is closed or filtering is off the text is just stored, so a mistake in it shows
// up when it is first applied.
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
        // applyFilter() reads the member, so the new text had to be set first. On failure the old
        // one goes back and is applied again, which keeps the text and the active condition in
        // step.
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
        // As in setFilter(): the old switch is restored and applied again before the error goes
        // on.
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
    // parseSort throws before anything is assigned, so a wrong text leaves the previous sort in
    // force.
    m_sort = FiltreMetni::parseSort(text, [this](const QString &n, FiltreMetni::ColumnRef &out) { return resolve(n, out); });
    m_sortText = text;
    applyOrder();
    first();
    notify(true);
}

// A row is addressed by its key in UPDATE and DELETE, so a view without a key column cannot be
// written.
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
    // Fields start out empty and unchanged; those not set later are left out of the INSERT and get
    // the store's defaults.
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
    // Editing an empty view starts a new row instead.
    if (!hasRow()) {
        append();
        return;
    }
    m_buffer = QVector<QVariant>(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        m_buffer[i] = rawToValue(i, m_page.at(m_pos).at(i));
    // Nothing counts as changed yet, so post() updates only the fields set from here on.
    m_changed = QVector<bool>(m_columns.size(), false);
    m_state = State::Edit;
}

// Until the statement has succeeded, state and buffer stay as they are, so after a refused text or
// a database error the user's values are still there to correct. Without a pending row nothing is
// written.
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
    // The row's texts are checked together, so a row an older version stored
    // with several refused fields names them all in one message.
    QList<QPair<QString, QVariant>> texts;
    for (int i = 0; i < m_columns.size(); ++i) {
        // Skips untouched fields, the key, and columns whose definition is not the schema's own,
        // such as those with a declared type. Names and values grow together, which keeps each "?"
        // with its value.
        if (!m_changed.at(i) || i == m_keyColumn || !m_columns.at(i).def || m_columns.at(i).def != m_table->column(m_columns.at(i).name))
            continue;
        names.append(b.quote(m_columns.at(i).name));
        values.append(DegerDonusumu::toStore(*m_columns.at(i).def, m_buffer.at(i), dialect));
        texts.append({m_columns.at(i).def->name, m_buffer.at(i)});
    }
    if (const QString refused = MetinSiniri::satirDenetle(m_table->name, texts); !refused.isEmpty())
        throw VeriHatasi(refused);
    const QString table = b.quote(m_table->name);
    QVariant key;
    if (m_state == State::Insert) {
        QString sql;
        if (names.isEmpty()) {
            // An empty column list is not valid SQL, so a row without fields needs this form.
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
        key = b.lastInsertId(*q);
        q->finish();
    } else {
        key = m_page.at(m_pos).at(m_keyColumn);
        // With nothing changed no UPDATE runs, but the row is still read again below.
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString &n : std::as_const(names))
                sets.append(n + QStringLiteral(" = ?"));
            auto q = b.prepared(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                         .arg(table, sets.join(QStringLiteral(", ")),
                                              b.quote(m_columns.at(m_keyColumn).name)));
            // The key comes last because its "?" stands in the WHERE part, after those of SET.
            b.run(*q, values + QVariantList{key});
            q->finish();
        }
    }
    const bool inserted = m_state == State::Insert;
    m_state = State::Browse;
    m_buffer.clear();
    m_changed.clear();

    // Read back so that the page shows what the store holds, defaults and the new key included.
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
        // The page was found by key and not by counting, so its row number is not known.
        m_pageOffset = -1;
        m_moreBefore = true;
        // A full page is taken as a sign of more rows. The row put in front can make it one longer
        // than PageSize, hence >=.
        m_moreAfter = rows.size() >= PageSize;
    } else {
        // Without a keyset the new row goes right after the current one: at position 1 of three
        // rows it lands at 2 and becomes current. On an empty page it takes position 0.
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

// On a new row that was not yet written this just drops it. A pending edit is cancelled, not
// posted, before the row is deleted.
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
    // Copied before it leaves the page, because its values are needed to find the rows that
    // follow.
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
        // Reads on strictly after the deleted row, which was the last of the page. If nothing
        // follows, the row before it becomes current, or the last page when this one is empty.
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
        // Pages by offset: the later rows have each moved up by one, so the same offset brings the
        // next row into the freed place and m_pos can stay.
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
    // Both ends are reported only when no row is left on the page.
    m_eof = m_page.isEmpty();
    m_bof = m_page.isEmpty();
    notify(true);
}

void Gorunum::addListener(GorunumDinleyici *listener)
{
    // A listener registered twice is still told once. The view keeps the bare pointer, so a
    // listener has to remove itself before it goes.
    if (!m_listeners.contains(listener))
        m_listeners.append(listener);
}

void Gorunum::removeListener(GorunumDinleyici *listener)
{
    m_listeners.removeAll(listener);
}

void Gorunum::notify(bool rowsChanged)
{
    // Row numbers read before a change may name other rows now.
    if (rowsChanged)
        m_anchors.clear();
    // A copy, so a listener may add or remove listeners during its call; such a change counts from
    // the next notice.
    const QList<GorunumDinleyici *> listeners = m_listeners;
    for (GorunumDinleyici *l : listeners) {
        if (rowsChanged)
            l->satirlarDegisti();
        else
            l->konumDegisti();
    }
}
