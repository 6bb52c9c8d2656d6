#include "platform/VeldHata.h"
#include "platform/excel/ExcelOkuyucu.h"
#include "platform/excel/SayfaToplayici.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"
#include "xlsokuyucu/XlsDenetimi.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

// .xls files written byte by byte: a BIFF8 workbook of one sheet and the
// compound file around it, each laid out as the rule a test pins needs.
namespace XlsBaytlari {

constexpr quint32 ZincirSonu = 0xFFFFFFFE;
constexpr quint32 BosSektor = 0xFFFFFFFF;
constexpr quint32 TabloSektoru = 0xFFFFFFFD;
constexpr qsizetype Sektor = 512;
constexpr qsizetype KucukSektor = 64;

template <typename T>
QByteArray le(T deger)
{
    QByteArray b(sizeof(T), '\0');
    qToLittleEndian<T>(deger, b.data());
    return b;
}

QByteArray kayit(quint16 tur, const QByteArray &veri = {})
{
    return le<quint16>(tur) + le<quint16>(quint16(veri.size())) + veri;
}

QByteArray harfler(const QString &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
}

// A sheet of texts, each row's texts from column A on.
using Satirlar = QList<QStringList>;

struct Kitap
{
    Satirlar satirlar;
    int fazlaSayilan = 0; // the string table counts this many texts more than it holds
    // The stream's length: a record the reader passes over fills the sheet
    // up to it, so that the sheet's end record takes its last four bytes.
    // 0: as long as its records.
    qsizetype boy = 0;
};

QByteArray kitap(const Kitap &k)
{
    QStringList metinler;
    for (const QStringList &satir : k.satirlar) {
        for (const QString &m : satir) {
            if (!metinler.contains(m))
                metinler.append(m);
        }
    }
    const auto bof = [](quint16 tur) {
        return kayit(0x0809, le<quint16>(0x0600) + le<quint16>(tur) + le<quint16>(0x0DBB) + le<quint16>(0x07CC)
                                 + le<quint32>(0) + le<quint32>(6));
    };
    const auto genel = [&](quint32 sayfaYeri) {
        QByteArray g = bof(0x0005);
        g += kayit(0x0042, le<quint16>(1200)); // the texts are UTF-16
        g += kayit(0x0022, le<quint16>(0));
        g += kayit(0x0031, le<quint16>(200) + le<quint16>(0) + le<quint16>(0x7FFF) + le<quint16>(400) + le<quint16>(0)
                               + QByteArray(4, '\0') + le<quint8>(5) + le<quint8>(1) + harfler(QStringLiteral("Arial")));
        // 16 style formats and the general cell format the cells use.
        for (int i = 0; i < 16; ++i)
            g += kayit(0x00E0, le<quint16>(0) + le<quint16>(0) + le<quint16>(0xFFF5) + QByteArray(14, '\0'));
        g += kayit(0x00E0, le<quint16>(0) + le<quint16>(0) + le<quint16>(0x0001) + QByteArray(14, '\0'));
        g += kayit(0x0085, le<quint32>(sayfaYeri) + le<quint16>(0) + le<quint8>(6) + le<quint8>(1)
                               + harfler(QStringLiteral("Sayfa1")));
        QByteArray sst = le<quint32>(quint32(metinler.size())) + le<quint32>(quint32(metinler.size() + k.fazlaSayilan));
        for (const QString &m : metinler)
            sst += le<quint16>(quint16(m.size())) + le<quint8>(1) + harfler(m);
        g += kayit(0x00FC, sst);
        g += kayit(0x000A);
        return g;
    };
    QByteArray sayfa = bof(0x0010);
    qsizetype sutunlar = 0;
    for (const QStringList &satir : k.satirlar)
        sutunlar = qMax(sutunlar, satir.size());
    sayfa += kayit(0x0200, le<quint32>(0) + le<quint32>(quint32(k.satirlar.size())) + le<quint16>(0)
                               + le<quint16>(quint16(sutunlar)) + le<quint16>(0));
    for (qsizetype r = 0; r < k.satirlar.size(); ++r) {
        for (qsizetype c = 0; c < k.satirlar.at(r).size(); ++c) {
            sayfa += kayit(0x00FD, le<quint16>(quint16(r)) + le<quint16>(quint16(c)) + le<quint16>(16)
                                       + le<quint32>(quint32(metinler.indexOf(k.satirlar.at(r).at(c)))));
        }
    }
    const QByteArray g = genel(0);
    const qsizetype dolgu = k.boy - (g.size() + sayfa.size() + 8);
    if (k.boy > 0) {
        Q_ASSERT(dolgu >= 0 && dolgu <= 8224);
        sayfa += kayit(0x00EF, QByteArray(dolgu, '\0'));
    }
    sayfa += kayit(0x000A);
    return genel(quint32(g.size())) + sayfa;
}

struct Dizin
{
    quint32 kokIlk = ZincirSonu;
    quint32 kokBoyu = 0;
    quint32 kitapIlk = 0;
    quint32 kitapBoyu = 0;
};

QByteArray girdi(const QString &ad, quint8 tur, quint32 cocuk, quint32 ilk, quint32 boy)
{
    QByteArray g = harfler(ad + QChar(u'\0'));
    const quint16 adBoyu = quint16(g.size());
    g.resize(64, '\0');
    g += le<quint16>(adBoyu) + le<quint8>(tur) + le<quint8>(1);
    g += le<quint32>(BosSektor) + le<quint32>(BosSektor) + le<quint32>(cocuk);
    g += QByteArray(16 + 4 + 16, '\0');
    return g + le<quint32>(ilk) + le<quint64>(boy);
}

QByteArray dizin(const Dizin &d)
{
    QByteArray s = girdi(QStringLiteral("Root Entry"), 5, 1, d.kokIlk, d.kokBoyu);
    s += girdi(QStringLiteral("Workbook"), 2, BosSektor, d.kitapIlk, d.kitapBoyu);
    s += QByteArray(2 * 128, '\0');
    return s;
}

QByteArray baslik(quint32 kucukTabloIlk, quint32 kucukTabloSayisi)
{
    QByteArray h = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0');
    h += le<quint16>(0x3E) + le<quint16>(3) + le<quint16>(0xFFFE) + le<quint16>(9) + le<quint16>(6) + QByteArray(6, '\0');
    // Sectors of the directory, of the allocation table; the directory's
    // first sector (1), a transaction number, the mini stream's cut-off.
    h += le<quint32>(0) + le<quint32>(1) + le<quint32>(1) + le<quint32>(0) + le<quint32>(4096);
    h += le<quint32>(kucukTabloIlk) + le<quint32>(kucukTabloSayisi) + le<quint32>(ZincirSonu) + le<quint32>(0);
    h += le<quint32>(0); // the allocation table in sector 0
    for (int i = 1; i < 109; ++i)
        h += le<quint32>(BosSektor);
    return h;
}

// A table of 128 links: `baglar` from its start, free after them.
QByteArray tablo(const QList<quint32> &baglar)
{
    QByteArray t;
    for (int i = 0; i < 128; ++i)
        t += le<quint32>(i < baglar.size() ? baglar.at(i) : BosSektor);
    return t;
}

qsizetype sektorleri(qsizetype boy, qsizetype sektor)
{
    return (boy + sektor - 1) / sektor;
}

// A workbook stream as a regular stream: the allocation table in sector 0,
// the directory in 1, the stream from 2 on, its last sector the file's.
// `fazlaSektor`: sectors its chain runs on past its size, in the file.
QByteArray bilesik(const QByteArray &akis, int fazlaSektor = 0)
{
    const qsizetype n = sektorleri(akis.size(), Sektor) + fazlaSektor;
    QList<quint32> baglar{TabloSektoru, ZincirSonu};
    for (qsizetype i = 1; i < n; ++i)
        baglar.append(quint32(i + 2));
    baglar.append(ZincirSonu);
    QByteArray veri = akis;
    veri.resize(n * Sektor, '\0');
    return baslik(ZincirSonu, 0) + tablo(baglar) + dizin({ZincirSonu, 0, 2, quint32(akis.size())}) + veri;
}

// A workbook stream of less than 4,096 bytes in the mini stream, as
// spreadsheet programs keep it: the mini stream's table in sector 2, the
// root entry's sectors from 3 on. `atlanan`: a mini sector whose link skips
// the one after it.
QByteArray kucukBilesik(const QByteArray &akis, int atlanan = -1)
{
    const qsizetype kucukler = sektorleri(akis.size(), KucukSektor);
    QList<quint32> kucukBaglar;
    for (qsizetype i = 1; i < kucukler; ++i)
        kucukBaglar.append(quint32(i));
    kucukBaglar.append(ZincirSonu);
    if (atlanan >= 0)
        kucukBaglar[atlanan] = quint32(atlanan + 2);
    QByteArray kap = akis;
    kap.resize(kucukler * KucukSektor, '\0');
    const qsizetype n = sektorleri(kap.size(), Sektor);
    QList<quint32> baglar{TabloSektoru, ZincirSonu, ZincirSonu};
    for (qsizetype i = 1; i < n; ++i)
        baglar.append(quint32(i + 3));
    baglar.append(ZincirSonu);
    const QByteArray d = dizin({3, quint32(kap.size()), 0, quint32(akis.size())});
    kap.resize(n * Sektor, '\0');
    return baslik(2, 1) + tablo(baglar) + d + tablo(kucukBaglar) + kap;
}

} // namespace XlsBaytlari

namespace {

using namespace XlsBaytlari;

const Satirlar DenetimSatirlari{{QStringLiteral("Ürün Adı"), QStringLiteral("Not")},
                                {QStringLiteral("Çay"), QStringLiteral("yerli")},
                                {QStringLiteral("Şeker"), QStringLiteral("kısa not")}};

// A regular stream of nine sectors, its last record ending with the stream.
constexpr qsizetype DuzBoy = 9 * Sektor;

// Bytes that end where a page the process may not read begins: a walk past
// their end faults there, whatever the build.
class SinirliBellek
{
public:
    explicit SinirliBellek(const QByteArray &d)
    {
        const qsizetype sayfa = qsizetype(sysconf(_SC_PAGESIZE));
        const qsizetype okunur = (d.size() + sayfa - 1) / sayfa * sayfa;
        m_boy = size_t(okunur + sayfa);
        m_bellek = static_cast<char *>(mmap(nullptr, m_boy, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (m_bellek == MAP_FAILED) {
            m_bellek = nullptr;
            return;
        }
        if (mprotect(m_bellek + okunur, size_t(sayfa), PROT_NONE) != 0)
            return;
        m_veri = QByteArrayView(m_bellek + okunur - d.size(), d.size());
        std::memcpy(m_bellek + okunur - d.size(), d.constData(), size_t(d.size()));
    }
    ~SinirliBellek()
    {
        if (m_bellek)
            munmap(m_bellek, m_boy);
    }
    SinirliBellek(const SinirliBellek &) = delete;
    SinirliBellek &operator=(const SinirliBellek &) = delete;

    bool hazir() const { return !m_veri.isNull(); }
    QByteArrayView veri() const { return m_veri; }

private:
    char *m_bellek = nullptr;
    size_t m_boy = 0;
    QByteArrayView m_veri;
};

QString okumaHatasi(const std::function<void()> &islem)
{
    try {
        islem();
    } catch (const VeldHata &e) {
        return e.metin();
    }
    return QString();
}

} // namespace

class TestXlsDenetimi : public QObject
{
    Q_OBJECT

private slots:
    void kuralSinirlari_data();
    void kuralSinirlari();
};

// Each rule of the walk before FreeXL, at its boundary: the file one step
// inside it is read, the file at it is refused with the reason. The walk
// runs on bytes that end where an unreadable page begins, so a rule whose
// absence lets it read past the file shows as a fault.
void TestXlsDenetimi::kuralSinirlari_data()
{
    QTest::addColumn<QByteArray>("dosya");
    QTest::addColumn<bool>("okunur");

    const QByteArray duz = kitap({DenetimSatirlari, 0, DuzBoy});
    QCOMPARE(duz.size(), DuzBoy);

    QTest::newRow("chain as long as its size") << bilesik(duz) << true;
    QTest::newRow("chain one sector past its size") << bilesik(duz, 1) << false;

    // The stream's last sector is the file's last.
    QTest::newRow("last sector whole") << bilesik(duz) << true;
    QTest::newRow("last sector one byte short") << bilesik(duz).chopped(1) << false;

    // The sheet's end record takes the stream's last four bytes.
    QByteArray uzunSon = duz;
    qToLittleEndian<quint16>(1, uzunSon.data() + uzunSon.size() - 2);
    QTest::newRow("last record as long as what is left") << bilesik(duz) << true;
    QTest::newRow("last record one byte past the stream") << bilesik(uzunSon) << false;
    // A shared text's record is copied: past the stream's last sector.
    const QByteArray tablo = kayit(0x00FC, le<quint32>(1) + le<quint32>(1) + le<quint16>(3) + le<quint8>(0) + "abc");
    QByteArray uzunTablo = kayit(0x00EF, QByteArray(DuzBoy - tablo.size() - 4, '\0')) + tablo;
    qToLittleEndian<quint16>(quint16(tablo.size() - 4 + 1), uzunTablo.data() + uzunTablo.size() - tablo.size() + 2);
    QTest::newRow("string table's record one byte past the stream") << bilesik(uzunTablo) << false;

    const QByteArray kucuk = kitap({DenetimSatirlari});
    QVERIFY(kucuk.size() > 3 * KucukSektor && kucuk.size() < 4096);
    QTest::newRow("mini stream's chain without a gap") << kucukBilesik(kucuk) << true;
    QTest::newRow("mini stream's chain skipping one sector")
        << kucukBilesik(kucuk, int(sektorleri(kucuk.size(), KucukSektor)) - 2) << false;

    QTest::newRow("string table with the texts it counts") << bilesik(duz) << true;
    QTest::newRow("string table one text short of its count")
        << bilesik(kitap({DenetimSatirlari, 1, DuzBoy})) << false;
}

void TestXlsDenetimi::kuralSinirlari()
{
    QFETCH(QByteArray, dosya);
    QFETCH(bool, okunur);

    const SinirliBellek bellek(dosya);
    QVERIFY(bellek.hazir());
    QCOMPARE(XlsDenetimi::denetle(bellek.veri()), okunur ? XlsDenetimi::Sonuc::Okunur : XlsDenetimi::Sonuc::Izlenemez);

    TestEnv env;
    const QString yol = env.filePath(QStringLiteral("kitap.xls"));
    QFile hedef(yol);
    QVERIFY(hedef.open(QIODevice::WriteOnly));
    QCOMPARE(hedef.write(dosya), dosya.size());
    hedef.close();
    if (!okunur) {
        QCOMPARE(okumaHatasi([&] { ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1")); }),
                 ExcelMesaj::xlsYapisiIzlenemiyor());
        return;
    }
    const ExcelSayfasi sayfa = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
    QCOMPARE(sayfa.basliklar, DenetimSatirlari.first());
    QCOMPARE(sayfa.satirlar, DenetimSatirlari.mid(1));
}

VELD_TEST_GUILESS(TestXlsDenetimi)
#include "tst_xlsdenetimi.moc"
