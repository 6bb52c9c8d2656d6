#pragma once

#include "platform/text/Money.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// A value met while a template is filled: a field, a variable or the
// result of arithmetic. Money stays exact; other numbers are doubles.
struct ReportValue
{
    enum class Kind { Null, Text, Number, Money };

    Kind kind = Kind::Null;
    QString text;
    double number = 0;
    Money money;

    static ReportValue fromVariant(const QVariant &v);
    static ReportValue ofText(const QString &t) { ReportValue r; r.kind = Kind::Text; r.text = t; return r; }
    static ReportValue ofNumber(double n) { ReportValue r; r.kind = Kind::Number; r.number = n; return r; }
    static ReportValue ofMoney(Money m) { ReportValue r; r.kind = Kind::Money; r.money = m; return r; }

    // Money for a money value or a text that reads as an amount ("1.250,50").
    std::optional<Money> toMoney() const;
    std::optional<double> toNumber() const;
    // The value as it stands, without a format.
    QString toText() const;
};

// Formats a value with a format such as "%2.2n" (thousands and two
// decimals), "%2.2f" (two decimals) or the picture "#,##0.00##" (thousands,
// two decimals and up to two more where the value has them), with "."
// thousands and "," decimals.
// A value that is not a number, and an empty or unknown format, give the
// value as it stands.
QString formatReportValue(const ReportValue &value, const QString &format);

// What an expression reads; the engine implements it.
class ExpressionContext
{
public:
    virtual ~ExpressionContext() = default;
    // nullopt when the dataset or the field does not exist.
    virtual std::optional<ReportValue> field(const QString &dataset, const QString &field) const = 0;
    // Date, Time, Page, Page#, Line, Line#, TotalPages#; nullopt when unknown.
    virtual std::optional<ReportValue> variable(const QString &name) const = 0;
    // SUM over the rows that band printed in the present scope: calls
    // eachRow once per row with that row made current for its dataset.
    virtual bool forEachRowOf(const QString &band, const std::function<bool()> &eachRow) = 0;
};

class ReportExpression
{
public:
    // nullopt and the reason when the text is not an expression.
    static std::optional<ReportExpression> parse(const QString &text, QString *error = nullptr);

    // Bounds that keep a damaged or hostile template from exhausting the
    // stack, the time or the memory of a printing payment.
    static constexpr qsizetype MaxLength = 4000;
    static constexpr int MaxDepth = 64;
    static constexpr int MaxFormatWidth = 255;
    // Why the text breaks those bounds (too long, nested too deep, a SUM
    // inside a SUM); empty when it keeps to them, whether it parses or not.
    static QString limitBreach(const QString &text);

    // nullopt when a dataset, field or variable is unknown or a value does not compute.
    // `format` is the one the value will be printed with: a SUM adds each
    // row as that format prints it (to the kuruş under "%2.2n"), so a total
    // is the sum of the printed rows it stands under.
    std::optional<ReportValue> evaluate(ExpressionContext &context, const QString &format = QString()) const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
};

// Replaces every [expression] of a text object's text by its value, the
// format applied to each value (and to each row of a SUM). An expression that does not parse or
// compute is left as it stands, brackets included, so a wrong template
// shows where it is wrong.
QString expandReportText(const QString &text, const QString &format, ExpressionContext &context);

// The texts inside the brackets of a template text, as expandReportText
// finds them.
QStringList reportExpressions(const QString &text);
// Why a format breaks the bounds (a width beyond MaxFormatWidth); empty when it keeps to them.
QString formatLimitBreach(const QString &format);
