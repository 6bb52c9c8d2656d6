#pragma once

#include <QPointer>
#include <QWidget>

class Baglanti;
class HizliButonIzgarasi;
class QColorDialog;
class QLineEdit;
class QTabWidget;

// "GENEL AYARLAR" of the quick-sale pages: the 14 page names with the
// colour of the page-tab strip, and one colour for all 448 buttons. Each
// "KAYDET" stores its page and shows it on the open sales window at once.
// The sales window takes no input while this window is open.
class TFormAyarlar : public QWidget
{
    Q_OBJECT

public:
    static inline const QString KaydedildiMesaji = QStringLiteral("İşleminiz Başarıyla Kaydedildi.");

    // yerel: the terminal's store (PLUBASLIKTUSLARI); izgara: the sales
    // window's buttons and tabs, which show what is stored.
    TFormAyarlar(QWidget *satisPenceresi, Baglanti &yerel, HizliButonIzgarasi *izgara, int ekranGenisligi = 0);

    QTabWidget *sPageControl1 = nullptr;
    QColorDialog *HexaColorPicker77 = nullptr; // the common button colour
    QColorDialog *HexaColorPicker1 = nullptr;  // the tab-strip colour
    QLineEdit *sEdit(int k) const { return m_adlar.at(k - 1); }
    bool renksecti() const { return m_renksecti; }

signals:
    void kapandi();

public slots:
    void BitBtn2Click(); // "KAYDET" of the page names
    void BitBtn3Click(); // "KAYDET" of the common button colour

protected:
    void closeEvent(QCloseEvent *olay) override;
    void showEvent(QShowEvent *olay) override;

private:
    Baglanti &m_yerel;
    QPointer<HizliButonIzgarasi> m_izgara;
    QList<QLineEdit *> m_adlar;
    bool m_renksecti = false;
};
