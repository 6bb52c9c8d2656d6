#include "platform/ui/AlanBasi.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace AlanBasi {

namespace {

const char *const kIzleniyor = "veldAlanBasiIzleniyor";
const char *const kOnceki = "veldAlanBasiOnceki";
const char *const kTusta = "veldAlanBasiTusta";

// One key of a keypad or the on-screen keyboard adds or removes a single
// character at the end; the cursor stays there, after what was typed.
bool tekTus(const QString &onceki, const QString &yeni)
{
    if (yeni.size() == onceki.size() + 1)
        return yeni.startsWith(onceki);
    if (yeni.size() + 1 == onceki.size())
        return onceki.startsWith(yeni);
    return false;
}

void basaAl(QLineEdit *alan)
{
    const QString yeni = alan->text();
    const QVariant onceki = alan->property(kOnceki);
    if (onceki.isValid() && onceki.toString() == yeni)
        return;
    alan->setProperty(kOnceki, yeni);
    // A field a key was just typed into is the user's, whatever a window
    // does to its text on that key (a leading "0" replaced by the digit); a
    // user's own edit marks a field modified, which setText() clears; a
    // selection the window made after filling stays as it was made.
    if (alan->property(kTusta).isValid() || alan->isModified() || alan->hasSelectedText()
        || tekTus(onceki.toString(), yeni))
        return;
    alan->setCursorPosition(0);
}

class AlanBasiGozcusu : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        const QEvent::Type tur = olay->type();
        if (tur != QEvent::Polish && tur != QEvent::Paint && tur != QEvent::KeyPress && tur != QEvent::InputMethod)
            return false;
        auto *alan = qobject_cast<QLineEdit *>(nesne);
        // A spin box's or date picker's field places its cursor by itself.
        if (!alan || qobject_cast<QAbstractSpinBox *>(alan->parent()))
            return false;
        if (tur == QEvent::KeyPress || tur == QEvent::InputMethod) {
            // Marked until the key has been handled, by the window too.
            if (!alan->property(kTusta).isValid()) {
                alan->setProperty(kTusta, true);
                const QPointer<QLineEdit> a = alan;
                QTimer::singleShot(0, alan, [a] {
                    if (a)
                        a->setProperty(kTusta, QVariant());
                });
            }
            return false;
        }
        if (tur == QEvent::Paint) {
            // Windows fill some fields with their signals blocked; the text
            // is seen here at the latest, before it is drawn.
            if (alan->property(kIzleniyor).isValid())
                basaAl(alan);
            return false;
        }
        if (alan->property(kIzleniyor).isValid())
            return false;
        alan->setProperty(kIzleniyor, true);
        // Filled before it was first shown.
        if (!alan->isModified() && alan->text().size() > 1)
            alan->setCursorPosition(0);
        alan->setProperty(kOnceki, alan->text());
        const QPointer<QLineEdit> a = alan;
        QObject::connect(alan, &QLineEdit::textChanged, alan, [a] {
            if (a)
                basaAl(a);
        });
        return false;
    }
};

} // namespace

void kur(QCoreApplication *uygulama)
{
    uygulama->installEventFilter(new AlanBasiGozcusu(uygulama));
}

} // namespace AlanBasi
