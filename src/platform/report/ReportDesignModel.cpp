#include "platform/report/ReportDesignModel.h"

#include "platform/KayitDosyasi.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplates.h"
#include "platform/store/MetinSiniri.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <type_traits>

const QString ReportDesignModel::Extension = QStringLiteral("fr3");

namespace {

// A field as expressions name it: ds."Field", inside [..] or <..>.
const QRegularExpression &fieldPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(([A-Za-z_][A-Za-z0-9_]*)\."([^"]*)\")"));
    return re;
}

QString kindPrefix(ReportObject::Kind kind)
{
    switch (kind) {
    case ReportObject::Kind::Text:
        return QStringLiteral("Metin");
    case ReportObject::Kind::Line:
        return QStringLiteral("Cizgi");
    case ReportObject::Kind::Rect:
        return QStringLiteral("Cerceve");
    case ReportObject::Kind::Picture:
        return QStringLiteral("Resim");
    case ReportObject::Kind::Barcode:
        return QStringLiteral("Barkod");
    }
    return {};
}

QSizeF defaultSize(ReportObject::Kind kind)
{
    switch (kind) {
    case ReportObject::Kind::Text:
        return {30, 5};
    case ReportObject::Kind::Line:
        return {30, 0};
    case ReportObject::Kind::Rect:
        return {30, 10};
    case ReportObject::Kind::Picture:
        return {20, 20};
    case ReportObject::Kind::Barcode:
        return {40, 15};
    }
    return {};
}

// The order bands take on the canvas, which is the order they print in.
int bandRank(ReportBand::Type t)
{
    switch (t) {
    case ReportBand::Type::ReportTitle:
        return 0;
    case ReportBand::Type::PageHeader:
        return 1;
    case ReportBand::Type::MasterHeader:
        return 2;
    case ReportBand::Type::GroupHeader:
        return 3;
    case ReportBand::Type::MasterData:
        return 4;
    case ReportBand::Type::GroupFooter:
        return 5;
    case ReportBand::Type::MasterFooter:
        return 6;
    case ReportBand::Type::PageFooter:
        return 7;
    }
    return 8;
}

QString bandPrefix(ReportBand::Type t)
{
    static const char *const names[] = {"ReportTitle", "PageHeader", "MasterHeader", "MasterData",
                                        "MasterFooter", "GroupHeader", "GroupFooter", "PageFooter"};
    return QLatin1String(names[int(t)]);
}

QImage designPicture(const QString &source)
{
    if (source.startsWith(QLatin1String(":/")))
        return QImage(source);
    if (ReportTemplates::isBareFileName(source))
        return QImage(QDir::current().filePath(source));
    return {};
}

void collectFields(const QString &text, QList<QPair<QString, QString>> &out)
{
    auto it = fieldPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out.append({m.captured(1), m.captured(2)});
    }
}

} // namespace

ReportDesignModel::ReportDesignModel()
{
    reset(newTemplate());
}

ReportTemplate ReportDesignModel::newTemplate()
{
    ReportTemplate t;
    t.name = QStringLiteral("Rapor1");
    ReportPage p;
    p.name = QStringLiteral("Page1");
    p.width = 210;
    p.height = 297;
    p.landscape = false;
    p.margins = QMarginsF(10, 10, 10, 10);
    t.pages.append(p);
    return t;
}

ReportFont ReportDesignModel::defaultFont()
{
    ReportFont f;
    f.family = QStringLiteral("Arial");
    f.sizePt = 13 * 72.0 / 96.0;
    f.color = Qt::black;
    return f;
}

double ReportDesignModel::snap(double mm, double grid)
{
    return std::round(mm / grid) * grid;
}

QString ReportDesignModel::templateFileName(const QString &name, QString *problem)
{
    QString n = name.trimmed();
    auto refuse = [&](const QString &why) {
        if (problem)
            *problem = why;
        return QString();
    };
    if (n.isEmpty())
        return refuse(QStringLiteral("Tasarım dosyasının adını yazınız."));
    // Only files of the working directory: a name with a folder could read
    // or overwrite any file of the machine.
    if (!ReportTemplates::isBareFileName(n) || n.startsWith(QLatin1Char('.')))
        return refuse(QStringLiteral("Tasarım dosyasının adı geçersiz: %1\nKlasör adı olmadan yalnızca dosya adı yazınız.").arg(n));
    const QString suffix = QFileInfo(n).suffix();
    if (suffix.isEmpty())
        n += QLatin1Char('.') + Extension;
    else if (suffix.compare(Extension, Qt::CaseInsensitive) != 0)
        return refuse(QStringLiteral("Tasarım dosyasının uzantısı .%1 olmalıdır: %2").arg(Extension, n));
    return n;
}

QString ReportDesignModel::saveFileName(const QString &name, QString *problem)
{
    const QString fileName = templateFileName(name, problem);
    if (fileName.isEmpty())
        return fileName;
    const QString refused = MetinSiniri::denetle(QString(), QString(), QStringLiteral("Tasarım dosyasının adı"), fileName);
    if (refused.isEmpty())
        return fileName;
    if (problem)
        *problem = refused;
    return QString();
}

void ReportDesignModel::reset(const ReportTemplate &report, const QString &fileName)
{
    m_report = report;
    m_fileName = fileName;
    m_savedXml = m_report.toXml();
    m_undo.clear();
    m_redo.clear();
    m_lastMergeKey.clear();
    ++m_revision;
}

QString ReportDesignModel::open(const QString &name)
{
    QString problem;
    const QString fileName = templateFileName(name, &problem);
    if (fileName.isEmpty())
        return problem;
    const QString path = QDir::current().filePath(fileName);
    if (!QFileInfo(path).isFile())
        return QStringLiteral("Tasarım dosyası bulunamadı: %1").arg(fileName);
    QString error;
    const auto t = ReportTemplate::load(path, &error);
    if (!t)
        return QStringLiteral("Tasarım dosyası okunamadı: %1 (%2)").arg(fileName, error);
    reset(*t, fileName);
    return {};
}

QString ReportDesignModel::save(const QString &name)
{
    QString problem;
    const QString fileName = saveFileName(name, &problem);
    if (fileName.isEmpty())
        return problem;
    const QByteArray xml = m_report.toXml();
    try {
        KayitDosyasi::kaydet(QStringLiteral("Tasarım dosyası"), QDir::current().filePath(fileName), xml);
    } catch (const KayitHatasi &e) {
        return e.metin();
    }
    m_fileName = fileName;
    m_savedXml = xml;
    return {};
}

void ReportDesignModel::setReport(const ReportTemplate &report, const QString &mergeKey)
{
    if (mergeKey.isEmpty() || mergeKey != m_lastMergeKey || m_undo.isEmpty())
        m_undo.append(m_report);
    m_redo.clear();
    m_report = report;
    m_lastMergeKey = mergeKey;
    ++m_revision;
}

namespace {

// The object a ref names in a template, const or not; null when there is none.
template <typename Template>
auto *findObject(Template &t, const ReportObjectRef &ref)
{
    using Object = std::conditional_t<std::is_const_v<Template>, const ReportObject, ReportObject>;
    Object *none = nullptr;
    if (ref.page < 0 || ref.page >= t.pages.size() || ref.index < 0)
        return none;
    auto &p = t.pages[ref.page];
    if (ref.band < 0)
        return ref.index < p.objects.size() ? &p.objects[ref.index] : none;
    if (ref.band >= p.bands.size() || ref.index >= p.bands[ref.band].objects.size())
        return none;
    return &p.bands[ref.band].objects[ref.index];
}

} // namespace

const ReportObject *ReportDesignModel::object(const ReportObjectRef &ref) const
{
    return findObject(m_report, ref);
}

QString ReportDesignModel::freeName(ReportObject::Kind kind) const
{
    const QString prefix = kindPrefix(kind);
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!m_report.object(name))
            return name;
    }
}

ReportObjectRef ReportDesignModel::addObject(ReportObject::Kind kind, int page, int band, QPointF topLeftMm)
{
    return addObject(newObject(kind, freeName(kind), topLeftMm), page, band);
}

ReportObject ReportDesignModel::newObject(ReportObject::Kind kind, const QString &name, QPointF topLeftMm)
{
    ReportObject o;
    o.kind = kind;
    o.name = name;
    o.rect = QRectF(QPointF(snap(topLeftMm.x()), snap(topLeftMm.y())), defaultSize(kind));
    o.font = defaultFont();
    if (kind == ReportObject::Kind::Barcode)
        o.text = QStringLiteral("1234567890128");
    return o;
}

ReportObjectRef ReportDesignModel::addObject(const ReportObject &object, int page, int band)
{
    if (page < 0 || page >= m_report.pages.size())
        return {};
    ReportTemplate t = m_report;
    ReportPage &p = t.pages[page];
    if (band >= p.bands.size())
        return {};
    QList<ReportObject> &list = band < 0 ? p.objects : p.bands[band].objects;
    list.append(object);
    const ReportObjectRef ref{page, band, int(list.size()) - 1};
    setReport(t);
    return ref;
}

void ReportDesignModel::setObject(const ReportObjectRef &ref, const ReportObject &object, const QString &mergeKey)
{
    ReportTemplate t = m_report;
    ReportObject *o = findObject(t, ref);
    if (!o)
        return;
    *o = object;
    setReport(t, mergeKey);
}

void ReportDesignModel::setGeometry(const ReportObjectRef &ref, const QRectF &rectMm, const QString &mergeKey)
{
    const ReportObject *o = object(ref);
    if (!o || o->rect == rectMm)
        return;
    ReportObject changed = *o;
    changed.rect = rectMm;
    setObject(ref, changed, mergeKey);
}

void ReportDesignModel::removeObject(const ReportObjectRef &ref)
{
    if (!object(ref))
        return;
    ReportTemplate t = m_report;
    ReportPage &p = t.pages[ref.page];
    (ref.band < 0 ? p.objects : p.bands[ref.band].objects).removeAt(ref.index);
    setReport(t);
}

ReportObjectRef ReportDesignModel::moveToBand(const ReportObjectRef &ref, int band, const QString &mergeKey)
{
    const ReportObject *o = object(ref);
    if (!o || ref.band == band || band >= m_report.pages[ref.page].bands.size())
        return ref;
    ReportObject moved = *o;
    moved.rect.translate(origin(ref.page, ref.band) - origin(ref.page, band));
    ReportTemplate t = m_report;
    ReportPage &p = t.pages[ref.page];
    (ref.band < 0 ? p.objects : p.bands[ref.band].objects).removeAt(ref.index);
    QList<ReportObject> &target = band < 0 ? p.objects : p.bands[band].objects;
    target.append(moved);
    setReport(t, mergeKey);
    return {ref.page, band, int(target.size()) - 1};
}

void ReportDesignModel::setBand(int page, int band, const ReportBand &value, const QString &mergeKey)
{
    if (page < 0 || page >= m_report.pages.size() || band < 0 || band >= m_report.pages[page].bands.size())
        return;
    ReportTemplate t = m_report;
    t.pages[page].bands[band] = value;
    setReport(t, mergeKey);
}

int ReportDesignModel::addBand(int page, ReportBand::Type type)
{
    if (page < 0 || page >= m_report.pages.size())
        return -1;
    ReportTemplate t = m_report;
    QList<ReportBand> &bands = t.pages[page].bands;
    ReportBand b;
    b.type = type;
    b.height = 10;
    for (int n = 1; b.name.isEmpty(); ++n) {
        const QString name = bandPrefix(type) + QString::number(n);
        if (std::none_of(bands.begin(), bands.end(), [&](const ReportBand &x) { return x.name == name; }))
            b.name = name;
    }
    if (type == ReportBand::Type::MasterData) {
        const QStringList ds = datasets();
        b.dataset = ds.isEmpty() ? QStringLiteral("frxDBDataset1") : ds.first();
    }
    int at = int(bands.size());
    for (int i = 0; i < bands.size(); ++i) {
        if (bandRank(bands[i].type) > bandRank(type)) {
            at = i;
            break;
        }
    }
    bands.insert(at, b);
    setReport(t);
    return at;
}

void ReportDesignModel::removeBand(int page, int band)
{
    if (page < 0 || page >= m_report.pages.size() || band < 0 || band >= m_report.pages[page].bands.size())
        return;
    ReportTemplate t = m_report;
    t.pages[page].bands.removeAt(band);
    setReport(t);
}

void ReportDesignModel::setPage(int page, const ReportPage &value, const QString &mergeKey)
{
    if (page < 0 || page >= m_report.pages.size())
        return;
    ReportTemplate t = m_report;
    t.pages[page] = value;
    setReport(t, mergeKey);
}

void ReportDesignModel::undo()
{
    if (m_undo.isEmpty())
        return;
    m_redo.append(m_report);
    m_report = m_undo.takeLast();
    m_lastMergeKey.clear();
    ++m_revision;
}

void ReportDesignModel::redo()
{
    if (m_redo.isEmpty())
        return;
    m_undo.append(m_report);
    m_report = m_redo.takeLast();
    m_lastMergeKey.clear();
    ++m_revision;
}

QList<ReportDesignModel::BandArea> ReportDesignModel::bandAreas(int page) const
{
    QList<BandArea> out;
    if (page < 0 || page >= m_report.pages.size())
        return out;
    const ReportPage &p = m_report.pages[page];
    double y = p.margins.top();
    for (int i = 0; i < p.bands.size(); ++i) {
        out.append({i, QRectF(p.margins.left(), y, p.printableWidth(), p.bands[i].height)});
        y += p.bands[i].height;
    }
    return out;
}

QSizeF ReportDesignModel::canvasSize(int page) const
{
    if (page < 0 || page >= m_report.pages.size())
        return {};
    const ReportPage &p = m_report.pages[page];
    double bottom = p.paperHeight();
    const auto areas = bandAreas(page);
    if (!areas.isEmpty())
        bottom = std::max(bottom, areas.last().rect.bottom() + p.margins.bottom());
    for (const ReportObject &o : p.objects)
        bottom = std::max(bottom, p.margins.top() + o.rect.bottom() + p.margins.bottom());
    return {p.paperWidth(), bottom};
}

QPointF ReportDesignModel::origin(int page, int band) const
{
    if (page < 0 || page >= m_report.pages.size())
        return {};
    const ReportPage &p = m_report.pages[page];
    if (band < 0)
        return {p.margins.left(), p.margins.top()};
    const auto areas = bandAreas(page);
    return band < areas.size() ? areas[band].rect.topLeft() : QPointF();
}

QRectF ReportDesignModel::canvasRect(const ReportObjectRef &ref) const
{
    const ReportObject *o = object(ref);
    return o ? o->rect.translated(origin(ref.page, ref.band)) : QRectF();
}

ReportObjectRef ReportDesignModel::objectAt(int page, QPointF canvasMm) const
{
    if (page < 0 || page >= m_report.pages.size())
        return {};
    const ReportPage &p = m_report.pages[page];
    // Thin lines are hard to hit with a finger: they take a millimetre each side.
    auto hits = [&](const ReportObjectRef &ref) {
        QRectF r = canvasRect(ref).normalized();
        if (r.width() < 2)
            r.adjust(-1, 0, 1, 0);
        if (r.height() < 2)
            r.adjust(0, -1, 0, 1);
        return r.contains(canvasMm);
    };
    for (int i = int(p.objects.size()) - 1; i >= 0; --i)
        if (hits({page, -1, i}))
            return {page, -1, i};
    for (int b = int(p.bands.size()) - 1; b >= 0; --b)
        for (int i = int(p.bands[b].objects.size()) - 1; i >= 0; --i)
            if (hits({page, b, i}))
                return {page, b, i};
    return {};
}

int ReportDesignModel::bandAt(int page, QPointF canvasMm) const
{
    for (const BandArea &a : bandAreas(page))
        if (canvasMm.y() >= a.rect.top() && canvasMm.y() < a.rect.bottom())
            return a.band;
    return -1;
}

RenderedPage ReportDesignModel::designPage(int page) const
{
    RenderedPage out;
    if (page < 0 || page >= m_report.pages.size())
        return out;
    out.size = canvasSize(page);
    const ReportPage &p = m_report.pages[page];
    auto add = [&](const ReportObject &o, QPointF origin) {
        RenderedItem item;
        item.kind = o.kind;
        item.name = o.name;
        item.rect = o.rect.translated(origin);
        item.text = o.text;
        item.font = o.font;
        item.alignment = o.alignment;
        item.rotation = o.rotation;
        item.penMm = o.penMm;
        item.penColor = o.penColor;
        item.fill = o.fill;
        item.barcodeType = o.barcodeType;
        item.showText = o.showText;
        if (o.kind == ReportObject::Kind::Text) {
            const double width = o.rotation == 90 ? o.rect.height() : o.rect.width();
            item.lines = ReportTextLayout::of(o.text, o.font, width - 2 * ReportTextLayout::GapX, o.wordWrap).lines;
        } else if (o.kind == ReportObject::Kind::Picture) {
            item.picture = designPicture(o.source);
        }
        out.items.append(item);
    };
    const auto areas = bandAreas(page);
    for (const BandArea &a : areas)
        for (const ReportObject &o : p.bands[a.band].objects)
            add(o, a.rect.topLeft());
    for (const ReportObject &o : p.objects)
        add(o, origin(page, -1));
    return out;
}

QStringList ReportDesignModel::datasets() const
{
    QStringList out;
    auto note = [&](const QString &ds) {
        if (!ds.isEmpty() && !out.contains(ds, Qt::CaseInsensitive))
            out.append(ds);
    };
    QList<QPair<QString, QString>> used;
    auto scan = [&](const ReportObject &o) {
        if (o.kind == ReportObject::Kind::Text || o.kind == ReportObject::Kind::Barcode)
            collectFields(o.text, used);
    };
    for (const ReportPage &p : m_report.pages) {
        for (const ReportBand &b : p.bands) {
            note(b.dataset);
            collectFields(b.condition, used);
            for (const ReportObject &o : b.objects)
                scan(o);
        }
        for (const ReportObject &o : p.objects)
            scan(o);
    }
    for (const auto &u : std::as_const(used))
        note(u.first);
    return out;
}

QStringList ReportDesignModel::fields(const QString &dataset, const ReportData *data) const
{
    QStringList out;
    if (data) {
        if (const ReportDataSource *source = data->find(dataset))
            out = source->fieldNames();
    }
    QList<QPair<QString, QString>> used;
    for (const ReportPage &p : m_report.pages) {
        for (const ReportBand &b : p.bands) {
            collectFields(b.condition, used);
            for (const ReportObject &o : b.objects)
                collectFields(o.text, used);
        }
        for (const ReportObject &o : p.objects)
            collectFields(o.text, used);
    }
    for (const auto &u : std::as_const(used))
        if (u.first.compare(dataset, Qt::CaseInsensitive) == 0 && !out.contains(u.second, Qt::CaseInsensitive))
            out.append(u.second);
    return out;
}

QString ReportDesignModel::fieldExpression(const QString &dataset, const QString &field)
{
    return QStringLiteral("[%1.\"%2\"]").arg(dataset, field);
}
