#include "platform/ui/Ses.h"

namespace Ses {

namespace {
Handler &installed()
{
    static Handler h;
    return h;
}

void play(int, int)
{
    // The audio output is added with the sound device layer.
}
} // namespace

void bip(int frekansHz, int sureMs)
{
    if (installed())
        installed()(frekansHz, sureMs);
    else
        play(frekansHz, sureMs);
}

Handler setHandler(Handler handler)
{
    Handler old = std::move(installed());
    installed() = std::move(handler);
    return old;
}

} // namespace Ses
