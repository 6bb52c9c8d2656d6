/*
 * Turns the filter and sort texts of the windows into SQL conditions with bound values and into
 * lists of sort keys. For a filter, parse checks the length, tokenize cuts the text into tokens,
 * and a recursive descent parser walks them from orExpr through andExpr and unary to comparison.
 * Each level returns a Frag, which carries three versions of the same condition side by side, and
 * run picks from these what goes into the Condition. Column names pass through the caller's
 * resolver, and values become "?" parameters. parseSort is separate and works by splitting at
 * commas.
 */
#include "platform/store/FiltreMetni.h"

#include "platform/store/DegerDonusumu.h"
#include "platform/store/VeriHatasi.h"

#include <QDateTime>
#include <QRegularExpression>

namespace FiltreMetni {
namespace {

enum class Tok { End, LParen, RParen, Column, String, Bare, Op, And, Or, Not, Is, Null, Like };

// The text holds a column name without its brackets, or a value without its quotes and with
// doubled quotes already undone.
struct Token
{
    Tok kind = Tok::End;
    QString text;
};

QString syntaxError(const QString &text)
{
    return QStringLiteral("Filtre metni anlaşılamadı: %1").arg(text);
}

// Bounds on what a filter may be, so a damaged or hostile text (a setting, a
// template) ends in a message instead of exhausting the stack or the engine.
constexpr qsizetype MaxFilterLength = 10000;
// Counts nested unary() calls, the innermost comparison included, so 63 pairs of parentheses
// around one comparison pass and 64 are refused.
constexpr int MaxFilterDepth = 64;

// Splits the text and closes the list with an End token, which lets the parser peek without
// checking the list's size. Positions are int, which is enough because parse has refused texts
// over MaxFilterLength.
QList<Token> tokenize(const QString &s)
{
    QList<Token> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) { ++i; continue; }
        if (c == QLatin1Char('(')) { out.append({Tok::LParen, QStringLiteral("(")}); ++i; continue; }
        if (c == QLatin1Char(')')) { out.append({Tok::RParen, QStringLiteral(")")}); ++i; continue; }
        // Text in brackets is a column even when it spells a keyword: [And] is a name, And is an
        // operator.
        if (c == QLatin1Char('[')) {
            const int close = int(s.indexOf(QLatin1Char(']'), i + 1));
            if (close < 0)
                throw VeriHatasi(syntaxError(s));
            out.append({Tok::Column, s.mid(i + 1, close - i - 1).trimmed()});
            i = close + 1;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('#')) {
            // A quote inside the value is written twice; it stays data.
            QString value;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s.at(j) == c) {
                    // 'O''Brien' yields O'Brien. Between # signs there is no doubling, so the next
                    // # ends the value, as in #01.12.2026#.
                    if (c != QLatin1Char('#') && j + 1 < n && s.at(j + 1) == c) {
                        value.append(c);
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value.append(s.at(j++));
            }
            if (!closed)
                throw VeriHatasi(syntaxError(s));
            out.append({Tok::String, value});
            i = j;
            continue;
        }
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=') || c == QLatin1Char('!')) {
            QString op(c);
            // Two-character operators are taken whole: <=, >=, <>, != and ==. The last two are
            // rewritten below, so the parser sees one spelling for each operator. "=>" is not
            // among them: it becomes two operators and comparison() refuses the second.
            if (i + 1 < n && (s.at(i + 1) == QLatin1Char('=') || (c == QLatin1Char('<') && s.at(i + 1) == QLatin1Char('>')))) {
                op.append(s.at(i + 1));
                ++i;
            }
            ++i;
            if (op == QLatin1String("!") )
                throw VeriHatasi(syntaxError(s));
            if (op == QLatin1String("!="))
                op = QStringLiteral("<>");
            if (op == QLatin1String("=="))
                op = QStringLiteral("=");
            out.append({Tok::Op, op});
            continue;
        }
        // A bare word: a column name, a keyword or an unquoted value.
        int j = i;
        // Each character that stops this loop has its own branch above, so a word has at least one
        // character and the outer loop moves on.
        while (j < n && !s.at(j).isSpace() && s.at(j) != QLatin1Char('(') && s.at(j) != QLatin1Char(')')
               && s.at(j) != QLatin1Char('<') && s.at(j) != QLatin1Char('>') && s.at(j) != QLatin1Char('=')
               && s.at(j) != QLatin1Char('!') && s.at(j) != QLatin1Char('\''))
            ++j;
        const QString word = s.mid(i, j - i);
        // QString::toUpper ignores the locale, so "is" and "like" are recognised under Turkish
        // settings too.
        const QString upper = word.toUpper();
        Tok kind = Tok::Bare;
        if (upper == QLatin1String("AND")) kind = Tok::And;
        else if (upper == QLatin1String("OR")) kind = Tok::Or;
        else if (upper == QLatin1String("NOT")) kind = Tok::Not;
        else if (upper == QLatin1String("IS")) kind = Tok::Is;
        else if (upper == QLatin1String("NULL")) kind = Tok::Null;
        else if (upper == QLatin1String("LIKE")) kind = Tok::Like;
        out.append({kind, word});
        i = j;
    }
    out.append({Tok::End, QString()});
    return out;
}

// One piece of the condition in three versions: complete, without lower bounds (after) and without
// upper bounds (before). Each version has its own value list, whose order must match the "?" marks
// in its text; join therefore appends text and values together. For "[a]>=1 and [a]<=9" the
// version "after" reads "1 = 1 AND a <= ?" with the single value 9.
struct Frag
{
    QString all, after, before;
    QVariantList vAll, vAfter, vBefore;

    static Frag plain(const QString &sql, const QVariantList &values = {})
    {
        return Frag{sql, sql, sql, values, values, values};
    }
    Frag &join(const QString &glue, const Frag &o)
    {
        all += glue + o.all;
        after += glue + o.after;
        before += glue + o.before;
        vAll += o.vAll;
        vAfter += o.vAfter;
        vBefore += o.vBefore;
        return *this;
    }
    Frag wrapped(const QString &prefix, const QString &suffix) const
    {
        return Frag{prefix + all + suffix, prefix + after + suffix, prefix + before + suffix, vAll, vAfter, vBefore};
    }
};

// Used for one text and then dropped. It keeps a reference to the resolver, so the resolver must
// outlive it.
class FiltreCozumleyici
{
public:
    FiltreCozumleyici(const QString &text, const ColumnResolver &resolve, Dialect dialect)
        : m_text(text), m_tokens(tokenize(text)), m_resolve(resolve), m_dialect(dialect) {}

    Condition run()
    {
        const Frag f = orExpr();
        // Tokens left over mean two conditions without an operator between them, or a stray
        // closing parenthesis.
        if (peek().kind != Tok::End)
            throw VeriHatasi(syntaxError(m_text));
        Condition c;
        c.sql = f.all;
        c.values = f.vAll;
        // Dropping a bound is sound only where the conditions are joined by AND. In "[a]>5 or
        // [b]=1" it would give "1 = 1 OR b = ?", which lets every row through. With bounds on two
        // columns there is no single range column either, so in both cases the three versions are
        // the same.
        if (m_rangeColumns.size() == 1 && m_topLevelAndOnly) {
            c.rangeColumn = m_rangeColumns.first();
            c.sqlAfter = f.after;
            c.valuesAfter = f.vAfter;
            c.sqlBefore = f.before;
            c.valuesBefore = f.vBefore;
        } else {
            c.sqlAfter = c.sqlBefore = c.sql;
            c.valuesAfter = c.valuesBefore = c.values;
        }
        return c;
    }

private:
    const Token &peek() const { return m_tokens.at(m_pos); }
    // May step past the End token. That does no harm, because the callers that can meet End here
    // throw at once and do not peek again.
    Token take() { return m_tokens.at(m_pos++); }
    void expect(Tok kind)
    {
        if (take().kind != kind)
            throw VeriHatasi(syntaxError(m_text));
    }

    // The lowest precedence: "a=1 or b=2 and c=3" groups as a=1 or (b=2 and c=3). SQL groups the
    // same way, so the joined text needs no extra parentheses.
    Frag orExpr()
    {
        Frag f = andExpr();
        while (peek().kind == Tok::Or) {
            take();
            m_topLevelAndOnly = false;
            f.join(QStringLiteral(" OR "), andExpr());
        }
        return f;
    }

    Frag andExpr()
    {
        Frag f = unary();
        while (peek().kind == Tok::And) {
            take();
            f.join(QStringLiteral(" AND "), unary());
        }
        return f;
    }

    Frag unary()
    {
        // Counts the depth for as long as this call lasts. Conditions side by side do not add up,
        // because the destructor lowers the count again before the next one starts.
        struct Depth
        {
            int &d;
            explicit Depth(int &depth, const QString &text) : d(depth)
            {
                if (++d > MaxFilterDepth) {
                    // A destructor does not run for an object whose constructor throws, so the
                    // count is put back by hand.
                    --d;
                    throw VeriHatasi(QStringLiteral("Filtre metni çok derin iç içe (en çok %1 düzey): %2")
                                         .arg(MaxFilterDepth)
                                         .arg(text.left(80)));
                }
            }
            ~Depth() { --d; }
        } depth(m_depth, m_text);
        if (peek().kind == Tok::Not) {
            take();
            // Under NOT a dropped bound would turn into NOT 1 = 1 and shut every row out.
            m_topLevelAndOnly = false;
            return unary().wrapped(QStringLiteral("NOT "), QString());
        }
        if (peek().kind == Tok::LParen) {
            take();
            const Frag inner = orExpr();
            expect(Tok::RParen);
            return inner.wrapped(QStringLiteral("("), QStringLiteral(")"));
        }
        return comparison();
    }

    // Reads one column, operator and value. The column has to stand on the left, bracketed or
    // bare; a quoted text there is refused. The SQL gets the name the resolver returned, not the
    // one in the text.
    Frag comparison()
    {
        const Token col = take();
        if (col.kind != Tok::Column && col.kind != Tok::Bare)
            throw VeriHatasi(syntaxError(m_text));
        FiltreMetni::ColumnRef ref;
        if (!m_resolve(col.text, ref))
            throw VeriHatasi(QStringLiteral("Filtre metninde bilinmeyen alan: %1").arg(col.text));
        const QString quoted = Schema::quoteName(ref.name, m_dialect);

        if (peek().kind == Tok::Is) {
            take();
            bool negate = false;
            if (peek().kind == Tok::Not) { take(); negate = true; }
            expect(Tok::Null);
            return Frag::plain(quoted + (negate ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")));
        }
        if (peek().kind == Tok::Like) {
            take();
            const Token v = take();
            if (v.kind != Tok::String && v.kind != Tok::Bare)
                throw VeriHatasi(syntaxError(m_text));
            QString pattern = v.text;
            // "Kah*" becomes "Kah%". A % or _ already in the text keeps its SQL meaning, and the
            // pattern is bound as text whatever the column's type.
            pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
            return Frag::plain(quoted + QStringLiteral(" LIKE ?"), {pattern});
        }
        const Token op = take();
        if (op.kind != Tok::Op)
            throw VeriHatasi(syntaxError(m_text));
        const Token v = take();
        // In SQL "= NULL" matches no row, so = and <> become IS NULL and IS NOT NULL; other
        // operators are refused. This applies to the bare word: 'null' in quotes is an ordinary
        // value.
        if (v.kind == Tok::Null) {
            if (op.text == QLatin1String("="))
                return Frag::plain(quoted + QStringLiteral(" IS NULL"));
            if (op.text == QLatin1String("<>"))
                return Frag::plain(quoted + QStringLiteral(" IS NOT NULL"));
            throw VeriHatasi(syntaxError(m_text));
        }
        if (v.kind != Tok::String && v.kind != Tok::Bare)
            throw VeriHatasi(syntaxError(m_text));
        Frag f = Frag::plain(quoted + QLatin1Char(' ') + op.text + QStringLiteral(" ?"), {convert(ref, v)});
        const bool lower = op.text == QLatin1String(">") || op.text == QLatin1String(">=");
        const bool upper = op.text == QLatin1String("<") || op.text == QLatin1String("<=");
        if (lower || upper) {
            // Compared by the resolver's name, so two spellings of one column count as one range
            // column.
            if (!m_rangeColumns.contains(ref.name))
                m_rangeColumns.append(ref.name);
            QString &dropped = lower ? f.after : f.before;
            QVariantList &droppedValues = lower ? f.vAfter : f.vBefore;
            // A condition that holds for every row takes the bound's place, so the AND around it
            // stays valid SQL. Its value must go too, or the later values would slip to the wrong
            // "?".
            dropped = QStringLiteral("1 = 1");
            droppedValues.clear();
        }
        return f;
    }

    QVariant convert(const FiltreMetni::ColumnRef &ref, const Token &v) const
    {
        if (!ref.def) {
            // A column of a statement whose type is unknown: a bare number
            // compares as a number, anything else as a text.
            if (v.kind == Tok::Bare) {
                bool ok = false;
                const qlonglong i = v.text.toLongLong(&ok);
                if (ok)
                    return i;
                // A comma counts as the decimal sign here as well: 2,5 is bound as 2.5. The same
                // value in quotes stays a text.
                const double d = QString(v.text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                if (ok)
                    return d;
            }
            return v.text;
        }
        const ColumnDef &def = *ref.def;
        QString text = v.text;
        // One dot and no comma is read as a decimal sign; a text with several dots, such as
        // 1.250.000, goes on unchanged.
        if (def.isNumeric() && !text.contains(QLatin1Char(',')) && text.count(QLatin1Char('.')) == 1)
            text.replace(QLatin1Char('.'), QLatin1Char(',')); // "100.5" as well as "100,5"
        QVariant value;
        if (def.type == ColumnType::DateTime) {
            // ISO dates such as 2026-12-01 are tried first, then the form that fromText reads.
            const QDateTime iso = QDateTime::fromString(text.trimmed(), Qt::ISODate);
            value = iso.isValid() ? QVariant(iso) : DegerDonusumu::fromText(def, text);
        } else if (def.type == ColumnType::Text || def.type == ColumnType::Memo) {
            value = text; // a filter value is not held to the column's length
        } else {
            value = DegerDonusumu::fromText(def, text);
        }
        if (value.isNull())
            return QVariant();
        // Works on a copy, since the definition belongs to the schema; as Memo the value is not
        // held to the column's length here either.
        ColumnDef unlimited = def;
        if (unlimited.type == ColumnType::Text)
            unlimited.type = ColumnType::Memo;
        return DegerDonusumu::toStore(unlimited, value, m_dialect);
    }

    QString m_text;
    QList<Token> m_tokens;
    int m_pos = 0;
    const ColumnResolver &m_resolve;
    Dialect m_dialect;
    QStringList m_rangeColumns;
    bool m_topLevelAndOnly = true;
    int m_depth = 0;
};

} // namespace

// A blank text gives an empty Condition, which means every row. The length is checked before the
// tokenizer runs, so an overlong text costs nothing.
Condition parse(const QString &text, const ColumnResolver &resolve, Dialect dialect)
{
    if (text.trimmed().isEmpty())
        return Condition();
    if (text.size() > MaxFilterLength)
        throw VeriHatasi(QStringLiteral("Filtre metni çok uzun (en çok %1 karakter).").arg(MaxFilterLength));
    return FiltreCozumleyici(text, resolve, dialect).run();
}

// An empty text gives no keys. Empty parts are skipped, but a part made of spaces is an error, so
// "a,,b" passes and "a, " does not.
QList<SortKey> parseSort(const QString &text, const ColumnResolver &resolve)
{
    QList<SortKey> keys;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString p = part.trimmed();
        SortKey key;
        static const QRegularExpression direction(QStringLiteral("\\s+(ASC|DESC)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
        // "[UrunSatisNo] DESC" matches from the space on, leaving [UrunSatisNo] with descending
        // set. The pattern needs a space in front, so a column that is itself called Desc is still
        // a name.
        const auto m = direction.match(p);
        if (m.hasMatch()) {
            key.descending = m.captured(1).toUpper() == QLatin1String("DESC");
            p = p.left(m.capturedStart()).trimmed();
        }
        if (p.startsWith(QLatin1Char('[')) && p.endsWith(QLatin1Char(']')))
            p = p.mid(1, p.size() - 2).trimmed();
        FiltreMetni::ColumnRef ref;
        if (p.isEmpty() || !resolve(p, ref))
            throw VeriHatasi(QStringLiteral("Sıralama metninde bilinmeyen alan: %1").arg(p));
        key.column = ref.name;
        keys.append(key);
    }
    return keys;
}

// The counterpart of the quote handling in tokenize: O'Brien becomes 'O''Brien' and is read back
// as O'Brien.
QString quoted(const QString &value)
{
    return QLatin1Char('\'') + QString(value).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace FiltreMetni
