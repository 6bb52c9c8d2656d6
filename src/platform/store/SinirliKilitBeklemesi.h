#pragma once

#include <QString>
#include <QVariant>

class Baglanti;

// Bounds how long the server session of `b` waits for a lock while the
// object lives, and puts the session's own bound back after. Settling what
// a dead till left waits for that till's transaction to end; a session the
// server still takes for alive (its till lost power) must not hold the
// waiting till for good. A lock not had within the bound fails the
// statement (VeriHatasi). For a server store only.
class SinirliKilitBeklemesi
{
public:
    explicit SinirliKilitBeklemesi(Baglanti &b, const QString &sinir = QStringLiteral("10s"));
    ~SinirliKilitBeklemesi();
    SinirliKilitBeklemesi(const SinirliKilitBeklemesi &) = delete;
    SinirliKilitBeklemesi &operator=(const SinirliKilitBeklemesi &) = delete;

private:
    Baglanti &m_b;
    QVariant m_eski;
};
