#pragma once

#include "platform/ui/Mesaj.h"

#include <QList>

// Records every message box instead of showing it, and answers questions
// from a queue (Evet/Tamam when the queue is empty). Restores the previous
// handler when it goes out of scope.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();

    void answerNext(Mesaj::Cevap cevap) { m_answers.append(cevap); }
    const QList<Mesaj::Istek> &messages() const { return m_messages; }
    QStringList texts() const;
    QString last() const { return m_messages.isEmpty() ? QString() : m_messages.last().metin; }
    void clear() { m_messages.clear(); }

private:
    QList<Mesaj::Istek> m_messages;
    QList<Mesaj::Cevap> m_answers;
    Mesaj::Handler m_previous;
};
