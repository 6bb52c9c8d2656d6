#pragma once

#include <QByteArray>

// A machine set up in another language, whatever the test's environment:
// while it lives, LC_ALL names that locale ("en_US.UTF-8"), as LANG does on
// such a machine, and Qt has read it again, so what Qt takes for the
// machine's language is that one. The program's own settings made after it
// (Texts::installProcessFormats) stand over it as over the machine's.
class MakineDili
{
public:
    explicit MakineDili(const QByteArray &yerel);
    ~MakineDili();
    MakineDili(const MakineDili &) = delete;
    MakineDili &operator=(const MakineDili &) = delete;

private:
    bool m_vardi;
    QByteArray m_eski;
};
