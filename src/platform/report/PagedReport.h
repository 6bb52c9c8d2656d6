#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include <QDateTime>

#include <functional>
#include <optional>

// A report to print, save or preview without holding its pages: it is laid
// out again for each use, a page at a time, so its memory does not grow with
// the number of pages. Short reports whose pages are at hand wrap those.
class PagedReport
{
public:
    PagedReport(const ReportTemplate &report, const ReportData &data, const QDateTime &now = QDateTime());
    explicit PagedReport(RenderedReport pages);

    // Lays the pages out in order, handing each to `each`, which returns
    // false to stop. False when it was stopped.
    bool forEachPage(const std::function<bool(const RenderedPage &)> &each) const;

    // The number of pages (a counting pass the first time).
    int pageCount() const;
    // One page; the pages around it are kept for the next call, so paging
    // through a preview lays the report out once per few dozen pages.
    RenderedPage page(int index) const;
    // What the engine warned about (unknown datasets and the like), after a pass.
    QStringList warnings() const { return m_warnings; }

    // Every page at once (tests, short reports).
    RenderedReport all() const;

    static constexpr int KeptPages = 32;

private:
    std::optional<ReportTemplate> m_template;
    ReportData m_data;
    QDateTime m_now;
    RenderedReport m_pages; // the pages at hand, or the window kept for page()
    mutable int m_count = -1;
    mutable int m_keptFirst = 0;
    mutable QList<RenderedPage> m_kept;
    mutable QStringList m_warnings;
};
