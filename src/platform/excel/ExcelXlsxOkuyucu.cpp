// The .xlsx half of ExcelOkuyucu: the package through minizip, each part
// through QXmlStreamReader.

#include "platform/excel/ExcelOkuyucu.h"

#include "platform/VeldHata.h"
#include "platform/excel/SayfaToplayici.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <QFile>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// minizip itself, not QuaZip: QuaZip exports its own altered copies of
// minizip's functions, which take the place of the real ones that
// libxlsxwriter (the Excel export) calls, and the export then crashes.
#include <minizip/unzip.h>

namespace ExcelOkuyucu {

namespace {

// The open package, closed with the object that holds it: a member is
// destroyed even when its owner's constructor throws, which the owner's own
// destructor is not.
class ZipTutamagi
{
public:
    explicit ZipTutamagi(const QString &yol) : m_zip(unzOpen64(QFile::encodeName(yol).constData())) {}
    ~ZipTutamagi()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    ZipTutamagi(const ZipTutamagi &) = delete;
    ZipTutamagi &operator=(const ZipTutamagi &) = delete;

    operator unzFile() const { return m_zip; }

private:
    unzFile m_zip;
};

// Whether a declared encoding keeps the bytes the filter reads for what
// they are: one byte a character, the bytes below 0x80 ASCII's. Any other
// (ISO-2022-JP, UTF-16 declared over bytes, EBCDIC) would have the XML
// reader see other characters than the filter, and a tag the filter
// counts as small could be one huge text. Workbook programs write UTF-8;
// a few older ones declared a single-byte code page, under any of its
// names ("latin5", "cp1254"). The name is looked up as the XML reader looks
// it up (QStringDecoder), and the code page it names is taken when it
// reads bytes as one of those below does; a name it cannot read
// (ISO-8859-16 here) is refused.
bool kodlamaUygun(QByteArrayView ad)
{
    const QByteArray k = ad.toByteArray();
    if (const auto qt = QStringConverter::encodingForName(k.constData())) {
        // Qt's own: the system's is UTF-8 on every system the till runs on.
        return *qt == QStringConverter::Utf8 || *qt == QStringConverter::System || *qt == QStringConverter::Latin1;
    }
    QStringDecoder okuyan(k.constData());
    if (!okuyan.isValid())
        return false;
    const QByteArray kanonik = QByteArray(okuyan.name()).toLower();
    if (kanonik == "utf-8" || kanonik == "us-ascii")
        return true;
    // Every byte but NUL in turn: a code page reads them as one of these,
    // one character each; one of several bytes, or one that shifts, does not.
    static const QByteArray baytlar = [] {
        QByteArray b;
        for (int i = 1; i < 256; ++i)
            b.append(char(i));
        return b;
    }();
    static const QList<QString> okunanlar = [] {
        QList<QString> sonuc;
        const auto ekle = [&](const QByteArray &ad) {
            QStringDecoder d(ad.constData());
            if (d.isValid())
                sonuc.append(d.decode(baytlar));
        };
        for (int i = 1; i <= 16; ++i)
            ekle("ISO-8859-" + QByteArray::number(i));
        for (int i = 1250; i <= 1258; ++i)
            ekle("windows-" + QByteArray::number(i));
        return sonuc;
    }();
    return okunanlar.contains(QString(okuyan.decode(baytlar)));
}

// The XML declaration, between "<?" and "?>", read as the XML reader reads
// it: false when it names an encoding other than those above, or cannot be
// read.
bool bildirimUygun(QByteArrayView b)
{
    if (!b.startsWith("xml"))
        return true;
    b = b.sliced(3);
    const auto bosluk = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (!b.isEmpty() && !bosluk(b.front()))
        return true; // a processing instruction whose target begins with "xml"
    qsizetype i = 0;
    const auto atla = [&] {
        while (i < b.size() && bosluk(b.at(i)))
            ++i;
    };
    for (;;) {
        atla();
        if (i == b.size())
            return true;
        const qsizetype adBasi = i;
        while (i < b.size() && ((b.at(i) >= 'a' && b.at(i) <= 'z') || (b.at(i) >= 'A' && b.at(i) <= 'Z')))
            ++i;
        const QByteArrayView ad = b.sliced(adBasi, i - adBasi);
        atla();
        if (ad.isEmpty() || i == b.size() || b.at(i) != '=')
            return false;
        ++i;
        atla();
        if (i == b.size() || (b.at(i) != '"' && b.at(i) != '\''))
            return false;
        const char tirnak = b.at(i++);
        const qsizetype son = b.indexOf(tirnak, i);
        if (son < 0)
            return false;
        if (ad == "encoding" && !kodlamaUygun(b.sliced(i, son - i)))
            return false;
        i = son + 1;
    }
}

// The XML of a part followed byte by byte through its lexical states, so
// that the length of every piece the XML reader holds whole is bounded: a
// text, a tag with its attributes, and the comments, CDATA sections and
// processing instructions in which a '<' is plain text. A piece ends where
// the XML reader ends it, not at the next '<'; a tag's attributes are
// counted too, and so are the namespace declarations in force, which the
// XML reader goes through for every element. The bytes must be the
// characters the XML reader sees: a document type (which could declare
// entities), NUL bytes and byte-order marks of UTF-16 or UTF-32 (whose
// markup these bytes would not show) and a declared encoding of other
// bytes are refused. No workbook program writes any of them.
class XmlParcaSiniri
{
public:
    explicit XmlParcaSiniri(const Sinirlar &sinirlar)
        : m_enCok(sinirlar.xmlAraligi)
        , m_nitelikSiniri(sinirlar.nitelikSayisi)
        , m_isimAlaniSiniri(sinirlar.isimAlaniSayisi)
        , m_derinlikSiniri(sinirlar.xmlDerinligi)
    {
    }

    // False when the bytes break the bound or are refused.
    bool gec(const char *veri, qint64 n)
    {
        for (qint64 i = 0; i < n; ++i) {
            const char c = veri[i];
            if (c == '\0')
                return false;
            if (++m_uzunluk > m_enCok)
                return false;
            const qint64 konum = m_konum++;
            if (konum < 3) {
                // UTF-8 bytes never begin with 0xFE or 0xFF; those begin the
                // UTF-16 and UTF-32 marks.
                if (konum == 0 && (uchar(c) == 0xFE || uchar(c) == 0xFF))
                    return false;
                m_utf8Isareti = m_utf8Isareti && c == "\xEF\xBB\xBF"[konum];
            }
            switch (m_durum) {
            case Durum::Metin:
                if (c == '<') {
                    // Only the part's first piece may declare its encoding.
                    m_bildirimde = konum == 0 || (konum == 3 && m_utf8Isareti);
                    yeniParca(Durum::Ac);
                }
                break;
            case Durum::Ac:
                // "<?", "<!--", "<![CDATA[" or a tag: decided by the bytes
                // after the '<', which a piece of the part may cut.
                m_bas[m_basBoyu++] = c;
                if (!acilis())
                    return false;
                break;
            case Durum::Etiket:
                if (c == '"' || c == '\'') {
                    m_adBitti = true;
                    gir(c == '"' ? Durum::CiftTirnak : Durum::TekTirnak);
                } else if (c == '>') {
                    if (!etiketBitti(m_etiketOncesi == '/'))
                        return false;
                    yeniParca(Durum::Metin);
                } else if (c == '=') {
                    // Each attribute has one '=' outside its quotes, after
                    // its name.
                    if (++m_nitelik > m_nitelikSiniri)
                        return false;
                    if (isimAlaniBildirimi())
                        ++m_etiketBildirimi;
                    m_adBitti = true;
                } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                    m_adBitti = true;
                } else {
                    adaEkle(c);
                }
                m_etiketOncesi = c;
                break;
            case Durum::CiftTirnak:
            case Durum::TekTirnak:
                if (c == (m_durum == Durum::CiftTirnak ? '"' : '\''))
                    gir(Durum::Etiket);
                break;
            case Durum::Yorum:
            case Durum::Cdata:
            case Durum::Islem:
                if (c == '>' && kapanir()) {
                    if (m_bildirimde && !bildirimUygun(QByteArrayView(m_bildirim).chopped(1)))
                        return false;
                    m_bildirimde = false;
                    m_bildirim.clear();
                    yeniParca(Durum::Metin);
                } else if (m_bildirimde && m_durum == Durum::Islem) {
                    // A declaration is a few dozen bytes.
                    if (m_bildirim.size() >= 1024)
                        return false;
                    m_bildirim.append(c);
                }
                m_onceki[0] = m_onceki[1];
                m_onceki[1] = c;
                break;
            }
        }
        return true;
    }

private:
    enum class Durum : char { Metin, Ac, Etiket, CiftTirnak, TekTirnak, Yorum, Cdata, Islem };

    // The piece before has ended; the count starts again.
    void yeniParca(Durum d)
    {
        m_uzunluk = 0;
        m_nitelik = 0;
        gir(d);
    }
    void gir(Durum d)
    {
        m_durum = d;
        m_basBoyu = 0;
        m_onceki[0] = m_onceki[1] = 0;
    }

    bool acilis()
    {
        const QByteArrayView bas(m_bas, m_basBoyu);
        if (bas.startsWith('?')) {
            gir(Durum::Islem);
            return true;
        }
        m_bildirimde = false;
        if (!bas.startsWith('!')) {
            gir(Durum::Etiket);
            m_kapanis = bas.front() == '/';
            m_etiketBildirimi = 0;
            m_adBoyu = 0;
            m_adBitti = false;
            m_etiketOncesi = bas.front();
            if (!m_kapanis)
                adaEkle(bas.front());
            // The byte after '<' was the tag's own.
            if (bas.front() == '>')
                yeniParca(Durum::Metin);
            else if (bas.front() == '"' || bas.front() == '\'')
                gir(bas.front() == '"' ? Durum::CiftTirnak : Durum::TekTirnak);
            return true;
        }
        for (const auto &[acan, durum] : {std::pair{QByteArrayView("!--"), Durum::Yorum},
                                          std::pair{QByteArrayView("![CDATA["), Durum::Cdata}}) {
            if (bas == acan) {
                gir(durum);
                return true;
            }
            if (acan.startsWith(bas))
                return true; // more bytes decide
        }
        return false; // a document type, or no XML
    }

    // The name read in a tag: its first bytes, enough to tell a namespace
    // declaration.
    void adaEkle(char c)
    {
        if (std::exchange(m_adBitti, false))
            m_adBoyu = 0;
        if (m_adBoyu < qsizetype(sizeof m_ad))
            m_ad[m_adBoyu] = c;
        m_adBoyu = qMin<qsizetype>(m_adBoyu + 1, sizeof m_ad + 1);
    }
    // Whether the attribute whose '=' was just read declares a namespace
    // ("xmlns" or "xmlns:p").
    bool isimAlaniBildirimi() const
    {
        const QByteArrayView ad(m_ad, qMin<qsizetype>(m_adBoyu, sizeof m_ad));
        return (m_adBoyu == 5 && ad == "xmlns") || (m_adBoyu >= 6 && ad == "xmlns:");
    }
    // A tag has ended: an element opens (and its declarations are in force
    // until it closes), closes, or is empty (`bos`). Tags that do not nest
    // are left to the XML reader to refuse.
    bool etiketBitti(bool bos)
    {
        if (m_kapanis) {
            if (m_acik.isEmpty())
                return false;
            m_yururlukte -= m_acik.takeLast();
            return true;
        }
        if (m_yururlukte + m_etiketBildirimi > m_isimAlaniSiniri)
            return false;
        if (!bos) {
            if (m_acik.size() >= m_derinlikSiniri)
                return false;
            m_acik.append(m_etiketBildirimi);
            m_yururlukte += m_etiketBildirimi;
        }
        return true;
    }

    // Whether the '>' just read closes the comment, CDATA section or
    // processing instruction.
    bool kapanir() const
    {
        switch (m_durum) {
        case Durum::Yorum:
            return m_onceki[0] == '-' && m_onceki[1] == '-';
        case Durum::Cdata:
            return m_onceki[0] == ']' && m_onceki[1] == ']';
        default:
            return m_onceki[1] == '?';
        }
    }

    qint64 m_enCok;
    int m_nitelikSiniri;
    int m_isimAlaniSiniri;
    int m_derinlikSiniri;
    QList<int> m_acik;     // the namespaces each open element declares
    int m_yururlukte = 0;  // their sum
    bool m_kapanis = false; // the tag read now ends an element
    int m_etiketBildirimi = 0; // namespaces the tag read now declares
    char m_ad[6] = {};     // the first bytes of the name read in the tag
    qsizetype m_adBoyu = 0; // its length, 7 for any longer
    bool m_adBitti = false; // the next name byte begins another name
    char m_etiketOncesi = 0; // the tag's byte before the one read
    qint64 m_uzunluk = 0; // bytes of the piece the XML reader holds now
    int m_nitelik = 0;    // attributes of the tag read now
    qint64 m_konum = 0;   // bytes of the part so far
    bool m_utf8Isareti = true; // while the part's first bytes may be UTF-8's mark
    bool m_bildirimde = false; // inside the part's first processing instruction
    QByteArray m_bildirim;
    Durum m_durum = Durum::Metin;
    char m_bas[8] = {};
    qsizetype m_basBoyu = 0;
    char m_onceki[2] = {};
};

// The deadline of the whole read, kept where the reading goes on: as each
// piece of a part comes out of the package, and every so many XML tokens.
class SureSiniri
{
public:
    explicit SureSiniri(const Sinirlar &sinirlar) : m_saat(sinirlar.saat), m_sure(sinirlar.xlsxSuresi)
    {
        m_gecen.start();
        m_bas = simdi();
    }

    bool doldu() const { return simdi() - m_bas > m_sure; }
    QString mesaj() const { return ExcelMesaj::cokUzun(m_sure); }
    void denetle() const
    {
        if (doldu())
            throw VeldHata(mesaj());
    }

private:
    qint64 simdi() const { return m_saat ? m_saat() : m_gecen.elapsed(); }

    std::function<qint64()> m_saat;
    int m_sure;
    QElapsedTimer m_gecen;
    qint64 m_bas = 0;
};

// One part of the package as it is unpacked, read once from start to end.
// The bytes are counted as they come out, against every part's total and
// against the longest piece the XML reader would hold whole; past either,
// or when the part is damaged, it ends and says why.
class ParcaAkisi : public QIODevice
{
public:
    ParcaAkisi(unzFile zip, qint64 &toplam, const Sinirlar &sinirlar, const SureSiniri &sure)
        : m_zip(zip), m_toplam(toplam), m_sinirlar(sinirlar), m_sure(sure), m_xml(sinirlar)
    {
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw VeldHata(ExcelMesaj::bozuk());
        m_acik = true;
        open(QIODevice::ReadOnly);
    }
    ~ParcaAkisi() override
    {
        if (m_acik)
            unzCloseCurrentFile(m_zip);
    }
    ParcaAkisi(const ParcaAkisi &) = delete;
    ParcaAkisi &operator=(const ParcaAkisi &) = delete;

    bool isSequential() const override { return true; }
    // Why the part ended early; empty while it is sound.
    const QString &hata() const { return m_hata; }

    // At the part's end: a part cut short or altered fails its checksum here.
    void kapat()
    {
        if (!std::exchange(m_acik, false))
            return;
        if (unzCloseCurrentFile(m_zip) != UNZ_OK)
            throw VeldHata(ExcelMesaj::bozuk());
    }

protected:
    qint64 readData(char *veri, qint64 en) override
    {
        if (!m_hata.isEmpty() || en <= 0)
            return -1;
        if (m_sure.doldu()) {
            m_hata = m_sure.mesaj();
            return -1;
        }
        const int n = unzReadCurrentFile(m_zip, veri, unsigned(qMin<qint64>(en, 65536)));
        if (n < 0) {
            m_hata = ExcelMesaj::bozuk();
            return -1;
        }
        if (n == 0)
            return -1;
        m_toplam += n;
        if (m_toplam > m_sinirlar.toplamBoyu) {
            m_hata = ExcelMesaj::cokBuyuk(m_sinirlar.toplamBoyu);
            return -1;
        }
        if (!m_xml.gec(veri, n)) {
            m_hata = ExcelMesaj::bozuk();
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    unzFile m_zip;
    qint64 &m_toplam;
    const Sinirlar &m_sinirlar;
    const SureSiniri &m_sure;
    bool m_acik = false;
    XmlParcaSiniri m_xml;
    QString m_hata;
};

class Paket
{
public:
    Paket(const QString &yol, const Sinirlar &sinirlar) : m_zip(yol), m_sinirlar(sinirlar), m_sure(sinirlar)
    {
        if (!m_zip)
            throw VeldHata(ExcelMesaj::bozuk());
        unz_global_info64 genel;
        if (unzGetGlobalInfo64(m_zip, &genel) != UNZ_OK || genel.number_entry > ZPOS64_T(m_sinirlar.parcaSayisi))
            throw VeldHata(ExcelMesaj::bozuk());
        for (int r = unzGoToFirstFile(m_zip); r == UNZ_OK; r = unzGoToNextFile(m_zip)) {
            char ad[1024];
            unz_file_info64 bilgi;
            if (unzGetCurrentFileInfo64(m_zip, &bilgi, ad, sizeof ad, nullptr, 0, nullptr, 0) != UNZ_OK)
                throw VeldHata(ExcelMesaj::bozuk());
            unz64_file_pos konum;
            if (unzGetFilePos64(m_zip, &konum) != UNZ_OK)
                throw VeldHata(ExcelMesaj::bozuk());
            m_parcalar.insert(QString::fromUtf8(ad).toLower(), {konum, bilgi.uncompressed_size});
            if (m_parcalar.size() > m_sinirlar.parcaSayisi)
                throw VeldHata(ExcelMesaj::bozuk());
        }
    }
    Paket(const Paket &) = delete;
    Paket &operator=(const Paket &) = delete;

    bool var(const QString &ad) const { return m_parcalar.contains(ad.toLower()); }
    const SureSiniri &sure() const { return m_sure; }

    // The part unpacked whole. The sizes in the package's directory come
    // from the file, so the bytes are counted as they come out, whatever it
    // claims.
    QByteArray oku(const QString &ad)
    {
        const qint64 beyan = qint64(qMin<ZPOS64_T>(bul(ad).boyut, ZPOS64_T(1) << 62));
        if (beyan > m_sinirlar.parcaBoyu)
            throw VeldHata(ExcelMesaj::cokBuyuk(m_sinirlar.parcaBoyu));
        ParcaAkisi akis(m_zip, m_toplam, m_sinirlar, m_sure);
        QByteArray veri;
        veri.reserve(beyan);
        char tampon[65536];
        for (;;) {
            const qint64 n = akis.read(tampon, sizeof tampon);
            if (n <= 0)
                break;
            if (veri.size() + n > m_sinirlar.parcaBoyu)
                throw VeldHata(ExcelMesaj::cokBuyuk(m_sinirlar.parcaBoyu));
            veri.append(tampon, n);
        }
        if (!akis.hata().isEmpty())
            throw VeldHata(akis.hata());
        akis.kapat();
        return veri;
    }

    // The part as it is unpacked, for a reader that goes through it once.
    // One part is read at a time.
    std::unique_ptr<ParcaAkisi> akis(const QString &ad)
    {
        bul(ad);
        return std::make_unique<ParcaAkisi>(m_zip, m_toplam, m_sinirlar, m_sure);
    }

private:
    struct Parca
    {
        unz64_file_pos konum;
        ZPOS64_T boyut;
    };

    // Makes the part the package's current one.
    const Parca &bul(const QString &ad)
    {
        const auto it = m_parcalar.constFind(ad.toLower());
        if (it == m_parcalar.constEnd())
            throw VeldHata(ExcelMesaj::bozuk());
        unz64_file_pos konum = it->konum;
        if (unzGoToFilePos64(m_zip, &konum) != UNZ_OK)
            throw VeldHata(ExcelMesaj::bozuk());
        return *it;
    }

    ZipTutamagi m_zip;
    const Sinirlar &m_sinirlar;
    SureSiniri m_sure;
    QHash<QString, Parca> m_parcalar; // lower-case name -> where it is
    qint64 m_toplam = 0;
};

// How an element's text is read.
enum class Okunus : char {
    Duz,
    // A text of the workbook's cells, as spreadsheet programs read it:
    // "_xHHHH_" (four hexadecimal digits) is the character of that code,
    // the form a workbook gives a character XML cannot carry (a control
    // character) or would not keep (a carriage return). "_x005F_" is an
    // underscore, written before a text that only looks like such a code.
    Kacisli,
};

// The text of an element, fed in the pieces the XML reader gives, at most
// `sinir` characters of what it reads as: a code whose pieces come apart
// (around a comment, a CDATA section) is still one character.
class ElemanMetni
{
public:
    ElemanMetni(qsizetype sinir, Okunus okunus) : m_sinir(sinir), m_okunus(okunus) {}

    void ekle(QStringView parca)
    {
        if (m_okunus == Okunus::Duz) {
            yaz(parca);
            return;
        }
        QString birlesik;
        if (!m_bekleyen.isEmpty()) {
            birlesik = std::exchange(m_bekleyen, QString());
            birlesik += parca;
            parca = birlesik;
        }
        qsizetype i = 0;
        while (m_metin.size() < m_sinir) {
            const qsizetype alt = parca.indexOf(u'_', i);
            if (alt < 0) {
                yaz(parca.sliced(i));
                return;
            }
            yaz(parca.sliced(i, alt - i));
            if (parca.size() - alt < KodBoyu) {
                // The next piece may complete the code.
                m_bekleyen = parca.sliced(alt).toString();
                return;
            }
            if (const std::optional<QChar> c = karakterKodu(parca.sliced(alt))) {
                yaz(QStringView(&*c, 1));
                i = alt + KodBoyu;
            } else {
                yaz(parca.sliced(alt, 1));
                i = alt + 1;
            }
        }
    }

    QString bitir()
    {
        yaz(m_bekleyen);
        return std::move(m_metin);
    }

private:
    static constexpr qsizetype KodBoyu = 7; // "_xHHHH_"

    void yaz(QStringView s) { m_metin += s.left(m_sinir - m_metin.size()); }

    QString m_metin;
    QString m_bekleyen; // the end of the last piece, the start of a code
    qsizetype m_sinir;
    Okunus m_okunus;
};

// A stream reader that refuses document types (and so entity tricks) and
// nesting deeper than the limit, over a part held whole or one read as it
// is unpacked.
class Xml
{
public:
    Xml(const QByteArray &veri, const SureSiniri &sure, const Sinirlar &sinirlar)
        : m_r(veri), m_sure(sure), m_sinir(sinirlar.xmlDerinligi)
    {
    }
    Xml(ParcaAkisi &akis, const SureSiniri &sure, const Sinirlar &sinirlar)
        : m_r(&akis), m_akis(&akis), m_sure(sure), m_sinir(sinirlar.xmlDerinligi)
    {
    }

    // The next start or end element; false at the end of the document.
    bool ilerle()
    {
        while (!m_r.atEnd()) {
            switch (sonraki()) {
            case QXmlStreamReader::StartElement:
                if (++m_derinlik > m_sinir)
                    throw VeldHata(ExcelMesaj::bozuk());
                return true;
            case QXmlStreamReader::EndElement:
                --m_derinlik;
                return true;
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                throw VeldHata(ExcelMesaj::bozuk());
            default:
                break;
            }
        }
        if (m_r.hasError())
            hata();
        // A part read as it is unpacked ends here, and is checked whole.
        if (m_akis)
            m_akis->kapat();
        return false;
    }

    bool basla(QLatin1StringView ad) const { return m_r.isStartElement() && m_r.name() == ad; }
    bool bit(QLatin1StringView ad) const { return m_r.isEndElement() && m_r.name() == ad; }
    QString nitelik(QLatin1StringView ad) const { return m_r.attributes().value(ad).toString(); }
    // The value of the attribute of that local name, whatever its prefix (r:id).
    QString yerelNitelik(QLatin1StringView ad) const
    {
        for (const QXmlStreamAttribute &a : m_r.attributes()) {
            if (a.name() == ad)
                return a.value().toString();
        }
        return QString();
    }
    // The text of the current element up to its end, at most `sinir`
    // characters of it (the rest is read and left out): a text broken by
    // comments or inner elements could otherwise come in any length.
    QString metin(qsizetype sinir, Okunus okunus = Okunus::Duz)
    {
        ElemanMetni t(sinir, okunus);
        int ic = 0;
        while (!m_r.atEnd()) {
            switch (sonraki()) {
            case QXmlStreamReader::Characters:
                if (ic == 0)
                    t.ekle(m_r.text());
                break;
            case QXmlStreamReader::StartElement:
                if (m_derinlik + ++ic > m_sinir)
                    throw VeldHata(ExcelMesaj::bozuk());
                break;
            case QXmlStreamReader::EndElement:
                if (ic-- == 0) {
                    --m_derinlik;
                    return t.bitir();
                }
                break;
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                throw VeldHata(ExcelMesaj::bozuk());
            default:
                break;
            }
        }
        hata();
    }
    int derinlik() const { return m_derinlik; }

private:
    // A part held whole is read without coming out of the package again:
    // the deadline is looked at here too.
    QXmlStreamReader::TokenType sonraki()
    {
        if (++m_adim % 1024 == 0)
            m_sure.denetle();
        return m_r.readNext();
    }

    // The part's own reason (a limit, damage) when it ended the reading;
    // else the XML is damaged.
    [[noreturn]] void hata() const
    {
        if (m_akis && !m_akis->hata().isEmpty())
            throw VeldHata(m_akis->hata());
        throw VeldHata(ExcelMesaj::bozuk());
    }

    QXmlStreamReader m_r;
    ParcaAkisi *m_akis = nullptr;
    const SureSiniri &m_sure;
    quint32 m_adim = 0;
    int m_sinir;
    int m_derinlik = 0;
};

// A path inside the package from a relationship's target.
QString hedefYolu(const QString &klasor, const QString &hedef)
{
    if (hedef.startsWith(QLatin1Char('/')))
        return hedef.mid(1);
    QStringList parcalar = klasor.isEmpty() ? QStringList() : klasor.split(QLatin1Char('/'));
    for (const QString &p : hedef.split(QLatin1Char('/'))) {
        if (p == QLatin1String(".."))
        {
            if (!parcalar.isEmpty())
                parcalar.removeLast();
        } else if (!p.isEmpty() && p != QLatin1String(".")) {
            parcalar.append(p);
        }
    }
    return parcalar.join(QLatin1Char('/'));
}

QString klasoru(const QString &yol)
{
    const int i = yol.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : yol.left(i);
}

struct Iliski
{
    QString kimlik;
    QString tur;
    QString hedef; // the target's path in the package
};

// The relationships of a part (of the package itself for an empty name).
QList<Iliski> iliskiler(Paket &paket, const QString &parca, const Sinirlar &s)
{
    QList<Iliski> sonuc;
    const QString dosya = hedefYolu(klasoru(parca), QStringLiteral("_rels/") + QFileInfo(parca).fileName() + QStringLiteral(".rels"));
    if (!paket.var(dosya))
        return sonuc;
    Xml x(paket.oku(dosya), paket.sure(), s);
    while (x.ilerle()) {
        if (x.basla(QLatin1StringView("Relationship")) && x.nitelik(QLatin1StringView("TargetMode")) != QLatin1String("External"))
            sonuc.append({x.nitelik(QLatin1StringView("Id")), x.nitelik(QLatin1StringView("Type")),
                          hedefYolu(klasoru(parca), x.nitelik(QLatin1StringView("Target")))});
    }
    return sonuc;
}

// The text of a <t> element (a run of a rich text, or the whole text)
// added to a cell's text, no further than a cell's length: a text cut only
// when a cell is made would be held whole. Each run's codes are read on
// their own, as spreadsheet programs read them.
void ekle(QString &metin, Xml &x, const Sinirlar &s)
{
    metin += x.metin(qMax<qsizetype>(0, s.hucreMetni - metin.size()), Okunus::Kacisli);
}

// The shared strings, read as they are unpacked into the sheet's gatherer,
// which holds and counts them.
void paylasilanMetinler(Paket &paket, const QString &yol, SayfaToplayici &toplayici, const Sinirlar &s)
{
    const std::unique_ptr<ParcaAkisi> akis = paket.akis(yol);
    Xml x(*akis, paket.sure(), s);
    QString si;
    bool siIcinde = false;
    int okunus = 0; // inside phonetic guides, whose text is no part of the cell
    while (x.ilerle()) {
        if (x.basla(QLatin1StringView("si"))) {
            si.clear();
            siIcinde = true;
        } else if (x.bit(QLatin1StringView("si"))) {
            toplayici.paylasilanMetin(std::exchange(si, QString()));
            siIcinde = false;
        } else if (x.basla(QLatin1StringView("rPh"))) {
            ++okunus;
        } else if (x.bit(QLatin1StringView("rPh"))) {
            --okunus;
        } else if (siIcinde && x.basla(QLatin1StringView("t"))) {
            if (okunus == 0)
                ekle(si, x, s);
            else
                x.metin(0);
        }
    }
}

// What a cell's number format shows of a day count.
enum class Bicim : char { Sayi, Tarih, Saat, TarihSaat };

// Excel's own bound on a number format's code, in characters.
constexpr qsizetype BicimKoduSiniri = 255;

Bicim bicimi(int no, QStringView kod)
{
    if ((no >= 14 && no <= 17) || (no >= 27 && no <= 31) || (no >= 34 && no <= 36) || (no >= 50 && no <= 58))
        return Bicim::Tarih;
    if ((no >= 18 && no <= 21) || (no >= 32 && no <= 33) || (no >= 45 && no <= 47))
        return Bicim::Saat;
    if (no == 22)
        return Bicim::TarihSaat;
    if (kod.isEmpty())
        return Bicim::Sayi;
    // A custom format shows a date when, outside quoted text, escapes and
    // [colour] brackets, it has day or year codes (or months without hours),
    // and a time when it has hour or second codes.
    bool tirnak = false;
    bool koseli = false;
    bool gun = false;
    bool ay = false;
    bool saat = false;
    for (int i = 0; i < kod.size(); ++i) {
        const QChar c = kod.at(i).toLower();
        if (tirnak) {
            tirnak = c != QLatin1Char('"');
            continue;
        }
        if (koseli) {
            koseli = c != QLatin1Char(']');
            continue;
        }
        if (c == QLatin1Char('"'))
            tirnak = true;
        else if (c == QLatin1Char('['))
            koseli = true;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
            ++i;
        else if (c == QLatin1Char('d') || c == QLatin1Char('y'))
            gun = true;
        else if (c == QLatin1Char('m'))
            ay = true;
        else if (c == QLatin1Char('h') || c == QLatin1Char('s'))
            saat = true;
    }
    const bool tarih = gun || (ay && !saat);
    if (tarih && saat)
        return Bicim::TarihSaat;
    if (tarih)
        return Bicim::Tarih;
    return saat ? Bicim::Saat : Bicim::Sayi;
}

// For each cell style, whether its number format shows a date.
QList<Bicim> tarihStilleri(Paket &paket, const QString &yol, const Sinirlar &s)
{
    // Each format is read once, where it is declared, and only as far as a
    // code can go: many cell styles may use one long code.
    QHash<int, Bicim> bicimler;
    QList<Bicim> stiller;
    Xml x(paket.oku(yol), paket.sure(), s);
    bool hucreStilleri = false;
    while (x.ilerle()) {
        if (x.basla(QLatin1StringView("numFmt"))) {
            const int no = x.nitelik(QLatin1StringView("numFmtId")).toInt();
            const QString kod = x.nitelik(QLatin1StringView("formatCode"));
            bicimler.insert(no, bicimi(no, QStringView(kod).left(BicimKoduSiniri)));
        } else if (x.basla(QLatin1StringView("cellXfs"))) {
            hucreStilleri = true;
        } else if (x.bit(QLatin1StringView("cellXfs"))) {
            hucreStilleri = false;
        } else if (hucreStilleri && x.basla(QLatin1StringView("xf"))) {
            const int no = x.nitelik(QLatin1StringView("numFmtId")).toInt();
            if (stiller.size() < 65536) {
                const auto bicim = bicimler.constFind(no);
                stiller.append(bicim != bicimler.cend() ? *bicim : bicimi(no, {}));
            }
        }
    }
    return stiller;
}

// "BC12" -> column 54 (from 0); -1 when the reference has no letters.
int sutunNo(const QString &ref, int sinir)
{
    int n = 0;
    int i = 0;
    for (; i < ref.size(); ++i) {
        const QChar c = ref.at(i).toUpper();
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            break;
        n = n * 26 + (c.unicode() - 'A' + 1);
        if (n > sinir)
            throw VeldHata(ExcelMesaj::cokFazlaSutun(sinir));
    }
    return i == 0 ? -1 : n - 1;
}

QString sayiHucresi(const QString &v, Bicim bicim, bool bin904)
{
    bool ok = false;
    const double d = v.trimmed().toDouble(&ok);
    if (!ok)
        return v;
    if (bicim == Bicim::Sayi)
        return sayiMetni(d);
    if (bicim == Bicim::Saat)
        return tarihMetni(d - std::floor(d)); // the time of day alone
    return tarihMetni(bicim == Bicim::Tarih ? std::floor(d) : d, bin904);
}

// An ISO date of a "d" cell ("2026-12-14T09:30:00").
QString isoTarih(const QString &v)
{
    QDateTime dt = QDateTime::fromString(v, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(v.left(10), Qt::ISODate);
        if (!d.isValid())
            return v;
        dt = QDateTime(d, QTime(0, 0));
    }
    const QDate taban(1899, 12, 30);
    const double gun = double(taban.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    return tarihMetni(gun);
}

void sayfayiOku(Paket &paket, const QString &yol, const QList<Bicim> &tarihler, bool bin904,
                SayfaToplayici &toplayici, const Sinirlar &s)
{
    const std::unique_ptr<ParcaAkisi> akis = paket.akis(yol);
    Xml x(*akis, paket.sure(), s);
    bool veri = false;
    int sonrakiSutun = 0;
    while (x.ilerle()) {
        if (x.basla(QLatin1StringView("sheetData"))) {
            veri = true;
        } else if (x.bit(QLatin1StringView("sheetData"))) {
            veri = false;
        } else if (veri && x.basla(QLatin1StringView("row"))) {
            toplayici.satirBasla();
            sonrakiSutun = 0;
        } else if (veri && x.basla(QLatin1StringView("c"))) {
            int sutun = sutunNo(x.nitelik(QLatin1StringView("r")), s.sutunSayisi);
            if (sutun < 0)
                sutun = sonrakiSutun;
            sonrakiSutun = sutun + 1;
            const QString tur = x.nitelik(QLatin1StringView("t"));
            const int stil = x.nitelik(QLatin1StringView("s")).toInt();
            const Bicim bicim = stil >= 0 && stil < tarihler.size() ? tarihler.at(stil) : Bicim::Sayi;
            QString v;
            QString satirIci;
            const int derinlik = x.derinlik();
            while (x.ilerle() && x.derinlik() >= derinlik) {
                // A formula's text result is written as a cell's text is.
                if (x.basla(QLatin1StringView("v")))
                    v = x.metin(s.hucreMetni, tur == QLatin1String("str") ? Okunus::Kacisli : Okunus::Duz);
                else if (x.basla(QLatin1StringView("t")))
                    ekle(satirIci, x, s); // inline strings, rich or plain
            }
            if (tur == QLatin1String("s")) {
                bool ok = false;
                const qsizetype i = v.trimmed().toLongLong(&ok);
                if (!ok)
                    throw VeldHata(ExcelMesaj::bozuk());
                toplayici.paylasilanHucre(sutun, i);
                continue;
            }
            QString metin;
            if (tur == QLatin1String("inlineStr")) {
                metin = satirIci;
            } else if (tur == QLatin1String("str")) {
                metin = v;
            } else if (tur == QLatin1String("b")) {
                metin = v.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
            } else if (tur == QLatin1String("e")) {
                metin.clear(); // #N/A and the like: no value
            } else if (tur == QLatin1String("d")) {
                metin = isoTarih(v.trimmed());
            } else if (!v.isEmpty()) {
                metin = sayiHucresi(v, bicim, bin904);
            }
            toplayici.hucre(sutun, metin);
        }
    }
}

} // namespace

std::optional<QChar> karakterKodu(QStringView metin)
{
    if (metin.size() < 7 || metin.at(0) != u'_' || metin.at(1) != u'x' || metin.at(6) != u'_')
        return std::nullopt;
    char16_t c = 0;
    for (const QChar h : metin.sliced(2, 4)) {
        const char16_t u = h.unicode();
        const int rakam = u >= u'0' && u <= u'9'   ? u - u'0'
                          : u >= u'a' && u <= u'f' ? u - u'a' + 10
                          : u >= u'A' && u <= u'F' ? u - u'A' + 10
                                                   : -1;
        if (rakam < 0)
            return std::nullopt;
        c = char16_t(c * 16 + rakam);
    }
    return QChar(c);
}

ExcelSayfasi okuXlsx(const QString &dosyaYolu, const QString &sayfaAdi, const Sinirlar &sinirlar)
{
    const QFileInfo bilgi(dosyaYolu);
    if (!bilgi.isFile())
        throw VeldHata(ExcelMesaj::acilamadi(dosyaYolu));
    if (bilgi.size() > sinirlar.dosyaBoyu)
        throw VeldHata(ExcelMesaj::cokBuyuk(sinirlar.dosyaBoyu));
    Paket paket(bilgi.absoluteFilePath(), sinirlar);

    QString kitapYolu = QStringLiteral("xl/workbook.xml");
    // The package's root relationships name the workbook part.
    for (const Iliski &i : iliskiler(paket, QString(), sinirlar)) {
        if (i.tur.endsWith(QLatin1String("/officeDocument")))
            kitapYolu = i.hedef;
    }
    if (!paket.var(kitapYolu))
        throw VeldHata(ExcelMesaj::bozuk());

    QString sayfaKimligi;
    bool bin904 = false;
    {
        Xml x(paket.oku(kitapYolu), paket.sure(), sinirlar);
        while (x.ilerle()) {
            if (x.basla(QLatin1StringView("workbookPr"))) {
                const QString d = x.nitelik(QLatin1StringView("date1904"));
                bin904 = d == QLatin1String("1") || d == QLatin1String("true");
            } else if (x.basla(QLatin1StringView("sheet")) && sayfaKimligi.isEmpty()
                       && x.nitelik(QLatin1StringView("name")) == sayfaAdi) {
                sayfaKimligi = x.yerelNitelik(QLatin1StringView("id"));
                if (sayfaKimligi.isEmpty())
                    throw VeldHata(ExcelMesaj::bozuk());
            }
        }
    }
    if (sayfaKimligi.isEmpty())
        throw VeldHata(ExcelMesaj::sayfaYok(sayfaAdi));

    const QList<Iliski> kitapIliskileri = iliskiler(paket, kitapYolu, sinirlar);
    QString sayfaYolu;

    QList<Bicim> tarihler;
    // The types of the workbook's relationships name the shared strings and
    // the styles; the usual part names serve when they are not listed.
    QString metinYolu = hedefYolu(klasoru(kitapYolu), QStringLiteral("sharedStrings.xml"));
    QString stilYolu = hedefYolu(klasoru(kitapYolu), QStringLiteral("styles.xml"));
    for (const Iliski &i : kitapIliskileri) {
        if (i.kimlik == sayfaKimligi)
            sayfaYolu = i.hedef;
        else if (i.tur.endsWith(QLatin1String("/sharedStrings")))
            metinYolu = i.hedef;
        else if (i.tur.endsWith(QLatin1String("/styles")))
            stilYolu = i.hedef;
    }
    if (sayfaYolu.isEmpty() || !paket.var(sayfaYolu))
        throw VeldHata(ExcelMesaj::bozuk());
    if (paket.var(stilYolu))
        tarihler = tarihStilleri(paket, stilYolu, sinirlar);
    SayfaToplayici toplayici(sinirlar);
    if (paket.var(metinYolu))
        paylasilanMetinler(paket, metinYolu, toplayici, sinirlar);
    sayfayiOku(paket, sayfaYolu, tarihler, bin904, toplayici, sinirlar);
    return toplayici.bitir();
}

} // namespace ExcelOkuyucu
