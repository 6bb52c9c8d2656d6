#pragma once

#include <QByteArray>
#include <QVariant>

#include <cstdint>

// One row as the engine gave it, kept compactly in one block of memory:
// numbers as they are, texts as their UTF-8 bytes. A column becomes a
// QVariant only when it is read, so walking many rows costs little more
// than the engine's own work.
class HamSatir
{
public:
    // Makes room for the row's columns; called before the first add.
    void reserve(int columns);
    void addNull();
    void addInt(std::int64_t value);
    void addReal(double value);
    void addText(const char *utf8, int length);
    void addVariant(const QVariant &value);

    int size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // The engine's value: qlonglong, double, QString or null.
    QVariant at(int column) const;

private:
    enum class Kind : std::uint8_t { Null, Int, Real, Text };
    struct Cell
    {
        Kind kind;
        union {
            std::int64_t i;
            double d;
            struct { std::int32_t offset; std::int32_t length; } text;
        };
    };
    void put(const Cell &cell);
    Cell cell(int column) const;

    // The cells of all columns first, then the bytes of the texts.
    QByteArray m_data;
    int m_count = 0;
    int m_capacity = 0;
};

Q_DECLARE_TYPEINFO(HamSatir, Q_RELOCATABLE_TYPE);

// Hands a program value to `sink` in the form the engine keeps it: sink() for
// no value, else sink(std::int64_t), sink(double) or sink(const QByteArray &)
// with the text's UTF-8 bytes.
template<typename Sink>
void toEngineForm(const QVariant &value, Sink &&sink)
{
    if (!value.isValid() || value.isNull())
        return sink();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        return sink(std::int64_t(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sink(value.toDouble());
    default:
        return sink(value.toString().toUtf8());
    }
}
