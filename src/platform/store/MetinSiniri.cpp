#include "platform/store/MetinSiniri.h"

#include "platform/store/Schema.h"

namespace MetinSiniri {

int uzunluk(const QString &tablo, const QString &sutun)
{
    const TableDef *t = Schema::table(tablo);
    const ColumnDef *c = t ? t->column(sutun) : nullptr;
    return c && c->type == ColumnType::Text && c->size > 0 ? c->size : 0;
}

QString mesaj(const QString &alan, int enCok, qsizetype girilen)
{
    return QStringLiteral("%1 en çok %2 karakter olabilir; girilen %3 karakter. Lütfen kısaltıp tekrar deneyiniz.")
        .arg(alan)
        .arg(enCok)
        .arg(girilen);
}

qsizetype karakterSayisi(const QString &metin)
{
    // Both engines count a text's length in characters (code points); a
    // QString's size counts UTF-16 units, two for a character outside the
    // basic plane.
    qsizetype n = 0;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        if (metin.at(i).isHighSurrogate() && i + 1 < metin.size() && metin.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

QString denetle(const QString &tablo, const QString &sutun, const QString &alan, const QString &metin)
{
    const int enCok = uzunluk(tablo, sutun);
    if (enCok <= 0)
        return QString();
    const qsizetype girilen = karakterSayisi(metin);
    return girilen > enCok ? mesaj(alan, enCok, girilen) : QString();
}

} // namespace MetinSiniri
