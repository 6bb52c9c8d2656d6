#pragma once

class QWidget;

// "KLAVYE" of the windows that name the outside on-screen keyboard program:
// the program of the settings when one is set; on a till without one (a
// fresh install), the till's own keyboard, so that a touch-only till can
// still type. It types into the field that had the focus in `pencere`, or
// the window's first text field; its typing line starts with that field's
// text.
namespace EkranKlavyesi {

void ac(QWidget *pencere);

} // namespace EkranKlavyesi
