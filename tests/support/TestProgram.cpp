#include "support/TestProgram.h"

#include "bekci/DepoBekcisi.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>

#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <map>
#include <string>

namespace {

struct RegisteredTest
{
    const char *source;
    TestProgram::Run run;
};

// Filled by the tests' statics before main(); a function's static, so that it
// exists whichever source registers first.
std::map<std::string, RegisteredTest> &registeredTests()
{
    static std::map<std::string, RegisteredTest> tests;
    return tests;
}

std::string g_currentTest;

// Where a refused call on the store's files came from, for the reader of
// the test's output.
void reddedileniGoster(const char *)
{
    void *cerceveler[32];
    backtrace_symbols_fd(cerceveler, backtrace(cerceveler, 32), 2);
}

} // namespace

bool TestProgram::add(const char *source, Run run)
{
    const std::string name = QFileInfo(QString::fromLocal8Bit(source)).completeBaseName().toStdString();
    if (!registeredTests().emplace(name, RegisteredTest{source, run}).second) {
        std::fprintf(stderr, "Two tests named %s in one program\n", name.c_str());
        std::abort();
    }
    return true;
}

QString TestProgram::currentTest()
{
    return QString::fromStdString(g_currentTest);
}

QStringList TestProgram::childArguments(const QStringList &args)
{
    return QStringList{currentTest()} + args;
}

int TestProgram::main(int argc, char **argv)
{
    const auto &tests = registeredTests();
    const auto test = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (test == tests.end()) {
        // A missing or misspelt name must fail, never pass as a run of nothing.
        if (argc > 1)
            std::fprintf(stderr, "No test named %s in %s.\n", argv[1], argv[0]);
        std::fprintf(stderr, "Usage: %s TEST [QTest arguments]; its tests:\n", argv[0]);
        for (const auto &[name, registered] : tests)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // A run in a named time zone is worth nothing in UTC: without the zone's
    // data the C library falls back to UTC in silence.
    if (const QByteArray zone = qgetenv("VELD_TEST_TZ"); !zone.isEmpty()) {
        const QTimeZone system = QTimeZone::systemTimeZone();
        if (!QTimeZone(zone).isValid() || system.id() != zone
            || QDateTime(QDate(2026, 1, 15), QTime(12, 0)).offsetFromUtc() == 0) {
            std::fprintf(stderr, "The time zone %s is not in effect (is tzdata installed?).\n", zone.constData());
            return 2;
        }
    }
    g_currentTest = test->first;
    QTest::setMainSourcePath(test->second.source, QT_TESTCASE_BUILDDIR);
    // The test sees the program's name and its own arguments only, as when it
    // was a program of its own.
    argv[1] = argv[0];
    DepoBekcisi::setGozcu(&reddedileniGoster);
    const int sonuc = test->second.run(argc - 1, argv + 1);
    // Any open, rename, removal, truncation or link of the store's files but
    // the engine's is a fault of the program, whichever road the test drove;
    // a test that tries one on purpose forgets it itself.
    if (const int reddedilen = DepoBekcisi::reddedilenler()) {
        std::fprintf(stderr, "FAIL: %d call(s) on the store's files outside the engine were refused, the first: %s %s\n",
                     reddedilen, DepoBekcisi::ilkReddedilenCagri(), DepoBekcisi::ilkReddedilen());
        return sonuc ? sonuc : 1;
    }
    return sonuc;
}
