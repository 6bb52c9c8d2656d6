#include "xlsokuyucu/XlsDenetimi.h"

#include <QList>
#include <QtEndian>

#include <cstring>

using XlsDenetimi::Sonuc;

namespace {

constexpr quint32 ZincirSonu = 0xFFFFFFFE;
constexpr quint32 BosSektor = 0xFFFFFFFF;
constexpr qsizetype EnUzunKayit = 8224; // a BIFF8 record's data
constexpr int KucukKaydirma = 6;        // sectors of the mini stream: 64 bytes

// Thrown wherever the walk cannot go on; denetle() turns it into its answer,
// so no road out of the walk passes a file on unchecked.
struct Vazgec
{
    Sonuc sonuc;
};

[[noreturn]] void izlenemez()
{
    throw Vazgec{Sonuc::Izlenemez};
}

quint16 oku16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 oku32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

// The compound file as FreeXL reads it: sector n lies at (n + 1) × the
// sector size, and the allocation table's sectors are named by the header
// and by the chain of sectors that lists the rest.
class BilesikDosya
{
public:
    explicit BilesikDosya(QByteArrayView d) : m_d(d)
    {
        if (d.size() < 512 || d.size() > (qsizetype(1) << 31)
            || !d.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")))
            izlenemez();
        m_kaydirma = oku16(d.data() + 0x1E);
        if (m_kaydirma != 9 && m_kaydirma != 12)
            izlenemez();
        m_sektorSayisi = (d.size() >> m_kaydirma) - 1;
        tabloyuBul();
    }

    int kaydirma() const { return m_kaydirma; }
    qint64 sektorBoyu() const { return qint64(1) << m_kaydirma; }
    const char *veri() const { return m_d.data(); }

    quint32 u32(qint64 yer) const
    {
        if (yer < 0 || yer + 4 > m_d.size())
            izlenemez();
        return oku32(m_d.data() + yer);
    }

    // Where sector `no` starts: a whole sector inside the file, or the walk
    // stops (a free or end mark where a sector is due is out of range too).
    qint64 sektorBasi(quint32 no) const
    {
        if (qint64(no) >= m_sektorSayisi)
            izlenemez();
        return (qint64(no) + 1) << m_kaydirma;
    }

    // The places of the sectors of a chain that holds `boy` bytes: as many
    // as the bytes need, then the chain's end. A chain that ends early, runs
    // on (a loop runs on for ever) or steps out of the file stops the walk.
    QList<qint64> zincir(quint32 ilk, quint32 boy) const
    {
        const qint64 gereken = (qint64(boy) + sektorBoyu() - 1) >> m_kaydirma;
        if (gereken > m_sektorSayisi)
            izlenemez(); // a size past the file
        QList<qint64> yerler;
        yerler.reserve(gereken);
        quint32 no = ilk;
        for (qint64 i = 0; i < gereken; ++i) {
            yerler.append(sektorBasi(no));
            no = sonraki(no);
        }
        if (no != ZincirSonu)
            izlenemez();
        return yerler;
    }

private:
    quint32 sonraki(quint32 no) const
    {
        const qint64 tablo = qint64(no) >> (m_kaydirma - 2);
        if (tablo >= m_tablo.size())
            izlenemez();
        return u32(m_tablo.at(tablo) + 4 * (no & ((1u << (m_kaydirma - 2)) - 1)));
    }

    void tabloyuBul()
    {
        const qint64 sayi = sektorBoyu() / 4;
        for (int i = 0; i < 109; ++i) {
            if (const quint32 no = u32(0x4C + 4 * i); no != BosSektor)
                m_tablo.append(sektorBasi(no));
        }
        // FreeXL follows the listing chain for as many sectors as the
        // header counts, and stops at an end mark only in the last of them.
        const quint32 listeSayisi = u32(0x48);
        if (listeSayisi > m_sektorSayisi)
            izlenemez();
        quint32 liste = u32(0x44);
        bool bitti = false;
        for (quint32 b = 0; b < listeSayisi && !bitti; ++b) {
            const qint64 bas = sektorBasi(liste);
            for (qint64 i = 0; i + 1 < sayi; ++i) {
                const quint32 no = u32(bas + 4 * i);
                if (no == ZincirSonu) {
                    if (b + 1 != listeSayisi)
                        izlenemez();
                    bitti = true;
                    break;
                }
                if (no != BosSektor)
                    m_tablo.append(sektorBasi(no));
            }
            liste = u32(bas + 4 * (sayi - 1));
        }
        if (m_tablo.size() > m_sektorSayisi)
            izlenemez();
    }

    QByteArrayView m_d;
    int m_kaydirma = 9;
    qint64 m_sektorSayisi = 0;
    QList<qint64> m_tablo; // the allocation table's sectors, where they lie
};

// A stream read where it lies: the places of its pieces in the file, each
// 2^kaydirma bytes, and its length.
class Akis
{
public:
    Akis(const char *dosya, QList<qint64> parcalar, int kaydirma, qint64 boy)
        : m_dosya(dosya), m_parcalar(std::move(parcalar)), m_kaydirma(kaydirma), m_boy(boy)
    {
    }

    qint64 boy() const { return m_boy; }

    // Copies `n` bytes from `yer` on, which the caller has seen lie inside
    // the stream.
    void oku(qint64 yer, char *hedef, qsizetype n) const
    {
        const qint64 parca = qint64(1) << m_kaydirma;
        while (n > 0) {
            const qint64 ic = yer & (parca - 1);
            const qsizetype burada = qsizetype(qMin<qint64>(n, parca - ic));
            std::memcpy(hedef, m_dosya + m_parcalar.at(yer >> m_kaydirma) + ic, size_t(burada));
            hedef += burada;
            yer += burada;
            n -= burada;
        }
    }

private:
    const char *m_dosya;
    QList<qint64> m_parcalar;
    int m_kaydirma;
    qint64 m_boy;
};

// The shared string table (SST and the CONTINUE records after it), record
// by record, as FreeXL reads it. FreeXL takes a text over at most one
// record boundary: the letters that run on into a third record it copies
// from past the record (two-byte letters) or refuses the workbook without
// saying so.
class PaylasilanMetinler
{
public:
    void ilkKayit(QByteArrayView kayit)
    {
        if (kayit.size() < 8)
            izlenemez();
        m_kalan = oku32(kayit.data() + 4);
        yuru(kayit, 8);
    }

    void devamKaydi(QByteArrayView kayit)
    {
        qsizetype o = 0;
        if (m_metinde) {
            if (++m_kayitSayisi >= 3)
                throw Vazgec{Sonuc::UzunMetin};
            // A record the letters go on in starts with a byte that says
            // whether they take one byte or two.
            if (m_harf > 0) {
                if (kayit.isEmpty())
                    izlenemez();
                m_genis = kayit.at(0) & 0x01;
                o = 1;
            }
            metniSurdur(kayit, o);
        }
        yuru(kayit, o);
    }

    // At the end of the table: a text cut short, or fewer texts than the
    // table counts, is not what FreeXL is known to read right.
    void bitir() const
    {
        if (m_metinde || m_kalan > 0)
            izlenemez();
    }

private:
    void yuru(QByteArrayView kayit, qsizetype o)
    {
        while (!m_metinde && m_kalan > 0 && o < kayit.size()) {
            // The text's head (length, flags, the sizes of its formatting
            // runs and of its phonetic part) is never split by a program
            // that writes the format, and FreeXL reads it from one record.
            if (o + 3 > kayit.size())
                izlenemez();
            m_harf = oku16(kayit.data() + o);
            const quint8 bayrak = quint8(kayit.at(o + 2));
            o += 3;
            m_ek = 0;
            if (bayrak & 0x08) {
                if (o + 2 > kayit.size())
                    izlenemez();
                m_ek += 4 * qsizetype(oku16(kayit.data() + o));
                o += 2;
            }
            if (bayrak & 0x04) {
                if (o + 4 > kayit.size())
                    izlenemez();
                m_ek += oku32(kayit.data() + o);
                o += 4;
            }
            m_genis = bayrak & 0x01;
            m_metinde = true;
            m_kayitSayisi = 1;
            --m_kalan;
            metniSurdur(kayit, o);
        }
    }

    // The letters, then the formatting runs and the phonetic part, which go
    // on across records as plain bytes.
    void metniSurdur(QByteArrayView kayit, qsizetype &o)
    {
        const qsizetype harfBoyu = m_genis ? 2 : 1;
        const qsizetype sigan = qMin(m_harf, (kayit.size() - o) / harfBoyu);
        o += sigan * harfBoyu;
        m_harf -= sigan;
        if (m_harf > 0)
            return;
        const qsizetype burada = qMin(m_ek, kayit.size() - o);
        o += burada;
        m_ek -= burada;
        m_metinde = m_ek > 0;
    }

    quint32 m_kalan = 0;       // texts not yet begun
    bool m_metinde = false;    // a text goes on in the next record
    qsizetype m_harf = 0;      // its letters still to come
    qsizetype m_ek = 0;        // its formatting and phonetic bytes still to come
    bool m_genis = false;      // its letters take two bytes
    int m_kayitSayisi = 0;     // records it has touched
};

// The workbook stream's records, to its end. On the regular road FreeXL
// ends the stream at an empty record of type 0; in the mini stream it reads
// on.
Sonuc kayitlariYuru(const Akis &akis, bool bosKayitSondur)
{
    enum class Tablo { Once, Icinde, Sonra } tablo = Tablo::Once;
    PaylasilanMetinler metinler;
    char bas[4];
    char kayit[EnUzunKayit];
    qint64 yer = 0;
    while (yer + 4 <= akis.boy()) {
        akis.oku(yer, bas, 4);
        const quint16 tur = oku16(bas);
        const qsizetype boy = oku16(bas + 2);
        if (bosKayitSondur && tur == 0 && boy == 0)
            break;
        if (boy > EnUzunKayit || yer + 4 + boy > akis.boy())
            izlenemez();
        if (tablo == Tablo::Icinde && tur != 0x003C) {
            metinler.bitir();
            tablo = Tablo::Sonra;
        }
        if (tur == 0x00FC) {
            // FreeXL reads a second table as going on from the first.
            if (tablo != Tablo::Once)
                izlenemez();
            tablo = Tablo::Icinde;
            akis.oku(yer + 4, kayit, boy);
            metinler.ilkKayit(QByteArrayView(kayit, boy));
        } else if (tur == 0x003C && tablo == Tablo::Icinde) {
            akis.oku(yer + 4, kayit, boy);
            metinler.devamKaydi(QByteArrayView(kayit, boy));
        }
        yer += 4 + boy;
    }
    if (tablo == Tablo::Icinde)
        metinler.bitir();
    return Sonuc::Okunur;
}

QString girdiAdi(const BilesikDosya &dosya, qint64 girdi)
{
    const quint16 adBoyu = quint16(dosya.u32(girdi + 0x40));
    // FreeXL reads the name's length from the entry as it stands.
    if (adBoyu > 64 || adBoyu % 2 != 0)
        izlenemez();
    QString ad;
    for (qint64 i = 0; i < adBoyu / 2; ++i) {
        const quint16 harf = oku16(dosya.veri() + girdi + 2 * i);
        if (harf == 0)
            break;
        ad.append(QChar(harf));
    }
    return ad;
}

Sonuc yuru(QByteArrayView d)
{
    const BilesikDosya dosya(d);
    const qint64 sektor = dosya.sektorBoyu();
    // FreeXL looks for the workbook in the first sector of the directory
    // only, takes the first entry named "Workbook" or "Book", and the mini
    // stream from the "Root Entry" before it.
    const qint64 dizin = dosya.sektorBasi(dosya.u32(0x30));
    qint64 kitap = -1;
    qint64 kok = -1;
    for (qint64 g = dizin; g < dizin + sektor && kitap < 0; g += 128) {
        const QString ad = girdiAdi(dosya, g);
        if (ad == QLatin1String("Root Entry"))
            kok = g;
        else if (ad == QLatin1String("Workbook") || ad == QLatin1String("Book"))
            kitap = g;
    }
    if (kitap < 0)
        return Sonuc::KitapYok;
    const quint32 ilk = dosya.u32(kitap + 0x74);
    const quint32 boy = dosya.u32(kitap + 0x78);
    if (boy == 0)
        return Sonuc::KitapYok;

    // FreeXL reads a stream up to the cut-off from the mini stream, and
    // there from the mini stream's start, wherever its own sectors are: so
    // it must start there and run on without a gap.
    const quint32 kucukTabloSayisi = dosya.u32(0x40);
    if (kucukTabloSayisi == 0 || boy > dosya.u32(0x38))
        return kayitlariYuru(Akis(dosya.veri(), dosya.zincir(ilk, boy), dosya.kaydirma(), boy), true);
    if (kok < 0 || ilk != 0)
        izlenemez();
    const quint32 kokBoyu = dosya.u32(kok + 0x78);
    if (boy > kokBoyu)
        izlenemez();
    const QList<qint64> kucukTablo =
        dosya.zincir(dosya.u32(0x3C), quint32(qMin<qint64>(qint64(kucukTabloSayisi) * sektor, 0xFFFFFFFF)));
    const qint64 kucukSektorler = (qint64(boy) + 63) >> KucukKaydirma;
    for (qint64 no = 0; no < kucukSektorler; ++no) {
        const qint64 tablo = no * 4 / sektor;
        if (tablo >= kucukTablo.size())
            izlenemez();
        const quint32 sonraki = dosya.u32(kucukTablo.at(tablo) + (no * 4) % sektor);
        if (sonraki != (no + 1 < kucukSektorler ? quint32(no + 1) : ZincirSonu))
            izlenemez();
    }
    return kayitlariYuru(
        Akis(dosya.veri(), dosya.zincir(dosya.u32(kok + 0x74), kokBoyu), dosya.kaydirma(), boy), false);
}

} // namespace

namespace XlsDenetimi {

Sonuc denetle(QByteArrayView dosya)
{
    try {
        return yuru(dosya);
    } catch (const Vazgec &v) {
        return v.sonuc;
    }
}

} // namespace XlsDenetimi
