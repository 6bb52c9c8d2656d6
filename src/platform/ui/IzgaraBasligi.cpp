#include "platform/ui/IzgaraBasligi.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionHeader>

namespace IzgaraBasligi {

namespace {

const char *const kIstenen = "veldIstenenBaslikFontu";

bool sigar(QHeaderView *baslik, const QFont &font)
{
    QAbstractItemModel *model = baslik->model();
    // A header that highlights the selection's columns draws their titles
    // bold: in a grid that selects whole rows, every title while a row is
    // chosen.
    QFont yazi = font;
    if (baslik->highlightSections())
        yazi.setBold(true);
    // The style's own measure: its margins, and the border and padding a
    // style sheet gives the sections.
    QStyleOptionHeader secenek;
    secenek.initFrom(baslik);
    secenek.orientation = baslik->orientation();
    secenek.fontMetrics = QFontMetrics(yazi);
    for (int i = 0; i < baslik->count(); ++i) {
        if (baslik->isSectionHidden(i) || baslik->sectionSize(i) == 0)
            continue;
        secenek.section = i;
        secenek.text = model->headerData(i, baslik->orientation()).toString();
        if (secenek.text.isEmpty())
            continue;
        const QSize gerekli = baslik->style()->sizeFromContents(QStyle::CT_HeaderSection, &secenek, QSize(), baslik);
        if ((baslik->orientation() == Qt::Horizontal ? gerekli.width() : gerekli.height()) > baslik->sectionSize(i))
            return false;
    }
    return true;
}

void uygula(QHeaderView *baslik)
{
    QFont font = baslik->property(kIstenen).value<QFont>();
    if (baslik->model()) {
        const bool piksel = font.pixelSize() > 0;
        int boy = piksel ? font.pixelSize() : font.pointSize();
        while (boy > 6 && !sigar(baslik, font)) {
            --boy;
            if (piksel)
                font.setPixelSize(boy);
            else
                font.setPointSize(boy);
        }
    }
    if (font != baslik->font())
        baslik->setFont(font);
    // The titles are painted in the viewport's font, which a style sheet on
    // the grid or the application keeps from following the header's.
    if (font != baslik->viewport()->font())
        baslik->viewport()->setFont(font);
}

} // namespace

void sigdir(QHeaderView *baslik)
{
    const bool ilk = !baslik->property(kIstenen).isValid();
    baslik->setProperty(kIstenen, baslik->font());
    uygula(baslik);
    if (!ilk)
        return;
    const QPointer<QHeaderView> b = baslik;
    auto yeniden = [b] {
        if (b)
            uygula(b);
    };
    QObject::connect(baslik, &QHeaderView::sectionResized, baslik, yeniden);
    QObject::connect(baslik, &QHeaderView::sectionCountChanged, baslik, yeniden);
    if (baslik->model())
        QObject::connect(baslik->model(), &QAbstractItemModel::headerDataChanged, baslik, yeniden);
}

} // namespace IzgaraBasligi
