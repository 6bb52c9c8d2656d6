#pragma once

#include <QString>

#include <stdexcept>

// An error of the store: a failed statement, a value that does not convert,
// an operation on a closed view. It ends the command that ran into it, and
// the window shows its text in the standard error box.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};
