#pragma once

#include <functional>

class QWidget;
class VeriModulu;

// The printing of the sale receipt itself: the receipt template over the
// cart view, the shop identity and the header row in Tablo3, printed on the
// receipt printer without a dialog or shown in the modal preview. The
// payment commands write the header row and remove it again; the report
// work installs the printing here.
namespace FisBaskisi {

// Throws VeldHata (or StoreError) when the receipt could not be printed.
using Yazici = std::function<void(VeriModulu &veri, bool onizleme, QWidget *ebeveyn)>;
// Returns the one installed before.
Yazici setYazici(Yazici yazici);

// Prints through the installed printing; without one the receipt cannot be
// printed, which is an error: a sale must not be stored as if it had been.
void yazdir(VeriModulu &veri, bool onizleme, QWidget *ebeveyn);

} // namespace FisBaskisi
