#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>

// The look the back office's settings windows share: Arial (or its metric
// stand-in), and the flat command tiles, a coloured panel with a white bold
// caption, rounded like the dashboard's tiles.
namespace AyarGorunusu {

QFont arial(int piksel, bool kalin = false);


// 12939041, the tiles' blue, as the old colour number 0x00BBGGRR.
QColor mavi();
QColor yesil(); // 41984, the save command's green
QColor kirmizi();

QPushButton *komutKutusu(QWidget *ust, const QString &ad, const QString &baslik, const QRect &yer, const QColor &renk,
                 int yaziPiksel = 16);
// The rounded region of a tile: (7, 7) to (width − 2, height − 2), corners 27 × 27.
void yuvarla(QWidget *kutu);

} // namespace AyarGorunusu
