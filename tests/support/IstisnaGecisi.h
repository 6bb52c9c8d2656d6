#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// While it lives, a press whose handler lets an error through to the event
// loop (where the till shows it and goes on) is not counted against the
// program's leaks. Qt Widgets is built without exception cleanups: what Qt's
// own frames between the handler and the event loop hold on their stack (the
// copy of a mouse event QApplication::notify makes to hand a press on to a
// widget's parents, a button's guard on itself while it emits clicked())
// is never destroyed when an error passes them. The button's guard keeps
// the button's reference count block, made with the button, after the
// button is gone. Those are Qt's: a test that sends such a press holds one
// of these from before it makes the window it presses until the press has
// been handled.
class IstisnaGecisi
{
public:
    IstisnaGecisi()
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~IstisnaGecisi()
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    IstisnaGecisi(const IstisnaGecisi &) = delete;
    IstisnaGecisi &operator=(const IstisnaGecisi &) = delete;
};
