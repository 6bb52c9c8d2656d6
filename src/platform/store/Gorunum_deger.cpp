/*
 * Turns column names into values of the current row, and new values into the row being edited. The
 * typed getters go through value(), which finds the column and lets currentValue() pick the
 * source: the edit buffer during Edit or Insert, otherwise the row in the page, converted from its
 * stored form. setValue() fills that buffer and marks the column as changed, so edit() or append()
 * has to come first.
 */
#include "platform/store/Gorunum.h"

#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/VeriHatasi.h"

// The values of the current row: reading them in the program's form and
// writing them into the row being edited.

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

// The spelling as given is tried first, which saves the lower-casing when it matches. An unknown
// name throws, so callers use the result as an index without checking it.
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
    // A column without a definition has no type to convert to, so its value passes as read; a null
    // of whatever type becomes an invalid QVariant.
    if (!def)
        return raw.isNull() ? QVariant() : raw;
    return DegerDonusumu::fromStore(*def, raw, baglanti().dialect());
}

QVariant Gorunum::currentValue(int column) const
{
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.at(column);
    // hasRow() also carries out a delayed first read, so it has to run before m_page is used.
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
    // The key is taken from the page even during an edit; setValue() refuses the key column, so no
    // newer key can come from there.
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
    // A text too long for its column is refused with the field's name, as
    // every other write of the store refuses it. A character a field refuses
    // is looked for when the row is posted, in every field at once.
    if (def && m_table && value.typeId() == QMetaType::QString)
        if (const QString uzun = MetinSiniri::sigmaDenetle(m_table->name, def->name,
                                                           MetinSiniri::alanAdi(m_table->name, def->name), value.toString());
            !uzun.isEmpty())
            throw VeriHatasi(uzun);
    // Reached only after the checks above, so a refused value leaves the earlier one and its
    // changed mark as they were.
    m_buffer[index] = def ? DegerDonusumu::coerce(*def, value) : value;
    m_changed[index] = true;
}
