/*
 * Synthesizes sine tones and plays them through ALSA without holding up the caller. A request goes
 * either to the installed handler, on the caller's thread, or to one shared queue whose worker
 * thread opens the device afresh for each tone. One mutex and one condition variable serve the
 * worker, the callers adding tones and those waiting for silence.
 */
#include "platform/ui/Ses.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <numbers>
#include <thread>
#include <utility>

namespace Ses {

namespace {
constexpr int kOrnekHizi = 48000;

Handler &installed()
{
    static Handler h;
    return h;
}

// ALSA prints its own complaints to stderr when there is no sound card;
// a till without a speaker is normal, so they are dropped.
void sessizHata(const char *, int, const char *, int, const char *, ...)
{
}

void play(int frekansHz, int sureMs)
{
    if (sureMs <= 0)
        return;
    static const bool sessiz = [] {
        snd_lib_error_set_handler(&sessizHata);
        return true;
    }();
    (void)sessiz;

    snd_pcm_t *pcm = nullptr;
    // Opened without blocking: a device held by another program must not
    // stall the key press.
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return;
    const std::vector<std::int16_t> ornekler = tonOrnekleri(frekansHz, sureMs, kOrnekHizi);
    // Blocking again, so that writes wait for room in the buffer; one channel, resampling allowed,
    // 50000 µs of latency.
    if (snd_pcm_nonblock(pcm, 0) < 0
        || snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kOrnekHizi, 1,
                              50000) < 0) {
        snd_pcm_close(pcm);
        return;
    }
    const std::int16_t *p = ornekler.data();
    snd_pcm_uframes_t kalan = ornekler.size();
    while (kalan > 0) {
        snd_pcm_sframes_t yazilan = snd_pcm_writei(pcm, p, kalan);
        // A successful recovery returns 0, so the pointer stays put and the same samples are
        // written again.
        if (yazilan < 0)
            yazilan = snd_pcm_recover(pcm, int(yazilan), 1);
        if (yazilan < 0)
            break;
        p += yazilan;
        kalan -= snd_pcm_uframes_t(yazilan);
    }
    // The worker takes the next tone only after this one has ended.
    snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
}
// Built on first use, which starts the worker; its destructor at program exit plays out what is
// left.
Kuyruk &hoparlor()
{
    static Kuyruk k(&play);
    return k;
}
} // namespace

struct Kuyruk::Durum
{
    Calici calici;
    std::mutex kilit;
    std::condition_variable degisti;
    std::deque<std::pair<int, int>> bekleyen;
    // A tone being played has already left the queue, so an empty queue alone does not mean
    // silence.
    bool caliyor = false;
    bool bitir = false;
    std::thread isci;

    void calis()
    {
        std::unique_lock<std::mutex> l(kilit);
        for (;;) {
            degisti.wait(l, [this] { return bitir || !bekleyen.empty(); });
            if (bekleyen.empty())
                return; // asked to stop with nothing left to play
            const auto [frekans, sure] = bekleyen.front();
            bekleyen.pop_front();
            caliyor = true;
            // Playing without the lock lets callers queue more tones meanwhile.
            l.unlock();
            calici(frekans, sure);
            l.lock();
            caliyor = false;
            degisti.notify_all();
        }
    }
};

Kuyruk::Kuyruk(Calici calici)
    : d(std::make_unique<Durum>())
{
    d->calici = std::move(calici);
    // Started last, because the worker reads the player without taking the lock.
    d->isci = std::thread([this] { d->calis(); });
}

Kuyruk::~Kuyruk()
{
    {
        std::lock_guard<std::mutex> l(d->kilit);
        d->bitir = true;
    }
    d->degisti.notify_all();
    d->isci.join();
}

void Kuyruk::ekle(int frekansHz, int sureMs)
{
    if (sureMs <= 0)
        return;
    {
        std::lock_guard<std::mutex> l(d->kilit);
        d->bekleyen.emplace_back(frekansHz, sureMs);
    }
    // Waiters in bekle() share this condition, so waking just one thread could miss the worker.
    d->degisti.notify_all();
}

// Must not be called from the player itself: the playing flag stays set until the player returns,
// so the wait would never end.
void Kuyruk::bekle()
{
    std::unique_lock<std::mutex> l(d->kilit);
    d->degisti.wait(l, [this] { return d->bekleyen.empty() && !d->caliyor; });
}

std::vector<std::int16_t> tonOrnekleri(int frekansHz, int sureMs, int ornekHizi)
{
    if (sureMs <= 0 || ornekHizi <= 0)
        return {};
    // 48000 Hz for 50 ms gives 2400 samples; the 64-bit product keeps long tones from overflowing.
    const std::size_t adet = std::size_t(std::int64_t(ornekHizi) * sureMs / 1000);
    std::vector<std::int16_t> out(adet, 0);
    if (frekansHz <= 0 || frekansHz * 2 >= ornekHizi)
        return out;
    // At 48000 Hz the fade is 240 samples; a 4 ms tone has only 192, so each fade shrinks to 96.
    // Rates under 200 give no fade, hence the zero checks below.
    const std::size_t gecis = std::min<std::size_t>(adet / 2, std::size_t(ornekHizi / 200)); // 5 ms
    const double genlik = 0.5 * 32767;
    const double adim = 2.0 * std::numbers::pi * frekansHz / ornekHizi;
    for (std::size_t i = 0; i < adet; ++i) {
        double zarf = 1.0;
        if (gecis > 0 && i < gecis)
            zarf = double(i) / gecis;
        else if (gecis > 0 && adet - 1 - i < gecis)
            zarf = double(adet - 1 - i) / gecis;
        out[i] = std::int16_t(std::lround(genlik * zarf * std::sin(adim * double(i))));
    }
    return out;
}

void bip(int frekansHz, int sureMs)
{
    if (installed())
        installed()(frekansHz, sureMs);
    else
        hoparlor().ekle(frekansHz, sureMs);
}

void bekle()
{
    hoparlor().bekle();
}

Handler setHandler(Handler handler)
{
    Handler old = std::move(installed());
    installed() = std::move(handler);
    return old;
}

} // namespace Ses
