/*
 * Remembers which input field of a window was clicked last. Each field registered with ekle() gets
 * a hidden checkbox in the window, and these checkboxes are the state: sec() ticks one and clears
 * the others, secili() reads it back, and eventFilter() calls sec() on a mouse press.
 */
#include "customers/KlavyeHedefleri.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

KlavyeHedefleri::KlavyeHedefleri(QWidget *pencere)
    : QObject(pencere)
    , m_pencere(pencere)
{
}

void KlavyeHedefleri::ekle(const QString &bayrak, QWidget *alan, std::function<void()> tiklaninca)
{
    // The object name is the key by which sec() and secili() find the box again. Both use the
    // result unchecked, so the box must stay a direct child of the window under this name.
    auto *kutu = new QCheckBox(m_pencere);
    kutu->setObjectName(bayrak);
    kutu->hide();
    m_alanlar.insert(bayrak, {alan, std::move(tiklaninca)});
    // A plain-text edit takes its clicks on its viewport.
    QWidget *tiklanan = alan;
    if (auto *metin = qobject_cast<QPlainTextEdit *>(alan))
        tiklanan = metin->viewport();
    m_tiklanan.insert(tiklanan, bayrak);
    tiklanan->installEventFilter(this);
}

// Walks through all boxes, so at most one stays ticked; an unregistered name clears them all.
void KlavyeHedefleri::sec(const QString &bayrak)
{
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it)
        m_pencere->findChild<QCheckBox *>(it.key(), Qt::FindDirectChildrenOnly)->setChecked(it.key() == bayrak);
}

QString KlavyeHedefleri::secili() const
{
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it)
        if (m_pencere->findChild<QCheckBox *>(it.key(), Qt::FindDirectChildrenOnly)->isChecked())
            return it.key();
    return QString();
}

QWidget *KlavyeHedefleri::alan(const QString &bayrak) const
{
    return m_alanlar.value(bayrak).alan;
}

// Replaces the whole content; a widget of another type, or null, is left alone.
void KlavyeHedefleri::yaz(QWidget *alan, const QString &metin)
{
    if (auto *satir = qobject_cast<QLineEdit *>(alan))
        satir->setText(metin);
    else if (auto *metinAlani = qobject_cast<QPlainTextEdit *>(alan))
        metinAlani->setPlainText(metin);
}

bool KlavyeHedefleri::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::MouseButtonPress) {
        const QString bayrak = m_tiklanan.value(nesne);
        if (!bayrak.isEmpty()) {
            // Selected before the callback runs, so the callback already sees this field in
            // secili().
            sec(bayrak);
            if (const auto &tiklaninca = m_alanlar.value(bayrak).tiklaninca)
                tiklaninca();
        }
    }
    // The base class returns false, so the press still reaches the field and places the cursor.
    return QObject::eventFilter(nesne, olay);
}
