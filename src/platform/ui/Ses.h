#pragma once

#include <functional>

// Tones of the till (key clicks, the unreadable-barcode warning).
namespace Ses {

// Sounds f Hz for t ms and returns when the tone has ended. Plays on the
// default audio output where there is one; elsewhere it is silent and
// returns at once.
void bip(int frekansHz, int sureMs);

// Tests replace the output with a recorder; an empty function restores it.
using Handler = std::function<void(int frekansHz, int sureMs)>;
Handler setHandler(Handler handler);

} // namespace Ses
