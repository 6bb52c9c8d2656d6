#pragma once

#include <QImage>
#include <QObject>
#include <QString>

// Tells the windows that show the shop's background picture (the login
// window, the dashboard) that the picture was changed in the settings, so
// each follows it itself; the settings never look for those windows.
// Signals are delivered at once, before the settings window goes on.
class ArkaPlanDuyurusu : public QObject
{
    Q_OBJECT

public:
    static ArkaPlanDuyurusu &ornek();

signals:
    // A new picture is stored as the setting; `resim` is the file as read.
    void resimUygulandi(const QString &yol, const QImage &resim);
    // The setting was removed: no picture.
    void resimKaldirildi();
    // The tiles are to be laid out again for whether a picture is set.
    void kutularDizilsin(bool resimVar);

private:
    ArkaPlanDuyurusu() = default;
};
