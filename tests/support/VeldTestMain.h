#pragma once

#include "platform/ui/VeldApplication.h"
#include "support/OffscreenScreens.h"

#include <QtTest>

// QTest main()s that run the test object inside the till's own application
// object, so an error that a handler does not catch ends up in the standard
// error box (and so in a MessageRecorder) as it does in the program, instead
// of ending the test program.

#define VELD_TEST_MAIN(TestObject)                                                                     \
    int main(int argc, char *argv[])                                                                   \
    {                                                                                                  \
        VeldApplication app(argc, argv);                                                               \
        TestObject tc;                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                          \
    }

// The same, with the offscreen platform starting on one screen of w × h.
#define VELD_TEST_MAIN_WITH_SCREEN(TestObject, w, h)                                                   \
    int main(int argc, char *argv[])                                                                   \
    {                                                                                                  \
        OffscreenScreens::atStart({QSize(w, h)});                                                      \
        VeldApplication app(argc, argv);                                                               \
        TestObject tc;                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                          \
    }
