#pragma once

#include "backoffice/SatisDetayi.h"

#include <initializer_list>
#include <optional>

class QDateEdit;
class QLabel;
class QRadioButton;
class QWidget;

// The controls the product and group drill-downs share.
namespace DetayKontrolleri {

// "Tüm Kayıtlar" (selected) and "Zaman Aralığı", with the two pickers under
// them set to the last 30 days and disabled.
void donem(QWidget *w, QRadioButton *&tum, QRadioButton *&aralik, QDateEdit *&t1, QDateEdit *&t2, int x, int y);
// The product's lines of the "Stok Bilgileri" box: name, stock, second price
// and the four custom codes under their shop captions, each value label
// (named sLabel9 … sLabel15) stored through `hedefler` in that order.
void stokBilgileri(QWidget *kutu, const QStringList &ozelKodlar, int degerGenisligi,
                   std::initializer_list<QLabel **> hedefler);
// A result label named `ad` with its caption on its left.
QLabel *sonucEtiketi(QWidget *w, const char *ad, const QString &baslik, int x, int y);
// The pickers' days in date-range mode, nothing in all-records mode.
std::optional<SatisDetayi::Aralik> aralik(QRadioButton *aralik, QDateEdit *t1, QDateEdit *t2);

// Fits a drill-down, laid out for a 1024 × 768 screen, to the screen it
// opens on: on a larger screen the window, its controls, texts and grid
// columns grow by the smaller of the width and height ratios (so it still
// fits the height of a wide screen), and it opens in the screen's middle.
void ekranaYerlestir(QWidget *pencere);

} // namespace DetayKontrolleri
