#pragma once

#include <QColor>
#include <QPushButton>

// The flat command tiles of the settings windows: a coloured panel with a
// white bold caption, rounded like the dashboard's tiles.
namespace KomutKutusu {

// 12939041, the tiles' blue, as the old colour number 0x00BBGGRR.
QColor mavi();
QColor yesil(); // 41984, the save command's green
QColor kirmizi();

QPushButton *yap(QWidget *ust, const QString &ad, const QString &baslik, const QRect &yer, const QColor &renk,
                 int yaziPiksel = 16);
// The rounded region of a tile: (7, 7) to (width − 2, height − 2), corners 27 × 27.
void yuvarla(QWidget *kutu);

} // namespace KomutKutusu
