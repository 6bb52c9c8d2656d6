#include "core/PrintSettings.h"

#include "platform/settings/AyarDeposu.h"

#include <QDir>

namespace PrintSettings {

namespace {

const QStringList ModeCaptions{QStringLiteral("Otomatik Yazdır"), QStringLiteral("Yazdırmadan Önce Göster"),
                               QStringLiteral("Yazdırmak için Sor"), QStringLiteral("Yazdırma (Devre Dışı)")};
const QStringList ModeValues{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
const QStringList TwoCaptions{QStringLiteral("Otomatik Yazdır"), QStringLiteral("Yazdırmadan Önce Göster")};
const QStringList TwoValues{QStringLiteral("1"), QStringLiteral("2")};

const QString Suffix = QStringLiteral(" Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.");

} // namespace

const QString NothingSavedMessage = QStringLiteral("Seçim yapılmadığı için hiçbir ayar kaydedilmedi.");
const QString PrintersSavedMessage = QStringLiteral("İşleminiz Başarılı Bir Şekilde Kaydedilmiştir.");

const QList<ChoiceGroup> &receiptModeGroups()
{
    static const QList<ChoiceGroup> groups{
        {QStringLiteral("NakitSatisFisi"), QStringLiteral("NAKİT SATIŞ FİŞİ"), ModeCaptions, ModeValues,
         QStringLiteral("Nakit Satış Fiş") + Suffix},
        {QStringLiteral("KrediKartSatisFisi"), QStringLiteral("KREDİ KART SATIŞ FİŞİ"), ModeCaptions, ModeValues,
         QStringLiteral("Kredi Kart Satış Fiş") + Suffix},
        {QStringLiteral("VeresiyeSatisFisi"), QStringLiteral("VERESİYE SATIŞ FİŞİ"), ModeCaptions, ModeValues,
         QStringLiteral("Veresiye Satış Fiş") + Suffix},
        {QStringLiteral("CokluOdemeSatisFisi"), QStringLiteral("ÇOKLU ÖDEME SATIŞ FİŞİ"), ModeCaptions, ModeValues,
         QStringLiteral("Çoklu Ödeme Satış Fiş") + Suffix},
        {QStringLiteral("INTERNETSatisFisi"), QStringLiteral("İNTERNET SATIŞ FİŞİ"), ModeCaptions, ModeValues,
         QStringLiteral("İnternet Satış Fiş") + Suffix},
    };
    return groups;
}

const ChoiceGroup &cargoLabelGroup()
{
    static const ChoiceGroup g{QStringLiteral("KargoKagidi"), QStringLiteral("KARGO KAĞIDI"), TwoCaptions, TwoValues,
                               QStringLiteral("Kargo Kağıdı") + Suffix};
    return g;
}

const ChoiceGroup &informalReceiptGroup()
{
    static const ChoiceGroup g{QStringLiteral("NormalYazdirma"), QStringLiteral("KAYITSIZ FİŞ"), TwoCaptions, TwoValues,
                               QStringLiteral("Normal Yazdır;") + Suffix};
    return g;
}

const ChoiceGroup &zPaperGroup()
{
    static const ChoiceGroup g{QStringLiteral("ZRAPORUTASARIM"), QStringLiteral("Z - RAPORU YAZDIRMA"),
                               {QStringLiteral("58 mm"), QStringLiteral("80 mm"), QStringLiteral("A4 ")},
                               {QStringLiteral("58mm"), QStringLiteral("80mm"), QStringLiteral("A4")},
                               QStringLiteral("Z - Raporu") + Suffix};
    return g;
}

const ChoiceGroup &zModeGroup()
{
    static const ChoiceGroup g{QStringLiteral("ZRaporuYazdirmaSorgu"), QString(), TwoCaptions, TwoValues,
                               QStringLiteral("Z - Raporu") + Suffix};
    return g;
}

int receiptModeChoice(const QString &stored)
{
    if (stored.isEmpty())
        return 2; // a missing mode asks, so the window shows "Yazdırmak için Sor"
    return int(ModeValues.indexOf(stored));
}

int printOrPreviewChoice(const QString &stored)
{
    return stored == QLatin1String("1") ? 0 : 1;
}

int exactChoice(const ChoiceGroup &group, const QString &stored)
{
    return int(group.values.indexOf(stored));
}

int itemFor(const QStringList &items, const QString &stored)
{
    if (stored.isEmpty())
        return -1;
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).compare(stored, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int printerFor(const QStringList &printers, const QString &stored)
{
    if (stored.isEmpty())
        return printers.isEmpty() ? -1 : 0;
    return itemFor(printers, stored);
}

QStringList templateFiles()
{
    QDir dir = QDir::current();
    return dir.entryList({QStringLiteral("*.fr3")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDir::Name | QDir::IgnoreCase);
}

namespace {

bool write(AyarDeposu &store, const QString &name, const QString &value, SaveResult &result)
{
    if (store.yaz(name, value))
        return true;
    result.ok = false;
    result.message = QStringLiteral("Ayar kaydedilemedi: %1").arg(store.hata());
    return false;
}

} // namespace

SaveResult saveChoice(AyarDeposu &store, const ChoiceGroup &group, int checked)
{
    SaveResult r;
    if (checked < 0 || checked >= group.values.size()) {
        r.message = NothingSavedMessage;
        return r;
    }
    if (write(store, group.setting, group.values.at(checked), r))
        r.message = group.savedMessage;
    return r;
}

SaveResult savePrinters(AyarDeposu &store, const QString &receiptPrinter, const QString &receiptTemplate, const QString &labelPrinter)
{
    SaveResult r;
    if (receiptPrinter.isEmpty() && receiptTemplate.isEmpty() && labelPrinter.isEmpty()) {
        r.message = NothingSavedMessage;
        return r;
    }
    if (!receiptPrinter.isEmpty() && !write(store, QStringLiteral("FisYazicisi"), receiptPrinter, r))
        return r;
    if (!receiptTemplate.isEmpty() && !write(store, QStringLiteral("FisTasarim"), receiptTemplate, r))
        return r;
    if (!labelPrinter.isEmpty() && !write(store, QStringLiteral("BarkodYazicisi"), labelPrinter, r))
        return r;
    r.message = PrintersSavedMessage;
    return r;
}

SaveResult saveZReport(AyarDeposu &store, int paper, const QString &printer, int mode)
{
    SaveResult r;
    const ChoiceGroup &papers = zPaperGroup();
    const ChoiceGroup &modes = zModeGroup();
    const bool hasPaper = paper >= 0 && paper < papers.values.size();
    const bool hasMode = mode >= 0 && mode < modes.values.size();
    if (!hasPaper && !hasMode) {
        r.message = NothingSavedMessage;
        return r;
    }
    if (hasPaper) {
        if (!write(store, papers.setting, papers.values.at(paper), r) || !write(store, QStringLiteral("ZRAPORUYAZICI"), printer, r))
            return r;
    }
    if (hasMode && !write(store, modes.setting, modes.values.at(mode), r))
        return r;
    r.message = papers.savedMessage;
    return r;
}

} // namespace PrintSettings
