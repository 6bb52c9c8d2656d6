/*
 * Turns the XML form of a report template into the ReportTemplate model and back. load() checks a
 * file and hands its bytes to fromXml(), where a Reader goes through the elements once, from front
 * to back: pages, then their bands and loose objects, then the objects of each band. The first
 * failure stops the reading, so a caller gets a whole template or none. toXml() writes the same
 * elements and leaves out many attributes that equal what the Reader assumes when they are
 * missing, so such a default has to be changed on both sides together.
 */
#include "platform/report/ReportTemplate.h"

#include "platform/report/ReportExpression.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const char *const RootName = "report";

struct BandTypeName
{
    ReportBand::Type type;
    const char *name;
};

// Used in both directions: readBand() looks up the type by name and toXml() the name by type. A
// type without an entry here would be written without its attribute and then refused on reading.
constexpr BandTypeName BandTypes[] = {
    {ReportBand::Type::ReportTitle, "ReportTitle"},   {ReportBand::Type::PageHeader, "PageHeader"},
    {ReportBand::Type::MasterHeader, "MasterHeader"}, {ReportBand::Type::MasterData, "MasterData"},
    {ReportBand::Type::MasterFooter, "MasterFooter"}, {ReportBand::Type::GroupHeader, "GroupHeader"},
    {ReportBand::Type::GroupFooter, "GroupFooter"},   {ReportBand::Type::PageFooter, "PageFooter"},
};

// Ten significant digits hide binary rounding, so 0.1 + 0.2 is written as 0.3 and 80.0 as 80. The
// C locale keeps the decimal point a point whatever the system's language, as number() expects.
QString formatNumber(double v)
{
    return QLocale::c().toString(v, 'g', 10);
}

// Serves a single document, as the position, the first error and the object count run on through
// all its pages. The methods do not return at a failure: they record it, go on with a fallback
// value and leave it to the loops, which test ok(), to stop. What they return after a failure is
// thrown away by read().
class Reader
{
public:
    explicit Reader(const QByteArray &xml) : m_xml(xml) {}

    // The bytes must start with the root element; broken XML before it gives the same "not a
    // report template". The error pointer may be null.
    std::optional<ReportTemplate> read(QString *error)
    {
        ReportTemplate t;
        if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String(RootName)) {
            fail(QStringLiteral("not a report template"));
        } else {
            t.name = m_xml.attributes().value(QStringLiteral("name")).toString();
            while (ok() && m_xml.readNextStartElement()) {
                if (m_xml.name() == QLatin1String("page"))
                    t.pages.append(readPage());
                else
                    unexpected();
            }
            // readNextStartElement() returns false both at the end of the parent element and on
            // broken XML, so the loops end alike in both cases. This check tells them apart, also
            // for errors met deep inside a band or a text.
            if (ok() && m_xml.hasError())
                fail(m_xml.errorString());
            if (ok() && t.pages.isEmpty())
                fail(QStringLiteral("the template has no page"));
        }
        if (!ok()) {
            if (error)
                *error = m_error;
            return std::nullopt;
        }
        return t;
    }

private:
    bool ok() const { return m_error.isEmpty(); }

    // Keeps the first reason only, since later ones may merely follow from it. The line is where
    // the reader stands at the call, which for a check made after an object's content is the line
    // of its end.
    void fail(const QString &why)
    {
        if (ok())
            m_error = m_xml.lineNumber() > 0 ? QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(why) : why;
    }

    void unexpected()
    {
        fail(QStringLiteral("unexpected element <%1>").arg(m_xml.name().toString()));
    }

    // Reads from the start element the reader stands on; a missing attribute gives an empty
    // string, just as an empty one does. Where the two must differ, has() is asked first.
    QString attr(const char *name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }
    bool has(const char *name) const { return m_xml.attributes().hasAttribute(QLatin1String(name)); }

    // A missing attribute takes the fallback, but one that is present must be a number from -10000
    // to 10000; an empty one is refused. Besides lengths it also reads font sizes and the
    // rotation.
    double number(const char *name, double fallback)
    {
        if (!has(name))
            return fallback;
        bool isNumber = false;
        const double v = QLocale::c().toDouble(attr(name).trimmed(), &isNumber);
        if (!isNumber || v < -10000 || v > 10000) {
            fail(QStringLiteral("attribute %1 is not a length").arg(QLatin1String(name)));
            return fallback;
        }
        return v;
    }

    // Exact and case-sensitive: "1", "true", "0" and "false" are taken, while "True" or an empty
    // value refuses the template.
    bool flag(const char *name, bool fallback)
    {
        if (!has(name))
            return fallback;
        const QString v = attr(name);
        if (v == QLatin1String("1") || v == QLatin1String("true"))
            return true;
        if (v == QLatin1String("0") || v == QLatin1String("false"))
            return false;
        fail(QStringLiteral("attribute %1 is not 0 or 1").arg(QLatin1String(name)));
        return fallback;
    }

    // The fallback may itself be an invalid colour, as for an object's fill, where it means no
    // fill. An invalid colour given in the XML is a failure instead.
    QColor colour(const char *name, const QColor &fallback)
    {
        if (!has(name))
            return fallback;
        const QColor c = QColor::fromString(attr(name));
        if (!c.isValid())
            fail(QStringLiteral("attribute %1 is not a colour").arg(QLatin1String(name)));
        return c;
    }

    ReportPage readPage()
    {
        ReportPage p;
        p.name = attr("name");
        // The defaults come from ReportPage itself, so a page without sizes is 210 x 297 with
        // margins of 10.
        p.width = number("width", p.width);
        p.height = number("height", p.height);
        p.landscape = attr("orientation") == QLatin1String("landscape");
        if (has("margins")) {
            const QStringList parts = attr("margins").split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QList<double> m;
            for (const QString &s : parts) {
                bool isNumber = false;
                m.append(QLocale::c().toDouble(s, &isNumber));
                if (!isNumber)
                    fail(QStringLiteral("margins are not lengths"));
            }
            // "5" sets all four margins to 5, and "5 10 5 15" sets left 5, top 10, right 5, bottom
            // 15. Two or three values are refused.
            if (m.size() == 1)
                p.margins = QMarginsF(m[0], m[0], m[0], m[0]);
            else if (m.size() == 4)
                p.margins = QMarginsF(m[0], m[1], m[2], m[3]); // left top right bottom
            else
                fail(QStringLiteral("margins need one or four lengths"));
        }
        p.endless = flag("endless", false);
        // Needs orientation and margins to be read already, as printableWidth() uses both: 210 x
        // 297 in landscape with margins of 10 leaves 297 - 20 = 277, while a portrait page 80 wide
        // with 40 on each side leaves 0 and is refused.
        if (p.width <= 0 || p.height <= 0 || p.printableWidth() <= 0)
            fail(QStringLiteral("the page has no printable area"));
        // Bands and loose objects may be mixed in the XML but go into separate lists, each in the
        // order read. An element that is neither makes readObject() fail, which ends the loop.
        while (ok() && m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("band"))
                p.bands.append(readBand());
            else if (auto o = readObject())
                p.objects.append(*o);
        }
        return p;
    }

    ReportBand readBand()
    {
        ReportBand b;
        const QString type = attr("type");
        bool known = false;
        for (const auto &bt : BandTypes) {
            if (type == QLatin1String(bt.name)) {
                b.type = bt.type;
                known = true;
            }
        }
        if (!known)
            fail(QStringLiteral("unknown band type \"%1\"").arg(type));
        b.name = attr("name");
        b.height = number("height", 0);
        b.grows = flag("grows", false);
        b.dataset = attr("dataset");
        b.condition = attr("condition");
        // A condition may be written bare, as ds."Field", while an object's text marks its
        // expressions with brackets. The brackets are added for the check only; b.condition keeps
        // the form in which it was written.
        checkExpressions(b.condition.contains(QLatin1Char('[')) ? b.condition
                                                                : QLatin1Char('[') + b.condition + QLatin1Char(']'));
        if (b.type == ReportBand::Type::MasterData && b.dataset.isEmpty())
            fail(QStringLiteral("a master data band needs a dataset"));
        while (ok() && m_xml.readNextStartElement()) {
            if (auto o = readObject())
                b.objects.append(*o);
        }
        return b;
    }

    // Takes most attributes for every kind alike, whether the kind uses them or not. On success
    // the reader is left at the object's end tag, where the caller's loop can go on to the next
    // element.
    std::optional<ReportObject> readObject()
    {
        ReportObject o;
        const auto name = m_xml.name();
        if (name == QLatin1String("text"))
            o.kind = ReportObject::Kind::Text;
        else if (name == QLatin1String("line"))
            o.kind = ReportObject::Kind::Line;
        else if (name == QLatin1String("rect"))
            o.kind = ReportObject::Kind::Rect;
        else if (name == QLatin1String("picture"))
            o.kind = ReportObject::Kind::Picture;
        else if (name == QLatin1String("barcode"))
            o.kind = ReportObject::Kind::Barcode;
        else {
            unexpected();
            // Leaves the element unread, which does no harm because unexpected() has set the error
            // and the caller's loop stops.
            return std::nullopt;
        }
        o.name = attr("name");
        o.rect = QRectF(number("left", 0), number("top", 0), number("width", 0), number("height", 0));
        o.font.family = has("font") ? attr("font") : o.font.family;
        // 16 pixels become 16 * 72 / 96 = 12 points. The result serves as the fallback for "size"
        // below, so "size" wins when both are given.
        if (has("heightpx")) // character height in screen pixels (96 per inch)
            o.font.sizePt = number("heightpx", 13) * 72.0 / 96.0;
        o.font.sizePt = number("size", o.font.sizePt);
        if (o.font.sizePt <= 0)
            fail(QStringLiteral("a font size must be positive"));
        o.font.bold = flag("bold", false);
        o.font.italic = flag("italic", false);
        o.font.color = colour("color", o.font.color);
        Qt::Alignment h = Qt::AlignLeft;
        const QString ha = attr("halign");
        // An empty or missing value means left, and top for valign further down; an unknown word
        // is a failure, so a misspelt alignment does not pass unnoticed.
        if (ha == QLatin1String("center"))
            h = Qt::AlignHCenter;
        else if (ha == QLatin1String("right"))
            h = Qt::AlignRight;
        else if (ha == QLatin1String("justify"))
            h = Qt::AlignJustify;
        else if (!ha.isEmpty() && ha != QLatin1String("left"))
            fail(QStringLiteral("unknown alignment \"%1\"").arg(ha));
        Qt::Alignment v = Qt::AlignTop;
        const QString va = attr("valign");
        if (va == QLatin1String("center"))
            v = Qt::AlignVCenter;
        else if (va == QLatin1String("bottom"))
            v = Qt::AlignBottom;
        else if (!va.isEmpty() && va != QLatin1String("top"))
            fail(QStringLiteral("unknown alignment \"%1\"").arg(va));
        o.alignment = h | v;
        o.wordWrap = flag("wrap", true);
        o.rotation = int(number("rotation", 0));
        if (o.rotation != 0 && o.rotation != 90)
            fail(QStringLiteral("rotation must be 0 or 90"));
        o.grows = flag("grows", false);
        o.shrink = flag("shrink", false);
        o.format = attr("format");
        o.penMm = number("pen", o.penMm);
        o.penColor = colour("pencolor", o.penColor);
        o.fill = colour("fill", QColor());
        o.source = attr("source");
        // Only here is a type required, so a barcode without one is refused. Its data goes into
        // o.text, where the expression check below covers it together with the texts.
        if (o.kind == ReportObject::Kind::Barcode) {
            const QString type = attr("type");
            if (type == QLatin1String("ean13"))
                o.barcodeType = BarcodeType::Ean13;
            else if (type == QLatin1String("code128"))
                o.barcodeType = BarcodeType::Code128;
            else
                fail(QStringLiteral("unknown barcode type \"%1\"").arg(type));
            o.showText = flag("showtext", true);
            o.text = attr("data");
        }
        // Has to follow the reading of all attributes, as both branches move the reader past the
        // start tag. A child element inside a text is an XML error, which read() reports; for the
        // other kinds any content is skipped.
        if (o.kind == ReportObject::Kind::Text) {
            o.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        } else {
            m_xml.skipCurrentElement();
        }
        if (o.rect.width() < 0 || o.rect.height() < 0)
            fail(QStringLiteral("an object has a negative size"));
        checkExpressions(o.text);
        // formatLimitBreach() gives the reason, or an empty string when the format is within its
        // bounds.
        if (const QString why = formatLimitBreach(o.format); !why.isEmpty())
            fail(why);
        // Counts over all pages and bands of the document: object 5000 is still taken, the next
        // one refuses the template.
        if (++m_objects > MaxObjects)
            fail(QStringLiteral("şablonda en çok %1 nesne olabilir").arg(MaxObjects));
        return o;
    }

    // An expression that breaks the parser's bounds refuses the whole
    // template at load, so the built-in one prints instead of a payment
    // failing at its receipt.
    void checkExpressions(const QString &text)
    {
        // limitBreach() gives an empty string for an expression within the bounds; a reason
        // refuses the template through fail().
        for (const QString &e : reportExpressions(text))
            if (const QString why = ReportExpression::limitBreach(e); !why.isEmpty())
                fail(why);
    }

    static constexpr int MaxObjects = 5000;
    int m_objects = 0;

    QXmlStreamReader m_xml;
    QString m_error;
};

// "#rrggbb", or "#aarrggbb" for a colour that lets the paper show through.
QString colourName(const QColor &c)
{
    // HexRgb has no place for the alpha, so a half-transparent red would come back opaque; with
    // alpha 128 it is written as #80ff0000.
    return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// Writes the rectangle for every kind, but the rest only for the kinds that list it. A new
// attribute needs its line here as well as in readObject(), or it is lost when a template is
// written and read again.
void writeObject(QXmlStreamWriter &w, const ReportObject &o)
{
    // An untouched object, whose colours are the ones readObject() falls back to; a colour equal
    // to them is left out.
    const ReportObject d;
    // Indexed by the value of Kind, so the order must be that of the enum.
    static const char *const kinds[] = {"text", "line", "rect", "picture", "barcode"};
    w.writeStartElement(QLatin1String(kinds[int(o.kind)]));
    if (!o.name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), o.name);
    w.writeAttribute(QStringLiteral("left"), formatNumber(o.rect.left()));
    w.writeAttribute(QStringLiteral("top"), formatNumber(o.rect.top()));
    w.writeAttribute(QStringLiteral("width"), formatNumber(o.rect.width()));
    w.writeAttribute(QStringLiteral("height"), formatNumber(o.rect.height()));
    switch (o.kind) {
    case ReportObject::Kind::Text: {
        w.writeAttribute(QStringLiteral("font"), o.font.family);
        w.writeAttribute(QStringLiteral("size"), formatNumber(o.font.sizePt));
        if (o.font.bold)
            w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
        if (o.font.italic)
            w.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
        if (o.font.color != d.font.color)
            w.writeAttribute(QStringLiteral("color"), colourName(o.font.color));
        // Left and top are not written, because readObject() assumes them for a missing attribute.
        if (o.alignment & Qt::AlignHCenter)
            w.writeAttribute(QStringLiteral("halign"), QStringLiteral("center"));
        else if (o.alignment & Qt::AlignRight)
            w.writeAttribute(QStringLiteral("halign"), QStringLiteral("right"));
        else if (o.alignment & Qt::AlignJustify)
            w.writeAttribute(QStringLiteral("halign"), QStringLiteral("justify"));
        if (o.alignment & Qt::AlignVCenter)
            w.writeAttribute(QStringLiteral("valign"), QStringLiteral("center"));
        else if (o.alignment & Qt::AlignBottom)
            w.writeAttribute(QStringLiteral("valign"), QStringLiteral("bottom"));
        // Written only when off, as wrapping is on by default; the flags around it are off by
        // default and written only when on.
        if (!o.wordWrap)
            w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("0"));
        if (o.rotation)
            w.writeAttribute(QStringLiteral("rotation"), QString::number(o.rotation));
        if (o.grows)
            w.writeAttribute(QStringLiteral("grows"), QStringLiteral("1"));
        if (o.shrink)
            w.writeAttribute(QStringLiteral("shrink"), QStringLiteral("1"));
        if (!o.format.isEmpty())
            w.writeAttribute(QStringLiteral("format"), o.format);
        if (o.fill.isValid()) // a text's background
            w.writeAttribute(QStringLiteral("fill"), colourName(o.fill));
        // Must come after the last attribute: once characters are written the start tag is closed
        // and takes no more.
        w.writeCharacters(o.text);
        break;
    }
    case ReportObject::Kind::Line:
    case ReportObject::Kind::Rect:
        w.writeAttribute(QStringLiteral("pen"), formatNumber(o.penMm));
        if (o.penColor != d.penColor)
            w.writeAttribute(QStringLiteral("pencolor"), colourName(o.penColor));
        if (o.fill.isValid())
            w.writeAttribute(QStringLiteral("fill"), colourName(o.fill));
        break;
    case ReportObject::Kind::Picture:
        if (!o.source.isEmpty())
            w.writeAttribute(QStringLiteral("source"), o.source);
        break;
    case ReportObject::Kind::Barcode:
        w.writeAttribute(QStringLiteral("type"), o.barcodeType == BarcodeType::Ean13 ? QStringLiteral("ean13") : QStringLiteral("code128"));
        w.writeAttribute(QStringLiteral("data"), o.text);
        if (!o.showText)
            w.writeAttribute(QStringLiteral("showtext"), QStringLiteral("0"));
        if (o.rotation)
            w.writeAttribute(QStringLiteral("rotation"), QString::number(o.rotation));
        break;
    }
    w.writeEndElement();
}

} // namespace

// The Reader lives only for this call, so each document starts with no error and an object count
// of zero.
std::optional<ReportTemplate> ReportTemplate::fromXml(const QByteArray &xml, QString *error)
{
    return Reader(xml).read(error);
}

std::optional<ReportTemplate> ReportTemplate::load(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    // Receipts and labels are a few kilobytes; a file of megabytes is not one.
    constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
    // Checked before readAll(), so that an oversized file is never brought into memory. A file of
    // exactly 4194304 bytes is still accepted.
    if (f.size() > MaxFileSize) {
        if (error)
            *error = QStringLiteral("dosya çok büyük (en çok %1 MB)").arg(MaxFileSize / (1024 * 1024));
        return std::nullopt;
    }
    return fromXml(f.readAll(), error);
}

QByteArray ReportTemplate::toXml() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QLatin1String(RootName));
    w.writeAttribute(QStringLiteral("name"), name);
    for (const ReportPage &p : pages) {
        w.writeStartElement(QStringLiteral("page"));
        w.writeAttribute(QStringLiteral("name"), p.name);
        w.writeAttribute(QStringLiteral("width"), formatNumber(p.width));
        w.writeAttribute(QStringLiteral("height"), formatNumber(p.height));
        if (p.landscape)
            w.writeAttribute(QStringLiteral("orientation"), QStringLiteral("landscape"));
        // All four margins are written even when equal, in the order left, top, right, bottom that
        // readPage() expects.
        w.writeAttribute(QStringLiteral("margins"), QStringLiteral("%1 %2 %3 %4")
                                                        .arg(formatNumber(p.margins.left()), formatNumber(p.margins.top()),
                                                             formatNumber(p.margins.right()), formatNumber(p.margins.bottom())));
        if (p.endless)
            w.writeAttribute(QStringLiteral("endless"), QStringLiteral("1"));
        for (const ReportBand &b : p.bands) {
            w.writeStartElement(QStringLiteral("band"));
            for (const auto &bt : BandTypes)
                if (bt.type == b.type)
                    w.writeAttribute(QStringLiteral("type"), QLatin1String(bt.name));
            if (!b.name.isEmpty())
                w.writeAttribute(QStringLiteral("name"), b.name);
            w.writeAttribute(QStringLiteral("height"), formatNumber(b.height));
            if (b.grows)
                w.writeAttribute(QStringLiteral("grows"), QStringLiteral("1"));
            if (!b.dataset.isEmpty())
                w.writeAttribute(QStringLiteral("dataset"), b.dataset);
            if (!b.condition.isEmpty())
                w.writeAttribute(QStringLiteral("condition"), b.condition);
            for (const ReportObject &o : b.objects)
                writeObject(w, o);
            w.writeEndElement();
        }
        // Loose objects are written after all bands. Each list keeps its own order, but where the
        // two were mixed in the XML that was read, the mixture is not restored.
        for (const ReportObject &o : p.objects)
            writeObject(w, o);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Goes page by page, the loose objects before those in the bands, and returns the first match;
// names are not checked for duplicates when a template is read. The pointer leads into this
// template's own lists, so it must not be used after the template is changed or gone. Null means
// that no object has the name.
const ReportObject *ReportTemplate::object(const QString &name) const
{
    for (const ReportPage &p : pages) {
        for (const ReportObject &o : p.objects)
            if (o.name == name)
                return &o;
        for (const ReportBand &b : p.bands)
            for (const ReportObject &o : b.objects)
                if (o.name == name)
                    return &o;
    }
    return nullptr;
}
