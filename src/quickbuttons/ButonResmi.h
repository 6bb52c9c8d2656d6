#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

class Baglanti;

// Quick-button pictures: a copy of a picture the user chose, reduced to
// about the size of a button, kept in the pictures folder as "buton" + N +
// the chosen file's extension, and named in Urunler.URUN_RESIM.
//
// The file rules keep pictures and products apart: a file is written whole
// first (KayitDosyasi), the column is set after, and the older file is deleted
// last; a file is deleted only when no product names it, and only files in
// the pictures folder are ever deleted or renamed.
namespace ButonResmi {

inline const QString GecersizUzantiMesaji = QStringLiteral(
    "Resim/Fotoğraf geçerli değildir. Lütfen .PNG .JPG .JPEG .BMP uzantısına sahip resim/fotoğraf seçin.");
inline const QString GecersizResimMesaji = QStringLiteral("HATA! Geçerli olmayan Resim.");

// The folder RESIMLER in the working directory (beside the store).
QString klasor();

enum class Tur { Jpeg, Bmp, Png };
// The text after the last "." of the file name, in the case it was written ("" without one).
QString uzanti(const QString &dosya);
// JPG, JPEG, BMP and PNG in any letter case; nothing else.
std::optional<Tur> tur(const QString &uzanti);
// The stored size for a screen of this height: a quarter of the button
// column's width by an eighth, stretched, not kept to the picture's proportions.
QSize boyut(int ekranYuksekligi);
// The file of button N with this extension.
QString dosyaYolu(const QString &klasor, int n, const QString &uzanti);
// True when the path names a file directly inside the folder.
bool klasorde(const QString &yol, const QString &klasor);

// The picture reduced and encoded as it is stored: JPEG at quality 70, a
// 24-bit bitmap, PNG without transparency. Empty when it cannot be encoded.
QByteArray kodla(const QImage &resim, Tur tur, QSize boyut);

struct Sonuc
{
    bool tamam = false;
    QString mesaj; // why not, for the user
    QString yol;   // the stored file
};

// Gives product `urunNo` (on button N) the chosen picture. On any failure
// nothing has changed: the column, the previous file and other products.
Sonuc ekle(Baglanti &is, qint64 urunNo, int n, const QString &secilen, int ekranYuksekligi, const QString &klasor);
// Takes the product's picture away: the column is emptied, then the file
// deleted when it is in the folder and no other product names it.
void kaldir(Baglanti &is, qint64 urunNo, const QString &klasor);
// Deletes the file when it lies in the folder and no product names it.
void sahipsizseSil(Baglanti &is, const QString &yol, const QString &klasor);

} // namespace ButonResmi
