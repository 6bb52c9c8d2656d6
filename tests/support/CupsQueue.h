#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

// A real CUPS print queue for tests: a private cupsd on a socket of its own,
// with one raw queue that sends every job to a "network printer" (a TCP
// server in the test process), as a receipt printer on port 9100 gets it.
// Every CUPS client of the process, Qt's print support included, is pointed
// at this cupsd, so make it before anything asks for printers.
// Where cupsd cannot run, problem() says why and the tests that print fail:
// the test command installs CUPS. cupsd ends with the test process, also when
// the test crashes.
class CupsQueue : public QObject
{
    Q_OBJECT

public:
    explicit CupsQueue(const QString &queueName, QObject *parent = nullptr);
    ~CupsQueue() override;

    QString problem() const { return m_problem; }
    QString queueName() const { return m_queue; }

    // What the printer received, and how many connections (jobs) it closed.
    QByteArray received() const { return m_received; }
    int jobs() const { return m_jobs; }
    void clear();
    // Waits until the queue holds no job and the printer no open connection,
    // so that received() and jobs() hold everything printed so far; a check
    // that nothing printed is only true after this. False on timeout.
    bool waitUntilIdle(int timeoutMs = 30000);

private:
    QString start();
    bool run(const QString &program, const QStringList &args, QString *output);

    QString m_queue;
    QString m_problem;
    QString m_socket;
    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QTcpServer m_printer;
    QByteArray m_received;
    int m_jobs = 0;
    int m_open = 0;
};
