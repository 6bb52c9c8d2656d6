#pragma once

#include <QObject>
#include <QSet>
#include <QString>

// Tells the open windows that rows of a table were added, changed or
// deleted by this program, so a list filled once (the sales window's
// customer names) reads them again. The notice arrives once the current
// command has returned to the event loop: the writer's transaction has
// ended by then, so the readers see what was stored.
class KayitDuyurusu : public QObject
{
    Q_OBJECT

public:
    static KayitDuyurusu &ornek();
    // Queues a notice for the table; several for one table before the
    // event loop runs arrive as one.
    static void duyur(const QString &tablo);

signals:
    void degisti(const QString &tablo);

private:
    KayitDuyurusu() = default;
    void dagit();

    QSet<QString> m_bekleyen;
};
