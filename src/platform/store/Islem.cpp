#include "platform/store/Islem.h"

#include "platform/store/Baglanti.h"

Islem::Islem(Baglanti &baglanti)
    : m_baglanti(baglanti)
{
    m_baglanti.beginTransaction();
    m_active = true;
}

Islem::~Islem()
{
    if (!m_active)
        return;
    try {
        m_baglanti.rollbackTransaction();
    } catch (...) {
        // A destructor must not throw; the engine drops the transaction with the connection.
    }
}

void Islem::commit()
{
    if (!m_active)
        return;
    m_baglanti.commitTransaction();
    m_active = false;
}

void Islem::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_baglanti.rollbackTransaction();
}
