#pragma once

#include "platform/excel/ExcelOkuyucu.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class VeriModulu;

// One price label of an import: the sheet row's first six texts (name,
// barcode, purchase price, sale price, quantity, free column) and whether it
// is for a known product whose sale price changes (else a new product).
struct AktarimEtiketi
{
    int satir = 0; // the record's position in the sheet, from 0
    QStringList alanlar; // six texts
    bool fiyatDegisti = false;

    QString ad() const { return alanlar.value(0); }
    QString barkod() const { return alanlar.value(1); }
    QString satisFiyati() const { return alanlar.value(3); }
};

// A sheet row the write did not store, with the reason.
struct AktarimReddi
{
    int satir = 0;
    QString barkod;
    QString ad;
    QString alisFiyati;
    QString satisFiyati;
    QString miktar;
    QString neden;
};

// Creates and updates products from a loaded sheet: columns by position
// (name, barcode, purchase price, sale price, quantity), matched on the
// barcode. The load checks every record; with labels wanted it also notes one
// label per new product and per known product whose sale price changes. The
// write stores every record in one transaction, each record on its own
// (a record that cannot be stored leaves no trace and is listed), so a failure
// of the store leaves either the whole import or nothing.
class ExcelUrunAktarimi
{
public:
    explicit ExcelUrunAktarimi(VeriModulu &veri) : m_veri(veri) {}

    // ---- Load -------------------------------------------------------------

    // bitti, toplam: records done so far, called every few hundred records.
    using Ilerleme = std::function<void(int bitti, int toplam)>;

    // The message of the first check a record fails; empty when every record
    // passes. The sheet is kept only when it passes.
    QString yukle(const ExcelSayfasi &sayfa, bool etiketIstendi, const Ilerleme &ilerleme = {});
    bool yuklu() const { return m_yuklu; }
    const ExcelSayfasi &sayfa() const { return m_sayfa; }
    bool etiketIstendi() const { return m_etiketIstendi; }
    // Labels noted by the load, in sheet order (one per barcode: a barcode
    // that comes again takes the later record's texts).
    const QList<AktarimEtiketi> &etiketler() const { return m_etiketler; }
    // Whether the sheet holds a product that is in the store already.
    bool bilinenUrunVar() const { return m_bilinenVar; }

    static QString urunAdiBosMesaji();
    static QString barkodBosMesaji();
    static QString alisFiyatiBosMesaji();
    static QString satisFiyatiBosMesaji();
    static QString barkodSifirMesaji();

    // ---- Write ------------------------------------------------------------

    struct Sonuc
    {
        int yeni = 0;
        int guncellenen = 0;
        QList<AktarimReddi> redler;
    };
    // Empties the reject list (Tablo2), stores the records into Urunler and
    // lists the rejects in Tablo2 (barcode first). A stock that changes gets
    // a movement row by `kullanici` at `zaman`. Throws VeriHatasi when the
    // store fails as a whole; nothing is stored then.
    Sonuc yaz(const QString &kullanici, const QDateTime &zaman, const Ilerleme &ilerleme = {});

    // The labels to print: every noted label, or only those of changed
    // prices, without the records the last write rejected.
    QList<AktarimEtiketi> basilacaklar(bool yalnizDegisenler) const;

    // Drops the sheet and the labels (the window is empty again).
    void bosalt();

private:
    VeriModulu &m_veri;
    ExcelSayfasi m_sayfa;
    bool m_yuklu = false;
    bool m_etiketIstendi = false;
    bool m_bilinenVar = false;
    QList<AktarimEtiketi> m_etiketler;
    QSet<int> m_redSatirlari;
};
