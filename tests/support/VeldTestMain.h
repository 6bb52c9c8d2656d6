#pragma once

#include "platform/excel/ExcelAktarimi.h"
#include "platform/ui/VeldApplication.h"
#include "support/OffscreenScreens.h"

#include <QDesktopServices>
#include <QtTest>

// The offscreen platform has no program for any file, so every export would
// end in the "nothing opens .xlsx" warning. A written workbook still goes
// through QDesktopServices (a test may catch it with a URL handler) but
// counts as opened; a test of the warning puts its own failing opener in.
inline void veldTestDosyaAcici()
{
    ExcelAktarimi::setAcici([](const QString &yol) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(yol));
        return true;
    });
}

// QTest main()s that run the test object inside the till's own application
// object, so an error that a handler does not catch ends up in the standard
// error box (and so in a MessageRecorder) as it does in the program, instead
// of ending the test program.

#define VELD_TEST_MAIN(TestObject)                                                                     \
    int main(int argc, char *argv[])                                                                   \
    {                                                                                                  \
        VeldApplication app(argc, argv);                                                               \
        veldTestDosyaAcici();                                                                          \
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
        veldTestDosyaAcici();                                                                          \
        TestObject tc;                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                          \
    }
