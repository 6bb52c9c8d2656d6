#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/report/ReportTemplate.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class ReportData;

// Where an object of a template is: its page, its band (-1 for an object
// that stands on the page itself) and its place in that list.
struct ReportObjectRef
{
    int page = 0;
    int band = -1;
    int index = -1;

    bool isValid() const { return index >= 0; }
    bool operator==(const ReportObjectRef &) const = default;
};

// The template a designer edits: every change is one undo step, files are
// taken and written only by bare ".fr3" name in the working directory.
//
// The design canvas shows a page in millimetres from the paper's top-left
// corner: the bands one under the other from the top margin, in their order,
// and the objects that stand on the page itself from the printable area's corner.
class ReportDesignModel
{
public:
    static constexpr double GridMm = 1.0;
    static const QString Extension; // "fr3"

    ReportDesignModel();

    // A template with one empty page of the designer's defaults: A4 portrait,
    // 10 mm margins.
    static ReportTemplate newTemplate();
    // The font of new text objects: Arial, regular, 13 pixels high.
    static ReportFont defaultFont();
    // An object of that kind with the designer's default size and font.
    static ReportObject newObject(ReportObject::Kind kind, const QString &name, QPointF topLeftMm);
    static double snap(double mm, double grid = GridMm);

    // The name the file is saved or opened as ("fisim" becomes "fisim.fr3"),
    // or empty with the reason in *problem when it is not a bare ".fr3" name.
    static QString templateFileName(const QString &name, QString *problem);
    // The name a template is written under: as templateFileName, and a name
    // holding a character a field refuses (MetinSiniri::denetle: a tab, an
    // invisible one) is refused with the field's sentence. "fis" and a
    // zero-width space would be a file the shop sees as "fis.fr3", and a
    // direction mark turns the name round on the screen. A file an older
    // version wrote under such a name still opens.
    static QString saveFileName(const QString &name, QString *problem);

    const ReportTemplate &report() const { return m_report; }
    // The file the template came from or was saved as; empty for a new or built-in template.
    QString fileName() const { return m_fileName; }
    bool isModified() const { return m_report.toXml() != m_savedXml; }

    // Starts over on a template (a built-in or new one has no file name):
    // nothing to undo, nothing unsaved.
    void reset(const ReportTemplate &report, const QString &fileName = {});
    // Opens a template file; on failure the reason, and nothing has changed.
    QString open(const QString &name);
    // Saves under the name (saveFileName, KayitDosyasi); on failure the
    // reason. The template keeps that name from then on.
    QString save(const QString &name);

    // --- editing: every call one undo step; steps with the same non-empty
    // merge key in a row (one mouse drag, typing in one field) make one step.
    void setReport(const ReportTemplate &report, const QString &mergeKey = {});
    const ReportObject *object(const ReportObjectRef &ref) const;
    ReportObjectRef addObject(ReportObject::Kind kind, int page, int band, QPointF topLeftMm);
    ReportObjectRef addObject(const ReportObject &object, int page, int band);
    void setObject(const ReportObjectRef &ref, const ReportObject &object, const QString &mergeKey = {});
    void setGeometry(const ReportObjectRef &ref, const QRectF &rectMm, const QString &mergeKey = {});
    void removeObject(const ReportObjectRef &ref);
    // Puts the object into another band (-1: onto the page) where it stands
    // on the canvas now; returns where it is then.
    ReportObjectRef moveToBand(const ReportObjectRef &ref, int band, const QString &mergeKey = {});
    void setBand(int page, int band, const ReportBand &value, const QString &mergeKey = {});
    int addBand(int page, ReportBand::Type type);
    void removeBand(int page, int band);
    void setPage(int page, const ReportPage &value, const QString &mergeKey = {});

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    void undo();
    void redo();
    // Bumps whenever the template changes, so views know to redraw.
    int revision() const { return m_revision; }

    // --- the design canvas
    struct BandArea
    {
        int band;
        QRectF rect; // mm on the canvas
    };
    QList<BandArea> bandAreas(int page) const;
    QSizeF canvasSize(int page) const;
    // Where the band's (or, for -1, the page's) objects are measured from.
    QPointF origin(int page, int band) const;
    QRectF canvasRect(const ReportObjectRef &ref) const;
    // The topmost object under the point, or an invalid ref.
    ReportObjectRef objectAt(int page, QPointF canvasMm) const;
    // The band under the point, -1 when none.
    int bandAt(int page, QPointF canvasMm) const;
    // The page as the designer draws it: each object with its own text,
    // expressions unresolved.
    RenderedPage designPage(int page) const;

    // --- datasets
    // The datasets the template reads: those of its data bands and those its
    // expressions name, in order of first use.
    QStringList datasets() const;
    // The fields of a dataset: those the data offers, then those the
    // template names that the data does not.
    QStringList fields(const QString &dataset, const ReportData *data) const;
    static QString fieldExpression(const QString &dataset, const QString &field);
    // A name for a new object of that kind not used yet ("Metin3").
    QString freeName(ReportObject::Kind kind) const;

private:
    ReportTemplate m_report;
    QString m_fileName;
    QByteArray m_savedXml;
    QList<ReportTemplate> m_undo;
    QList<ReportTemplate> m_redo;
    QString m_lastMergeKey;
    int m_revision = 0;
};
