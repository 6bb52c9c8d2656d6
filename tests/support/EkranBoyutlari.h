#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QtTest>

// The screen sizes a till is tried at: the smallest the windows are made
// for, a common laptop's and a full-HD monitor.
inline const QList<QSize> &ekranBoyutlari()
{
    static const QList<QSize> boyutlar = {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)};
    return boyutlar;
}

// "1024x768": a row name of a _data() table.
inline QByteArray ekranAdi(QSize ekran)
{
    return QByteArray::number(ekran.width()) + 'x' + QByteArray::number(ekran.height());
}

// A _data() table of one column "ekran" (QSize), a row for each size.
inline void ekranSatirlari()
{
    QTest::addColumn<QSize>("ekran");
    for (const QSize e : ekranBoyutlari())
        QTest::newRow(ekranAdi(e).constData()) << e;
}
