/*
 * Works out the pixel sizes of the customer monitor and steps through the advertising pictures
 * shown there. The size functions are pure: each takes a share of a width or height and rounds it
 * to a whole pixel. The slideshow takes its list from klasoruOku through a caller, who hands it to
 * setResimler; each call of sonraki then gives one path and moves two counters on.
 */
#include "sales/IkinciEkran.h"

#include "platform/text/Texts.h"

#include <QDir>
#include <QFileInfo>

namespace IkinciEkranDuzeni {

int resimGenisligi(int ekranGenisligi)
{
    // The picture and cart shares add up to the full width even when both end in a half: a width
    // of 50 gives 26.5 → 26 here and 23.5 → 24 for the cart.
    return Texts::roundHalfEven(ekranGenisligi * 53 / 100.0);
}

int sepetGenisligi(int ekranGenisligi)
{
    return Texts::roundHalfEven(ekranGenisligi * 47 / 100.0);
}

int toplamYuksekligi(int ekranYuksekligi)
{
    return Texts::roundHalfEven(ekranYuksekligi * 9.75 / 100.0);
}

QList<int> sutunGenislikleri(int sepetGenisligi)
{
    QList<int> genislikler;
    // The shares add up to 94.58 %, so the columns leave part of the cart side free: 642 pixels
    // give 58, 285, 66, 93 and 104, together 606.
    for (double pay : {9.09, 44.4, 10.31, 14.53, 16.25})
        genislikler << Texts::roundHalfEven(sepetGenisligi * pay / 100.0);
    return genislikler;
}

} // namespace IkinciEkranDuzeni

bool ReklamGosterisi::resimDosyasiMi(const QString &dosyaAdi)
{
    // suffix() is the part after the last dot, so a name without a dot gives an empty text and is
    // refused.
    const QString uzanti = QFileInfo(dosyaAdi).suffix().toUpper();
    return uzanti == QLatin1String("JPG") || uzanti == QLatin1String("JPEG") || uzanti == QLatin1String("BMP")
           || uzanti == QLatin1String("PNG");
}

QString ReklamGosterisi::varsayilanKlasor()
{
    return QDir::current().filePath(QStringLiteral("RESIMLER/REKLAM"));
}

std::optional<QStringList> ReklamGosterisi::klasoruOku(const QString &klasor)
{
    const QDir dizin(klasor);
    // A missing folder stays distinct from one without pictures, which gives an empty list.
    if (!dizin.exists())
        return std::nullopt;
    QStringList yollar;
    const QFileInfoList girdiler =
        dizin.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &girdi : girdiler) {
        if (resimDosyasiMi(girdi.fileName()))
            yollar << girdi.absoluteFilePath();
    }
    return yollar;
}

void ReklamGosterisi::setResimler(const QStringList &yollar)
{
    m_resimler = yollar;
    m_sayac = 0;
    m_satir = 0;
}

QString ReklamGosterisi::sonraki()
{
    ++m_sayac;
    // The count rises before this test, so the picture that fills the list's length already
    // belongs to the next round.
    if (m_resimler.size() <= m_sayac) {
        m_sayac = 0;
        m_satir = 0;
    }
    if (m_resimler.isEmpty())
        return {};
    const QString yol = m_resimler.at(m_satir);
    // The index stops at the last picture; only the reset above takes it back to 0.
    if (m_satir < m_resimler.size() - 1)
        ++m_satir;
    return yol;
}
