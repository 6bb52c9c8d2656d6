#pragma once

#include <QToolButton>

// A flat touch key whose caption wraps onto more lines when the key is too
// narrow for it, so long page names and captions stay readable on small screens.
class SarmaliDugme : public QToolButton
{
    Q_OBJECT

public:
    using QToolButton::QToolButton;

    // A flat key with a white caption, made to fill the tile it is laid into.
    static SarmaliDugme *beyaz(QWidget *ebeveyn, const QString &ad, const QString &metin, const QFont &font);

protected:
    void paintEvent(QPaintEvent *event) override;
};
