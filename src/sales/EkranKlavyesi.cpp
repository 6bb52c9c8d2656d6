/*
 * Tries the outside keyboard program first and falls back to the built-in keyboard only when the
 * start reports Bos. The fallback is tied to one field, picked before the keyboard opens: its text
 * fills the typing line, and a callback writes typed text back to it. The helpers handle the same
 * three Qt text classes, so a new kind of field must be added to each of them.
 */
#include "sales/EkranKlavyesi.h"

#include "core/DisProgramlar.h"
#include "platform/ui/Mesaj.h"
#include "sales/TFormKlavye.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

bool yazilabilirAlan(QWidget *w)
{
    // isVisible() is also false when a parent is hidden, so a field on a hidden page is passed
    // over.
    if (!w || !w->isVisible() || !w->isEnabled())
        return false;
    if (auto *satir = qobject_cast<QLineEdit *>(w))
        return !satir->isReadOnly();
    if (auto *not_ = qobject_cast<QPlainTextEdit *>(w))
        return !not_->isReadOnly();
    if (auto *metin = qobject_cast<QTextEdit *>(w))
        return !metin->isReadOnly();
    return false;
}

QWidget *hedefAlan(QWidget *pencere)
{
    // The window remembers its focus child even while it is not the active window.
    QWidget *odak = pencere->window()->focusWidget();
    // A combo box's typing line and a text box's viewport stand for the box.
    for (QWidget *w = odak; w && w != pencere->window(); w = w->parentWidget())
        if (yazilabilirAlan(w))
            return w;
    // Reached when, say, a button has the focus; multi-line boxes are not searched here.
    for (auto *satir : pencere->window()->findChildren<QLineEdit *>())
        if (yazilabilirAlan(satir))
            return satir;
    return nullptr;
}

QString alanMetni(QWidget *alan)
{
    if (auto *satir = qobject_cast<QLineEdit *>(alan))
        return satir->text();
    if (auto *not_ = qobject_cast<QPlainTextEdit *>(alan))
        return not_->toPlainText();
    if (auto *metin = qobject_cast<QTextEdit *>(alan))
        return metin->toPlainText();
    return {};
}

void alanaYaz(QWidget *alan, const QString &metin)
{
    // The whole content is replaced, not inserted at the cursor.
    if (auto *satir = qobject_cast<QLineEdit *>(alan))
        satir->setText(metin);
    else if (auto *not_ = qobject_cast<QPlainTextEdit *>(alan))
        not_->setPlainText(metin);
    else if (auto *yazi = qobject_cast<QTextEdit *>(alan))
        yazi->setPlainText(metin);
}

} // namespace

namespace EkranKlavyesi {

void ac(QWidget *pencere)
{
    const DisProgramlar::Sonuc sonuc = DisProgramlar::klavyeBaslat();
    if (sonuc == DisProgramlar::Sonuc::Acildi)
        return;
    if (sonuc != DisProgramlar::Sonuc::Bos) {
        // A program is named but cannot start: say so, the setting is wrong.
        Mesaj::uyari(DisProgramlar::mesaj(sonuc, QStringLiteral("Klavye programı")), pencere);
        return;
    }
    // QPointer turns null if the field is destroyed while the keyboard is open, so the callback
    // then writes nothing.
    const QPointer<QWidget> alan = hedefAlan(pencere);
    auto *klavye = TFormKlavye::ac(pencere, KlavyeKurallari::OdaktakiAlan, {});
    if (!alan)
        return;
    // A password stays hidden on the keyboard's typing line too.
    if (auto *satir = qobject_cast<QLineEdit *>(alan.data()))
        klavye->sEdit1()->setEchoMode(satir->echoMode());
    // Set after the echo mode, so a password is not shown even briefly.
    klavye->sEdit1()->setText(alanMetni(alan));
    klavye->hedefle(KlavyeKurallari::OdaktakiAlan, [alan](const QString &metin) {
        if (alan)
            alanaYaz(alan, metin);
    });
}

} // namespace EkranKlavyesi
