#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

// Opens the product record window for editing one product, as the stock
// browser's "Düzenle" does. `kapaninca` runs once the window has closed.
void urunKartiniAc(QWidget *owner, qlonglong urunNo, std::function<void()> kapaninca = {});
