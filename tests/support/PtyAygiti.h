#pragma once

#include <QByteArray>
#include <QString>

// The device end of a pseudo-terminal: the program under test opens
// portAdi() as its serial port, the test reads what it sent and answers as
// the scale or display would.
class PtyAygiti
{
public:
    PtyAygiti();
    ~PtyAygiti();
    PtyAygiti(const PtyAygiti &) = delete;
    PtyAygiti &operator=(const PtyAygiti &) = delete;

    bool gecerli() const { return m_usta >= 0; }
    QString portAdi() const { return m_ad; }

    // What the program sent so far, waiting (with the event loop running)
    // until at least `enAz` bytes came or `msSiniri` passed.
    QByteArray oku(int enAz = 1, int msSiniri = 2000);
    // Everything already sent, without waiting.
    QByteArray bekleyen();
    bool yaz(const QByteArray &veri);

private:
    int m_usta = -1;
    int m_uc = -1;
    QString m_ad;
};
