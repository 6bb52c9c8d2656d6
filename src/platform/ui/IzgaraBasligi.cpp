#include "platform/ui/IzgaraBasligi.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>

namespace IzgaraBasligi {

namespace {

const char *const kIstenen = "veldIstenenBaslikFontu";

bool sigar(QHeaderView *baslik, const QFont &font)
{
    QAbstractItemModel *model = baslik->model();
    const QFontMetrics fm(font);
    const int kenar = 2 * baslik->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, baslik);
    for (int i = 0; i < baslik->count(); ++i) {
        if (baslik->isSectionHidden(i) || baslik->sectionSize(i) == 0)
            continue;
        const QString metin = model->headerData(i, baslik->orientation()).toString();
        if (!metin.isEmpty() && fm.horizontalAdvance(metin) + kenar > baslik->sectionSize(i))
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
