/*
 * Turns a report template into pages of positioned items. ReportEngine::stream() drives a Run,
 * which walks the bands of a template page, fills their texts through expandReportText() and
 * stacks them at the current height m_y. The expression code calls back into the Run for fields,
 * variables and rows, so m_row, m_rowsDone, m_sumLevel and m_pageNo must be right before a band is
 * filled. Finished pages go to the sink, whose false answer unwinds the pass with StopPass.
 * ReportTextLayout::of() breaks text into lines both when bands are measured and when the final
 * items are made.
 */
#include "platform/report/ReportEngine.h"

#include "platform/report/Barcode.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportFonts.h"
#include "platform/text/Texts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include <cmath>

namespace {

// Text is measured at a fine resolution so that the line breaks found here
// hold on every device the page is later drawn on.
constexpr double MeasureDpi = 720;

// 720 px make one inch, so 720 px give 25.4 mm; mmToPx() goes the other way.
double pxToMm(double px) { return px / MeasureDpi * 25.4; }
double mmToPx(double mm) { return mm / 25.4 * MeasureDpi; }

QImage &measureDevice()
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = int(std::lround(MeasureDpi / 0.0254));
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

// Both separators are refused on every platform, so a backslash counts even where a file name
// could contain it.
bool isBareFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String("..")
        && name != QLatin1String(".");
}

// A refused source gives a null image, as does a file QImage cannot read; the item is still added
// to the page.
QImage loadPicture(const QString &source)
{
    if (source.startsWith(QLatin1String(":/")))
        return QImage(source);
    // Only pictures beside the templates, in the working directory.
    if (isBareFileName(source))
        return QImage(QDir::current().filePath(source));
    return {};
}

// Thrown out of a pass when the page sink wants no more pages.
struct StopPass
{
};

// One pass over the template. The page number, the Line# count and the warnings run on from one
// runPage() call to the next, so all template pages of a pass go through the same Run. It holds
// references to the data and the sink, which must outlive it.
class Run : public ExpressionContext
{
public:
    Run(const ReportData &data, const QDateTime &now, int totalPages, const ReportEngine::PageSink &sink)
        : m_data(data), m_now(now), m_totalPages(totalPages), m_sink(sink)
    {
    }

    QStringList warnings;
    int pageCount() const { return m_pageNo; }

    void runPage(const ReportPage &page)
    {
        m_page = &page;
        const ReportBand *title = nullptr, *pageHeader = nullptr, *pageFooter = nullptr, *masterHeader = nullptr,
                         *master = nullptr, *masterFooter = nullptr;
        QList<const ReportBand *> groupHeaders, groupFooters;
        // A repeated title, header or footer band replaces the earlier one, while the first
        // MasterData band stays the one used. Group bands are collected, one level for each.
        for (const ReportBand &b : page.bands) {
            switch (b.type) {
            case ReportBand::Type::ReportTitle: title = &b; break;
            case ReportBand::Type::PageHeader: pageHeader = &b; break;
            case ReportBand::Type::PageFooter: pageFooter = &b; break;
            case ReportBand::Type::MasterHeader: masterHeader = &b; break;
            case ReportBand::Type::MasterData: if (!master) master = &b; break;
            case ReportBand::Type::MasterFooter: masterFooter = &b; break;
            case ReportBand::Type::GroupHeader: groupHeaders.append(&b); break;
            // Prepending gives a level the same index in both lists: with headers shop, day and
            // footers listed day, shop, the footers end up as shop, day.
            case ReportBand::Type::GroupFooter: groupFooters.prepend(&b); break; // listed inner first
            }
        }
        m_pageHeader = pageHeader;
        m_pageFooter = pageFooter;

        // Set for this one startPage() call, so that pages begun later by place() do not repeat
        // the title.
        m_title = title;
        startPage();
        m_title = nullptr;

        if (master) {
            m_master = master;
            m_source = m_data.find(master->dataset);
            // An unknown dataset counts as one without rows: the master header and footer still
            // print.
            if (!m_source)
                warnings.append(QStringLiteral("unknown dataset \"%1\"").arg(master->dataset));
            const int rows = m_source ? m_source->rowCount() : 0;
            if (masterHeader)
                place(*masterHeader);
            QList<QString> groupValues(groupHeaders.size());
            // Rows are read in order, so a group's rows are the run from
            // its first row to the last one placed: two numbers, not a list.
            m_groupStart = QList<int>(groupHeaders.size(), 0);
            m_rowsDone = 0;
            for (int row = 0; row < rows; ++row) {
                m_row = row;
                // The outermost level whose value changed. Row 0 opens all levels; for later rows
                // the number of levels stands for "nothing changed", which makes the footer and
                // header loops below do nothing.
                int changed = row == 0 ? 0 : int(groupHeaders.size());
                QList<QString> values;
                for (int g = 0; g < groupHeaders.size(); ++g) {
                    const QString &c = groupHeaders[g]->condition;
                    // A condition may be a bare expression or text with its own brackets; the bare
                    // one is wrapped so both expand alike. A condition that cannot be evaluated
                    // expands to its own text, the same for each row, and so starts no new group.
                    values.append(expandReportText(c.contains(QLatin1Char('[')) ? c : QLatin1Char('[') + c + QLatin1Char(']'), QString(), *this));
                    // The first difference decides, as inner groups end with the outer one. With
                    // shop and day, a new shop gives 0 and closes both levels; a new day alone
                    // gives 1 and closes the day.
                    if (row > 0 && changed == groupHeaders.size() && values[g] != groupValues[g])
                        changed = g;
                }
                if (row > 0) {
                    m_row = row - 1; // a group footer reads the group's last row
                    // Footers close from the innermost level outwards. m_rowsDone does not count
                    // the new row yet, so their sums end at the group's last row.
                    for (int g = int(groupHeaders.size()) - 1; g >= changed; --g)
                        groupFooter(groupFooters, g);
                    m_row = row;
                }
                for (int g = changed; g < groupHeaders.size(); ++g) {
                    // Set before the header is placed. Line restarts at each group header, while
                    // Line# in m_lineAll runs on.
                    m_groupStart[g] = row;
                    m_line = 0;
                    place(*groupHeaders[g]);
                }
                groupValues = values;
                ++m_line;
                ++m_lineAll;
                // Counted before the row is placed, so a SUM inside the master band includes the
                // row being printed and works as a running total.
                m_rowsDone = row + 1;
                place(*master);
            }
            // The loop closes a group when the next row differs; the last groups have no next row
            // and are closed here.
            if (rows > 0) {
                m_row = rows - 1;
                for (int g = int(groupHeaders.size()) - 1; g >= 0; --g)
                    groupFooter(groupFooters, g);
            }
            // The master footer belongs to no row: its fields read the dataset's own current row,
            // and its SUM covers all rows, as m_sumLevel is -1.
            m_row = -1;
            if (masterFooter)
                place(*masterFooter);
            m_master = nullptr;
            m_source = nullptr;
        }
        finishPage();
    }

    // ExpressionContext
    std::optional<ReportValue> field(const QString &dataset, const QString &field) const override
    {
        const ReportDataSource *s = m_data.find(dataset);
        if (!s || !s->hasField(field))
            return std::nullopt;
        // The master dataset is read at the row being laid out, or at the row a SUM has moved
        // m_row to; other datasets stay at their own current row. An unknown dataset or field
        // gives no value, and its expression then prints as written.
        int row = s->currentRow();
        if (s == m_source && m_row >= 0)
            row = m_row;
        return ReportValue::fromVariant(s->value(row, field));
    }

    // Names match in any case. A name not listed here gives no value, which leaves its bracketed
    // text on the page as it was written.
    std::optional<ReportValue> variable(const QString &name) const override
    {
        if (name.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
            return ReportValue::ofText(Texts::date(m_now.date()));
        if (name.compare(QLatin1String("Time"), Qt::CaseInsensitive) == 0)
            return ReportValue::ofText(Texts::time(m_now.time()));
        if (name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("Page#"), Qt::CaseInsensitive) == 0)
            return ReportValue::ofNumber(double(m_pageNo));
        // In the counting pass m_totalPages is 0 and the current page number stands in, so the
        // text has some number to be measured with.
        if (name.compare(QLatin1String("TotalPages#"), Qt::CaseInsensitive) == 0)
            return ReportValue::ofNumber(double(m_totalPages > 0 ? m_totalPages : m_pageNo));
        if (name.compare(QLatin1String("Line"), Qt::CaseInsensitive) == 0)
            return ReportValue::ofNumber(m_line);
        if (name.compare(QLatin1String("Line#"), Qt::CaseInsensitive) == 0)
            return ReportValue::ofNumber(m_lineAll);
        return std::nullopt;
    }

    // Moves m_row over the rows placed so far, so that field() reads each in turn, and puts it
    // back at the end. With five rows done and a group that began at row 3, its footer visits rows
    // 3 and 4. False means either that the band is not the current master or that eachRow stopped
    // the walk.
    bool forEachRowOf(const QString &band, const std::function<bool()> &eachRow) override
    {
        const ReportBand *master = m_master;
        if (!master || master->name.compare(band, Qt::CaseInsensitive) != 0)
            return false;
        const int first = m_sumLevel >= 0 ? m_groupStart[m_sumLevel] : 0;
        const int saved = m_row;
        bool ok = true;
        for (int r = first; r < m_rowsDone; ++r) {
            m_row = r;
            if (!eachRow()) {
                ok = false;
                break;
            }
        }
        m_row = saved;
        return ok;
    }

private:
    // A level without a footer is skipped. m_sumLevel is set only while the footer is placed; it
    // makes forEachRowOf() start at this group's first row instead of row 0.
    void groupFooter(const QList<const ReportBand *> &footers, int level)
    {
        if (level >= footers.size())
            return;
        m_sumLevel = level;
        place(*footers[level]);
        m_sumLevel = -1;
    }

    void startPage()
    {
        m_current = RenderedPage();
        m_current.size = QSizeF(m_page->paperWidth(), m_page->paperHeight());
        // Raised before anything is filled, since the page's objects, title and header may print
        // the page number.
        ++m_pageNo;
        m_y = m_page->margins.top();
        m_contentStart = m_y;
        for (const ReportObject &o : m_page->objects)
            addObject(o, QPointF(m_page->margins.left(), m_page->margins.top()), o.rect.height());
        // The report title comes first on the first page, above the page header.
        if (m_title)
            layOut(*m_title);
        if (m_pageHeader) {
            layOut(*m_pageHeader);
            // With a page header, content starts below it. place() compares m_y with this to tell
            // whether the page holds any band yet.
            m_contentStart = m_y;
        }
    }

    void finishPage()
    {
        if (m_pageFooter) {
            const BandOut f = fill(*m_pageFooter);
            // The footer sits on the bottom margin: on 297 mm paper with a 10 mm margin, an 8 mm
            // footer starts at 279. On an endless page it follows the content, and the paper
            // height is set from where it ends.
            if (!m_page->endless)
                m_y = m_page->paperHeight() - m_page->margins.bottom() - f.height;
            put(f);
        }
        if (m_page->endless)
            m_current.size.setHeight(m_y + m_page->margins.bottom());
        // The page leaves here: nothing of it stays behind.
        if (!m_sink(std::move(m_current)))
            throw StopPass();
        m_current = RenderedPage();
    }

    // A band with its texts expanded and its heights worked out, not yet on a page. objects and
    // texts share their index, and the object pointers lead into the template, which must stay in
    // place until put().
    struct BandOut
    {
        double height = 0;
        struct Placed
        {
            const ReportObject *object;
            double height;
            double shift;
        };
        QList<Placed> objects;
        QList<QString> texts;
    };

    // Works in two steps: first each object's text and height, then the shifts, which need all
    // heights known. It adds nothing to the page, so place() can call it to measure and call it
    // again after a page break.
    BandOut fill(const ReportBand &band)
    {
        BandOut out;
        out.height = band.height;
        QList<double> heights;
        for (const ReportObject &o : band.objects) {
            double h = o.rect.height();
            QString text;
            if (o.kind == ReportObject::Kind::Text || o.kind == ReportObject::Kind::Barcode)
                text = expandReportText(o.text, o.kind == ReportObject::Kind::Text ? o.format : QString(), *this);
            // Rotated text does not grow. The height never drops below the one in the template.
            if (o.kind == ReportObject::Kind::Text && o.grows && o.rotation == 0) {
                const auto t = ReportTextLayout::of(text, o.font, o.rect.width() - 2 * ReportTextLayout::GapX, o.wordWrap);
                h = std::max(h, t.height + 2 * ReportTextLayout::GapY);
            }
            heights.append(h);
            out.texts.append(text);
        }
        // An object that grew pushes down the objects under it, so a long
        // shop name or product name never runs over the next line.
        double originalBottom = 0, bottom = 0;
        for (int i = 0; i < band.objects.size(); ++i) {
            const ReportObject &o = band.objects[i];
            double shift = 0;
            for (int j = 0; j < band.objects.size(); ++j) {
                const ReportObject &g = band.objects[j];
                const double grown = heights[j] - g.rect.height();
                // Positions are compared as designed, before growth. The small tolerance lets an
                // object that starts exactly where another ends count as lying under it.
                if (j == i || grown <= 0 || g.rect.bottom() > o.rect.top() + 1e-6)
                    continue;
                // Objects must also overlap sideways: a grown text in the left column leaves the
                // right column where it is.
                if (g.rect.right() > o.rect.left() && o.rect.right() > g.rect.left())
                    shift = std::max(shift, grown);
            }
            out.objects.append({&o, heights[i], shift});
            originalBottom = std::max(originalBottom, o.rect.bottom());
            bottom = std::max(bottom, o.rect.top() + shift + heights[i]);
        }
        // The band grows by as much as its lowest edge moved: a 10 mm band whose lowest object
        // ended at 9 and now ends at 13 becomes 14 mm high.
        if (band.grows && bottom > originalBottom + 1e-6)
            out.height = std::max(band.height, band.height + bottom - originalBottom);
        return out;
    }

    void put(const BandOut &b)
    {
        const QPointF origin(m_page->margins.left(), m_y);
        for (int i = 0; i < b.objects.size(); ++i)
            addObject(*b.objects[i].object, origin + QPointF(0, b.objects[i].shift), b.objects[i].height, &b.texts[i]);
        m_y += b.height;
    }

    // Places a band without a page check. startPage() uses it for title and header, where place()
    // could start yet another page from within.
    void layOut(const ReportBand &band) { put(fill(band)); }

    void place(const ReportBand &band)
    {
        BandOut b = fill(band);
        if (!m_page->endless) {
            // The footer is filled anew for each band, since its height can depend on the text it
            // would print now.
            const double footer = m_pageFooter ? fill(*m_pageFooter).height : 0;
            // On 297 mm paper with a 10 mm margin and an 8 mm footer the limit is 279: a 12 mm
            // band at 270 would end at 282 and moves to the next page.
            const double limit = m_page->paperHeight() - m_page->margins.bottom() - footer;
            // A band that does not fit goes to a new page, unless the page
            // has nothing yet (a band taller than a page prints cut).
            if (m_y + b.height > limit + 1e-9 && m_y > m_contentStart + 1e-9) {
                finishPage();
                startPage();
                b = fill(band); // page numbers change
            }
        }
        put(b);
    }

    // Objects of the page itself come without `filled` and are expanded here. Band objects bring
    // the text that fill() measured, so what is drawn matches the height reserved for it.
    void addObject(const ReportObject &o, const QPointF &origin, double height, const QString *filled = nullptr)
    {
        RenderedItem item;
        item.kind = o.kind;
        item.name = o.name;
        item.rect = QRectF(origin + o.rect.topLeft(), QSizeF(o.rect.width(), height));
        item.font = o.font;
        item.font.family = ReportFonts::family(o.font.family);
        item.alignment = o.alignment;
        item.rotation = o.rotation;
        item.penMm = o.penMm;
        item.penColor = o.penColor;
        item.fill = o.fill;
        switch (o.kind) {
        case ReportObject::Kind::Text: {
            item.text = filled ? *filled : expandReportText(o.text, o.format, *this);
            // Text turned by 90 runs along the object's height, so that is the length its lines
            // must fit.
            const double width = (o.rotation == 90 ? height : o.rect.width()) - 2 * ReportTextLayout::GapX;
            auto layout = ReportTextLayout::of(item.text, o.font, width, o.wordWrap);
            if (o.shrink && layout.width > width && width > 0) {
                ReportFont smaller = o.font;
                // The first guess is proportional: 10 pt text 50 mm wide in a 40 mm space starts
                // at 8 pt. Each further step takes off 3 percent, and 3 pt is the floor.
                smaller.sizePt = std::max(o.font.sizePt * width / layout.width, 3.0);
                // Metrics are not exactly linear in the size: step down until it fits.
                for (int i = 0; i < 20; ++i) {
                    layout = ReportTextLayout::of(item.text, smaller, width, o.wordWrap);
                    if (layout.width <= width || smaller.sizePt <= 3.0)
                        break;
                    smaller.sizePt = std::max(smaller.sizePt * 0.97, 3.0);
                }
                item.font.sizePt = smaller.sizePt;
            }
            item.lines = layout.lines;
            break;
        }
        case ReportObject::Kind::Barcode:
            item.text = filled ? *filled : expandReportText(o.text, QString(), *this);
            item.barcodeType = Barcode::effectiveType(o.barcodeType, item.text);
            item.showText = o.showText;
            break;
        case ReportObject::Kind::Picture:
            item.picture = loadPicture(o.source);
            break;
        case ReportObject::Kind::Line:
        case ReportObject::Kind::Rect:
            break;
        }
        m_current.items.append(item);
    }

    const ReportData &m_data;
    QDateTime m_now;
    int m_totalPages;
    const ReportEngine::PageSink &m_sink;
    RenderedPage m_current;
    int m_pageNo = 0;
    const ReportPage *m_page = nullptr;
    const ReportBand *m_title = nullptr;
    const ReportBand *m_pageHeader = nullptr;
    const ReportBand *m_pageFooter = nullptr;
    const ReportBand *m_master = nullptr;
    const ReportDataSource *m_source = nullptr;
    int m_row = -1;
    int m_line = 0;
    int m_lineAll = 0;
    double m_y = 0;
    double m_contentStart = 0;
    int m_rowsDone = 0; // rows of the master band placed so far
    QList<int> m_groupStart; // each group level's first row
    int m_sumLevel = -1; // the group footer being filled, -1 outside one
};

} // namespace

ReportTextLayout ReportTextLayout::of(const QString &text, const ReportFont &font, double widthMm, bool wordWrap)
{
    ReportTextLayout out;
    const QFont f = ReportFonts::font(font);
    const QFontMetricsF fm(f, &measureDevice());
    // The lower bound keeps a line width positive when the padding uses up a very narrow object.
    const double widthPx = mmToPx(std::max(widthMm, 0.1));
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList paragraphs = t.split(QLatin1Char('\n'));
    for (const QString &para : paragraphs) {
        // An empty paragraph skips the layout but stays as a line, so blank lines take up height.
        // Empty text likewise gives one line.
        if (!wordWrap || para.isEmpty()) {
            out.lines.append(para);
            continue;
        }
        QTextLayout layout(para, f, &measureDevice());
        QTextOption option;
        // A word longer than the line is broken inside, so it cannot run past the edge.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            // Trimming drops the blank at a break, which would otherwise throw off the measured
            // width and the alignment.
            out.lines.append(para.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    for (const QString &line : std::as_const(out.lines))
        out.width = std::max(out.width, pxToMm(fm.horizontalAdvance(line)));
    out.height = pxToMm(fm.lineSpacing() * out.lines.size());
    return out;
}

bool ReportEngine::printsTotalPages(const ReportTemplate &report)
{
    // Looks for the plain name in any case, as variable() does. A mention outside brackets counts
    // too and merely costs the extra pass.
    const auto mentions = [](const QList<ReportObject> &objects) {
        for (const ReportObject &o : objects)
            if (o.text.contains(QLatin1String("TotalPages#"), Qt::CaseInsensitive))
                return true;
        return false;
    };
    for (const ReportPage &p : report.pages) {
        if (mentions(p.objects))
            return true;
        for (const ReportBand &b : p.bands)
            if (mentions(b.objects))
                return true;
    }
    return false;
}

int ReportEngine::stream(const ReportTemplate &report, const PageSink &sink, QStringList *warnings) const
{
    // Read once, so both passes and all pages print the same moment.
    const QDateTime now = m_now.isValid() ? m_now : QDateTime::currentDateTime();
    // The datasets let go of their statements however the passes end, so a
    // preview left open holds no lock on the store.
    struct Release
    {
        const ReportData &data;
        ~Release() { data.release(); }
    } release{m_data};
    // [TotalPages#] needs the count before the first page is out: a first
    // pass lays every page out and drops it at once.
    int total = 0;
    if (printsTotalPages(report)) {
        const PageSink drop = [](RenderedPage &&) { return true; };
        Run first(m_data, now, 0, drop);
        for (const ReportPage &p : report.pages)
            first.runPage(p);
        total = first.pageCount();
    }
    // The real pass starts from a fresh Run with page and line counts at zero. Its warnings alone
    // are reported; adding those of the counting pass would list them twice.
    Run run(m_data, now, total, sink);
    try {
        for (const ReportPage &p : report.pages)
            run.runPage(p);
    } catch (const StopPass &) {
    }
    if (warnings)
        *warnings = run.warnings;
    // A page the sink answered with false is counted as well, since its number was given when it
    // was started.
    return run.pageCount();
}

RenderedReport ReportEngine::run(const ReportTemplate &report) const
{
    RenderedReport out;
    stream(report, [&out](RenderedPage &&page) {
        out.pages.append(std::move(page));
        return true;
    }, &out.warnings);
    return out;
}
