#include "platform/ui/AlanSiniri.h"

#include "platform/store/MetinSiniri.h"

#include <QLineEdit>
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

} // namespace AlanSiniri
