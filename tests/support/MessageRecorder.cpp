/*
 * Stands in for the message box handler, keeping each request and answering it at once.
 */
#include "support/MessageRecorder.h"

#include <QStringList>

MessageRecorder::MessageRecorder()
{
    // The handler holds `this`; nested recorders must end in reverse order to restore the right
    // one.
    m_previous = Mesaj::setHandler([this](const Mesaj::Istek &istek) {
        m_messages.append(istek);
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return istek.dugmeler == Mesaj::Dugmeler::Tamam ? Mesaj::Cevap::Tamam : Mesaj::Cevap::Evet;
    });
}

MessageRecorder::~MessageRecorder()
{
    Mesaj::setHandler(std::move(m_previous));
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const auto &m : m_messages)
        out << m.metin;
    return out;
}
