#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Tones of the till (key clicks, the unreadable-barcode warning).
namespace Ses {

// Queues a tone of f Hz for t ms for the default audio output and returns at
// once: the key's action and the next scan never wait for the speaker. Tones
// play one after the other in the order they were asked for. Where no audio
// output opens the tone is silent, so a till without sound never stalls.
void bip(int frekansHz, int sureMs);

// Waits until every queued tone has been played (tests, and the end of the
// program, which should not cut the last tone short).
void bekle();

// Tests replace the output with a recorder, called at once on the caller's
// thread; an empty function restores the speaker.
using Handler = std::function<void(int frekansHz, int sureMs)>;
Handler setHandler(Handler handler);

// The samples of one tone: a sine of f Hz for t ms, mono 16-bit, with a short
// fade at both ends so the speaker does not click. A frequency the sample
// rate cannot carry gives silence of the same length.
std::vector<std::int16_t> tonOrnekleri(int frekansHz, int sureMs, int ornekHizi);

// Plays tones on a worker thread of its own, in the order they were queued.
// The player is called on that thread only, one tone at a time.
class Kuyruk
{
public:
    using Calici = std::function<void(int frekansHz, int sureMs)>;
    explicit Kuyruk(Calici calici);
    // Plays what is still queued, then stops the worker.
    ~Kuyruk();
    Kuyruk(const Kuyruk &) = delete;
    Kuyruk &operator=(const Kuyruk &) = delete;

    void ekle(int frekansHz, int sureMs);
    void bekle();

private:
    struct Durum;
    std::unique_ptr<Durum> d;
};

} // namespace Ses
