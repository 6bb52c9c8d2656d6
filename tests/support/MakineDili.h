#pragma once

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <utility>

// A machine set up in another language, whatever the test's environment:
// while it lives, LANG and LC_ALL name that locale ("en_US.UTF-8") and
// LANGUAGE its language, as on such a machine. Qt reads the machine's
// language once, so it is made before the application object, as the
// machine's settings are there before the program starts; the program's own
// settings made after it (Texts::prepareTurkishSystemLocale) stand over it
// as over the machine's.
class MakineDili
{
public:
    explicit MakineDili(const QByteArray &yerel);
    ~MakineDili();
    MakineDili(const MakineDili &) = delete;
    MakineDili &operator=(const MakineDili &) = delete;

    // The C library knows the given locales too (the machine's and others
    // it may have installed): they are made with localedef into a folder of
    // this object's, which LOCPATH names while it lives. False when they
    // cannot be made here (no localedef or no locale sources).
    bool cKutuphanesiBilsin(const QList<QByteArray> &yereller);

private:
    std::pair<const char *, std::optional<QByteArray>> sakla(const char *ad);

    QList<std::pair<const char *, std::optional<QByteArray>>> m_eskiler;
    std::unique_ptr<QTemporaryDir> m_yereller;
};
