#include "platform/excel/SayfaToplayici.h"

#include "platform/VeldHata.h"

#include <QFileInfo>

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
    if (m_acik.size() <= sutun)
        m_acik.resize(sutun + 1);
    m_acik[sutun] = metin.size() > m_sinirlar.hucreMetni ? metin.left(m_sinirlar.hucreMetni) : metin;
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

QString cokBuyuk()
{
    return QStringLiteral("Dosya okunamadı: çalışma kitabı açılınca izin verilen boyutu aşıyor.");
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
