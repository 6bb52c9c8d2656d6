/*
 * Translates colour texts to QColor and back through two tables of named constants. oku tries the
 * names first, then a hexadecimal or decimal number, which degerdenRenk turns into a direct or a
 * system colour. yaz writes only standard names or hexadecimal text, both of which oku reads back
 * to the same colour.
 */
#include "quickbuttons/RenkMetni.h"

#include <array>

namespace RenkMetni {

namespace {

struct Sabit
{
    const char *ad;
    quint32 deger; // 00BBGGRR
};

// The named colours, in the order the names are preferred when writing.
constexpr std::array<Sabit, 22> kStandart = {{
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},   {"clGreen", 0x008000},
    {"clOlive", 0x008080},      {"clNavy", 0x800000},     {"clPurple", 0x800080},
    {"clTeal", 0x808000},       {"clGray", 0x808080},     {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},        {"clLime", 0x00FF00},     {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF},  {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},      {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},      {"clMedGray", 0xA4A0A0},  {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
}};

// System colours follow the desktop theme on the old platform; a till shows
// them in the classic fixed look. Index = the constant's low byte.
constexpr std::array<Sabit, 31> kSistem = {{
    {"clScrollBar", 0xC8C8C8},        {"clBackground", 0x000000},
    {"clActiveCaption", 0xD1B499},    {"clInactiveCaption", 0xDBCDBF},
    {"clMenu", 0xF0F0F0},             {"clWindow", 0xFFFFFF},
    {"clWindowFrame", 0x646464},      {"clMenuText", 0x000000},
    {"clWindowText", 0x000000},       {"clCaptionText", 0x000000},
    {"clActiveBorder", 0xB4B4B4},     {"clInactiveBorder", 0xFCF7F4},
    {"clAppWorkSpace", 0xABABAB},     {"clHighlight", 0xFF9933},
    {"clHighlightText", 0xFFFFFF},    {"clBtnFace", 0xF0F0F0},
    {"clBtnShadow", 0xA0A0A0},        {"clGrayText", 0x6D6D6D},
    {"clBtnText", 0x000000},          {"clInactiveCaptionText", 0x000000},
    {"clBtnHighlight", 0xFFFFFF},     {"cl3DDkShadow", 0x696969},
    {"cl3DLight", 0xE3E3E3},          {"clInfoText", 0x000000},
    {"clInfoBk", 0xE1FFFF},           {"", 0x000000},
    {"clHotLight", 0xCC6600},         {"clGradientActiveCaption", 0xEAD1B9},
    {"clGradientInactiveCaption", 0xF2E4D7}, {"clMenuHighlight", 0xFF9933},
    {"clMenuBar", 0xF0F0F0},
}};

// The lowest byte is red, the opposite of the usual RRGGBB order: 0x0000FF gives red 255, green 0,
// blue 0.
QColor bgrRenk(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// A 32-bit colour value: 00BBGGRR, or FF0000nn for system colour nn.
std::optional<QColor> degerdenRenk(quint32 deger)
{
    // The top byte decides the kind. 0xFF000005 is system colour 5, clWindow, and gives white;
    // 0x00000005 is a very dark red. An index past the table or an entry with an empty name gives
    // no colour.
    const quint32 ust = deger >> 24;
    if (ust == 0)
        return bgrRenk(deger);
    if (ust == 0xFF) {
        const quint32 sira = deger & 0x00FFFFFF;
        if (sira < kSistem.size() && kSistem[sira].ad[0] != '\0')
            return bgrRenk(kSistem[sira].deger);
    }
    return std::nullopt; // clNone, clDefault and values that are no colour
}

} // namespace

// Surrounding blanks and the case of a name do not matter, so " CLRED " is read as clRed.
std::optional<QColor> oku(const QString &metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const Sabit &s : kStandart)
        if (t.compare(QLatin1String(s.ad), Qt::CaseInsensitive) == 0)
            return bgrRenk(s.deger);
    for (const Sabit &s : kSistem)
        if (s.ad[0] != '\0' && t.compare(QLatin1String(s.ad), Qt::CaseInsensitive) == 0)
            return bgrRenk(s.deger);

    bool ok = false;
    qint64 sayi = 0;
    if (t.startsWith(QLatin1Char('$'))) {
        const QString hex = t.mid(1);
        // Eight digits are the most a 32-bit value can have. Fewer are accepted too: "$FF" is the
        // same red as "$000000FF".
        if (hex.isEmpty() || hex.size() > 8)
            return std::nullopt;
        sayi = hex.toLongLong(&ok, 16);
    } else {
        sayi = t.toLongLong(&ok, 10);
        // Negative decimals are how system colours print as signed 32-bit numbers.
        if (ok && (sayi < INT32_MIN || sayi > UINT32_MAX))
            ok = false;
    }
    if (!ok)
        return std::nullopt;
    // The conversion wraps negative numbers to their unsigned 32-bit form: -16777211 becomes
    // 0xFF000005, which is clWindow.
    return degerdenRenk(quint32(sayi));
}

// The opacity of the colour is not stored. Where two names share a value the earlier entry is
// written, so 0xC0C0C0 becomes clSilver and not clLtGray. The design blue (33, 111, 197) has no
// name and becomes "$00C56F21".
QString yaz(const QColor &renk)
{
    const quint32 bgr = quint32(renk.red()) | (quint32(renk.green()) << 8) | (quint32(renk.blue()) << 16);
    for (const Sabit &s : kStandart)
        if (s.deger == bgr)
            return QLatin1String(s.ad);
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace RenkMetni
