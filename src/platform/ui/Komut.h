#pragma once

#include <functional>

class QWidget;

// The one entry of every command a control, timer or dialog starts. Qt does
// not carry exceptions through its event dispatch, so each handler runs its
// work through here: a VeldHata, a store error or any other exception ends
// the command and its text ("Beklenmeyen bir hata oluştu" for one without a
// text) is shown in the standard error box (Mesaj::hataGoster) over `parent`.
namespace Komut {

// Runs `komut`; false when it ended with an error (the error has been shown).
bool calistir(QWidget *parent, const std::function<void()> &komut);

} // namespace Komut
