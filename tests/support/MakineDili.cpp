/*
 * Sets the locale variables of this process and puts the old ones back at the end.
 * cKutuphanesiBilsin also builds locales, running localedef once for each into a temporary folder.
 * That folder is a member, so it is removed only after the destructor's body has restored LOCPATH.
 */
#include "support/MakineDili.h"

#include <QFile>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// The folder name the C library looks for: "tr_TR.UTF-8" is sought as
// "tr_TR.utf8".
QByteArray klasorAdi(const QByteArray &yerel)
{
    const qsizetype nokta = yerel.indexOf('.');
    if (nokta < 0)
        return yerel;
    // "de_DE.ISO-8859-1" becomes "de_DE.iso88591".
    QByteArray kume = yerel.mid(nokta + 1).toLower();
    kume.replace("-", "");
    return yerel.left(nokta + 1) + kume;
}

bool calistir(const QList<QByteArray> &arguman)
{
    QList<char *> argv;
    // posix_spawnp wants char * but does not write to the texts; they belong to `arguman`, which
    // outlives the call.
    for (const QByteArray &a : arguman)
        argv << const_cast<char *>(a.constData());
    argv << nullptr;
    // Its warnings about the locale sources are no concern of the test's.
    posix_spawn_file_actions_t sessiz;
    posix_spawn_file_actions_init(&sessiz);
    posix_spawn_file_actions_addopen(&sessiz, 1, "/dev/null", O_WRONLY, 0);
    // After the line above, since 2 becomes a copy of whatever 1 is at that moment.
    posix_spawn_file_actions_adddup2(&sessiz, 1, 2);
    pid_t pid = 0;
    const int hata = posix_spawnp(&pid, argv.first(), &sessiz, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&sessiz);
    if (hata != 0)
        return false;
    int durum = 0;
    return waitpid(pid, &durum, 0) == pid && WIFEXITED(durum) && WEXITSTATUS(durum) == 0;
}

} // namespace

MakineDili::MakineDili(const QByteArray &yerel)
{
    for (const char *ad : {"LC_ALL", "LANG", "LANGUAGE"})
        m_eskiler << sakla(ad);
    qputenv("LC_ALL", yerel);
    qputenv("LANG", yerel);
    const QByteArray dil = yerel.left(yerel.indexOf('.'));
    // "en_US.UTF-8" gives "en_US:en": the country's form first, then the plain language.
    qputenv("LANGUAGE", dil + ':' + dil.left(dil.indexOf('_')));
}

MakineDili::~MakineDili()
{
    for (const auto &[ad, deger] : std::as_const(m_eskiler)) {
        if (deger)
            qputenv(ad, *deger);
        else
            qunsetenv(ad);
    }
}

std::pair<const char *, std::optional<QByteArray>> MakineDili::sakla(const char *ad)
{
    // Only the pointer is kept, so `ad` must outlive this object, as a string literal does.
    return {ad, qEnvironmentVariableIsSet(ad) ? std::optional(qgetenv(ad)) : std::nullopt};
}

bool MakineDili::cKutuphanesiBilsin(const QList<QByteArray> &yereller)
{
    m_yereller = std::make_unique<QTemporaryDir>();
    if (!m_yereller->isValid())
        return false;
    for (const QByteArray &yerel : yereller) {
        const qsizetype nokta = yerel.indexOf('.');
        const QByteArray kaynak = yerel.left(nokta);
        const QByteArray kume = nokta < 0 ? QByteArrayLiteral("UTF-8") : yerel.mid(nokta + 1);
        // Given a path with a slash, localedef writes a folder there and leaves the system's
        // locale archive alone.
        const QByteArray hedef = QFile::encodeName(m_yereller->filePath(QString::fromLatin1(klasorAdi(yerel))));
        if (!calistir({"localedef", "-i", kaynak, "-f", kume, hedef}))
            return false;
    }
    // Reached only when every locale was built; a failure leaves LOCPATH as it was.
    m_eskiler << sakla("LOCPATH");
    qputenv("LOCPATH", QFile::encodeName(m_yereller->path()));
    return true;
}
