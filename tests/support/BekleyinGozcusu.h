#pragma once

#include "platform/ui/TFormBekleyin.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

// Watches the wait boxes a command opens: for each one shown, whether the
// window it should block was blocked by then, and whether the box got painted.
class BekleyinGozcusu : public QObject
{
public:
    struct Kutu
    {
        bool bekleyenKapali = false;
        bool boyandi = false;
    };

    // `bekleyen`: the window the box should block (null: not checked).
    explicit BekleyinGozcusu(QWidget *bekleyen = nullptr)
        : m_bekleyen(bekleyen)
    {
        qApp->installEventFilter(this);
    }
    ~BekleyinGozcusu() override { qApp->removeEventFilter(this); }

    void izle(QWidget *bekleyen) { m_bekleyen = bekleyen; }
    const QList<Kutu> &kutular() const { return m_kutular; }
    void temizle() { m_kutular.clear(); }

    // A wait box still on screen.
    static bool acikKutuVar()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFormBekleyin *>(w) && w->isVisible())
                return true;
        return false;
    }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() == QEvent::Show && qobject_cast<TFormBekleyin *>(nesne))
            m_kutular.append({!m_bekleyen || !m_bekleyen->isEnabled(), false});
        else if (olay->type() == QEvent::Paint && !m_kutular.isEmpty() && nesne->isWidgetType()
                 && qobject_cast<TFormBekleyin *>(static_cast<QWidget *>(nesne)->window()))
            m_kutular.last().boyandi = true;
        return QObject::eventFilter(nesne, olay);
    }

private:
    QPointer<QWidget> m_bekleyen;
    QList<Kutu> m_kutular;
};
