#pragma once

#include "quickbuttons/HizliButonDolgusu.h"

#include <QColor>
#include <QList>
#include <QObject>

#include <array>
#include <optional>

class QFrame;
class QLabel;
class QPixmap;
class QToolButton;
class QWidget;
class TiklanirEtiket;

// The 14 pages of 32 quick-sale buttons and the column of 16 page tabs of the
// sales window, built on the window at their design places; the window sizes
// them, this class fills and switches them.
class HizliButonIzgarasi : public QObject
{
    Q_OBJECT

public:
    // The design colour of a button panel (red 33, green 111, blue 197) and of a tab panel.
    static inline const QColor TasarimButonRengi = QColor(33, 111, 197);
    static inline const QColor TasarimSekmeRengi = QColor(255, 0, 0);

    explicit HizliButonIzgarasi(QWidget *pencere);

    struct Buton
    {
        QFrame *panel = nullptr;
        QLabel *resim = nullptr;
        TiklanirEtiket *etiket = nullptr;
    };
    Buton buton(int n) const { return m_butonlar.at(n); }
    // The button a number text names ("2" … "449"); none for any other text.
    std::optional<Buton> HizliButonBul(const QString &numara) const;

    QWidget *sekmeSutunu() const { return m_sekmeSutunu; } // Panel23
    QWidget *sayfa(int k) const { return m_sayfalar.at(k - 1); } // Panel1 … Panel14
    // Tab panel of page k (1 … 14); slot 8 of set A is sPanel1, of set B sPanel20.
    QFrame *sekmePaneli(int k) const { return m_sekmePanelleri.at(k - 1); }
    QToolButton *sekmeDugmesi(int k) const { return m_sekmeDugmeleri.at(k - 1); }
    QFrame *okPaneliA() const { return m_okPaneliA; }
    // The grid's keys: the page tabs and the arrows of the two tab sets.
    // None takes the focus, which stays in the window's barcode field.
    QList<QToolButton *> tuslar() const;
    QFrame *okPaneliB() const { return m_okPaneliB; }
    // The eight panels of a tab set, top to bottom (set A: pages 1 … 7 and its arrow).
    QList<QFrame *> sekmeSetiA() const;
    QList<QFrame *> sekmeSetiB() const;
    int gorunenSayfa() const;

    // Page names and common colours; an unreadable colour keeps the design colour.
    void PLUBasliklariYukle(const HizliButonDolgusu::SayfaBasliklari &basliklar);
    // Caption font of all 448 labels for a screen of the given width.
    void HizliButonFontlari(int ekranGenisligi);
    // The full fill: captions, pictures and colours of the bound buttons;
    // unbound buttons get an empty caption. A picture or colour that cannot
    // be read leaves that part of the button as it was. Pictures are decoded
    // page by page, the shown page at once and every other page just before
    // it is first shown, so the window opens quickly with hundreds of photos.
    void HizliButonlariYukle(const QList<HizliButonDolgusu::BagliUrun> &urunler);
    // Gives button N a picture now (an empty one removes it); a picture of
    // the fill still waiting for that button is dropped.
    void resimAyarla(int n, const QPixmap &resim);
    bool resimBekliyor(int n) const { return !m_bekleyenResimler.at(n).isEmpty(); }
    // Captions of the bound buttons only, with the first or second price.
    void basliklariYenile(const QList<HizliButonDolgusu::BagliUrun> &urunler, bool ikinciFiyat);

    static void paneliBoya(QFrame *panel, const QColor &renk);
    static QColor panelRengi(const QFrame *panel);

public slots:
    void sayfayiGoster(int k);
    void setAyiGoster();  // arrow of set B: set A and page 1
    void setByiGoster();  // arrow of set A: set B and page 8

signals:
    // A button's label was clicked / pressed (selling and binding are the window's).
    void butonTiklandi(int n);
    void butonaBasildi(int n, Qt::MouseButton dugme);
    void sekmeyeBasildi(Qt::MouseButton dugme);

private:
    void sayfaResimleriniYukle(int k);
    QFrame *sekmeOlustur(const QString &panelAdi, const QString &dugmeAdi, const QString &baslik, int slot);

    QWidget *m_sekmeSutunu = nullptr;
    QList<QWidget *> m_sayfalar;
    QList<QFrame *> m_sekmePanelleri;
    QList<QToolButton *> m_sekmeDugmeleri;
    QFrame *m_okPaneliA = nullptr;
    QFrame *m_okPaneliB = nullptr;
    std::array<Buton, 450> m_butonlar{};
    std::array<QString, 450> m_bekleyenResimler; // picture files not decoded yet
};
