#pragma once

#include <QFont>
#include <QLabel>

// A label that shows a figure (a total, a weight, a price): whole or not at
// all. A figure cut at the label's edge reads as another figure ("1.800.899,82"
// right-aligned and cut on the left reads ".800.899,82"), so a text wider
// than the label is drawn in a smaller type until it fits, and a text that
// fits at no readable size is not drawn. The label's own font stays the one
// its window chose, so the window's size rule works on as before; only the
// drawing follows the room. The text itself is never changed: what a
// screen reader reads is the figure.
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

    // Smaller than this a figure is not read any more: 6 pixels.
    static constexpr int EnKucukPiksel = 6;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    struct Sigan
    {
        QFont font;
        bool sigiyor = true;
    };
    Sigan sigdir() const;
};
