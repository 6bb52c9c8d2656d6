/*
 * Serves a report's pages either from a finished list or by laying the template out again through
 * ReportEngine. An empty m_template marks the finished list. pageCount(), page() and all() run on
 * forEachPage() in template mode, and the mutable members cache what a pass found.
 */
#include "platform/report/PagedReport.h"

#include "platform/report/ReportEngine.h"

// The copied ReportData shares its sources but holds a plain pointer to its parent set, which must
// outlive this object.
PagedReport::PagedReport(const ReportTemplate &report, const ReportData &data, const QDateTime &now)
    : m_template(report)
    , m_data(data)
    // One moment for every pass: the preview's page and its printout agree.
    , m_now(now.isValid() ? now : QDateTime::currentDateTime())
{
}

PagedReport::PagedReport(RenderedReport pages)
    : m_pages(std::move(pages))
    , m_count(int(m_pages.pages.size()))
    , m_warnings(m_pages.warnings)
{
}

bool PagedReport::forEachPage(const std::function<bool(const RenderedPage &)> &each) const
{
    if (!m_template) {
        for (const RenderedPage &p : m_pages.pages)
            if (!each(p))
                return false;
        return true;
    }
    ReportEngine engine(m_data);
    engine.setNow(m_now);
    bool stopped = false;
    const int n = engine.stream(*m_template, [&](RenderedPage &&page) {
        if (each(page))
            return true;
        stopped = true;
        return false;
    }, &m_warnings);
    // A stopped pass has not seen the last page, so its number must not be kept as the page count.
    if (!stopped)
        m_count = n;
    return !stopped;
}

int PagedReport::pageCount() const
{
    if (m_count < 0)
        forEachPage([](const RenderedPage &) { return true; });
    return m_count;
}

RenderedPage PagedReport::page(int index) const
{
    if (!m_template)
        return m_pages.pages.value(index);
    if (index >= m_keptFirst && index < m_keptFirst + m_kept.size())
        return m_kept.at(index - m_keptFirst);
    // Keep a few pages before the one asked for (paging back) and the rest after it.
    const int first = std::max(0, index - KeptPages / 4);
    // Page 40 gives first = 40 - 32 / 4 = 32: pages 0 to 31 are laid out and dropped, 32 to 63
    // kept, and the pass is told to stop after 63.
    m_kept.clear();
    m_keptFirst = first;
    int n = 0;
    forEachPage([&](const RenderedPage &p) {
        if (n >= first)
            m_kept.append(p);
        ++n;
        return n < first + KeptPages;
    });
    if (index >= m_keptFirst && index < m_keptFirst + m_kept.size())
        return m_kept.at(index - m_keptFirst);
    // An index outside the report ends here with an empty page.
    return {};
}

RenderedReport PagedReport::all() const
{
    if (!m_template)
        return m_pages;
    RenderedReport out;
    forEachPage([&out](const RenderedPage &p) {
        out.pages.append(p);
        return true;
    });
    out.warnings = m_warnings;
    return out;
}
