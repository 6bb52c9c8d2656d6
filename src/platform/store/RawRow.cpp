/*
 * Lays a row's texts end to end in one byte buffer, where each text cell holds only its offset and
 * length.
 */
#include "platform/store/RawRow.h"

#include <QString>

void RawRow::addText(const char *utf8, int length)
{
    Cell c{Kind::Text, {0}};
    // Taken before the append: after "abc" at 0, "de" gets offset 3 and length 2. An offset stays
    // right when the growing buffer moves.
    c.text.offset = std::int32_t(m_text.size());
    c.text.length = length;
    m_text.append(utf8, length);
    m_cells.push_back(c);
}

void RawRow::addVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        addNull();
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        addInt(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        addReal(value.toDouble());
        break;
    // Other types are kept as their text, so at() gives a QString back for them, not the type that
    // was added.
    default: {
        const QByteArray bytes = value.toString().toUtf8();
        addText(bytes.constData(), int(bytes.size()));
    }
    }
}

QVariant RawRow::at(int column) const
{
    // A column out of range reads the same as a stored null.
    if (column < 0 || column >= size())
        return QVariant();
    const Cell &c = m_cells[std::size_t(column)];
    switch (c.kind) {
    case Kind::Null:
        return QVariant();
    case Kind::Int:
        return QVariant::fromValue<qlonglong>(c.i);
    case Kind::Real:
        return c.d;
    case Kind::Text:
        return QString::fromUtf8(m_text.constData() + c.text.offset, c.text.length);
    }
    return QVariant();
}
