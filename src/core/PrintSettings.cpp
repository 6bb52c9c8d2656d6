/*
 * Translates between stored print settings and the positions of choices in a window. Reading goes
 * from a stored text to an index, with -1 where nothing is to be selected; saving goes from an
 * index or a name to a write in Ayarlar, which explains a failure through an error text. The
 * choice groups are single objects handed out by reference, and saveChoice tells them apart by
 * address, so callers must pass on the very reference they were given.
 */
#include "core/PrintSettings.h"

#include "platform/settings/AyarDeposu.h"
#include "platform/settings/Ayarlar.h"
#include "platform/text/Texts.h"

#include <QDir>

namespace PrintSettings {

namespace {

// Captions and values are parallel lists: position 2, "Yazdırmak için Sor", stores "3". A choice
// added to one must go into the other at the same place.
const QStringList ModeCaptions{QStringLiteral("Otomatik Yazdır"), QStringLiteral("Yazdırmadan Önce Göster"),
                               QStringLiteral("Yazdırmak için Sor"), QStringLiteral("Yazdırma (Devre Dışı)")};
const QStringList ModeValues{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
const QStringList TwoCaptions{QStringLiteral("Otomatik Yazdır"), QStringLiteral("Yazdırmadan Önce Göster")};
const QStringList TwoValues{QStringLiteral("1"), QStringLiteral("2")};

// Begins with a space because each group puts its own name directly in front.
const QString Suffix = QStringLiteral(" Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.");

} // namespace

const QString NothingSavedMessage = QStringLiteral("Seçim yapılmadığı için hiçbir ayar kaydedilmedi.");
const QString PrintersSavedMessage = QStringLiteral("İşleminiz Başarılı Bir Şekilde Kaydedilmiştir.");

// The order matters to saveChoice, which casts a group's position here to Ayarlar::SatisFisi;
// moving an entry would write its mode to another receipt.
const QList<ChoiceGroup> &receiptModeGroups()
{
    // Built on the first call and kept until the program ends, so the addresses compared in
    // saveChoice stay the same.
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
    // Captions and values differ in spacing, "80 mm" against "80mm", so only the values may be
    // compared with the setting.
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
    // Whole strings are compared: "3" gives 2, while "03" or "3 " gives -1.
    return int(ModeValues.indexOf(stored));
}

QString unreadableReceiptModes()
{
    const AyarDeposu depo;
    QStringList told;
    for (const ChoiceGroup &group : receiptModeGroups()) {
        const QString stored = depo.oku(group.setting);
        // A missing setting maps to 2 and is not reported. The four texts go into one arg call, so
        // a "%1" inside the stored value is not taken for a placeholder.
        if (receiptModeChoice(stored) < 0)
            told.append(QStringLiteral("Ayar okunamadı: %1=%2 (%3)\nBu fiş için varsayılan kullanılıyor: %4.")
                            .arg(group.setting, Texts::quoted(stored), QDir::toNativeSeparators(depo.dosyaYolu()),
                                 group.captions.at(receiptModeChoice(QString()))));
    }
    // With nothing to tell this is an empty text, which programiBaslat drops from its warning.
    return told.join(QStringLiteral("\n\n"));
}

int printOrPreviewChoice(const QString &stored)
{
    // There is no -1 here: an empty or unknown value falls to the preview choice.
    return stored == QLatin1String("1") ? 0 : 1;
}

int exactChoice(const ChoiceGroup &group, const QString &stored)
{
    return int(group.values.indexOf(stored));
}

int itemFor(const QStringList &items, const QString &stored)
{
    // Without this, an empty entry in the list would match an empty setting.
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
    // A stored printer that is not in the list gives -1 rather than the first one, so no other
    // printer is shown in its place.
    return itemFor(printers, stored);
}

QStringList templateFiles()
{
    // The working directory is read at each call. Hidden and system files are listed too, sorted
    // without regard to case.
    QDir dir = QDir::current();
    return dir.entryList({QStringLiteral("*.fr3")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDir::Name | QDir::IgnoreCase);
}

namespace {

SaveResult failed(const QString &why)
{
    return {QStringLiteral("Ayar kaydedilemedi: %1").arg(why), false};
}

} // namespace

SaveResult saveChoice(const ChoiceGroup &group, int checked)
{
    // The bound comes from the group itself, so a receipt mode stays within 0 to 3 for the cast
    // below. Nothing checked counts as ok, with its own message.
    if (checked < 0 || checked >= group.values.size())
        return {NothingSavedMessage, true};
    QString error;
    bool written = false;
    const QList<ChoiceGroup> &modes = receiptModeGroups();
    // Used by the two-choice groups only; the receipts store their four modes through the cast.
    const auto mode = checked == 0 ? Ayarlar::CiktiModu::Yazdir : Ayarlar::CiktiModu::Onizle;
    for (int i = 0; i < modes.size(); ++i) {
        // Address, not content, decides. For the first group with checked 2, mode 3 is written for
        // receipt 0, in line with "3" in ModeValues.
        if (&group == &modes[i])
            written = Ayarlar::fisModuYaz(Ayarlar::SatisFisi(i), Ayarlar::FisYazdirmaModu(checked + 1), &error);
    }
    if (&group == &cargoLabelGroup())
        written = Ayarlar::ciktiModuYaz(Ayarlar::Belge::KargoKagidi, mode, &error);
    else if (&group == &informalReceiptGroup())
        written = Ayarlar::ciktiModuYaz(Ayarlar::Belge::KayitsizFis, mode, &error);
    else if (&group == &zModeGroup())
        written = Ayarlar::zRaporuCiktisiYaz(mode, &error);
    // Also false when no branch matched, as with a copied ChoiceGroup.
    if (!written)
        return failed(error);
    return {group.savedMessage, true};
}

SaveResult savePrinters(const QString &receiptPrinter, const QString &receiptTemplate, const QString &labelPrinter)
{
    if (receiptPrinter.isEmpty() && receiptTemplate.isEmpty() && labelPrinter.isEmpty())
        return {NothingSavedMessage, true};
    QString error;
    // The writes run one by one and stop at the first failure; what was written before it stays.
    // If the template fails, the receipt printer has already been changed.
    if (!receiptPrinter.isEmpty() && !Ayarlar::fisYazicisiYaz(receiptPrinter, &error))
        return failed(error);
    if (!receiptTemplate.isEmpty() && !Ayarlar::fisTasarimYaz(receiptTemplate, &error))
        return failed(error);
    if (!labelPrinter.isEmpty() && !Ayarlar::barkodYazicisiYaz(labelPrinter, &error))
        return failed(error);
    return {PrintersSavedMessage, true};
}

SaveResult saveZReport(int paper, const QString &printer, int mode)
{
    // Same order as the choices of zPaperGroup: paper 1, "80 mm", is Rulo80mm.
    static const Ayarlar::ZRaporuKagidi papers[] = {Ayarlar::ZRaporuKagidi::Rulo58mm, Ayarlar::ZRaporuKagidi::Rulo80mm,
                                                    Ayarlar::ZRaporuKagidi::A4};
    const bool hasPaper = paper >= 0 && paper < 3;
    const bool hasMode = mode >= 0 && mode < 2;
    if (!hasPaper && !hasMode)
        return {NothingSavedMessage, true};
    QString error;
    // The paper goes first, so it stays stored when the mode write after it fails.
    if (hasPaper && !Ayarlar::zRaporuKagidiYaz(papers[paper], printer, &error))
        return failed(error);
    if (hasMode && !Ayarlar::zRaporuCiktisiYaz(mode == 0 ? Ayarlar::CiktiModu::Yazdir : Ayarlar::CiktiModu::Onizle, &error))
        return failed(error);
    // Serves a save of the mode alone as well, since both Z groups carry the same text.
    return {zPaperGroup().savedMessage, true};
}

} // namespace PrintSettings
