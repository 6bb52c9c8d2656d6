/*
 * Starts an Xvfb process with one screen of the size asked for and points Qt at it through DISPLAY
 * and QT_QPA_PLATFORM. The child reports its display number through a pipe, and start() blocks
 * until that number has arrived or the attempt has failed. Since Qt reads these variables when the
 * application object is made, start() has to come before that.
 */
#include "support/XvfbServer.h"

#include <QByteArray>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace XvfbServer {

namespace {

// Ends the server when the test returns from main; a test that dies takes
// it along through the parent-death signal set in the child.
struct Server
{
    pid_t pid = -1;
    ~Server()
    {
        // With the initial -1, kill() would signal every process the user may signal.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};
Server g_server;

} // namespace

QSize requested()
{
    const QByteArray text = qgetenv("VELD_TEST_XVFB");
    const qsizetype x = text.indexOf('x');
    // "1024x768" has its x at index 4, giving 1024 and 768; a text without an x, or starting with
    // one, asks for nothing.
    if (x <= 0)
        return {};
    bool okW = false;
    bool okH = false;
    const QSize size(text.left(x).toInt(&okW), text.mid(x + 1).toInt(&okH));
    return okW && okH && !size.isEmpty() ? size : QSize();
}

bool start(QSize size)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        std::fprintf(stderr, "No Xvfb (package xvfb): this test runs on an X server of its own.\n");
        return false;
    }
    int fds[2];
    // Both ends close on exec. The F_DUPFD copy does not, so Xvfb inherits it, and its number of 3
    // or more keeps it clear of the child's dup2 calls.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        return false;
    }
    // The server writes its display number to this end once it takes clients.
    const int writeEnd = ::fcntl(fds[1], F_DUPFD, 3);
    ::close(fds[1]);
    const std::string path = program.toStdString();
    const std::string fd = std::to_string(writeEnd);
    const std::string screen = std::to_string(size.width()) + 'x' + std::to_string(size.height()) + "x24";
    // Built before the fork, since allocating memory in the child is not safe there; argv points
    // into these strings, so they must stay unchanged until exec.
    std::vector<std::string> args = {path, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        return false;
    }
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would ever come, so the child
        // leaves by itself.
        if (::getppid() != parent)
            ::_exit(1);
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(writeEnd);
    // Stored before the wait, so a server that never reports is still ended at exit.
    g_server.pid = pid;

    std::string display;
    char c = 0;
    // Reads byte by byte up to the newline: "9", "9", newline gives display ":99". End of file, or
    // a minute without a byte, also ends the loop, and the check after it tells these apart.
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 60000);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || ::read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        display += c;
    }
    ::close(fds[0]);
    if (c != '\n' || display.empty()) {
        std::fprintf(stderr, "Xvfb did not start.\n");
        return false;
    }
    qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(display));
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

} // namespace XvfbServer
