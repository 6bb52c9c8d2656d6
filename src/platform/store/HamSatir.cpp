/*
 * Builds a row by appending: each add fills the next fixed-size cell at the front of m_data, while
 * text bytes go to its end. put() and addText() enlarge the cell block through reserve() when it
 * is full. at() copies a cell back out and decodes it by its kind.
 */
#include "platform/store/HamSatir.h"

#include <QString>

#include <cstring>

void HamSatir::reserve(int columns)
{
    if (columns <= m_capacity)
        return;
    // Room for the cells and for texts of a usual row.
    m_data.reserve(qsizetype(columns) * qsizetype(sizeof(Cell)) + 8 * columns);
    if (m_data.size() > qsizetype(m_capacity) * qsizetype(sizeof(Cell))) {
        // Texts are there already: move them behind the larger cell block.
        const QByteArray text = m_data.mid(qsizetype(m_capacity) * qsizetype(sizeof(Cell)));
        // Text offsets count from the end of the cell block, not from the start of m_data, so the
        // cells already stored stay right after this move.
        m_data.resize(qsizetype(columns) * qsizetype(sizeof(Cell)));
        m_data.append(text);
    } else {
        m_data.resize(qsizetype(columns) * qsizetype(sizeof(Cell)));
    }
    m_capacity = columns;
}

void HamSatir::put(const Cell &c)
{
    // Without an earlier reserve() the capacity grows 0, 8, 24, 56.
    if (m_count == m_capacity)
        reserve(m_capacity * 2 + 8);
    std::memcpy(m_data.data() + qsizetype(m_count) * qsizetype(sizeof(Cell)), &c, sizeof(Cell));
    ++m_count;
}

HamSatir::Cell HamSatir::cell(int column) const
{
    Cell c;
    std::memcpy(&c, m_data.constData() + qsizetype(column) * qsizetype(sizeof(Cell)), sizeof(Cell));
    return c;
}

void HamSatir::addNull()
{
    Cell c{Kind::Null, {0}};
    put(c);
}

void HamSatir::addInt(std::int64_t value)
{
    Cell c{Kind::Int, {0}};
    c.i = value;
    put(c);
}

void HamSatir::addReal(double value)
{
    Cell c{Kind::Real, {0}};
    c.d = value;
    put(c);
}

void HamSatir::addText(const char *utf8, int length)
{
    // Grown before the text is appended, so the put() below finds a free cell.
    if (m_count == m_capacity)
        reserve(m_capacity * 2 + 8);
    Cell c{Kind::Text, {0}};
    // With "ab" stored first, a following "cde" gets offset 2 and length 3.
    c.text.offset = std::int32_t(m_data.size() - qsizetype(m_capacity) * qsizetype(sizeof(Cell)));
    c.text.length = length;
    m_data.append(utf8, length);
    put(c);
}

void HamSatir::addVariant(const QVariant &value)
{
    struct Add
    {
        HamSatir &row;
        void operator()() { row.addNull(); }
        void operator()(std::int64_t v) { row.addInt(v); }
        void operator()(double v) { row.addReal(v); }
        void operator()(const QByteArray &utf8) { row.addText(utf8.constData(), int(utf8.size())); }
    };
    toEngineForm(value, Add{*this});
}

QVariant HamSatir::at(int column) const
{
    // A column outside the row reads the same as a stored null: an invalid QVariant.
    if (column < 0 || column >= m_count)
        return QVariant();
    const Cell c = cell(column);
    switch (c.kind) {
    case Kind::Null:
        return QVariant();
    case Kind::Int:
        return QVariant::fromValue<qlonglong>(c.i);
    case Kind::Real:
        return c.d;
    case Kind::Text:
        return QString::fromUtf8(m_data.constData() + qsizetype(m_capacity) * qsizetype(sizeof(Cell)) + c.text.offset,
                                 c.text.length);
    }
    return QVariant();
}
