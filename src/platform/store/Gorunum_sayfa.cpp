/*
 * Keeps one page of rows in memory and moves a cursor over it, reading a neighbouring page when a
 * step leaves the current one. m_pos counts within the page and m_pageOffset is the row number of
 * the page's first row, or -1 when unknown. first() only marks the first page as wanted; settle()
 * reads it when a row or a flag is asked for. With m_keyset the neighbouring pages are found by
 * the values of the page's edge row, otherwise by row number.
 */
#include "platform/store/Gorunum.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Gorunum_p.h"
#include "platform/store/VeriHatasi.h"

#include <algorithm>

// Paging and the cursor: which rows are in memory and which one is current.

using namespace GorunumSayfasi;

bool Gorunum::fetchFirst()
{
    m_pending = false;
    m_pageSize = FirstPage;
    m_page = fetchAt(0, m_pageSize);
    m_pageOffset = 0;
    m_pos = 0;
    m_moreBefore = false;
    // A full page only hints at more: a view of exactly 16 rows sets this too, and fetchAfter()
    // clears it when it finds nothing.
    m_moreAfter = m_page.size() == m_pageSize;
    return !m_page.isEmpty();
}

bool Gorunum::fetchLast()
{
    m_pending = false;
    if (m_keyset || m_order.isEmpty()) {
        if (!m_order.isEmpty()) {
            m_page = fetch(QString(), {}, true, PageSize, 0);
            // The row number stays unknown, which spares a count; keyset paging does not need it.
            m_pageOffset = -1;
        } else {
            // Without an order there is nothing to reverse, so the end is found by counting: 250
            // rows give offset 150.
            const int total = count();
            m_pageOffset = std::max(0, total - PageSize);
            m_page = fetch(QString(), {}, false, PageSize, m_pageOffset);
        }
    } else {
        m_page = fetch(QString(), {}, true, PageSize, 0);
        // Counted because fetchBefore() goes by row number when the view has no keyset.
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
    // Starting from the first page of 16, the sizes run 64, 256, 1024 and then stay at 3200.
    m_pageSize = std::clamp(m_pageSize * 4, FirstPage, LargestPage);
    if (m_keyset) {
        QVariantList values;
        const QString cond = anchorCondition(m_page.last(), true, false, values);
        rows = fetch(cond, values, false, m_pageSize, 0, anchorBound(true));
    } else {
        rows = fetchAt(m_pageOffset + m_page.size(), m_pageSize);
    }
    if (rows.isEmpty()) {
        m_moreAfter = false;
        return false;
    }
    // Uses the length of the old page, so it must come before m_page is replaced. An unknown
    // offset of -1 stays unknown.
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
        // The limit is the exact gap, so pages do not overlap: offset 80 reads rows 0 to 79,
        // offset 250 reads 150 to 249.
        rows = fetch(QString(), {}, false, int(m_pageOffset - start), start);
        m_pageOffset = start;
    }
    if (rows.isEmpty()) {
        m_moreBefore = false;
        return false;
    }
    // More rows found than the offset allows means that the numbering no longer holds: offset 80
    // with 100 rows before it becomes -1.
    if (m_keyset)
        m_pageOffset = m_pageOffset >= rows.size() ? m_pageOffset - rows.size() : -1;
    m_page = rows;
    m_pos = int(rows.size()) - 1;
    m_moreAfter = true;
    m_moreBefore = m_keyset ? rows.size() == PageSize : m_pageOffset > 0;
    return true;
}

QList<Gorunum::Row> Gorunum::fetchAt(qint64 offset, int limit)
{
    // At most this many remembered page ends; a view walked further forgets
    // the older ones and reads on from the newer.
    constexpr int MostAnchors = 4096;
    const bool keysetPossible = m_keyset || (!m_order.isEmpty() && m_order.last().index == m_keyColumn);
    QList<Row> rows;
    bool read = false;
    if (offset > 0 && keysetPossible) {
        // Finds the nearest remembered row before the offset. With anchors at rows 15 and 79, a
        // page from row 100 starts after row 79 and skips 100 - 79 - 1 = 20 rows.
        auto it = m_anchors.upperBound(offset - 1);
        if (it != m_anchors.begin()) {
            --it;
            QVariantList values;
            Bound bound = Bound::None;
            const QString cond = afterAnchor(it.value(), values, bound);
            if (!cond.isEmpty()) {
                rows = fetch(cond, values, false, limit, offset - it.key() - 1, bound);
                read = true;
            }
        }
    }
    if (!read)
        rows = fetch(QString(), {}, false, limit, offset);
    if (keysetPossible && !rows.isEmpty()) {
        // Only the order columns are kept of the page's last row.
        const Row &last = rows.last();
        Row anchor;
        anchor.reserve(last.size());
        for (int c = 0; c < last.size(); ++c) {
            bool ordered = false;
            for (const OrderColumn &o : std::as_const(m_order))
                ordered = ordered || o.index == c;
            // Unused columns still take a place as null, because anchors are read by column index.
            if (ordered)
                anchor.addVariant(last.at(c));
            else
                anchor.addNull();
        }
        if (m_anchors.size() >= MostAnchors)
            m_anchors.erase(m_anchors.begin());
        m_anchors.insert(offset + rows.size() - 1, anchor);
    }
    return rows;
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
    // Const getters come through here too, so the delayed read has to change the view behind a
    // const call.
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
    // eof() is true at once although the last row is current and readable.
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
        // The cursor stays on the last row; only this flag ends a walk, so a loop on eof() handles
        // that row before it stops.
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

bool Gorunum::isEmpty()
{
    settle();
    requireOpen();
    if (m_state == State::Insert || !m_page.isEmpty())
        return false;
    // An empty page may be out of date, so the store is asked for one row before the view is
    // called empty.
    return fetch(QString(), {}, false, 1, 0).isEmpty();
}

bool Gorunum::hasRow() const
{
    settle();
    return m_state != State::Inactive && m_pos >= 0 && m_pos < m_page.size();
}

QList<QVariantList> Gorunum::rows(int offset, int count)
{
    requireOpen();
    QList<QVariantList> out;
    // Leaves page and cursor alone, though fetchAt() may remember a new anchor. A row being edited
    // appears with its stored values.
    const QList<Row> raw = fetchAt(offset, count);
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
    // Drops a waiting first-page read, since the page is about to be replaced.
    m_pending = false;
    requireOpen();
    checkBrowse();
    const QList<Row> rows = fetchAt(rowNumber, PageSize);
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
