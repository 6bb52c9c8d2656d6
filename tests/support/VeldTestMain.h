#pragma once

#include "platform/excel/ExcelAktarimi.h"
#include "platform/ui/VeldApplication.h"
#include "support/OffscreenScreens.h"
#include "support/TestProgram.h"
#include "support/XvfbServer.h"

#include <QApplication>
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

// The application objects of the window tests (see TestProgram.h). Most run
// the test object inside the till's own application object, so an error that
// a handler does not catch ends up in the standard error box (and so in a
// MessageRecorder) as it does in the program, instead of ending the test.
namespace TestProgram {

template <class TestObject>
int runVeld(int argc, char **argv)
{
    VeldApplication app(argc, argv);
    veldTestDosyaAcici();
    TestObject tc;
    return QTest::qExec(&tc, argc, argv);
}

// The same, with the offscreen platform starting on one screen of w × h,
// which must be set before the application object is made; or, when the
// environment asks for one, on an X server of the test's own with a screen
// of the size it names (support/XvfbServer.h).
template <class TestObject, int w, int h>
int runVeldWithScreen(int argc, char **argv)
{
    if (const QSize x = XvfbServer::requested(); !x.isEmpty()) {
        if (!XvfbServer::start(x))
            return 1;
    } else {
        OffscreenScreens::atStart({QSize(w, h)});
    }
    return runVeld<TestObject>(argc, argv);
}

} // namespace TestProgram

#define VELD_TEST_WIDGETS(TestObject)                                                                  \
    static const bool TestObject##Registered = TestProgram::add(__FILE__, &TestProgram::runIn<QApplication, TestObject>);

#define VELD_TEST(TestObject)                                                                          \
    static const bool TestObject##Registered = TestProgram::add(__FILE__, &TestProgram::runVeld<TestObject>);

#define VELD_TEST_WITH_SCREEN(TestObject, w, h)                                                        \
    static const bool TestObject##Registered =                                                         \
        TestProgram::add(__FILE__, &TestProgram::runVeldWithScreen<TestObject, w, h>);
