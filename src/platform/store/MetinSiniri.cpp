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

QString denetle(const QString &tablo, const QString &sutun, const QString &alan, const QString &metin)
{
    const int enCok = uzunluk(tablo, sutun);
    if (enCok > 0 && metin.size() > enCok)
        return mesaj(alan, enCok, metin.size());
    return QString();
}

} // namespace MetinSiniri
