/*
 * Reads the session's lock_timeout before overwriting it, so the destructor can write that same
 * text back.
 */
#include "platform/store/SinirliKilitBeklemesi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"

SinirliKilitBeklemesi::SinirliKilitBeklemesi(Baglanti &b, const QString &sinir)
    : m_b(b)
    , m_eski(Sorgu(b, QStringLiteral("SELECT current_setting('lock_timeout')")).scalar())
{
    // The false keeps the setting for the whole session; true would end it with the current
    // transaction.
    Sorgu(b, QStringLiteral("SELECT set_config('lock_timeout', ?, false)")).bind(sinir).scalar();
}

SinirliKilitBeklemesi::~SinirliKilitBeklemesi()
{
    // An exception leaving a destructor would end the program.
    try {
        Sorgu(m_b, QStringLiteral("SELECT set_config('lock_timeout', ?, false)")).bind(m_eski).scalar();
    } catch (...) {
        // The session is gone, and its setting with it.
    }
}
