#pragma once

#include <QApplication>

// The till's application object. An error that the event handler raising it
// does not catch ends only that handler: the error's text is shown in the
// standard error box (Mesaj::hataGoster) and the program goes on with the
// next event.
class VeldApplication : public QApplication
{
    Q_OBJECT

public:
    VeldApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
