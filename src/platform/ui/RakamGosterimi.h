#pragma once

#include <QFont>
#include <QLabel>
#include <QStyledItemDelegate>

#include <optional>

class QLineEdit;
class QStyleOptionViewItem;

// A figure (a total, a price, a weight) is shown whole or not at all. A
// figure cut at the edge of its room reads as another figure ("1.800.899,82"
// right-aligned and cut on the left reads ".800.899,82"; "900.00…" is no
// price), so a text wider than its room is drawn in a smaller type until it
// fits, and a text that fits at no readable size is not drawn. The text
// itself is never changed: what a screen reader reads is the figure.
namespace RakamGosterimi {

// Smaller than this a figure is not read any more.
constexpr int EnKucukPiksel = 6;

// The type in which `metin` fits `yer` pixels across: `font` itself when it
// fits, else the largest whole size below it (in the unit the font was given
// in); nullopt when it fits at no readable size.
std::optional<QFont> sigan(const QFont &font, const QString &metin, int yer);

// A grid cell that holds a figure, its option filled for the cell
// (QStyledItemDelegate::initStyleOption): the option's font made to fit the
// cell's text room, or its text emptied when nothing fits.
void hucreyiSigdir(QStyleOptionViewItem &secenek);

// A field that holds a figure (an amount keyed in, a remainder shown): from
// now on its text is kept within it, in the field's own type or a smaller
// one, and not drawn while it fits at no readable size. The text itself is
// left as it is. The field's type as its window sets it (its scaling
// included) is the largest it takes.
void alaniSigdir(QLineEdit *alan);

} // namespace RakamGosterimi

// A label that shows a figure, by the rule above. Its own font stays the one
// its window chose, so the window's size rule works on as before; only the
// drawing follows the room.
class RakamEtiketi : public QLabel
{
    Q_OBJECT

public:
    explicit RakamEtiketi(const QString &metin, QWidget *ebeveyn = nullptr);
    explicit RakamEtiketi(QWidget *ebeveyn = nullptr);

    // The type the text is drawn in now: the label's font, or a smaller one
    // of the same family where the text needs it.
    QFont gosterilenFont() const;
    // False when the text fits at no readable size, and so is not drawn.
    bool sigiyor() const;
    // The room the text has: the label less its frame and margins.
    QRect yaziAlani() const;

protected:
    void paintEvent(QPaintEvent *olay) override;
};

// The cells of a grid's figure columns, by the rule above (set it with
// QAbstractItemView::setItemDelegateForColumn).
class RakamHucresi : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
