#pragma once

#include <QStringList>
#include <QtTest>

// The tests of one folder are compiled into one program, a few sources per
// compiler run, since parsing Qt's headers for each test alone took most of
// the build. Each test class still runs alone, in a process of its own, as
// when it was a program of its own: the program's first argument names the
// test (tst_… after its source file, as ctest names it), the rest go to
// QTest. Each test source registers itself with one line at its end, which
// also says which application object the test runs in.
namespace TestProgram {

using Run = int (*)(int argc, char **argv);

// Registers the test of the source file `source` under the file's name;
// returns true, to initialise the static that makes the call.
bool add(const char *source, Run run);

// The name of the test this process runs.
QString currentTest();

// The arguments that start this program again as the same test, followed by
// `args`: for a test that runs copies of itself as other tills.
QStringList childArguments(const QStringList &args = {});

// Runs the test named by argv[1]; without one, or with a name no test here
// has, lists the tests and fails.
int main(int argc, char **argv);

// A test in a plain application object of Qt's: QCoreApplication for plain
// classes (what QTEST_GUILESS_MAIN did), QApplication for widgets (what
// QTEST_MAIN did).
template <class Application, class TestObject>
int runIn(int argc, char **argv)
{
    QTest::Internal::callInitMain<TestObject>();
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestObject tc;
    return QTest::qExec(&tc, argc, argv);
}

} // namespace TestProgram

// The names of the registering statics come from the test class (or the
// test's own main function), unique among the sources compiled together.
#define VELD_TEST_GUILESS(TestObject)                                                                  \
    static const bool TestObject##Registered = TestProgram::add(__FILE__, &TestProgram::runIn<QCoreApplication, TestObject>);

// A test with a main function of its own (one that also plays other roles
// when started again by the test itself).
#define VELD_TEST_OWN_MAIN(mainFunction)                                                               \
    static const bool mainFunction##Registered = TestProgram::add(__FILE__, &mainFunction);
