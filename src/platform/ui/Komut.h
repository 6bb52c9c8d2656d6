#pragma once

#include <functional>

class QWidget;
class VeldHata;

// The one entry of every command a control, timer or dialog starts. Qt does
// not carry exceptions through its event dispatch, so each handler runs its
// work through here: a VeldHata, a store error or any other exception ends
// the command and its text ("Beklenmeyen bir hata oluştu" for one without a
// text) is shown in the standard error box (Mesaj::hataGoster) over `parent`.
//
// A damaged store is told once for each action of the user: once found
// damaged, every later read or write of the store fails with the same
// sentence, and a press whose handlers meet it twice (a window closing, then
// its field's lookup as the focus leaves it) would otherwise stack a box on a
// box, or a timer tell it again after every box. An action begins at a press
// of the user (a touch, a click, a key) outside a message box; answering a
// box belongs to the action that opened it.
namespace Komut {

// Runs `komut`; false when it ended with an error (the error has been shown,
// or had been in this action when it is the store's damage).
bool calistir(QWidget *parent, const std::function<void()> &komut);

// A press of the user starts a new action (the application object calls it).
void yeniEylem();

// Whether the error should be shown now, and notes that it is: false for
// the store's damage when it has been told in this action already and, with
// `birKezAyni`, for an error of the same text told in this action (an error
// that no command caught and that a repeated event would raise again).
bool soylenecekMi(const VeldHata &hata, bool birKezAyni);

} // namespace Komut
