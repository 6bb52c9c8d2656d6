#include "platform/ui/AlanSiniri.h"

#include "platform/store/MetinSiniri.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QValidator>

namespace AlanSiniri {

namespace {

// A field's text passes here after every change, before the field shows it
// or says it changed; a text too long comes back cut, and the field takes it.
class KarakterSiniri : public QValidator
{
public:
    KarakterSiniri(int enCok, QObject *parent)
        : QValidator(parent)
        , m_enCok(enCok)
    {
    }

    State validate(QString &metin, int &imlec) const override
    {
        metin = MetinSiniri::kirp(metin, m_enCok, imlec);
        return Acceptable;
    }

private:
    int m_enCok;
};

} // namespace

void koy(QLineEdit *alan, int enCok)
{
    if (enCok <= 0)
        return;
    // The field's own limit would cut first, by units; the cut is ours.
    alan->setMaxLength(32767);
    alan->setValidator(new KarakterSiniri(enCok, alan));
}

void koy(QLineEdit *alan, const QString &tablo, const QString &sutun)
{
    koy(alan, MetinSiniri::uzunluk(tablo, sutun));
}

void koy(QPlainTextEdit *alan, int enCok)
{
    if (enCok <= 0)
        return;
    // A box of several lines has no validator: its text is cut right after
    // the change, before the window reads it.
    const QPointer<QPlainTextEdit> a = alan;
    QObject::connect(alan, &QPlainTextEdit::textChanged, alan, [a, enCok] {
        if (!a)
            return;
        const QString metin = a->toPlainText();
        int imlec = a->textCursor().position();
        const QString kesik = MetinSiniri::kirp(metin, enCok, imlec);
        if (kesik == metin)
            return;
        a->setPlainText(kesik);
        QTextCursor c = a->textCursor();
        c.setPosition(qBound(0, imlec, int(kesik.size())));
        a->setTextCursor(c);
    });
}

void koy(QPlainTextEdit *alan, const QString &tablo, const QString &sutun)
{
    koy(alan, MetinSiniri::uzunluk(tablo, sutun));
}

} // namespace AlanSiniri
