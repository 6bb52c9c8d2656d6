#pragma once

#include <QApplication>

// The till's application object. Commands catch their own errors (see
// Komut); an exception that still reaches the event loop is a fault of the
// program: it is logged with the receiver's name, then the program ends as
// any C++ program does with an uncaught exception, rather than running on
// in a state Qt does not support.
class VeldApplication : public QApplication
{
    Q_OBJECT

public:
    VeldApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Qt's own Turkish texts for its dialogs and standard keys ("Tamam",
    // "İptal", "Evet"), and those its files lack ("Klasör"); false when the
    // translation files are not installed.
    static bool turkceCevirileriYukle();
};
