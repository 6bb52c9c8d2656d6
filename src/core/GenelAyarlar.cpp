/*
 * Moves lists of texts between the store and the general settings window, matching each text to
 * its column by position. Reading and writing first place the view on the wanted row, by filter
 * for the shop and by first() for the attribute names, and then go through one pair of helpers.
 * The views are passed in by reference, so the filter and position set here remain after the call.
 * Resetting the held carts instead deletes rows on the second connection and reopens three views.
 */
#include "core/GenelAyarlar.h"

#include "platform/store/Gorunum.h"
#include "platform/store/Islem.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"

namespace GenelAyarlar {

namespace {

void magazaSatirinaGit(Gorunum &t)
{
    t.setFiltered(false);
    t.setFilter(QStringLiteral("[UreticiNo]=1"));
    t.setFiltered(true);
}

QStringList alanlariOku(Gorunum &t, const QStringList &sutunlar)
{
    QStringList out;
    // With no row the result still has one empty text per column, so callers can index it by
    // field.
    const bool bos = t.isEmpty();
    for (const QString &s : sutunlar)
        out.append(bos ? QString() : t.text(s));
    return out;
}

void alanlariYaz(Gorunum &t, const QStringList &sutunlar, const QStringList &degerler)
{
    t.edit();
    // A list shorter than the columns clears the rest: four texts for the six shop columns empty
    // the last two.
    t.yazVeKaydet([&] {
        for (int i = 0; i < sutunlar.size(); ++i)
            t.setText(sutunlar[i], degerler.value(i));
    });
}

} // namespace

const QStringList &magazaSutunlari()
{
    static const QStringList s{QStringLiteral("UreticiAdi"),      QStringLiteral("KisiAdi"),
                               QStringLiteral("TelefonNumarasi"), QStringLiteral("Adres"),
                               QStringLiteral("EpostaAdresi"),    QStringLiteral("InternetAdresi")};
    return s;
}

const QStringList &ozelKodSutunlari()
{
    static const QStringList s{QStringLiteral("OzelKod1Adi"), QStringLiteral("OzelKod2Adi"), QStringLiteral("OzelKod3Adi"),
                               QStringLiteral("OzelKod4Adi")};
    return s;
}

QStringList magazaKimligi(Gorunum &tableUreticiler)
{
    magazaSatirinaGit(tableUreticiler);
    return alanlariOku(tableUreticiler, magazaSutunlari());
}

void magazaKimligiKaydet(VeriModulu &veri, const QStringList &degerler)
{
    Gorunum &t = veri.tableUreticiler;
    magazaSatirinaGit(t);
    if (t.isEmpty()) {
        // Receipts and reports read row 1: a row under another number would
        // be saved and never printed.
        Sorgu(veri.baglanti, QStringLiteral("INSERT INTO %1 (%2) VALUES (1)")
                                 .arg(veri.baglanti.quote(QStringLiteral("Ureticiler")),
                                      veri.baglanti.quote(QStringLiteral("UreticiNo"))))
            .exec();
        // The row was inserted past the view, which must re-read before it can be edited.
        t.requery();
    }
    alanlariYaz(t, magazaSutunlari(), degerler);
}

QStringList ozelKodAdlari(Gorunum &tableOzelKodlar)
{
    tableOzelKodlar.first();
    return alanlariOku(tableOzelKodlar, ozelKodSutunlari());
}

void ozelKodAdlariKaydet(Gorunum &tableOzelKodlar, const QStringList &adlar)
{
    tableOzelKodlar.first();
    alanlariYaz(tableOzelKodlar, ozelKodSutunlari(), adlar);
}

void bekleyenleriSifirla(VeriModulu &veri)
{
    {
        // Commit comes after all three deletes, and the inner block ends the transaction object
        // before the views are reopened.
        Islem islem(veri.baglanti2);
        for (const QString &tablo : {QStringLiteral("BeklemeTablo1"), QStringLiteral("BeklemeTablo2"),
                                     QStringLiteral("BeklemeTablo3")})
            Sorgu(veri.baglanti2, QStringLiteral("DELETE FROM %1").arg(veri.baglanti2.quote(tablo))).exec();
        islem.commit();
    }
    for (Gorunum *v : {&veri.tableBekleme, &veri.tableBekleme2, &veri.tableBekleme3}) {
        v->close();
        v->open();
    }
}

int enUzun(const QString &tablo, const QString &sutun)
{
    const TableDef *t = Schema::table(tablo);
    const ColumnDef *c = t ? t->column(sutun) : nullptr;
    // Unknown tables, unknown columns and columns that are not text all give 0.
    return c && c->type == ColumnType::Text ? c->size : 0;
}

} // namespace GenelAyarlar
