#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;
class TFormUrunKayit2;
class VeriModulu;

// Opens the product record window "ÜRÜN EKLE" on the data module for the
// user: empty for a new product when urunNo is 0, else showing that product
// for editing. kapaninca runs once when the window closes, however it closes
// (the caller enables its own windows again there). Returns the window shown.
TFormUrunKayit2 *urunKartiniAc(QWidget *owner, VeriModulu &veri, const QString &kullaniciAdi, qlonglong urunNo,
                               std::function<void()> kapaninca = {});
