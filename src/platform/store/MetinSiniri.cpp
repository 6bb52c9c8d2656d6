#include "platform/store/MetinSiniri.h"

#include "platform/store/Schema.h"
#include "platform/text/Nfc.h"

#include <QHash>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace MetinSiniri {

namespace {

qsizetype kodNoktalari(QStringView metin)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        if (metin.at(i).isHighSurrogate() && i + 1 < metin.size() && metin.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

// Where the letters of a text begin and end as a reader sees them, from 0 to
// the text's size. A letter may be several code points: "e" and a combining
// accent, emoji joined by U+200D, a flag of two regional indicators. Cut
// between them, the accent falls off, a joiner is left dangling or a flag
// turns into a stray letter.
QList<qsizetype> harfSinirlari(const QString &metin)
{
    QList<qsizetype> sinirlar{0};
    QTextBoundaryFinder bulucu(QTextBoundaryFinder::Grapheme, metin);
    for (qsizetype p = bulucu.toNextBoundary(); p > 0; p = bulucu.toNextBoundary())
        sinirlar.append(p);
    if (sinirlar.last() != metin.size())
        sinirlar.append(metin.size());
    return sinirlar;
}

} // namespace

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
    return kodNoktalari(metin);
}

bool gecerli(const QString &metin)
{
    return QStringView(metin).isValidUtf16();
}

namespace {

// What a refused text holds, said of one field or of several ("A ve B").
QString gecersizCumlesi(const QString &alanlar)
{
    return QStringLiteral("%1 geçersiz (yarım kalmış) bir karakter içeriyor").arg(alanlar);
}

QString denetimCumlesi(const QString &alanlar, bool satirli)
{
    return QStringLiteral("%1 görünmeyen bir karakter (%2 başka bir denetim karakteri) içeriyor")
        .arg(alanlar, satirli ? QStringLiteral("sekme ya da") : QStringLiteral("sekme, satır sonu ya da"));
}

} // namespace

QString gecersizMesaj(const QString &alan)
{
    return gecersizCumlesi(alan) + QStringLiteral("; kaydedilemez. Lütfen metni düzeltip tekrar deneyiniz.");
}

QString bilesik(const QString &ham, int &imlec)
{
    // Marks past a run's bound go before anything composes: a paste of a
    // field's 32,767 characters is composed on the windows' thread.
    imlec = int(qBound(qsizetype(0), qsizetype(imlec), ham.size()));
    const QString metin = Nfc::boundMarks(ham, &imlec);
    QString sonuc = metin.normalized(QString::NormalizationForm_C);
    if (sonuc.size() != metin.size())
        imlec = int(qMin(metin.left(imlec).normalized(QString::NormalizationForm_C).size(), sonuc.size()));
    return sonuc;
}

QString kirp(const QString &ham, int enCok, int &imlec)
{
    const QString metin = bilesik(ham, imlec);
    qsizetype fazla = karakterSayisi(metin) - qMax(enCok, 0);
    if (fazla <= 0)
        return metin;
    QList<qsizetype> sinirlar = harfSinirlari(metin);
    const qsizetype konum = qBound(qsizetype(0), qsizetype(imlec), metin.size());
    qsizetype i = std::lower_bound(sinirlar.cbegin(), sinirlar.cend(), konum) - sinirlar.cbegin();
    const qsizetype son = sinirlar.at(i);
    qsizetype bas = son;
    while (fazla > 0 && i > 0) {
        --i;
        fazla -= kodNoktalari(QStringView(metin).sliced(sinirlar.at(i), bas - sinirlar.at(i)));
        bas = sinirlar.at(i);
    }
    QString sonuc = metin;
    sonuc.remove(bas, son - bas);
    imlec = int(bas);
    if (fazla > 0) {
        // Nothing is left before the cursor: the rest comes off the end.
        sinirlar = harfSinirlari(sonuc);
        qsizetype j = sinirlar.size() - 1;
        qsizetype uc = sonuc.size();
        while (fazla > 0 && j > 0) {
            --j;
            fazla -= kodNoktalari(QStringView(sonuc).sliced(sinirlar.at(j), uc - sinirlar.at(j)));
            uc = sinirlar.at(j);
        }
        sonuc.truncate(uc);
    }
    imlec = int(qMin(qsizetype(imlec), sonuc.size()));
    return sonuc;
}

QString kirp(const QString &metin, int enCok)
{
    int imlec = int(metin.size());
    return kirp(metin, enCok, imlec);
}

bool satirli(const QString &tablo, const QString &sutun)
{
    const TableDef *t = Schema::table(tablo);
    const ColumnDef *c = t ? t->column(sutun) : nullptr;
    if (c && c->type == ColumnType::Memo)
        return true;
    // The fields typed in a box of several lines: an address, a note.
    static const QSet<QString> satirliAlanlar{
        QStringLiteral("musteriler.faturaadresi"),
        QStringLiteral("musteriler.aciklama"),
        QStringLiteral("finans.aciklama"),
        QStringLiteral("carihareketleri.aciklama"),
        QStringLiteral("kasa_girdi_cikti.aciklama"),
        QStringLiteral("sms_ayari.sms_mesaj_borc_bilgilendirme"),
    };
    return satirliAlanlar.contains((tablo + QLatin1Char('.') + sutun).toLower());
}

namespace {

// The code point at `i`, which moves past it (a half of a pair stands as itself).
char32_t kodNoktasi(QStringView metin, qsizetype &i)
{
    const QChar c = metin.at(i++);
    if (c.isHighSurrogate() && i < metin.size() && metin.at(i).isLowSurrogate())
        return QChar::surrogateToUcs4(c, metin.at(i++));
    return c.unicode();
}

// A region's flag (England's, Scotland's) is the black flag followed by tag
// characters and a cancel tag: format characters, but all one letter the
// reader sees. Where such a flag begins at `i`, `i` moves past it.
bool bayrakAtla(QStringView metin, qsizetype &i)
{
    constexpr char32_t SiyahBayrak = 0x1F3F4, IlkEtiket = 0xE0020, SonEtiket = 0xE007E, IptalEtiketi = 0xE007F;
    qsizetype j = i;
    if (kodNoktasi(metin, j) != SiyahBayrak)
        return false;
    int etiketler = 0;
    while (j < metin.size()) {
        const char32_t c = kodNoktasi(metin, j);
        if (c == IptalEtiketi && etiketler > 0) {
            i = j;
            return true;
        }
        if (c < IlkEtiket || c > SonEtiket)
            return false;
        ++etiketler;
    }
    return false;
}

constexpr char32_t KarakterYok = 0xFFFFFFFF;

// The first character of the text a field refuses, from `i` on, which then
// stands after it, and `bas` at it; KarakterYok when there is none. A flag
// written with tags counts as the letter it is.
char32_t ilkDenetimKarakteri(QStringView metin, bool satirli, qsizetype &i, qsizetype &bas)
{
    while (i < metin.size()) {
        if (bayrakAtla(metin, i))
            continue;
        bas = i;
        const char32_t c = kodNoktasi(metin, i);
        if (c == u'\n') {
            if (!satirli)
                return c;
            continue;
        }
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        // A line or paragraph separator is a line break that no grid, receipt
        // or workbook shows as one: a box of several lines turns them into
        // line breaks as they are typed, and the store keeps only those.
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return c;
        case QChar::Other_Format:
            // The joiners stay: emoji and some scripts are written with them.
            if (c != 0x200C && c != 0x200D)
                return c;
            break;
        default:
            break;
        }
    }
    return KarakterYok;
}

} // namespace

bool denetimKarakteriVar(const QString &metin, bool satirli)
{
    qsizetype i = 0, bas = 0;
    return ilkDenetimKarakteri(metin, satirli, i, bas) != KarakterYok;
}

QString denetimKarakteriKodu(const QString &metin, bool satirli)
{
    qsizetype i = 0, bas = 0;
    const char32_t c = ilkDenetimKarakteri(metin, satirli, i, bas);
    if (c == KarakterYok)
        return QString();
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString aranan(const QString &yazilan)
{
    QString metin;
    qsizetype kalan = 0; // where the text after the last refused character begins
    qsizetype i = 0, bas = 0;
    while (ilkDenetimKarakteri(yazilan, false, i, bas) != KarakterYok) {
        metin += QStringView(yazilan).sliced(kalan, bas - kalan);
        kalan = i;
    }
    metin += QStringView(yazilan).sliced(kalan);
    // Taken out before composing: a mark kept from its letter by an invisible
    // character joins it now, as the field would have stored it.
    int imlec = int(metin.size());
    return bilesik(metin, imlec);
}

QString denetimKarakteriMesaji(const QString &alan, bool satirli)
{
    return denetimCumlesi(alan, satirli) + QStringLiteral("; kaydedilemez. Lütfen metni düzeltip tekrar deneyiniz.");
}

namespace {

// Why a text may not be written, with what its message says.
struct Red
{
    enum Neden { Yok, Gecersiz, Denetim, Uzun } neden = Yok;
    bool satirli = false;
    int enCok = 0;
    qsizetype girilen = 0;
};

Red redNedeni(const QString &tablo, const QString &sutun, const QString &metin, bool gosterilmez)
{
    if (!gecerli(metin))
        return {Red::Gecersiz};
    const bool birdenCokSatir = satirli(tablo, sutun);
    if (!gosterilmez && denetimKarakteriVar(metin, birdenCokSatir))
        return {Red::Denetim, birdenCokSatir};
    const int enCok = uzunluk(tablo, sutun);
    const qsizetype girilen = enCok > 0 ? karakterSayisi(metin) : 0;
    if (girilen > enCok)
        return {Red::Uzun, false, enCok, girilen};
    return {};
}

QString redMesaji(const Red &r, const QString &alan)
{
    switch (r.neden) {
    case Red::Gecersiz: return gecersizMesaj(alan);
    case Red::Denetim: return denetimKarakteriMesaji(alan, r.satirli);
    case Red::Uzun: return mesaj(alan, r.enCok, r.girilen);
    case Red::Yok: break;
    }
    return QString();
}

// "A", "A ve B", "A, B ve C".
QString siralanmis(const QStringList &adlar)
{
    if (adlar.size() < 2)
        return adlar.value(0);
    return QStringList(adlar.mid(0, adlar.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" ve ")
           + adlar.last();
}

// One sentence for several refused fields: the fields of one cause named
// together, each cause once, in the order the fields come.
QString toplamMesaj(const QList<std::pair<Red, QString>> &redler)
{
    if (redler.size() == 1)
        return redMesaji(redler.first().first, redler.first().second);
    struct Kisim
    {
        Red red;
        QStringList alanlar;
    };
    QList<Kisim> kisimlar;
    for (const auto &[red, alan] : redler) {
        auto ayni = std::find_if(kisimlar.begin(), kisimlar.end(), [&](const Kisim &k) {
            return red.neden != Red::Uzun && k.red.neden == red.neden && k.red.satirli == red.satirli;
        });
        if (ayni == kisimlar.end())
            kisimlar.append({red, {alan}});
        else
            ayni->alanlar.append(alan);
    }
    QStringList cumleler;
    for (const Kisim &k : std::as_const(kisimlar)) {
        const QString adlar = siralanmis(k.alanlar);
        switch (k.red.neden) {
        case Red::Gecersiz:
            cumleler << gecersizCumlesi(adlar);
            break;
        case Red::Denetim:
            cumleler << denetimCumlesi(adlar, k.red.satirli);
            break;
        case Red::Uzun:
            cumleler << QStringLiteral("%1 en çok %2 karakter olabilir, girilen %3 karakter")
                            .arg(adlar)
                            .arg(k.red.enCok)
                            .arg(k.red.girilen);
            break;
        case Red::Yok:
            break;
        }
    }
    return cumleler.join(QStringLiteral("; "))
           + QStringLiteral("; kaydedilemez. Lütfen metinleri düzeltip tekrar deneyiniz.");
}

} // namespace

QString sigmaDenetle(const QString &tablo, const QString &sutun, const QString &alan, const QString &metin)
{
    return redMesaji(redNedeni(tablo, sutun, metin, true), alan);
}

QString denetle(const QString &tablo, const QString &sutun, const QString &alan, const QString &metin)
{
    return redMesaji(redNedeni(tablo, sutun, metin, false), alan);
}

QString alanlariDenetle(const QString &tablo, const QList<AlanMetni> &metinler, qsizetype *ilkRed)
{
    QList<std::pair<Red, QString>> redler;
    for (qsizetype i = 0; i < metinler.size(); ++i) {
        const AlanMetni &m = metinler.at(i);
        const Red red = redNedeni(tablo, m.sutun, m.metin, m.gosterilmez);
        if (red.neden == Red::Yok)
            continue;
        if (redler.isEmpty() && ilkRed)
            *ilkRed = i;
        redler.append({red, m.alan});
    }
    return redler.isEmpty() ? QString() : toplamMesaj(redler);
}

namespace {

// The columns the store layer's writers take from a field the shop types
// in, by the name the window shows. A text the program copies from another
// row (a product's name into a receipt's lines, the user's name into a
// movement) is not among them: it was checked where it was typed, and a row
// an older program stored must not stop a sale or a return.
const QHash<QString, QString> &alanAdlari()
{
    static const QHash<QString, QString> adlar{
        {QStringLiteral("Finans.Aciklama"), QStringLiteral("Açıklama")},
        {QStringLiteral("Finans.islemTipi"), QStringLiteral("İşlem Tipi")},
        {QStringLiteral("cariHareketleri.Aciklama"), QStringLiteral("Açıklama")},
        {QStringLiteral("cariHareketleri.islemTipi"), QStringLiteral("İşlem Tipi")},
        {QStringLiteral("MasrafGiderler.GiderAdi"), QStringLiteral("Gider")},
        {QStringLiteral("MasrafGiderler.GiderAciklamasi"), QStringLiteral("Not")},
        {QStringLiteral("KASA_GIRDI_CIKTI.ACIKLAMA"), QStringLiteral("AÇIKLAMA")},
        {QStringLiteral("Ureticiler.UreticiAdi"), QStringLiteral("Mağaza Adı")},
        {QStringLiteral("Ureticiler.KisiAdi"), QStringLiteral("Kişi Adı")},
        {QStringLiteral("Ureticiler.TelefonNumarasi"), QStringLiteral("Telefon No")},
        {QStringLiteral("Ureticiler.Adres"), QStringLiteral("Adres")},
        {QStringLiteral("Ureticiler.EpostaAdresi"), QStringLiteral("E-Posta")},
        {QStringLiteral("Ureticiler.InternetAdresi"), QStringLiteral("Web Site")},
        {QStringLiteral("OzelKodAdlari.OzelKod1Adi"), QStringLiteral("Özel Kod 1 Adı")},
        {QStringLiteral("OzelKodAdlari.OzelKod2Adi"), QStringLiteral("Özel Kod 2 Adı")},
        {QStringLiteral("OzelKodAdlari.OzelKod3Adi"), QStringLiteral("Özel Kod 3 Adı")},
        {QStringLiteral("OzelKodAdlari.OzelKod4Adi"), QStringLiteral("Özel Kod 4 Adı")},
        {QStringLiteral("SMS_AYARI.API_KUL_NO"), QStringLiteral("API KULLANICI NO")},
        {QStringLiteral("SMS_AYARI.API_KUL_ADI"), QStringLiteral("API KULLANICI ADI")},
        {QStringLiteral("SMS_AYARI.API_SIFRE"), QStringLiteral("API ŞİFRE")},
        {QStringLiteral("SMS_AYARI.ORGINATOR"), QStringLiteral("ORGINATOR")},
        {QStringLiteral("SMS_AYARI.SMS_MESAJ_BORC_BILGILENDIRME"), QStringLiteral("Şablon SMS")},
        {QStringLiteral("Kategoriler.KategoriAdi"), QStringLiteral("Grup Adı")},
        {QStringLiteral("Bedenler.BedenAdi"), QStringLiteral("Beden Adı")},
        {QStringLiteral("Renkler.RenkAdi"), QStringLiteral("Renk Adı")},
        // The print question's note, kept in the sale's customer name column.
        {QStringLiteral("Satislar.MusteriAdi"), QStringLiteral("Satış Notu")},
    };
    return adlar;
}

} // namespace

QString alanAdi(const QString &tablo, const QString &sutun)
{
    return alanAdlari().value(tablo + QLatin1Char('.') + sutun, sutun);
}

QString satirDenetle(const QString &tablo, const QList<QPair<QString, QVariant>> &sutunlar)
{
    QList<AlanMetni> metinler;
    for (const auto &[sutun, deger] : sutunlar) {
        if (deger.typeId() != QMetaType::QString)
            continue;
        const auto alan = alanAdlari().constFind(tablo + QLatin1Char('.') + sutun);
        const bool yazilan = alan != alanAdlari().cend();
        metinler.append({sutun, yazilan ? *alan : sutun, deger.toString(), !yazilan});
    }
    return alanlariDenetle(tablo, metinler);
}

} // namespace MetinSiniri
