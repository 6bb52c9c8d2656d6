#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <optional>

// The template model of the report engine. Every length is in millimetres;
// object positions are measured from the top-left corner of their band, or of
// the printable area for objects that stand on the page itself.
//
// The XML form, as the built-in templates (resources/reports) and a shop's
// ".fr3" files hold it:
//
//   <report name="...">
//     <page name="..." width="80" height="297" orientation="portrait|landscape"
//           margins="left top right bottom" (or one length) endless="0|1">
//       <band type="ReportTitle|PageHeader|MasterHeader|MasterData|MasterFooter|
//                   GroupHeader|GroupFooter|PageFooter"
//             name="..." height="..." grows="0|1"
//             dataset="report dataset name" (MasterData)
//             condition='ds."Field"' (GroupHeader)>
//         <text name left top width height font="Arial" size="pt" | heightpx="px"
//               bold italic color="#rrggbb" halign="left|center|right|justify"
//               valign="top|center|bottom" wrap="0|1" rotation="0|90" grows="0|1"
//               shrink="0|1" format="%2.2n">text with [expressions]</text>
//         <line left top width height pen="mm" pencolor/>     (top-left to bottom-right)
//         <rect left top width height pen fill="#rrggbb"/>
//         <picture left top width height source=":/resource or bare file name"/>
//         <barcode left top width height type="ean13|code128" data="[expression]"
//                  showtext="0|1" rotation="0|90"/>
//       </band>
//       ...objects may also stand on the page itself, outside any band...
//     </page>
//   </report>
//
// Expressions: [ds."Field"], [Date], [Time], [Page], [Page#], [TotalPages#],
// [Line], [Line#], [SUM(<ds."Field">, MasterDataBandName)], arithmetic with
// + - * / and parentheses, 'text' literals.

struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double sizePt = 10;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
};

enum class BarcodeType { Ean13, Code128 };

struct ReportObject
{
    enum class Kind { Text, Line, Rect, Picture, Barcode };

    Kind kind = Kind::Text;
    QString name;
    QRectF rect; // mm

    // Text: literal text with bracket expressions such as [ds."Field"].
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    int rotation = 0; // 0 or 90 (reads bottom to top)
    bool grows = false;
    // A line too wide for the object is printed smaller, never cut or run
    // over its neighbour (amount columns of a narrow receipt).
    bool shrink = false;
    QString format; // "%2.2n", "%2.2f"; applied to each bracket value

    // Line (from the rect's top-left to its bottom-right) and frames.
    double penMm = 0.2;
    QColor penColor = Qt::black;
    // Rect: filled with this colour; no fill when invalid.
    QColor fill;

    // Picture: a resource (":/...") or a bare file name of the working directory.
    QString source;

    // Barcode: the data is `text` with its expressions resolved.
    BarcodeType barcodeType = BarcodeType::Code128;
    bool showText = true;
};

struct ReportBand
{
    enum class Type { ReportTitle, PageHeader, MasterHeader, MasterData, MasterFooter, GroupHeader, GroupFooter, PageFooter };

    Type type = Type::MasterData;
    QString name;
    double height = 0; // mm
    bool grows = false;
    QString dataset;   // MasterData: the dataset it runs over
    QString condition; // GroupHeader: the expression whose change starts a group
    QList<ReportObject> objects;
};

struct ReportPage
{
    QString name;
    double width = 210;
    double height = 297;
    bool landscape = false;
    QMarginsF margins{10, 10, 10, 10};
    // A receipt roll: one page that is as tall as its content.
    bool endless = false;
    QList<ReportBand> bands;
    QList<ReportObject> objects; // stand on the page itself (labels)

    // Paper size with the orientation applied.
    double paperWidth() const { return landscape ? height : width; }
    double paperHeight() const { return landscape ? width : height; }
    double printableWidth() const { return paperWidth() - margins.left() - margins.right(); }
};

struct ReportTemplate
{
    QString name;
    QList<ReportPage> pages;

    // Reads the XML form; nullopt and the reason in *error when the bytes are
    // not a template of this program.
    static std::optional<ReportTemplate> fromXml(const QByteArray &xml, QString *error = nullptr);
    QByteArray toXml() const;

    // A template file or resource; the reason in *error when it cannot be read.
    static std::optional<ReportTemplate> load(const QString &path, QString *error = nullptr);

    // Finds an object by name on any page or band.
    const ReportObject *object(const QString &name) const;
};
