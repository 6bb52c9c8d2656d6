#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Tones of the till (key clicks, the unreadable-barcode warning).
namespace Ses {

// Sounds f Hz for t ms on the default audio output and returns when the tone
// has ended. Where no audio output opens it is silent and returns at once, so
// a till without sound never stalls.
void bip(int frekansHz, int sureMs);

// Tests replace the output with a recorder; an empty function restores it.
using Handler = std::function<void(int frekansHz, int sureMs)>;
Handler setHandler(Handler handler);

// The samples of one tone: a sine of f Hz for t ms, mono 16-bit, with a short
// fade at both ends so the speaker does not click. A frequency the sample
// rate cannot carry gives silence of the same length.
std::vector<std::int16_t> tonOrnekleri(int frekansHz, int sureMs, int ornekHizi);

} // namespace Ses
