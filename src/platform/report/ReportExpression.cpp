/*
 * Parses and evaluates the bracketed expressions in report texts and formats their values.
 * expandReportText() finds each bracket, has Parser build a tree of Nodes, lets eval() walk it
 * with an ExpressionContext supplying fields, variables and rows, and prints the result with
 * formatReportValue(). Values are exact Money, double Number, text or null, and arithmetic stays
 * exact as long as no Number takes part in a sum or difference. An empty optional means "no value"
 * at each stage and ends with the expression printed as it was written.
 */
#include "platform/report/ReportExpression.h"

#include "platform/text/Quantity.h"
#include "platform/text/Texts.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRegularExpression>

#include <cmath>

// One step of the expression tree. Negate and Sum use `left` alone; the other operators need both
// sides set, which the parser ensures before it returns a tree. Trees are handed out as const, so
// copies of an expression can share one.
struct ReportExpression::Node
{
    enum class Op { Literal, Field, Variable, Negate, Add, Sub, Mul, Div, Sum };
    Op op = Op::Literal;
    ReportValue literal;
    QString a; // dataset, variable or band name
    QString b; // field name
    std::shared_ptr<const Node> left, right;
};

using Node = ReportExpression::Node;

// ---------------------------------------------------------------- values

ReportValue ReportValue::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    // Money is a type of its own without a QMetaType constant for the switch, so it is compared
    // first; otherwise it would fall through to toString() and lose its exactness.
    if (v.metaType() == QMetaType::fromType<Money>())
        return ofMoney(v.value<Money>());
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return ofNumber(v.toDouble());
    case QMetaType::Bool:
        return ofNumber(v.toBool() ? 1 : 0);
    // Dates and times become text in the program's own style at once, so a number format no longer
    // sees a date behind them.
    case QMetaType::QDate:
        return ofText(Texts::date(v.toDate()));
    case QMetaType::QTime:
        return ofText(Texts::time(v.toTime()));
    case QMetaType::QDateTime:
        return ofText(Texts::generalDateTime(v.toDateTime()));
    default:
        return ofText(v.toString());
    }
}

// Gives nothing for null and for text that does not read as an amount. The formatting and
// arithmetic below use this to tell whether a value is numeric at all.
std::optional<Money> ReportValue::toMoney() const
{
    switch (kind) {
    case Kind::Money:
        return money;
    case Kind::Number:
        return Money::fromDouble(number);
    case Kind::Text:
        return Money::parse(text);
    case Kind::Null:
        break;
    }
    return std::nullopt;
}

// Text is read by the same Money::parse() as in toMoney(), so both agree on which texts are
// numbers.
std::optional<double> ReportValue::toNumber() const
{
    switch (kind) {
    case Kind::Money:
        return money.toDouble();
    case Kind::Number:
        return number;
    case Kind::Text:
        if (auto m = Money::parse(text))
            return m->toDouble();
        return std::nullopt;
    case Kind::Null:
        break;
    }
    return std::nullopt;
}

namespace {

// An exact amount to the given decimals (0 to 4), halves away from zero.
Money roundedAway(Money m, int decimals)
{
    // Units are ten-thousandths, so step is the size of the last kept decimal: 100 for two
    // decimals. An amount of 1.2350 is 12350 units; (12350 + 50) / 100 * 100 gives 12400, which is
    // 1.24.
    std::uint64_t step = 1;
    for (int i = std::clamp(decimals, 0, 4); i < 4; ++i)
        step *= 10;
    const std::int64_t units = m.units();
    const bool negative = units < 0;
    // Rounding works on the magnitude and the sign is put back afterwards, so -1.2350 becomes
    // -1.24 and not -1.23.
    std::uint64_t a = negative ? std::uint64_t(-units) : std::uint64_t(units);
    a = (a + step / 2) / step * step;
    return Money::fromUnits(negative ? -std::int64_t(a) : std::int64_t(a));
}

// An exact amount as text with the given decimals, halves away from zero.
QString moneyDigits(Money m, int decimals, bool thousands)
{
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const std::int64_t units = roundedAway(m, decimals).units();
    const bool negative = units < 0;
    // Counts in the last printed decimal: 1.05 with two decimals is 10500 units, a is 105 and
    // scale is 100, giving "1" and 5.
    std::uint64_t a = (negative ? std::uint64_t(-units) : std::uint64_t(units)) / std::uint64_t(step);
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    QString whole = QString::number(a / scale);
    if (thousands)
        whole = Texts::groupThousands(whole);
    QString out = whole;
    // Padded with zeros to the full number of decimals, so the 5 of 1.05 prints as "05".
    if (decimals > 0)
        out += QLatin1Char(',') + QStringLiteral("%1").arg(a % scale, decimals, 10, QLatin1Char('0'));
    return (negative && a != 0 ? QStringLiteral("-") : QString()) + out;
}

// The double counterpart of moneyDigits(). QString::number() writes a point, which is replaced by
// the decimal comma here.
QString numberDigits(double v, int decimals, bool thousands)
{
    QString s = QString::number(std::abs(v), 'f', decimals);
    // The sign is kept only if a non-zero digit is left after rounding: -0.001 with two decimals
    // prints "0,00", not "-0,00".
    const bool negative = v < 0 && s.contains(QRegularExpression(QStringLiteral("[1-9]")));
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? s : s.left(dot);
    const QString fraction = dot < 0 ? QString() : s.mid(dot + 1);
    if (thousands)
        whole = Texts::groupThousands(whole);
    return (negative ? QStringLiteral("-") : QString()) + whole + (fraction.isEmpty() ? QString() : QLatin1Char(',') + fraction);
}

} // namespace

QString ReportValue::toText() const
{
    switch (kind) {
    case Kind::Null:
        return {};
    case Kind::Text:
        return text;
    case Kind::Number:
        return Texts::number(number);
    case Kind::Money: {
        // As many decimals as the amount has, like a plain number.
        QString s = moneyDigits(money, 4, false);
        // 1.5 comes as "1,5000" and ends as "1,5"; 2 comes as "2,0000" and loses its comma too.
        if (s.contains(QLatin1Char(','))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char(',')))
                s.chop(1);
        }
        return s;
    }
    }
    return {};
}

namespace {

// Matches formats such as "%-8.2n": an optional minus for left alignment, the width, the decimals
// and the kind letter, in capture groups 1 to 4.
const QRegularExpression &formatPattern()
{
    static const QRegularExpression re(QStringLiteral("^%(-?)(\\d*)(?:\\.(\\d+))?([nfdg])$"));
    return re;
}

// A picture of the digits, as report designers write one: "#,##0.00##"
// prints at least two decimals and at most four, thousands grouped, so a
// quantity reads "1,00" beside the amounts and a weighed 0,755 stays whole;
// "0.00##" the same without the grouping.
struct Picture
{
    int least = 0;
    int most = 0;
    bool thousands = false;
};

// For "#,##0.00##" the captures are "#,##", "00" and "##", giving at least 2 and at most 4
// decimals, grouped. Nothing is returned for any other format, and the caller then tries the
// percent form.
std::optional<Picture> picture(const QString &format)
{
    static const QRegularExpression re(QStringLiteral("^(#,##)?0(?:\\.(0*)(#*))?$"));
    const auto m = re.match(format.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // A double has no more than 15 digits worth printing.
    const int most = int(std::min<qsizetype>(m.capturedLength(2) + m.capturedLength(3), 15));
    return Picture{int(std::min<qsizetype>(m.capturedLength(2), most)), most, m.capturedLength(1) > 0};
}

QString pictureText(const ReportValue &value, const Picture &p)
{
    const auto asMoney = value.toMoney();
    // Text that is no amount passes through unchanged, so a picture on a name column does no harm.
    if (!asMoney)
        return value.toText();
    if (value.kind != ReportValue::Kind::Number)
        return Quantity::fromUnits(roundedAway(*asMoney, p.most).units())
            .toText(p.least, p.thousands ? Quantity::Thousands::Grouped : Quantity::Thousands::Plain);
    QString s = numberDigits(value.number, p.most, p.thousands);
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        // Rounded to `most` decimals first, then zeros go until `least` are left: under "0.00##"
        // 0.755 is "0,7550" and prints "0,755", while 1 is "1,0000" and prints "1,00".
        while (s.size() - comma - 1 > p.least && s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
    }
    return s;
}

} // namespace

// Returns a message for a format whose width is beyond the bound and an empty string otherwise. A
// format of another shape, or without a width, is no breach.
QString formatLimitBreach(const QString &format)
{
    const auto m = formatPattern().match(format.trimmed());
    if (!m.hasMatch() || m.captured(2).isEmpty())
        return {};
    bool ok = false;
    const int width = m.captured(2).toInt(&ok);
    // A width too large for an int makes toInt() fail, which counts as too wide as well.
    if (!ok || width > ReportExpression::MaxFormatWidth)
        return QStringLiteral("biçim genişliği en çok %1 olabilir: %2").arg(ReportExpression::MaxFormatWidth).arg(format);
    return {};
}

// Tries the digit picture first, then the percent form; a format that is neither leaves the value
// as plain text. With a recognised format null prints as nothing. asPrinted() repeats the rounding
// done here, so a change in one needs the same change in the other.
QString formatReportValue(const ReportValue &value, const QString &format)
{
    if (const auto p = picture(format))
        return value.kind == ReportValue::Kind::Null ? QString() : pictureText(value, *p);
    const auto m = formatPattern().match(format.trimmed());
    if (format.isEmpty() || !m.hasMatch())
        return value.toText();
    if (value.kind == ReportValue::Kind::Null)
        return {};
    const auto asMoney = value.toMoney();
    // Text that is not an amount prints as it is, without padding.
    if (!asMoney)
        return value.toText();
    const QChar kind = m.captured(4).at(0);
    // A width beyond the bound (from a format no template check saw) is
    // kept to it: padding to millions of blanks only fills the memory.
    const int width = std::min(m.captured(2).toInt(), ReportExpression::MaxFormatWidth);
    // Without a precision two decimals are printed.
    int decimals = m.captured(3).isEmpty() ? 2 : m.captured(3).toInt();
    QString out;
    // Money, and text that reads as an amount, is formatted from exact units; a Number goes
    // through its double.
    const bool exact = value.kind != ReportValue::Kind::Number;
    if (kind == QLatin1Char('d')) {
        out = exact ? moneyDigits(*asMoney, 0, false) : numberDigits(std::trunc(value.number), 0, false);
    } else if (kind == QLatin1Char('g')) {
        out = value.toText();
    } else {
        const bool thousands = kind == QLatin1Char('n');
        // Money holds four decimals. A request for more goes through a double, bounded to 15
        // decimals.
        if (exact && decimals <= 4)
            out = moneyDigits(*asMoney, decimals, thousands);
        else
            out = numberDigits(value.kind == ReportValue::Kind::Number ? value.number : asMoney->toDouble(), std::min(decimals, 15), thousands);
    }
    // The width only pads: longer text is never cut. The minus in the format puts the blanks on
    // the right.
    if (out.size() < width)
        out = m.captured(1).isEmpty() ? out.rightJustified(width, QLatin1Char(' ')) : out.leftJustified(width, QLatin1Char(' '));
    return out;
}

namespace {

// The value as formatReportValue prints it under `format`, as a value: the
// same rounding, so a SUM of rows adds what the rows print.
ReportValue asPrinted(const ReportValue &value, const QString &format)
{
    // Two rows of 0.125 under "%.2n" each print 0,13, so each is added as 0.13 and the SUM shows
    // 0,26, where adding first would give 0,25.
    if (const auto p = picture(format)) {
        const auto asMoney = value.toMoney();
        if (!asMoney)
            return value;
        if (value.kind != ReportValue::Kind::Number)
            return ReportValue::ofMoney(roundedAway(*asMoney, p->most));
        // Rounded by way of text, because numberDigits() rounds the same way; another rounding
        // method could differ from the printed digits on halves.
        return ReportValue::ofNumber(QString::number(value.number, 'f', p->most).toDouble());
    }
    // Without a recognised format nothing is rounded, and the row is added in full.
    const auto m = formatPattern().match(format.trimmed());
    if (!m.hasMatch() || value.kind == ReportValue::Kind::Null)
        return value;
    const auto asMoney = value.toMoney();
    const QChar kind = m.captured(4).at(0);
    // The "g" kind prints the value unrounded, so it is added unrounded too.
    if (!asMoney || kind == QLatin1Char('g'))
        return value;
    const bool exact = value.kind != ReportValue::Kind::Number;
    if (kind == QLatin1Char('d'))
        return exact ? ReportValue::ofMoney(roundedAway(*asMoney, 0)) : ReportValue::ofNumber(std::trunc(value.number));
    const int decimals = m.captured(3).isEmpty() ? 2 : m.captured(3).toInt();
    if (exact && decimals <= 4)
        return ReportValue::ofMoney(roundedAway(*asMoney, decimals));
    const double number = value.kind == ReportValue::Kind::Number ? value.number : asMoney->toDouble();
    return ReportValue::ofNumber(QString::number(number, 'f', std::min(decimals, 15)).toDouble());
}

} // namespace

// ---------------------------------------------------------------- parser

namespace {

// Recursive descent over the text: expr() handles + and -, term() * and /, factor() the rest, so
// the deeper method binds tighter. A method that fails records a message and returns null, and its
// callers pass the null up. A Parser is good for one parse() call, as position and errors are not
// reset.
class Parser
{
public:
    explicit Parser(const QString &text) : m_s(text) {}

    std::shared_ptr<const Node> parse(QString *error)
    {
        // Checked before any parsing, so the work on an overlong text stays at this comparison.
        if (m_s.size() > ReportExpression::MaxLength) {
            limit(QStringLiteral("ifade en çok %1 karakter olabilir").arg(ReportExpression::MaxLength));
            if (error)
                *error = m_error;
            return {};
        }
        auto n = expr();
        skip();
        // expr() stops at the first thing it cannot use. Anything left over, such as the second
        // word in "a b", is an error and not silently dropped.
        if (n && m_pos < m_s.size())
            fail(QStringLiteral("unexpected \"%1\"").arg(m_s.mid(m_pos)));
        // The message decides, not the tree: quoted() reports an unclosed quote but still returns
        // text, so a node can exist although the parse failed.
        if (!m_error.isEmpty()) {
            if (error)
                *error = m_error;
            return {};
        }
        return n;
    }

private:
    void skip()
    {
        while (m_pos < m_s.size() && m_s.at(m_pos).isSpace())
            ++m_pos;
    }
    // Skips blanks for good, even when the character does not match. This is what allows blanks
    // between any two tokens.
    bool peek(QChar c)
    {
        skip();
        return m_pos < m_s.size() && m_s.at(m_pos) == c;
    }
    bool take(QChar c)
    {
        if (!peek(c))
            return false;
        ++m_pos;
        return true;
    }
    // The first message wins, since later ones are mostly consequences of it.
    void fail(const QString &why)
    {
        if (m_error.isEmpty())
            m_error = why;
    }

public:
    // The bound the text broke, if the parse stopped at one.
    QString limitError() const { return m_limitError; }

private:
    // Records a broken bound apart from ordinary syntax errors, so that limitBreach() can report
    // the one without the other.
    void limit(const QString &why)
    {
        if (m_limitError.isEmpty())
            m_limitError = why;
        fail(why);
    }
    static std::shared_ptr<Node> make(Node::Op op)
    {
        auto n = std::make_shared<Node>();
        n->op = op;
        return n;
    }

    // Each new operator takes the tree so far as its left side, so 5 - 2 - 1 is (5 - 2) - 1. A
    // missing right side fails the whole expression.
    std::shared_ptr<const Node> expr()
    {
        auto left = term();
        while (left) {
            Node::Op op;
            if (take(QLatin1Char('+')))
                op = Node::Op::Add;
            else if (take(QLatin1Char('-')))
                op = Node::Op::Sub;
            else
                break;
            auto n = make(op);
            n->left = left;
            n->right = term();
            if (!n->right)
                return {};
            left = n;
        }
        return left;
    }

    std::shared_ptr<const Node> term()
    {
        auto left = factor();
        while (left) {
            Node::Op op;
            if (take(QLatin1Char('*')))
                op = Node::Op::Mul;
            else if (take(QLatin1Char('/')))
                op = Node::Op::Div;
            else
                break;
            auto n = make(op);
            n->left = left;
            n->right = factor();
            if (!n->right)
                return {};
            left = n;
        }
        return left;
    }

    // Accepts letters of any script, digits and underscores. It may return an empty string;
    // callers that need a name check for that.
    QString identifier()
    {
        skip();
        const qsizetype start = m_pos;
        while (m_pos < m_s.size() && (m_s.at(m_pos).isLetterOrNumber() || m_s.at(m_pos) == QLatin1Char('_')))
            ++m_pos;
        return m_s.mid(start, m_pos - start);
    }

    QString quoted(QChar q)
    {
        // The opening quote has been taken; a doubled quote stands for one.
        QString out;
        // Reads characters directly, without skip(), so blanks inside quotes are kept. 'it''s'
        // gives it's.
        while (m_pos < m_s.size()) {
            const QChar c = m_s.at(m_pos++);
            if (c == q) {
                if (m_pos < m_s.size() && m_s.at(m_pos) == q) {
                    out += q;
                    ++m_pos;
                    continue;
                }
                return out;
            }
            out += c;
        }
        fail(QStringLiteral("unclosed quote"));
        return out;
    }

    std::shared_ptr<const Node> fieldAfter(const QString &dataset)
    {
        // dataset has been read; expects ."Field"
        if (!take(QLatin1Char('.')) || !take(QLatin1Char('"'))) {
            fail(QStringLiteral("a field is written dataset.\"Field\""));
            return {};
        }
        auto n = make(Node::Op::Field);
        n->a = dataset;
        n->b = quoted(QLatin1Char('"'));
        return n;
    }

    // Reads one operand: a sign, a parenthesis, a field, a quoted text, a number, a SUM or a
    // variable. The first character decides, and the order of the tests matters, since
    // identifier() would also accept digits.
    std::shared_ptr<const Node> factor()
    {
        // Each bracket, sign or SUM nests one level: the bound keeps a
        // template of thousands of brackets from overflowing the stack.
        struct Level
        {
            // Counts up on entry and down on each way out, so the many early returns below cannot
            // leave m_depth too high.
            int &d;
            explicit Level(int &depth) : d(++depth) {}
            ~Level() { --d; }
        } level(m_depth);
        if (m_depth > ReportExpression::MaxDepth) {
            limit(QStringLiteral("ifade en çok %1 düzey iç içe olabilir").arg(ReportExpression::MaxDepth));
            return {};
        }
        skip();
        if (m_pos >= m_s.size()) {
            fail(QStringLiteral("an expression is missing"));
            return {};
        }
        const QChar c = m_s.at(m_pos);
        // The sign takes a single factor, so -2 * 3 is (-2) * 3.
        if (take(QLatin1Char('-'))) {
            auto n = make(Node::Op::Negate);
            n->left = factor();
            return n->left ? n : nullptr;
        }
        if (take(QLatin1Char('('))) {
            auto n = expr();
            // If expr() failed, its own message came first and is the one that stays.
            if (!take(QLatin1Char(')'))) {
                fail(QStringLiteral("\")\" is missing"));
                return {};
            }
            return n;
        }
        // <ds."Field"> and the bare ds."Field" further down give the same node.
        if (take(QLatin1Char('<'))) {
            auto n = fieldAfter(identifier());
            if (n && !take(QLatin1Char('>'))) {
                fail(QStringLiteral("\">\" is missing"));
                return {};
            }
            return n;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++m_pos;
            auto n = make(Node::Op::Literal);
            n->literal = ReportValue::ofText(quoted(c));
            return n;
        }
        if (c.isDigit()) {
            const qsizetype start = m_pos;
            while (m_pos < m_s.size() && (m_s.at(m_pos).isDigit() || m_s.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            bool ok = false;
            const QString digits = m_s.mid(start, m_pos - start);
            const double v = digits.toDouble(&ok);
            if (!ok) {
                fail(QStringLiteral("\"%1\" is not a number").arg(digits));
                return {};
            }
            auto n = make(Node::Op::Literal);
            // Literals with up to four decimals are exact amounts.
            const auto m = Money::parse(QString(digits).replace(QLatin1Char('.'), QLatin1Char(',')));
            // 1.25 has two digits after the point and becomes Money; 0.12345 has five and stays a
            // double, as Money would lose the last one.
            n->literal = m && digits.section(QLatin1Char('.'), 1).size() <= 4 ? ReportValue::ofMoney(*m) : ReportValue::ofNumber(v);
            return n;
        }
        const QString id = identifier();
        if (id.isEmpty()) {
            fail(QStringLiteral("unexpected \"%1\"").arg(c));
            return {};
        }
        // A point after the name marks a field, so this comes before the tests for SUM and
        // variables.
        if (peek(QLatin1Char('.')))
            return fieldAfter(id);
        // SUM is special only before an opening parenthesis; otherwise it is a variable name like
        // any other.
        if (id.compare(QLatin1String("SUM"), Qt::CaseInsensitive) == 0 && take(QLatin1Char('('))) {
            // A SUM inside a SUM walks rows × rows, and more for each level.
            if (m_inSum) {
                limit(QStringLiteral("SUM içinde SUM kullanılamaz"));
                return {};
            }
            auto n = make(Node::Op::Sum);
            // The flag spans the whole argument, so a SUM hidden in parentheses is caught as well.
            // It is cleared right after, which allows SUM(...) + SUM(...).
            m_inSum = true;
            n->left = expr();
            m_inSum = false;
            if (!n->left)
                return {};
            if (!take(QLatin1Char(','))) {
                fail(QStringLiteral("SUM needs a band"));
                return {};
            }
            n->a = identifier();
            if (n->a.isEmpty() || !take(QLatin1Char(')'))) {
                fail(QStringLiteral("SUM is written SUM(<ds.\"Field\">, Band)"));
                return {};
            }
            return n;
        }
        auto n = make(Node::Op::Variable);
        n->a = id;
        // The # belongs to the name: Line and Line# are different variables.
        if (take(QLatin1Char('#')))
            n->a += QLatin1Char('#');
        return n;
    }

    QString m_s;
    qsizetype m_pos = 0;
    QString m_error;
    QString m_limitError;
    int m_depth = 0;
    bool m_inSum = false;
};

std::optional<ReportValue> eval(const Node &n, ExpressionContext &ctx, const QString &format);

std::optional<ReportValue> arithmetic(Node::Op op, const ReportValue &l, const ReportValue &r)
{
    // Text joined to text is concatenation, as a template writer expects.
    if (op == Node::Op::Add && l.kind == ReportValue::Kind::Text && r.kind == ReportValue::Kind::Text
        && (!l.toMoney() || !r.toMoney()))
        return ReportValue::ofText(l.text + r.text);
    const bool lNull = l.kind == ReportValue::Kind::Null;
    const bool rNull = r.kind == ReportValue::Kind::Null;
    // Null counts as an exact zero, so an empty field does not spoil a sum. Text that is no amount
    // gives no result.
    const auto lm = lNull ? std::optional<Money>(Money()) : l.toMoney();
    const auto rm = rNull ? std::optional<Money>(Money()) : r.toMoney();
    if (!lm || !rm)
        return std::nullopt;
    // One Number on either side turns a sum or difference into a double; otherwise it is
    // calculated in exact Money.
    const bool exact = l.kind != ReportValue::Kind::Number && r.kind != ReportValue::Kind::Number;
    const double ld = l.kind == ReportValue::Kind::Number ? l.number : lm->toDouble();
    const double rd = r.kind == ReportValue::Kind::Number ? r.number : rm->toDouble();
    switch (op) {
    case Node::Op::Add:
        return exact ? ReportValue::ofMoney(*lm + *rm) : ReportValue::ofNumber(ld + rd);
    case Node::Op::Sub:
        return exact ? ReportValue::ofMoney(*lm - *rm) : ReportValue::ofNumber(ld - rd);
    case Node::Op::Mul:
        // An amount times a plain number stays an amount, whichever side it is on. Two amounts
        // multiply as doubles and give a Number; short literals such as 2 count as amounts here.
        if (l.kind == ReportValue::Kind::Money && r.kind != ReportValue::Kind::Money)
            return ReportValue::ofMoney(lm->times(rd));
        if (r.kind == ReportValue::Kind::Money && l.kind != ReportValue::Kind::Money)
            return ReportValue::ofMoney(rm->times(ld));
        return ReportValue::ofNumber(ld * rd);
    case Node::Op::Div:
        // A null divisor is zero too. Without a value, the expression prints as written instead of
        // showing infinity.
        if (rd == 0)
            return std::nullopt;
        return ReportValue::ofNumber(ld / rd);
    default:
        return std::nullopt;
    }
}

// `format` is the one the result is printed with: a SUM adds its rows as
// that format prints each of them.
std::optional<ReportValue> eval(const Node &n, ExpressionContext &ctx, const QString &format)
{
    switch (n.op) {
    case Node::Op::Literal:
        return n.literal;
    case Node::Op::Field:
        return ctx.field(n.a, n.b);
    case Node::Op::Variable:
        return ctx.variable(n.a);
    case Node::Op::Negate: {
        auto v = eval(*n.left, ctx, format);
        if (!v)
            return std::nullopt;
        // Negation is zero minus the value, so it follows the rules of arithmetic(): null gives 0,
        // and a Number stays a Number.
        return arithmetic(Node::Op::Sub, ReportValue::ofMoney(Money()), *v);
    }
    case Node::Op::Sum: {
        // Starting from an exact zero keeps a sum of Money rows exact; a band without rows sums to
        // 0.
        std::optional<ReportValue> total = ReportValue::ofMoney(Money());
        const bool known = ctx.forEachRowOf(n.a, [&] {
            // The row's expression is evaluated on the row the context has moved to, and the whole
            // result is then rounded as printed, not its parts.
            const auto v = eval(*n.left, ctx, QString());
            // Returning false ends the walk, so a single row without a value leaves the whole SUM
            // without one instead of printing a partial total.
            if (!v)
                return false;
            total = arithmetic(Node::Op::Add, *total, asPrinted(*v, format));
            return total.has_value();
        });
        // False covers both an unknown band and a row that failed.
        if (!known)
            return std::nullopt;
        return total;
    }
    default: {
        const auto l = eval(*n.left, ctx, format);
        const auto r = eval(*n.right, ctx, format);
        if (!l || !r)
            return std::nullopt;
        return arithmetic(n.op, *l, *r);
    }
    }
}

} // namespace

// The one way to a usable expression: m_root is set only from a successful parse, and evaluate()
// relies on it being there.
std::optional<ReportExpression> ReportExpression::parse(const QString &text, QString *error)
{
    auto root = Parser(text).parse(error);
    if (!root)
        return std::nullopt;
    ReportExpression e;
    e.m_root = root;
    return e;
}

// Runs a full parse and drops the tree. Ordinary syntax errors are not reported, so an empty
// result does not mean the text is valid.
QString ReportExpression::limitBreach(const QString &text)
{
    Parser p(text);
    p.parse(nullptr);
    return p.limitError();
}

std::optional<ReportValue> ReportExpression::evaluate(ExpressionContext &context, const QString &format) const
{
    return eval(*m_root, context, format);
}

namespace {

struct Bracket
{
    qsizetype open = -1;
    qsizetype close = -1;
};

// The next bracketed expression from `from`, skipping brackets inside quotes;
// close is -1 when there is none (or it is never closed).
Bracket nextBracket(const QString &text, qsizetype from)
{
    Bracket b;
    b.open = text.indexOf(QLatin1Char('['), from);
    if (b.open < 0)
        return b;
    // Follows both kinds of quotes, so the bracket in [ds."a]b"] does not end the expression. A
    // doubled quote closes and reopens at once, which agrees with how quoted() reads it.
    QChar quote;
    for (qsizetype j = b.open + 1; j < text.size(); ++j) {
        const QChar c = text.at(j);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(']')) {
            b.close = j;
            break;
        }
    }
    return b;
}

} // namespace

// Gives the text inside each pair of brackets, in order and with duplicates. It finds brackets
// through the same nextBracket() as expandReportText(), so a check on this list sees what would
// later be evaluated. An unclosed bracket ends the search.
QStringList reportExpressions(const QString &text)
{
    QStringList out;
    qsizetype i = 0;
    while (i < text.size()) {
        const Bracket b = nextBracket(text, i);
        if (b.open < 0 || b.close < 0)
            break;
        out.append(text.mid(b.open + 1, b.close - b.open - 1));
        i = b.close + 1;
    }
    return out;
}

QString expandReportText(const QString &text, const QString &format, ExpressionContext &context)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const Bracket b = nextBracket(text, i);
        // With no further complete bracket the rest is copied as it stands, including a lone
        // opening one.
        if (b.open < 0 || b.close < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, b.open - i);
        const QString inner = text.mid(b.open + 1, b.close - b.open - 1);
        const auto expr = ReportExpression::parse(inner);
        const auto value = expr ? expr->evaluate(context, format) : std::nullopt;
        // An expression that does not parse or has no value is put back with its brackets, so the
        // mistake shows on the page. A null value is different: it prints as nothing. Inserted
        // text is not searched for brackets again, as the scan goes on in the original.
        out += value ? formatReportValue(*value, format) : text.mid(b.open, b.close - b.open + 1);
        i = b.close + 1;
    }
    return out;
}
