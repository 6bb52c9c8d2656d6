#pragma once

#include "core/Oturum.h"

#include <QHash>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class TiklanirEtiket;
class VeriModulu;

// The dashboard: the administrator's back-office home. Nine large tiles open
// the back-office windows (or end the program) over the shop's background
// picture or beside the logo; a blinking banner above them leads to the
// low-stock list; a theme bar chooses the skin; a hidden entry behind the
// logo moves the business tables to the store of another folder.
//
// It covers the screen, stays on top, and frees itself when closed. The
// program's navigation (Gezinti) creates it from the sales window's menu
// pop-up ("MENÜ"), answers its sales tile and closes it at a logout.
class TFORMANA : public QWidget
{
    Q_OBJECT

public:
    // oturum: the logged-in user and the data module (which it must hold),
    // handed on to the windows opened from here; ekran: the screen's size,
    // empty for the primary screen's. The background picture follows the
    // settings (ArkaPlanDuyurusu).
    explicit TFORMANA(const Oturum &oturum, QSize ekran = {});
    ~TFORMANA() override;

    const Oturum &oturum() const { return m_oturum; }
    VeriModulu &veriModulu() const { return m_veri; }
    const QString &kullaniciTipi() const { return m_oturum.kullaniciTipi; }
    const QString &kullaniciAdi() const { return m_oturum.kullaniciAdi; }
    QSize ekran() const { return m_ekran; }

    QFrame *sPanel(int numara) const { return m_paneller.value(numara); }
    QToolButton *sSpeedButton(int numara) const { return m_dugmeler.value(numara); }

    // Places the tiles for the screen: centred with a background picture,
    // at the left edge without one.
    void AnaSayfaButonlariniDiz(bool resimVar);
    // Gives each tile its stored colour.
    void kutuRenkleriniYukle();
    // The colour a tile shows (invalid for no such tile), and painting one;
    // the colour editor starts from the one and previews with the other.
    QColor kutuRengi(int numara) const;
    void kutuRengiVer(int numara, const QColor &renk);
    // Rebuilds the low-stock list; the banner blinks while it has rows.
    void tukenecekUrunleriHazirla();

    // The background picture: shown stretched over the window, the logo
    // hidden. False, with the reader's reason in *hata, when the file does
    // not read; nothing changes then.
    bool arkaPlanResmiYukle(const QString &yol, QString *hata = nullptr);
    // No background picture: the logo comes back.
    void arkaPlanResmiKaldir();

    QLabel *Image1 = nullptr;           // background picture
    TiklanirEtiket *Image2 = nullptr;   // logo
    TiklanirEtiket *Panel1 = nullptr;   // low-stock banner
    TiklanirEtiket *Image3 = nullptr;   // the banner's close icon
    QTimer *Timer2 = nullptr;           // the banner's blink
    QWidget *Panel2 = nullptr;          // theme bar
    QComboBox *sSkinSelector1 = nullptr;
    QPushButton *sBitBtn1 = nullptr;    // "Kaydet"
    QPushButton *sBitBtn2 = nullptr;    // "Sıfırla"
    QLineEdit *Edit1 = nullptr;         // store folder
    QPushButton *Button1 = nullptr;     // "veritabanını bağla"
    QMenu *PopupMenu1 = nullptr;
    QAction *R3 = nullptr;              // "BUTON RENGİ DEĞİŞTİR"
    QLabel *butonAdiRENK = nullptr;     // the tile last pressed

signals:
    // The sales tile: a sales window for the user logged in.
    void satisEkraniIstendi();

public slots:
    // The tiles.
    void MenuYeniUrunClick();           // 0 "STOK / ÜRÜN DETAY"
    void MenuYeniMusteriClick();        // 1 "CARİ / MÜŞTERİ DETAY"
    void MenuUrunSatisClick();          // 2 "ÜRÜN SATIŞ POS"
    void MenuTumSatislarClick();        // 5 "SATIŞ DETAY"
    void Masraflar1Click();             // 7 "MASRAFLAR GİDERLER"
    void menuUreticiBilgileriDClick();  // 8 "AYARLAR"
    void sSpeedButton10Click();         // 10 "VELDKAS"
    void menuAcilisSifresiClick();      // 11 "KULLANICI GÜVENLİK"
    void MenuCikisClick();              // 15 "SİSTEMDEN ÇIKIŞ"

    // A mouse button pressed on a tile: the right one opens the colour menu.
    void sSpeedButton0MouseDown(QToolButton *dugme, Qt::MouseButton tus, const QPoint &ekranKonumu);
    void R3Click();

    void Panel1Click();
    void Image3Click();
    void Timer2Timer();

    void sSkinSelector1Change(int secilen);
    void sBitBtn1Click();
    void sBitBtn2Click();
    void Image2DblClick();
    void Button1Click();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void resizeEvent(QResizeEvent *olay) override;

private:
    void kontrolleriKur();
    void FormCreate();
    void kenarlariYerlestir();
    void klasorGirisiniYerlestir(const QList<QRect> &kutular);
    void logoyuCiz();
    // Runs a command; a store error or a program error it raises is shown
    // here and ends only the command.
    void komut(const std::function<void()> &is);

    Oturum m_oturum;
    VeriModulu &m_veri;
    QSize m_ekran;
    QRect m_klasorTasarimi; // the store-folder entry's design place, scaled
    QHash<int, QFrame *> m_paneller;
    QHash<int, QToolButton *> m_dugmeler;
    bool m_afisTers = false; // the banner shows its colours swapped
};

namespace Pano {

// Ends the program (the exit tile, the pop-up's "SİSTEMDEN ÇIKIŞ"). Tests
// put a recorder in its place; an empty function restores the real one.
// Returns the one installed before.
using Bitirici = std::function<void()>;
Bitirici setTestBitirici(Bitirici bitirici);
void programiBitir();

} // namespace Pano
