#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include <QDateTime>

#include <functional>

// Fills a template from its datasets and lays it out into pages: bands in
// their order, a data band once per row, groups, page breaks, growing text,
// and an endless page that ends where its content ends.
class ReportEngine
{
public:
    explicit ReportEngine(const ReportData &data) : m_data(data) {}

    // The moment [Date] and [Time] print; now when not set.
    void setNow(const QDateTime &now) { m_now = now; }

    // All pages at once: for reports of a few pages.
    RenderedReport run(const ReportTemplate &report) const;

    // Each finished page goes to the sink and is not kept, so a report of
    // thousands of pages needs the memory of one. The sink returns false to
    // end the pass early. Gives the number of pages laid out.
    using PageSink = std::function<bool(RenderedPage &&page)>;
    int stream(const ReportTemplate &report, const PageSink &sink, QStringList *warnings = nullptr) const;

    // Whether the template prints [TotalPages#], which costs a counting pass.
    static bool printsTotalPages(const ReportTemplate &report);

private:
    const ReportData &m_data;
    QDateTime m_now;
};

// Text laid out as the painter draws it: the lines and their height in mm.
struct ReportTextLayout
{
    QStringList lines;
    double height = 0;
    double width = 0; // of the widest line

    static ReportTextLayout of(const QString &text, const ReportFont &font, double widthMm, bool wordWrap);
    // The padding between a text object's frame and its text.
    static constexpr double GapX = 0.5;
    static constexpr double GapY = 0.25;
};
