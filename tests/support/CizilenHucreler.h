#pragma once

#include <QAbstractItemView>
#include <QFont>
#include <QList>
#include <QModelIndex>
#include <QProxyStyle>
#include <QString>
#include <QStyleFactory>
#include <QStyleOptionViewItem>

// The cells of a grid as its delegate hands them to the style to be drawn:
// the text, the type and the room each is drawn in. Made with `new` on a
// grid, which owns it from then on; ciz() draws the grid at once.
class CizilenHucreler : public QProxyStyle
{
public:
    struct Hucre
    {
        QModelIndex index;
        QString metin;
        QFont font;
        int yer = 0; // pixels across for the text, within the style's margins
    };

    explicit CizilenHucreler(QAbstractItemView *grid)
        : QProxyStyle(QStyleFactory::create(grid->style()->name()))
        , m_grid(grid)
    {
        setParent(grid);
        grid->setStyle(this);
    }

    // Draws the grid now and returns its cells as drawn.
    QList<Hucre> ciz()
    {
        m_hucreler.clear();
        m_grid->viewport()->grab();
        return m_hucreler;
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (const auto *hucre = qstyleoption_cast<const QStyleOptionViewItem *>(option);
            hucre && element == CE_ItemViewItem) {
            const int kenar = pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
            m_hucreler.append({hucre->index, hucre->text, hucre->font,
                               subElementRect(SE_ItemViewItemText, hucre, widget).width() - 2 * kenar});
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    QAbstractItemView *m_grid;
    mutable QList<Hucre> m_hucreler;
};
