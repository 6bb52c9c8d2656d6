#pragma once

#include <QApplication>

// The till's application object, the one place every event passes.
// Commands catch their own errors (see Komut); an error of the program's
// own (a VeldHata: a store error, the store's damage) that still reaches the
// event loop ends only the event that raised it: it is logged with the
// receiver's name and shown in the standard error box, once in an action as
// Komut tells it, and the program goes on. Any other exception is a fault of
// the program: it is logged, then the program ends as any C++ program does
// with an uncaught exception. Every press of the user starts an action
// (Komut::yeniEylem) here.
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
