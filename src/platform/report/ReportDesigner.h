#pragma once

#include "platform/report/ReportData.h"
#include "platform/report/ReportDesignModel.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QFormLayout;
class QLabel;
class QScreen;
class QScrollArea;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class ReportDesignCanvas;

// The report designer: one template on a page canvas, the property panel of
// the selected object (or band, or page), the datasets with their fields,
// undo/redo, preview with the datasets' current rows, and files by bare
// ".fr3" name in the working directory.
class ReportDesigner : public QMainWindow
{
    Q_OBJECT

public:
    // Supplies the datasets for the field list and the preview, read afresh each time.
    using DataProvider = std::function<ReportData()>;

    explicit ReportDesigner(DataProvider data = {}, QWidget *parent = nullptr);

    ReportDesignModel &model() { return m_model; }
    ReportDesignCanvas *canvas() const { return m_canvas; }

    // Starts on a built-in template: it can only be saved under a new name.
    void startOn(const ReportTemplate &report, const QString &fileName = {});
    // Opens the file; on failure tells the user why and changes nothing.
    bool openFile(const QString &name);
    // Saves under the name (asking before replacing another file); false
    // after telling the user why not.
    bool saveAs(const QString &name);

public slots:
    void newTemplate();
    void openAsked();
    bool save();
    bool saveAsAsked();
    void undo();
    void redo();
    void preview();
    void deleteSelection();
    void addBand();
    // Puts [ds."Field"] into the selected text or barcode, or a new text object.
    void insertField(const QString &dataset, const QString &field);

signals:
    // The template as the designer leaves it, saved or not (a window that
    // keeps its own copy of a template for the session takes it from here).
    void closed(const ReportTemplate &report);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Row
    {
        QWidget *label;
        QWidget *editor;
        std::function<bool()> visible;
        std::function<void()> load;
    };

    void fitToScreen(const QScreen *screen);
    void buildActions();
    void buildPanel();
    void addRow(const QString &label, QWidget *editor, std::function<bool()> visible, std::function<void()> load);
    void editObject(const QString &key, const std::function<void(ReportObject &)> &change);
    void editBand(const QString &key, const std::function<void(ReportBand &)> &change);
    void editPage(const QString &key, const std::function<void(ReportPage &)> &change);
    void afterChange();
    void loadPanel();
    void loadFields();
    void updateTitle();
    // True when there are no unsaved changes, or the user lets them go.
    bool mayDiscard();
    // Asks for a bare file name; empty when cancelled. A name `refused`
    // gives a reason for is refused over the dialog, which stays open.
    QString askName(const QString &title, const QStringList &choices, const QString &current,
                    const std::function<QString(const QString &)> &refused = {});
    // Runs a command; an error it throws ends up in a message box.
    void run(const std::function<void()> &command);

    ReportDesignModel m_model;
    DataProvider m_data;
    std::optional<ReportData> m_fieldData;
    ReportDesignCanvas *m_canvas = nullptr;
    QScrollArea *m_scroll = nullptr;
    QFormLayout *m_form = nullptr;
    QLabel *m_panelTitle = nullptr;
    QTreeWidget *m_fields = nullptr;
    QComboBox *m_bandType = nullptr;
    QComboBox *m_pictures = nullptr;
    QComboBox *m_datasetCombo = nullptr;
    QToolBar *m_fileBar = nullptr;
    QToolBar *m_viewBar = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QList<Row> m_rows;
    QStringList m_shownFields;
    bool m_loading = false;
};

// Opens the designer as a modal window on the shop's template file
// `sablonDosyasi` (a bare ".fr3" name, as a setting holds it); when that is
// empty or cannot be read (the user is told why), on the built-in template
// `yerlesikSablon` (":/reports/fis.xml"), which is saved only under a new name.
ReportDesigner *raporTasarimcisiniAc(QWidget *owner, const QString &sablonDosyasi, const QString &yerlesikSablon,
                                     ReportDesigner::DataProvider veri = {});
