#pragma once

#include <QString>

#include <stdexcept>

// An error of the program with a text for the user. A command that cannot go
// on throws it; unless the command catches it, the application's standard
// error box shows the text and the program goes on (see VeldApplication).
class VeldHata : public std::runtime_error
{
public:
    explicit VeldHata(const QString &metin)
        : std::runtime_error(metin.toStdString())
        , m_metin(metin)
    {
    }

    QString metin() const { return m_metin; }

private:
    QString m_metin;
};
