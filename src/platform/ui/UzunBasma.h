#pragma once

class QWidget;

// On a touch screen there is no right button: a finger held still on a
// widget for a moment opens its context menu, as a right click does.
namespace UzunBasma {

// From now on a press held on `alan` (for a scroll area: on its viewport)
// for `sureMs` without moving sends it a context-menu request at that point.
void bagla(QWidget *alan, int sureMs = 700);

} // namespace UzunBasma
