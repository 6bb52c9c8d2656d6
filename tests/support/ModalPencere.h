#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

// Calls `yap` once a modal window of type W is shown (from inside its own
// loop), then stops looking.
template <class W>
void acilinca(std::function<void(W *)> yap)
{
    auto *bekleyen = new QTimer;
    bekleyen->setInterval(10);
    QObject::connect(bekleyen, &QTimer::timeout, [bekleyen, yap] {
        auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        bekleyen->stop();
        bekleyen->deleteLater();
        yap(w);
    });
    bekleyen->start();
}

// Qt's own boxes (not the program's, which a MessageRecorder takes) that
// show while it lives: each closed as it shows, its text kept.
class QtKutulari : public QObject
{
public:
    QtKutulari()
    {
        auto *bekleyen = new QTimer(this);
        bekleyen->setInterval(10);
        connect(bekleyen, &QTimer::timeout, this, [this] {
            if (auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); kutu && kutu->isVisible()) {
                metinler << kutu->text();
                kutu->reject();
            }
        });
        bekleyen->start();
    }
    QStringList metinler;
};
