/*
 * Turns cash journal rows into a printed report or a spreadsheet. Both functions work on the list
 * they are given and do not query the journal, so the caller's choice and order of rows carry
 * over; rapor() uses the store only for the shop's identity.
 */
#include "backoffice/KasaCiktilari.h"

#include "backoffice/RaporVerileri.h"
#include "platform/excel/ExcelYazici.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplates.h"

#include <memory>

namespace KasaCiktilari {

RenderedReport rapor(Baglanti &baglanti, const QList<KasaDefteri::Satir> &satirlar, const QDateTime &simdi)
{
    // The names are matched to the values of addRow() by position, so both lists must change
    // together.
    auto kasa = std::make_shared<MemoryDataSource>(
        QStringList{QStringLiteral("KASA_NO"), QStringLiteral("DEGISIM_TARIH"), QStringLiteral("ALINAN_PARA"),
                    QStringLiteral("VERILEN_PARA"), QStringLiteral("KREDI_KARTI")});
    // The amounts travel as Money inside the QVariant, not as text. Description and balance are
    // not handed to this report.
    for (const KasaDefteri::Satir &s : satirlar)
        kasa->addRow(QVariantList{s.kasaNo, s.degisimTarihi, QVariant::fromValue(s.alinan),
                                  QVariant::fromValue(s.verilen), QVariant::fromValue(s.kart)});
    ReportData data;
    data.add(QStringLiteral("frxKASA"), kasa);
    data.add(QStringLiteral("frxDBDatasetureticiler"), RaporVerileri::dukkanKimligi(baglanti));
    ReportEngine engine(data);
    if (simdi.isValid())
        engine.setNow(simdi);
    return engine.run(ReportTemplates::builtIn(QString::fromLatin1(Sablon)));
}

void excel(ExcelYazici &sayfa, const QList<KasaDefteri::Satir> &satirlar, const QString &baslik)
{
    sayfa.metin(1, 1, baslik);
    // The order of the heads is the order of columns 1 to 6 written in the loop below.
    const QStringList basliklar{QStringLiteral("DETAYLI TARİH"), QStringLiteral("ALINAN PARA"),
                                QStringLiteral("VERILEN PARA"), QStringLiteral("KREDI KARTI"),
                                QStringLiteral("AÇIKLAMA"),      QStringLiteral("KASA BAKIYE")};
    for (int i = 0; i < basliklar.size(); ++i)
        sayfa.metin(2, i + 1, basliklar[i]);
    int satir = 3;
    KasaDefteri::Toplam toplam;
    for (const KasaDefteri::Satir &s : satirlar) {
        // Kept as its text in the store; a sheet sorts and filters it as a date.
        const QDateTime degisim = QDateTime::fromString(s.degisimTarihi, QStringLiteral("dd.MM.yyyy HH:mm"));
        // A text that does not fit the pattern is written unchanged, so the entry keeps what the
        // journal holds.
        if (degisim.isValid())
            sayfa.tarihSaat(satir, 1, degisim);
        else
            sayfa.metin(satir, 1, s.degisimTarihi);
        sayfa.para(satir, 2, s.alinan);
        sayfa.para(satir, 3, s.verilen);
        sayfa.para(satir, 4, s.kart);
        sayfa.metin(satir, 5, s.aciklama);
        sayfa.para(satir, 6, s.bakiye);
        toplam.alinan += s.alinan;
        toplam.verilen += s.verilen;
        toplam.kart += s.kart;
        ++satir;
    }
    // With no entries this lands on row 3 with zero sums. The balance column gets no sum because
    // it is a running value: after 100 in and 50 in the balances are 100 and 150, and adding them
    // to 250 would mean nothing.
    sayfa.metin(satir, 1, QStringLiteral("TOPLAM :"));
    sayfa.para(satir, 2, toplam.alinan);
    sayfa.para(satir, 3, toplam.verilen);
    sayfa.para(satir, 4, toplam.kart);
}

} // namespace KasaCiktilari
