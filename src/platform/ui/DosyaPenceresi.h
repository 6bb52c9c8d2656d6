#pragma once

#include <QFileDialog>

class QLineEdit;

// The program's file dialog: the one every window uses to choose a workbook,
// a picture or a place to save. It usually opens on the working folder,
// where the store lies, and the engine's locks on the store's files are the
// process's own: closing any descriptor of such a file drops them all, and
// an outside tool beside the till then takes the store for unused. So this
// dialog names files by their names only, never reads one to learn its type
// (Qt's own dialog and those of a desktop theme do), and refuses the store's
// files: one the program holds open, and a journal's name beside it.
class DosyaPenceresi : public QFileDialog
{
    Q_OBJECT

public:
    DosyaPenceresi(QWidget *sahip, const QString &baslik, const QString &klasor, const QString &suzgec);

    // The file to read, or empty when the user gave up.
    static QString acilacakDosya(QWidget *sahip, const QString &baslik, const QString &klasor, const QString &suzgec);
    // Where to write (`oneri` may name the file in its folder), or empty when
    // the user gave up. A name typed without `uzanti` (".pdf") gets it before
    // it is checked: the name checked is the name written.
    static QString kaydedilecekDosya(QWidget *sahip, const QString &baslik, const QString &oneri,
                                     const QString &suzgec, Options secenekler = {}, const QString &uzanti = {});

    // True when `yol` is one of the store's files: a file this process has
    // open (the store, its write-ahead log and its index, whatever their
    // names), or the name of such a file with "-journal", "-wal" or "-shm"
    // added, there or not, which only the engine makes (a link is followed
    // to the name it leads to).
    static bool programdaAcik(const QString &yol);

    // When `yol` is one of the store's files, says so over `sahip` and
    // returns true: the name must not be taken.
    static bool depoDosyasiniReddet(const QString &yol, QWidget *sahip);

    // From now on every file dialog of the application, this one and those
    // Qt's own dialogs open (the print dialog's chooser of its output file),
    // takes most of its screen as it shows, and its detail view's columns
    // are as wide as their titles and texts. And a folder's listing that
    // completes a typed path in another window (the print dialog's output
    // file) tells a file's type by its name, as this dialog does.
    static void ekranaSigdir(QCoreApplication *uygulama);

public slots:
    void accept() override;

private:
    QStringList yazilacakDosyalar() const;
    // Whether the file about to be written may be written: asks "replace?"
    // about an existing one, by the name written.
    bool degistirilsinMi(const QString &yazilacak);
    // Whether the name typed opens a folder instead of naming a file.
    bool klasorAciliyor() const;
    // When the file about to be written lies in a folder that is not there,
    // is a folder, or has a name a field would refuse (an invisible
    // character), says so over the dialog and returns true.
    bool yazilamazsaReddet(const QString &yazilacak);
    QLineEdit *adAlani() const;
    // After a message over the dialog: the keyboard back to the name field
    // before anything typed meanwhile is taken in, then what was typed.
    void odagiGeriAl();
    void tutulanlariVer();
    // True, with the stale rows let go and the dialog left open, when Qt
    // would take rows of its list selected by names typed earlier instead
    // of the name the field shows.
    bool eskiSecimKaldi();

    QString m_uzanti;
    class TusTutucu;
    // Holds the keys typed while accept() answers the name (see the class).
    TusTutucu *m_tutucu = nullptr;
    class KapananPencereler;
    // Gives the dialog the keys the window system sent to a message over it
    // that is gone (see the class); a child of the dialog.
    KapananPencereler *m_kapananlar = nullptr;
};
