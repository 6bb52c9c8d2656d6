#include "platform/excel/SayfaToplayici.h"

#include "platform/VeldHata.h"

#include <QFileInfo>

namespace {

qint64 utf8Boyu(const QString &metin)
{
    qint64 n = 0;
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        // A surrogate pair is four bytes, two for each half.
        n += u < 0x80 ? 1 : (u < 0x800 || c.isSurrogate()) ? 2 : 3;
    }
    return n;
}

} // namespace

void SayfaToplayici::satiriKapat()
{
    if (!m_acikVar)
        return;
    m_acikVar = false;
    // A row whose cells are all empty (formatted but never filled, or a
    // blank line between records) is no record.
    int son = int(m_acik.size()) - 1;
    while (son >= 0 && m_acik.at(son).isEmpty())
        --son;
    if (son < 0)
        return;
    m_acik.resize(son + 1);
    if (m_satirlar.size() > m_sinirlar.satirSayisi) // the titles' row is not counted
        throw VeldHata(ExcelMesaj::cokFazlaSatir(m_sinirlar.satirSayisi));
    m_genislik = qMax(m_genislik, son + 1);
    m_satirlar.append(std::move(m_acik));
    m_acik = QStringList();
}

void SayfaToplayici::satirBasla()
{
    satiriKapat();
    m_acik.clear();
    m_acikVar = true;
}

void SayfaToplayici::hucre(int sutun, const QString &metin)
{
    if (sutun < 0 || sutun >= m_sinirlar.sutunSayisi)
        throw VeldHata(ExcelMesaj::cokFazlaSutun(m_sinirlar.sutunSayisi));
    if (!m_acikVar)
        satirBasla();
    if (metin.isEmpty())
        return;
    const QString kesilmis = metin.size() > m_sinirlar.hucreMetni ? metin.left(m_sinirlar.hucreMetni) : metin;
    // Every cell counts in full even when it shares its text with others:
    // whatever is done with the sheet later (a trimmed copy, a grid, an
    // export) may hold each cell's text on its own.
    m_metinBoyu += utf8Boyu(kesilmis) + 1;
    if (m_metinBoyu > m_sinirlar.sayfaMetni)
        throw VeldHata(ExcelMesaj::cokBuyuk(m_sinirlar.sayfaMetni));
    if (m_acik.size() <= sutun)
        m_acik.resize(sutun + 1);
    m_acik[sutun] = kesilmis;
}

ExcelSayfasi SayfaToplayici::bitir()
{
    satiriKapat();
    ExcelSayfasi sayfa;
    if (m_satirlar.isEmpty())
        return sayfa;
    sayfa.basliklar = m_satirlar.takeFirst();
    sayfa.basliklar.resize(m_genislik);
    // A column without a title is named by its position, as spreadsheet
    // drivers name it.
    for (int i = 0; i < m_genislik; ++i) {
        if (sayfa.basliklar.at(i).isEmpty())
            sayfa.basliklar[i] = QStringLiteral("F%1").arg(i + 1);
    }
    for (QStringList &satir : m_satirlar)
        satir.resize(m_genislik);
    sayfa.satirlar = std::move(m_satirlar);
    m_satirlar.clear();
    return sayfa;
}

namespace ExcelMesaj {

QString bozuk(const QString &ayrinti)
{
    QString m = QStringLiteral("Dosya okunamadı: bozuk ya da bir Excel çalışma kitabı değil.");
    if (!ayrinti.isEmpty())
        m += QLatin1Char('\n') + ayrinti;
    return m;
}

QString cokBuyuk(qint64 sinir)
{
    const qint64 mb = qint64(1) << 20;
    const QString boyut = sinir >= mb && sinir % mb == 0 ? QStringLiteral("%1 MB").arg(sinir / mb)
                          : sinir >= 1024             ? QStringLiteral("%1 KB").arg(sinir / 1024)
                                                      : QStringLiteral("%1 bayt").arg(sinir);
    return QStringLiteral("Dosya okunamadı: çalışma kitabı açılınca izin verilen boyutu aşıyor (en çok %1).").arg(boyut);
}

QString cokFazlaSatir(int sinir)
{
    return QStringLiteral("Dosya okunamadı: sayfada %1 satırdan fazla kayıt var.").arg(sinir);
}

QString cokFazlaSutun(int sinir)
{
    return QStringLiteral("Dosya okunamadı: sayfada %1 sütundan fazla sütun var.").arg(sinir);
}

QString sayfaYok(const QString &sayfaAdi)
{
    return QStringLiteral("Çalışma kitabında \"%1\" adlı sayfa bulunamadı.").arg(sayfaAdi);
}

QString acilamadi(const QString &dosyaYolu)
{
    return QStringLiteral("Dosya açılamadı: %1").arg(QFileInfo(dosyaYolu).fileName());
}

} // namespace ExcelMesaj
