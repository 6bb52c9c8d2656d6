#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The customer monitor's sizes: while the cart is shown the pictures take 53 %
// of the width and the cart side 47 %; otherwise the pictures take it all.
namespace IkinciEkranDuzeni {

int resimGenisligi(int ekranGenisligi);
int sepetGenisligi(int ekranGenisligi);
// The red total strip: 9.75 % of the monitor's height.
int toplamYuksekligi(int ekranYuksekligi);
// "S.No", "Stok Adı", "Miktar", "Fiyat", "Tutar" as shares of the cart side.
QList<int> sutunGenislikleri(int sepetGenisligi);

} // namespace IkinciEkranDuzeni

// The advertising slideshow of the customer monitor: the pictures of one
// folder, one per tick. The first round starts over after two pictures, so
// three pictures A, B, C show as A, B, A, B, C, A, B, C …; shops know their
// slideshow by that order.
class ReklamGosterisi
{
public:
    // .jpg, .jpeg, .bmp and .png, whatever their case.
    static bool resimDosyasiMi(const QString &dosyaAdi);
    // RESIMLER/REKLAM in the program's working directory.
    static QString varsayilanKlasor();
    // The folder's picture files (full paths, by name); nullopt when the folder does not exist.
    static std::optional<QStringList> klasoruOku(const QString &klasor);

    // Starts the cycle again over these pictures.
    void setResimler(const QStringList &yollar);
    const QStringList &resimler() const { return m_resimler; }
    // The picture of the next tick; empty when there is none.
    QString sonraki();

private:
    QStringList m_resimler;
    int m_sayac = 0; // pictures shown in this round
    int m_satir = 0; // the picture the next tick shows
};
