#pragma once

#include "platform/report/PagedReport.h"
#include "platform/report/RenderedReport.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QLabel;
class QScreen;
class QScrollArea;

// The modal preview of filled pages: zoom, page by page, print (with the
// print dialog, the given printer preselected) and save as PDF.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    ReportPreview(const RenderedReport &report, const QString &printerName, QWidget *parent = nullptr);
    // A long report: the shown page is laid out when it is asked for.
    ReportPreview(const PagedReport &report, const QString &printerName, QWidget *parent = nullptr);

    // Shows the preview modally, or hands the pages to the installed handler.
    static void show(const RenderedReport &report, const QString &printerName, QWidget *parent = nullptr);
    static void show(const PagedReport &report, const QString &printerName, QWidget *parent = nullptr);

    using Handler = std::function<void(const RenderedReport &, const QString &printerName)>;
    // Replaces the modal preview (tests); an empty handler restores it. Returns the previous one.
    static Handler setHandler(Handler handler);

    int currentPage() const { return m_page; }
    double zoom() const { return m_zoom; }
    // The page as shown now.
    QImage shownPage() const;
    // Writes the pages as a PDF; false after telling the user why not.
    bool savePdfTo(const QString &path);

public slots:
    void nextPage();
    void previousPage();
    void zoomIn();
    void zoomOut();
    void printReport();
    void saveAsPdf();

private:
    void fitToScreen(const QScreen *screen);
    void refresh();

    PagedReport m_report;
    QString m_printerName;
    int m_page = 0;
    double m_zoom = 1.0;
    QLabel *m_image = nullptr;
    QLabel *m_pageLabel = nullptr;
    QScrollArea *m_scroll = nullptr;
};
