#pragma once

#include <QSize>

// An X server of the test's own (Xvfb), for what the offscreen platform
// cannot show: which window the server gives the focus to, and when. A till
// runs without a window manager, so nobody but the program itself activates
// its windows there either.
//
// A window test started with VELD_TEST_XVFB=WxH in its environment runs on
// such a server with one screen of that size, through Qt's xcb platform,
// instead of offscreen (VELD_TEST_WITH_SCREEN, support/VeldTestMain.h). The
// server takes a free display number of its own (-displayfd), so tests can
// run side by side, and it ends with the test process, however that ends.
namespace XvfbServer {

// The size asked for in VELD_TEST_XVFB, or an empty size when the test runs
// offscreen.
QSize requested();

// Starts the server and points DISPLAY and QT_QPA_PLATFORM at it; to be
// called before the application object is made. False, with the reason on
// standard error, when the server did not start.
[[nodiscard]] bool start(QSize size);

} // namespace XvfbServer
