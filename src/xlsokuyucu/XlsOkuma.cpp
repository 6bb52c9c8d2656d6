#include "xlsokuyucu/XlsOkuma.h"

#include "platform/VeldHata.h"
#include "platform/excel/SayfaToplayici.h"
#include "platform/text/Texts.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QtEndian>

#include <freexl.h>

using namespace ExcelOkuyucu;

namespace {

QString xlsTarihSaatMetni(const QDate &tarih, const QTime &saat)
{
    if (!tarih.isValid())
        return QString();
    return Texts::generalDateTime(QDateTime(tarih, saat.isValid() ? saat : QTime(0, 0)));
}

} // namespace

namespace {

struct XlsTutamac
{
    const void *h = nullptr;
    ~XlsTutamac()
    {
        if (h)
            freexl_close(h);
    }
};

// FreeXL gives dates as "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
QString xlsTarihMetni(const char *metin, unsigned char tur)
{
    const QString t = QString::fromUtf8(metin ? metin : "");
    if (tur == FREEXL_CELL_TIME) {
        const QTime saat = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
        return saat.isValid() ? Texts::time(saat) : t;
    }
    const QDate tarih = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime saat = t.size() > 10 ? QTime::fromString(t.mid(11), QStringLiteral("HH:mm:ss")) : QTime(0, 0);
    if (!tarih.isValid())
        return t;
    return xlsTarihSaatMetni(tarih, saat);
}

} // namespace

// FreeXL reads a shared text that runs over at most one record boundary
// (a BIFF record holds 8,224 bytes, so a text of more than 4,000 to 8,000
// characters goes on in CONTINUE records). One that runs on into a third
// record it refuses, reporting success without a workbook, or, a text of
// two-byte letters, it copies past the record and hands back other texts
// in the cells that follow. So the workbook's shared texts are walked here
// first, as their records lay them out, and such a file is refused with
// its reason before FreeXL sees it.
namespace {

enum class SstDurumu { Okunur, UzunMetin, Bozuk };

quint16 oku16(QByteArrayView b, qsizetype i)
{
    return qFromLittleEndian<quint16>(b.data() + i);
}

quint32 oku32(QByteArrayView b, qsizetype i)
{
    return qFromLittleEndian<quint32>(b.data() + i);
}

// The "Workbook" stream of a compound file; empty when it is not found or
// is kept in the mini stream (under 4 KB: no text in it can span three
// records). What is wrong with a file whose stream is not found is FreeXL's
// to tell.
QByteArray kitapAkisi(const QByteArray &dosya)
{
    constexpr quint32 SonSektor = 0xFFFFFFFA; // numbers from here on mark ends and free sectors
    if (dosya.size() < 512 || !dosya.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")))
        return {};
    const quint16 kaydirma = oku16(dosya, 0x1E);
    if (kaydirma != 9 && kaydirma != 12)
        return {};
    const qsizetype sektor = qsizetype(1) << kaydirma;
    const qsizetype sektorSayisi = dosya.size() / sektor;
    auto sektorBasi = [&](quint32 no) -> qsizetype {
        const qsizetype bas = (qsizetype(no) + 1) * sektor;
        return bas + sektor <= dosya.size() ? bas : -1;
    };
    // The allocation table's sectors: 109 named in the header, the rest in
    // a chain of sectors that list them.
    QList<quint32> tabloSektorleri;
    for (int i = 0; i < 109; ++i) {
        if (const quint32 no = oku32(dosya, 0x4C + 4 * i); no < SonSektor)
            tabloSektorleri.append(no);
    }
    quint32 liste = oku32(dosya, 0x44);
    for (qsizetype adim = 0; liste < SonSektor; ++adim) {
        const qsizetype bas = sektorBasi(liste);
        if (bas < 0 || adim > sektorSayisi)
            return {};
        for (qsizetype i = 0; i + 1 < sektor / 4; ++i) {
            if (const quint32 no = oku32(dosya, bas + 4 * i); no < SonSektor)
                tabloSektorleri.append(no);
        }
        liste = oku32(dosya, bas + sektor - 4);
    }
    if (tabloSektorleri.size() > sektorSayisi)
        return {};
    QList<quint32> tablo;
    tablo.reserve(tabloSektorleri.size() * (sektor / 4));
    for (const quint32 no : std::as_const(tabloSektorleri)) {
        const qsizetype bas = sektorBasi(no);
        if (bas < 0)
            return {};
        for (qsizetype i = 0; i < sektor / 4; ++i)
            tablo.append(oku32(dosya, bas + 4 * i));
    }
    // A chain of sectors as one piece, no longer than `enCok`.
    auto zincir = [&](quint32 ilk, qsizetype enCok) {
        QByteArray akis;
        quint32 no = ilk;
        for (qsizetype adim = 0; no < SonSektor && akis.size() < enCok; ++adim) {
            const qsizetype bas = sektorBasi(no);
            if (bas < 0 || adim > sektorSayisi || no >= quint32(tablo.size()))
                return QByteArray();
            akis.append(dosya.constData() + bas, sektor);
            no = tablo.at(no);
        }
        if (akis.size() > enCok)
            akis.truncate(enCok);
        return akis;
    };
    const QByteArray dizin = zincir(oku32(dosya, 0x30), dosya.size());
    const quint32 kucukAkisSiniri = oku32(dosya, 0x38);
    for (qsizetype g = 0; g + 128 <= dizin.size(); g += 128) {
        const quint16 adBoyu = oku16(dizin, g + 0x40);
        if (dizin.at(g + 0x42) != 2 || adBoyu < 2 || adBoyu > 64)
            continue;
        QString ad;
        for (qsizetype j = 0; j + 1 < adBoyu / 2; ++j)
            ad.append(QChar(oku16(dizin, g + 2 * j)));
        if (ad != QLatin1String("Workbook") && ad != QLatin1String("Book"))
            continue;
        const quint32 boy = oku32(dizin, g + 0x78);
        if (boy < kucukAkisSiniri || boy > quint32(dosya.size()))
            return {};
        const QByteArray akis = zincir(oku32(dizin, g + 0x74), boy);
        return akis.size() == qsizetype(boy) ? akis : QByteArray();
    }
    return {};
}

// Whether FreeXL reads every text of the workbook's shared string table
// (SST and the CONTINUE records after it) as it is laid out.
SstDurumu paylasilanMetinler(const QByteArray &akis)
{
    QList<QByteArrayView> kayitlar;
    for (qsizetype i = 0; i + 4 <= akis.size();) {
        const quint16 tur = oku16(akis, i);
        const qsizetype boy = oku16(akis, i + 2);
        if (i + 4 + boy > akis.size())
            break;
        const QByteArrayView veri(akis.constData() + i + 4, boy);
        if (!kayitlar.isEmpty() && tur != 0x003C)
            break;
        if (!kayitlar.isEmpty() || tur == 0x00FC)
            kayitlar.append(veri);
        i += 4 + boy;
    }
    if (kayitlar.isEmpty() || kayitlar.first().size() < 8)
        return SstDurumu::Okunur;
    const quint32 sayi = oku32(kayitlar.first(), 4);
    qsizetype k = 0; // the record read
    qsizetype o = 8; // the place in it
    for (quint32 n = 0; n < sayi; ++n) {
        if (o >= kayitlar.at(k).size()) {
            ++k;
            o = 0;
        }
        if (k >= kayitlar.size())
            return SstDurumu::Okunur; // fewer texts than the table says: FreeXL's to tell
        const qsizetype ilk = k;
        const QByteArrayView kayit = kayitlar.at(k);
        // The text's head (length, flags, the sizes of its formatting runs
        // and of its phonetic part) is never split by a program that writes
        // the format, and FreeXL reads it from one record.
        if (o + 3 > kayit.size())
            return SstDurumu::Bozuk;
        qsizetype kalan = oku16(kayit, o);
        const quint8 bayrak = quint8(kayit.at(o + 2));
        o += 3;
        qsizetype ek = 0;
        if (bayrak & 0x08) {
            if (o + 2 > kayit.size())
                return SstDurumu::Bozuk;
            ek += 4 * qsizetype(oku16(kayit, o));
            o += 2;
        }
        if (bayrak & 0x04) {
            if (o + 4 > kayit.size())
                return SstDurumu::Bozuk;
            ek += oku32(kayit, o);
            o += 4;
        }
        // The letters, one or two bytes each; a record they go on in starts
        // with a byte that says which.
        bool genis = bayrak & 0x01;
        while (kalan > 0) {
            const qsizetype sigan = qMin(kalan, (kayitlar.at(k).size() - o) / (genis ? 2 : 1));
            o += sigan * (genis ? 2 : 1);
            kalan -= sigan;
            if (kalan == 0)
                break;
            if (++k >= kayitlar.size() || kayitlar.at(k).isEmpty())
                return SstDurumu::Okunur; // cut short: FreeXL's to tell
            genis = kayitlar.at(k).at(0) & 0x01;
            o = 1;
        }
        // The formatting runs and the phonetic part go on across records as
        // plain bytes.
        while (ek > 0 && k < kayitlar.size()) {
            const qsizetype burada = qMin(ek, kayitlar.at(k).size() - o);
            o += burada;
            ek -= burada;
            if (ek > 0) {
                ++k;
                o = 0;
            }
        }
        if (k - ilk >= 2)
            return SstDurumu::UzunMetin;
        if (k >= kayitlar.size())
            return SstDurumu::Okunur;
    }
    return SstDurumu::Okunur;
}

} // namespace

ExcelSayfasi xlsBuSurecteOku(const QString &dosyaYolu, const QString &sayfaAdi, const Sinirlar &sinirlar)
{
    const QFileInfo bilgi = xlsDosyasiniDenetle(dosyaYolu, sinirlar);

    {
        QFile dosya(bilgi.absoluteFilePath());
        if (!dosya.open(QIODevice::ReadOnly))
            throw VeldHata(ExcelMesaj::acilamadi(dosyaYolu));
        switch (paylasilanMetinler(kitapAkisi(dosya.readAll()))) {
        case SstDurumu::UzunMetin:
            throw VeldHata(ExcelMesaj::xlsHucresiCokUzun());
        case SstDurumu::Bozuk:
            throw VeldHata(ExcelMesaj::bozuk());
        case SstDurumu::Okunur:
            break;
        }
    }

    XlsTutamac kitap;
    const QByteArray yol = QFile::encodeName(bilgi.absoluteFilePath());
    if (freexl_open(yol.constData(), &kitap.h) != FREEXL_OK) {
        // A handle may be returned half built; closing it frees what was read.
        throw VeldHata(ExcelMesaj::bozuk());
    }
    unsigned int sayfaSayisi = 0;
    if (freexl_get_info(kitap.h, FREEXL_BIFF_SHEET_COUNT, &sayfaSayisi) != FREEXL_OK)
        throw VeldHata(ExcelMesaj::bozuk());
    int bulunan = -1;
    for (unsigned int i = 0; i < sayfaSayisi && bulunan < 0; ++i) {
        const char *ad = nullptr;
        if (freexl_get_worksheet_name(kitap.h, (unsigned short)i, &ad) == FREEXL_OK && ad
            && QString::fromUtf8(ad) == sayfaAdi)
            bulunan = int(i);
    }
    if (bulunan < 0)
        throw VeldHata(ExcelMesaj::sayfaYok(sayfaAdi));
    if (freexl_select_active_worksheet(kitap.h, (unsigned short)bulunan) != FREEXL_OK)
        throw VeldHata(ExcelMesaj::bozuk());
    unsigned int satirlar = 0;
    unsigned short sutunlar = 0;
    if (freexl_worksheet_dimensions(kitap.h, &satirlar, &sutunlar) != FREEXL_OK)
        throw VeldHata(ExcelMesaj::bozuk());
    if (sutunlar > sinirlar.sutunSayisi)
        throw VeldHata(ExcelMesaj::cokFazlaSutun(sinirlar.sutunSayisi));

    SayfaToplayici toplayici(sinirlar);
    for (unsigned int r = 0; r < satirlar; ++r) {
        toplayici.satirBasla();
        for (unsigned short c = 0; c < sutunlar; ++c) {
            FreeXL_CellValue deger;
            if (freexl_get_cell_value(kitap.h, r, c, &deger) != FREEXL_OK)
                throw VeldHata(ExcelMesaj::bozuk());
            QString metin;
            switch (deger.type) {
            case FREEXL_CELL_INT:
                metin = QString::number(deger.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                metin = sayiMetni(deger.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                metin = QString::fromUtf8(deger.value.text_value ? deger.value.text_value : "");
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                metin = xlsTarihMetni(deger.value.text_value, deger.type);
                break;
            default:
                break;
            }
            toplayici.hucre(c, metin);
        }
    }
    return toplayici.bitir();
}
