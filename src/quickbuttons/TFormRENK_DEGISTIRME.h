#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class Baglanti;
class QColorDialog;

// The colour editor ("ÜRÜN BUTON RENK DEĞİŞTİRME"): the user picks a colour
// for one quick-sale button, dashboard tile or free-sale slot, starting from
// the target's current colour, sees it on the target and in the editor at
// once, and "KAYDET" stores it. The opener takes no input while the editor
// is open. Leaving without "KAYDET" ("KAPAT", Escape or the title bar's
// cross) stores nothing and gives the target its colour back.
class TFormRENK_DEGISTIRME : public QWidget
{
    Q_OBJECT

public:
    enum class Mod { hizlibutodangeldi, mdiFormdangeldi, fiyatlasat };
    using Onizleme = std::function<void(const QColor &)>;
    // Stores the colour text; false when there was nothing to store it in.
    using Kaydet = std::function<bool(const QString &renkMetni)>;

    static inline const QString KaydedildiMesaji = QStringLiteral("İşleminiz başarıyla gerçekleştirilmiştir.");
    static inline const QString SlotKaydedildiMesaji =
        QStringLiteral("İşleminiz Başarıyla Kaydedildi. Artık Hatrılayacağız.");
    static inline const QString KaydedilmediMesaji =
        QStringLiteral("Renk kaydedilemedi: butona bağlı ürün bulunamadı.");

    TFormRENK_DEGISTIRME(QWidget *acan, Mod mod, const QString &numara, Onizleme onizleme, Kaydet kaydet,
                         int ekranGenisligi = 0);

    Mod mod() const { return m_mod; }
    // The target's colour as the editor opens: the picker starts there, and
    // leaving without saving shows it on the target again.
    void baslangicRengiVer(const QColor &renk);
    QColorDialog *ColorBox1 = nullptr;

public slots:
    void ColorBox1Change(const QColor &renk);
    void BitBtn1Click(); // "KAYDET"

protected:
    void showEvent(QShowEvent *olay) override;
    void closeEvent(QCloseEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void ornegiBoya(const QColor &renk);

    Mod m_mod;
    Onizleme m_onizleme;
    Kaydet m_kaydet;
    QWidget *m_ornek = nullptr;
    QColor m_baslangic;
    bool m_kaydedildi = false;
};

// The three ways the editor is opened. Each gives the number of the target,
// the function that shows a colour on it and the colour it shows now (an
// invalid colour: black); the editor stores into:
namespace RenkDuzenleyici {

// Urunler.BUTON_RENK of the product on quick-sale button N.
TFormRENK_DEGISTIRME *hizliButonIcinAc(QWidget *satisPenceresi, Baglanti &is, int n,
                                       TFormRENK_DEGISTIRME::Onizleme onizleme, const QColor &simdiki = {});
// Column BUTON + n of row 1 of ANASAYFABUTONLAR (tile n of the dashboard).
TFormRENK_DEGISTIRME *karoIcinAc(QWidget *pano, Baglanti &yerel, int n, TFormRENK_DEGISTIRME::Onizleme onizleme,
                                 const QColor &simdiki = {});
// The setting serbestsatis(N − 70) of free-sale slot N (71 … 82).
TFormRENK_DEGISTIRME *serbestSatisIcinAc(QWidget *serbestSatisPenceresi, int slot,
                                         TFormRENK_DEGISTIRME::Onizleme onizleme, const QColor &simdiki = {});

} // namespace RenkDuzenleyici
