#pragma once

#include <QString>

#include <stdexcept>

// An error of the program with a text for the user. A command that cannot go
// on throws it; the command's entry (Komut::calistir) shows the text in the
// standard error box and the program goes on.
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
