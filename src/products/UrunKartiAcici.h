#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;
class TFormUrunKayit2;
class VeriModulu;

// Opens the product record window "ÜRÜN EKLE" above `owner`: empty for a new
// product when urunNo is 0, else showing that product for editing.
// kapaninca runs once when the window closes, however it closes (the
// caller enables its own windows again there). The data module and the
// user come from the login window.
void urunKartiniAc(QWidget *owner, qlonglong urunNo, std::function<void()> kapaninca = {});

// The same with the data module and the user given: for callers that hold
// them, and for tests. Returns the window shown.
TFormUrunKayit2 *urunKartiniAc(QWidget *owner, VeriModulu &veri, const QString &kullaniciAdi, qlonglong urunNo,
                               std::function<void()> kapaninca = {});
