#pragma once

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <vector>

// One row as the engine gave it, kept compactly: numbers as they are, texts
// as their UTF-8 bytes. A column becomes a QVariant only when it is read, so
// walking many rows costs little more than the engine's own work.
class RawRow
{
public:
    void reserve(int columns) { m_cells.reserve(std::size_t(columns)); }
    void addNull() { m_cells.push_back(Cell{Kind::Null, {0}}); }
    void addInt(std::int64_t value) { Cell c{Kind::Int, {0}}; c.i = value; m_cells.push_back(c); }
    void addReal(double value) { Cell c{Kind::Real, {0}}; c.d = value; m_cells.push_back(c); }
    void addText(const char *utf8, int length);
    void addVariant(const QVariant &value);

    int size() const { return int(m_cells.size()); }
    bool isEmpty() const { return m_cells.empty(); }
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
    std::vector<Cell> m_cells;
    QByteArray m_text;
};
