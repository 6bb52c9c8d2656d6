#pragma once

#include <QList>
#include <QSize>

// Screens of chosen sizes for widget tests on Qt's offscreen platform.
//
// Two ways, both usable in one test:
//  - atStart(), called in main() before the QApplication exists, makes the
//    platform start with the given screens (through its "configfile" option);
//    VELD_TEST_WITH_SCREEN (support/VeldTestMain.h) does this for a window
//    test.
//  - set(), called at any time while the application runs (between test
//    functions, or per row of a _data() table), replaces the screens at once:
//    QGuiApplication::screens() and primaryScreen() report the new sizes when
//    it returns, and windows already open move to the remaining screens.
//
// Screens are laid side by side from (0, 0), the first one primary, at 96 dpi
// and a device pixel ratio of 1, so design pixels are screen pixels.
namespace OffscreenScreens {

void atStart(const QList<QSize> &sizes);

// False when the platform is not "offscreen" or refused the configuration.
[[nodiscard]] bool set(const QList<QSize> &sizes);
[[nodiscard]] inline bool set(int width, int height) { return set(QList<QSize>{QSize(width, height)}); }

} // namespace OffscreenScreens
