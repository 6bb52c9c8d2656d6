// Report expressions and formats, as a shop's template brings them.
#include "FuzzSurucusu.h"

#include "platform/VeldHata.h"
#include "platform/report/ReportExpression.h"

namespace {

// Runs each input both as an expression or report text and as a format for fixed values.
// Expressions take their fields, variables and rows from this context, which needs no real data:
// two field names give numeric values, any other name gives itself back as text.
class Baglam : public ExpressionContext
{
public:
    std::optional<ReportValue> field(const QString &, const QString &field) const override
    {
        if (field == QLatin1String("Tutar"))
            return ReportValue::ofMoney(Money::fromUnits(12505000));
        // A huge finite double, to push arithmetic and conversions towards their limits.
        if (field == QLatin1String("Adet"))
            return ReportValue::ofNumber(1e300);
        return ReportValue::ofText(field);
    }
    std::optional<ReportValue> variable(const QString &) const override { return ReportValue::ofNumber(3); }
    bool forEachRowOf(const QString &, const std::function<bool()> &eachRow) override
    {
        // Three rows at most: the first false from eachRow ends the walk and is passed on to the
        // caller.
        for (int i = 0; i < 3; ++i)
            if (!eachRow())
                return false;
        return true;
    }
};

} // namespace

QByteArrayList fuzzTohumlari()
{
    return {"[frxDBDatasetURUNLER.\"UrunAdi\"]", "SUM(<d.\"Tutar\">, MasterData1) * 2 - (3 / 4)",
            "-(-(1.5 + <d.\"Adet\">)) * 999999999999.9999", "'metin' + \"iki\"", "Page# + Line", "%2.2n", "%-12.4f", "%5d"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString metin = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    Baglam baglam;
    // The calls share one try, so a VeldHata from one skips those after it for this input.
    try {
        ReportExpression::limitBreach(metin);
        // Only a text that parses is evaluated; the calls below get it either way.
        if (const auto e = ReportExpression::parse(metin))
            e->evaluate(baglam);
        expandReportText(metin, QStringLiteral("%2.2n"), baglam);
        // Here the input is the format, tried on a negative amount and on a huge negative number.
        formatReportValue(ReportValue::ofMoney(Money::fromUnits(-12505000)), metin);
        formatReportValue(ReportValue::ofNumber(-1e300), metin);
        formatLimitBreach(metin);
    } catch (const VeldHata &) {
        // an amount beyond the range: the message the shop sees
    }
    return 0;
}
