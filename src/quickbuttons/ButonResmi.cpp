/*
 * Turns a chosen picture into a button-sized file and keeps that file in step with
 * Urunler.URUN_RESIM. When a picture is added, its extension decides the format, the image is
 * decoded, redrawn at the size worked out from the screen height and encoded, and the finished
 * file is put in place inside the store transaction that names it. Adding and removing both end by
 * asking the store whether the previous file is still named. That question only makes sense once
 * the product's own column has changed, so the order of these steps matters.
 */
#include "quickbuttons/ButonResmi.h"

#include "platform/KayitDosyasi.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace ButonResmi {

QString klasor()
{
    // Beside the store in the working directory, like the advert pictures:
    // the program's own folder is read-only once installed.
    return QDir::current().filePath(QStringLiteral("RESIMLER"));
}

QString uzanti(const QString &dosya)
{
    // The folder part is dropped first, so a dot in a folder name does not count: "a.b/resim"
    // gives "", while "resim.eski.PNG" gives "PNG".
    const QString ad = QFileInfo(dosya).fileName();
    const qsizetype nokta = ad.lastIndexOf(QLatin1Char('.'));
    return nokta < 0 ? QString() : ad.mid(nokta + 1);
}

std::optional<Tur> tur(const QString &uzanti)
{
    const QString u = uzanti.toUpper();
    if (u == QLatin1String("JPG") || u == QLatin1String("JPEG"))
        return Tur::Jpeg;
    if (u == QLatin1String("BMP"))
        return Tur::Bmp;
    if (u == QLatin1String("PNG"))
        return Tur::Png;
    return std::nullopt;
}

QSize boyut(int ekranYuksekligi)
{
    // For a height of 1080 the column is 950.292 + 45 = 995.292 wide; a quarter less 1 is 247.823
    // and an eighth less 1 is 123.4115, so the picture is stored at 248 x 123.
    const double sutun = ekranYuksekligi * 87.99 / 100.0 + 45.0;
    return {Texts::roundHalfEven(sutun / 4.0 - 1.0), Texts::roundHalfEven(sutun / 8.0 - 1.0)};
}

QString dosyaYolu(const QString &klasor, int n, const QString &uzanti)
{
    return QDir(klasor).filePath(QStringLiteral("buton%1.%2").arg(n).arg(uzanti));
}

bool klasorde(const QString &yol, const QString &klasor)
{
    if (yol.isEmpty() || klasor.isEmpty())
        return false;
    // Only the file's folder is resolved, so the file itself need not exist. Links and ".." are
    // resolved on both sides before the comparison.
    const QString dosyaKlasoru = QFileInfo(QFileInfo(yol).absolutePath()).canonicalFilePath();
    const QString resimKlasoru = QFileInfo(klasor).canonicalFilePath();
    // canonicalFilePath gives an empty text for a folder that does not exist; without the first
    // test two missing folders would count as the same one.
    return !resimKlasoru.isEmpty() && dosyaKlasoru == resimKlasoru;
}

QByteArray kodla(const QImage &resim, Tur t, QSize boyut)
{
    // Drawn opaque: a transparent corner of a PNG shows as white on the button.
    QImage hedef(boyut, QImage::Format_RGB888);
    hedef.fill(Qt::white);
    {
        // The inner block ends the painter before the image is handed to the writer.
        QPainter p(&hedef);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), boyut), resim);
    }
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    const char *bicim = t == Tur::Jpeg ? "JPEG" : t == Tur::Bmp ? "BMP" : "PNG";
    QImageWriter yazici(&tampon, bicim);
    if (t == Tur::Jpeg)
        yazici.setQuality(70);
    if (!yazici.write(hedef))
        return {};
    return veri;
}

namespace {
qlonglong adlayanSayisi(Baglanti &is, const QString &yol)
{
    return Sorgu(is, QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE URUN_RESIM = ?")).bind(yol).scalar().toLongLong();
}
} // namespace

void sahipsizseSil(Baglanti &is, const QString &yol, const QString &klasor)
{
    // The count includes the product being changed, so a caller must empty or replace that
    // product's column first, or the file is kept.
    if (!klasorde(yol, klasor) || adlayanSayisi(is, yol) > 0)
        return;
    QFile::remove(yol);
}

Sonuc ekle(Baglanti &is, qint64 urunNo, int n, const QString &secilen, int ekranYuksekligi, const QString &klasor)
{
    Sonuc s;
    const QString u = uzanti(secilen);
    const std::optional<Tur> t = tur(u);
    if (!t) {
        s.mesaj = GecersizUzantiMesaji;
        return s;
    }
    // Read as the kind its extension names, as a file of another kind under
    // an accepted name is no picture of that kind.
    QImageReader okuyucu(secilen, t == Tur::Jpeg ? "jpeg" : t == Tur::Bmp ? "bmp" : "png");
    // Applies the orientation recorded in the picture now, because kodla copies only pixels and
    // the stored file would otherwise lie on its side.
    okuyucu.setAutoTransform(true);
    const QImage resim = okuyucu.read();
    const QByteArray veri = resim.isNull() ? QByteArray() : kodla(resim, *t, boyut(ekranYuksekligi));
    if (veri.isEmpty()) {
        s.mesaj = GecersizResimMesaji;
        return s;
    }

    // The extension keeps its letter case: "foto.JPG" for button 12 becomes "buton12.JPG".
    const QString hedef = dosyaYolu(klasor, n, u);
    QDir().mkpath(klasor);
    KayitDosyasi dosya(QStringLiteral("Resim"), hedef);
    // A failure while opening or writing returns before any statement has changed the store.
    try {
        dosya.ac();
        dosya.yaz(veri);
    } catch (const KayitHatasi &e) {
        s.mesaj = QStringLiteral("HATA! ") + e.metin();
        return s;
    }

    // Read before the updates below overwrite it, as the clean-up at the end needs the old path.
    const QString eski = Sorgu(is, QStringLiteral("SELECT URUN_RESIM FROM Urunler WHERE UrunNo = ?"))
                             .bind(urunNo)
                             .scalar()
                             .toString();
    {
        Islem islem(is);
        // A product that still names a file of this name stops naming it.
        Sorgu(is, QStringLiteral("UPDATE Urunler SET URUN_RESIM = '' WHERE URUN_RESIM = ? AND UrunNo <> ?"))
            .bind(hedef)
            .bind(urunNo)
            .exec();
        Sorgu(is, QStringLiteral("UPDATE Urunler SET URUN_RESIM = ? WHERE UrunNo = ?")).bind(hedef).bind(urunNo).exec();
        // The file is put in place only with the column ready to name it;
        // when it cannot be, the store is rolled back and nothing changed.
        try {
            dosya.bitir();
        } catch (const KayitHatasi &e) {
            s.mesaj = QStringLiteral("HATA! ") + e.metin();
            return s;
        }
        islem.commit();
    }
    // With the same name the old path already holds the new picture and must stay. Going from
    // buton5.png to buton5.jpg leaves the PNG behind, and that one may go.
    if (!eski.isEmpty() && QFileInfo(eski).absoluteFilePath() != QFileInfo(hedef).absoluteFilePath())
        sahipsizseSil(is, eski, klasor);
    s.tamam = true;
    s.yol = hedef;
    return s;
}

void kaldir(Baglanti &is, qint64 urunNo, const QString &klasor)
{
    const QString eski = Sorgu(is, QStringLiteral("SELECT URUN_RESIM FROM Urunler WHERE UrunNo = ?"))
                             .bind(urunNo)
                             .scalar()
                             .toString();
    // Emptied before the clean-up counts the products naming the file; otherwise this product
    // would itself keep the file alive.
    Sorgu(is, QStringLiteral("UPDATE Urunler SET URUN_RESIM = '' WHERE UrunNo = ?")).bind(urunNo).exec();
    if (!eski.isEmpty())
        sahipsizseSil(is, eski, klasor);
}

} // namespace ButonResmi
