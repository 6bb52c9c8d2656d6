#pragma once

#include "core/Oturum.h"
#include "platform/settings/Ayarlar.h"
#include "sales/AcikSatis.h"
#include "quickbuttons/HizliButonDolgusu.h"
#include "sales/SatisOdemesi.h"
#include "sales/SepetToplami.h"
#include "sales/TFormDialog.h"
#include "sales/TeraziAgirligi.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Baglanti;
class HizliButonIzgarasi;
class QAbstractButton;
class QAction;
class QMenu;
class Sepet;
class SepetGirisi;
struct GirisUrunu;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Gosterge;
class TeraziOkuyucu;
class QTableView;
class QTimer;
class QToolButton;
class SepetModeli;
class TiklanirEtiket;
class TFormCOKLUODEME;
class Baglanti;
class VeriModulu;
namespace FisBasligi { struct Girdi; }
namespace HizliButonBaglama { struct Urun; }
namespace UrunAdlari { class AdListesi; }

// Who is selling and on which store: what the navigation hands the sales
// window, the session with the live connections and the window's hooks.
struct SatisOturumu : Oturum
{
    // The live connections, read at every use: re-pointing the business
    // store moves lookups and storing together. Without them the data
    // module's baglanti and baglanti2 serve.
    Baglanti *baglanti = nullptr;  // business tables (products, customers, sales)
    Baglanti *baglanti2 = nullptr; // the terminal's own tables (users, cart, page names)
    bool ikinciEkran = false; // the customer's second monitor is already open
    // The live connections the window's own reads go through (receipt
    // number, rights, quick buttons, name lists); when not given, those of
    // veriModulu.
    Baglanti *isBaglantisi = nullptr;
    Baglanti *yerelBaglanti = nullptr;

    // What the window tells the program's navigation: POSKapali of the login
    // window ticked or cleared, and a logout asked for from the user label
    // (the login empties its password and no dashboard stays open).
    std::function<void(bool kapali)> posKapali;
    std::function<void(bool formanaAcik)> oturumKapat;
};

// The sales window: the cashier's home screen with the cart, the entry
// fields, the payment keys, the command tiles and the 448 quick-sale buttons.
// It lays itself out for the screen it is opened on and frees itself when
// closed.
class TFormUrunSatis : public QWidget
{
    Q_OBJECT

public:
    // ekran: the screen's size; empty means the primary screen's.
    TFormUrunSatis(QWidget *sahip, const SatisOturumu &oturum, QSize ekran = {});
    ~TFormUrunSatis() override;

    const SatisOturumu &oturum() const { return m_oturum; }
    QSize ekran() const { return m_ekran; }
    HizliButonIzgarasi *izgara() const { return m_izgara; }
    // The grid's view of the cart, newest line first until a line is added.
    SepetModeli *dsGeciciSatilanUrunler() const { return m_sepetModeli; }
    // The sale in progress: the open cart, its total, modes and payment.
    AcikSatis &acikSatis() { return *m_satis; }
    Sepet &sepet() { return m_satis->sepet(); }
    const SatisOdemesi &odeme() const { return m_satis->odeme(); }
    // The customer of the sale (as the customer list hands it on): the
    // number and the name the customer field shows; an empty name clears it.
    void musteriSec(std::optional<qint64> musteriNo, const QString &adiSoyadi);

    Baglanti &isBaglantisi() const;
    Baglanti &terminalBaglantisi() const;

    // The running total of the open cart (AcikSatisToplami) and the line counter (SiraNo).
    SepetToplami &sepetToplami() { return m_satis->toplam(); }
    Money AcikSatisToplami() const { return m_satis->toplam().toplam(); }
    int SiraNo() const { return m_satis->toplam().siraNo(); }

    // Rights gate of a guarded command: true when the user may run it; a
    // refusal shows its message.
    bool YetkiKontrolu(SatisKomutu komut);
    // The pending receipt number; a failure is shown and gives none.
    std::optional<qint64> SiradakiSatisNo();
    bool SatisNoKullanimda(const QString &satisNo);

    // Shows the running total (with the font for its length) and hands the
    // texts to the pole display and the second monitor when they are in use.
    void ToplamGoster(const QString &urunMetni = {}, const QString &fiyatMetni = {});
    void ToplamFontAyarla();

    // The cart's post rule: the running total moves by the change of the
    // line's total, as the cart worked it out; returns the new line total.
    Money tableGeciciSatilanUrunlerBeforePost(Money eskiSatirTutari, Money yeniSatirTutari);
    void tableGeciciSatilanUrunlerAfterPost();
    void tableGeciciSatilanUrunlerAfterDelete();

    // The opening's fill of the page tabs and the 448 quick-sale buttons.
    void PLUBasliklariYukle();
    void HizliButonFontlari();
    void HizliButonlariYukle();

    // Devices, each set up by its own routine; a missing or failing device
    // never stops the window from opening.
    void TeraziBagla();
    void TeraziYenidenBagla();
    void GostergeBagla();
    void IkinciEkraniAc();
    void IkinciEkranSepetiBagla();

    bool formanaAcik() const;
    void setFormanaAcik(bool acik);

    // Leaving or returning through the menu key: the clock stops before the
    // window goes; back at the sale the barcode field takes the keys.
    void saatiDurdur();
    void barkodaOdaklan();

signals:
    // The "•MENÜ•" key; the program's navigation answers it.
    void menuIstendi();
    // "MASA ÜSTÜ": the program goes out of the way; the navigation minimises its windows.
    void masaUstuIstendi();

public:

    // Item entry (TFormUrunSatis_giris.cpp). SepeteUrunEkle appends the
    // product as a cart line; a weight read from a scale's barcode replaces
    // the quantity rule; `tonla` sounds the scan tone once the line is sure
    // to be added. False when no line was added.
    bool SepeteUrunEkle(const GirisUrunu &urun, std::optional<Quantity> barkodAgirligi = std::nullopt,
                        bool tonla = false);
    // The product list hands the product the cashier picked.
    void listedengelenUrunClick(const GirisUrunu &urun);
    // The last weight the scale delivered; the scale's polling writes it.
    TeraziAgirligi &teraziAgirligi() { return m_teraziAgirligi; }

public slots:
    // Payment commands (TFormUrunSatis_odeme.cpp).
    void NakitSatisClick();          // "NAKİT"
    void KartliSatisClick();         // "KART"
    void VeresiyeSatis2Click();      // "VERESİYE": its checks, then veresiyeSatisGizliClick
    void veresiyeSatisGizliClick();
    void sSpeedButton33Click();      // "İNTERNET SATIŞI"
    void VeresiyeSatisClick();       // "ÇOKLU ÖDEME": opens the split payment
    bool CokluOdemeButonClick();     // the split payment's completion with the parts it accepted
    // Stores the open sale; false (the error shown, the cart unchanged) when it was not stored.
    bool SatisTamamClick();
    // Prints or previews the receipt of the open cart; false when it did not print.
    bool SatisFisiYazdir(bool onizleme);

    // Hold and recall (TFormUrunSatis_bekleme.cpp).
    void sSpeedButton25Click();   // "MÜŞTERİ BEKLET": opens the hold dialog
    void beklemeyeAlClick();      // sums the cart again and shows the total
    // The receipt list (TFormUrunSatis_fisler.cpp).
    void sSpeedButton62Click();   // "FİŞ LİSTESİ"
    // Loads the past receipt's lines into the cart as a new sale (asks first when the cart has lines).
    void SonFisiCagirClick(qint64 satisNo);
    void sSpeedButton32Click();   // "YAZDIR": the print menu of the open cart

    void ButtonSilClick();        // "SATIŞ İPTAL"
    void sSpeedButton34Click();   // "ÇEKMECE"
    void gramajClick();           // DENSI: disconnect the scale
    void TeraziButonClick();      // "Terazi": connect the DENSI scale again
    void SatisEkraniniSifirla();
    void KuallaniciLabelDblClick();
    // The menu key: the closing question for a cashier, the menu pop-up for the administrator.
    void Button3Click();
    // "ÜRÜN EKLE": the product record window for a new product.
    void sSpeedButton27Click();

    // Completing the product name as it is typed (TFormUrunSatis_adlar.cpp).
    void adTamamlamayiHazirla();
    void urunAdiYazildi(const QString &metin);
private:
    UrunAdlari::AdListesi *m_urunTamamlama = nullptr;
    QString m_urunAdiYazilan; // what was typed, without the completion
public slots:
    // The low-stock strip closing itself (TFormUrunSatis_uyari.cpp).
    void uyariPaneliniHazirla();
    // Focus after a cart cell edit
    void izgaraOdaginiHazirla();
    void barkodOdaginiHazirla();
    void barkodaDon();
    // A window this one opened has closed (the product record, the return
    // window, the cash summary, the discount): the barcode field and the
    // window's activation come back once it is gone.
    void pencereKapaninca();
    // Cart line edits, discounts and free sale (TFormUrunSatis_satirlar.cpp).
    void silClick();              // "SATIR SİL"
    void sSpeedButton23Click();   // "SATIR MİKTARI": the amount keypad for the line's quantity
    void sSpeedButton22Click();   // "SATIR FİYATI": the amount keypad for the line's unit price
    void sSpeedButton60Click();   // "İNDİRİM": the discounts window
    void sSpeedButton24Click();   // "SERBEST SATIŞ": the free-sale keypad
    void barkodTusTakimiAc();     // the barcode field's amount keypad
    // What the keypads and the discounts window hand back; false (the reason
    // shown) when the cart was left as it was.
    bool SatisMiktarClick(const QString &metin);
    bool SatisFiyatClick(const QString &metin);
    bool genelIndirimUygula(const QString &indirim);
    bool seciliUruneIndirimUygula(const QString &indirim);
    bool FiyatlaSatClick(const QString &tutar, const QString &etiket);
    // The one total rule after every change to the cart: the sum of the line
    // totals less the sale's discount, shown with the pole display's texts.
    void toplamiYenile(const QString &urunMetni = {}, const QString &fiyatMetni = {});
    // The cart line selected in the grid (the newest when none is); 0 for an empty cart.
    qint64 seciliSatirNo() const;
    void satirKomutlariniHazirla();
    void satirTusTakimiAc(bool miktar);
    bool satirDegeriVer(bool miktar, const QString &metin);
    // Returns and exchanges (TFormUrunSatis_iade.cpp): "İADE"; the sale an
    // exchange's value is carried into; the question before that value is dropped.
    void sSpeedButton26Click();
    void degisimyapClick(qint64 satisNo, Money deger);
    bool degisimAlacaginiBirak();
    void yarimKalanDegisimiTamamla();
    void iadeKomutlariniHazirla();
    // Toolbar, on-screen keyboard keys and low-stock warning (TFormUrunSatis_arac.cpp).
    void sSpeedButton63Click(); // "MASA ÜSTÜ": minimises the program
    void sSpeedButton19Click(); // the keyboard for the customer field
    void sSpeedButton20Click(); // the keyboard for the product-name field
    void Image1Click();         // opens or closes the low-stock panel while the sign shows
    void sBitBtn2Click();       // "KAPAT BİR DAHA GÖSTERME"
    void sLabelFX1Click();      // the low-stock report
    void aracKomutlariniHazirla();
    void uyariyiYakSondur();    // the once-a-second blink of the low-stock sign
    // Quick-sale buttons, the product list, colours and second price (TFormUrunSatis_butonlar.cpp).
    void Label419Click(int n);                          // a button's click: sell or offer to bind
    void Label419MouseDown(int n, Qt::MouseButton dugme); // Label450, and the button menu on the right button
    void sSpeedButton55MouseDown(Qt::MouseButton dugme);  // the page menu on the right button
    void N1Click();  // "BUTONA ÜRÜN EKLE"
    void N2Click();  // "BUTONDAN ÜRÜN KALDIR"
    void R1Click();  // "ÜRÜNE RESİM EKLE"
    void R2Click();  // "ÜRÜNDEN RESİM KALDIR"
    void B1Click();  // "BUTON RENGİNİ DEĞİŞTİR"
    void R3Click();  // "PLU ADI-RENGİ DEĞİŞTİR"
    void BitBtn12Click(); // "2. FİYAT"
    // Binds the product to button N and paints the button (the picker's hand-back).
    void HizliButonaUrunAta(qint64 urunNo, const QString &numara);
    // Where button pictures are kept and the file the picture command reads;
    // tests point them elsewhere.
    void setResimKlasoru(const QString &klasor) { m_resimKlasoru = klasor; }
    void setResimSecici(std::function<QString()> secici) { m_resimSecici = std::move(secici); }
private:
    void hizliButonKomutlariniHazirla();
    bool butonaUrunSorusu(int n);
    // The button whose menu is open, for a cashier with the right to edit buttons.
    std::optional<int> menudekiButon();
    // The product on button n; a free button offers to bind one instead.
    std::optional<HizliButonBaglama::Urun> menudekiUrun(int n);
    void urunListesiniAc(int n);
    void butonuBosalt(int n);
    QString resimKlasoru() const;
    QString m_resimKlasoru;
    std::function<QString()> m_resimSecici;
public slots:
    // customer accounts: "CARİ" opens the touch FİNANS window
    void sSpeedButton29Click();
    void cariKomutlariniHazirla();
    // Cash desk: "KASA EKSTRE" opens the cash summary.
    void kasaKomutlariniHazirla();
    void sSpeedButton39Click();
    // reports: "RAPOR" opens the reports window
    void raporKomutlariniHazirla();
    void sSpeedButton38Click();
    void Timer999Timer();
    void yerelDepoNotunuGoster();

    // Item entry: also called with Enter by the keypads after they wrote the field.
    void seriNumarasiKeyDown(int key);
    void urunAdiKeyDown(int key);
    void comboMusteriAdiChange(const QString &metin);
    void BitBtn11Click(); // "FİYAT GÖR"
    void BitBtn14Click(); // multiplier pages
    void BitBtn15Click();
    void BitBtn16Click();
    void BitBtn1Click(); // "Stok Listesi"
    void BitBtn2Click(); // "Cari Listesi"
    void sBitBtn1Click(); // closes the unregistered-barcode report
    void DBGrid1DblClick();
    void DBGrid1Exit();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *olay) override;

private:
    void kontrolleriOlustur();
    void FormCreate();
    void duzeniUygula();
    void kombolariDoldur();
    void musteriListesiniYenile();
    void temaUygula();
    void GostergeUrunYaz();
    void GostergeHosgeldin();
    void IkinciEkranToplamGoster(const QString &toplamMetni);
    void teraziAgirligiGeldi(const QString &metin, std::optional<double> kilogram);
    void teraziyiBagla(const Ayarlar::TeraziAyari &ayar, bool mesajla);
    QString dukkanAdi();
    void TukenecekUrunleriSay();
    void hataGoster(const QString &metin);
    // Shows the sale's payment and modes in the hidden controls that mirror them.
    void odemeyiYansit();
    void modlariYansit();
    void yeniOdeme();
    void cokluOdemeTamamlandi(const OdemeKurallari::ParcaTutarlari &parcalar);
    // A line command's check before its right: the empty cart, a free-sale line.
    bool satirKomutuEngellendi(SatisKomutu komut);
    void soruCevaplandi(TFormDialog *soru, TFormDialog::Cevap cevap, const QString &satisNotu);
    bool satisiKaydet();
    bool fisiYazdir(bool onizleme);
    void filtreleriKaldir(const QStringList &gorunumler);
    void sepetiYenile();
    void odemeKomutlariniHazirla();
    void beklemeKomutlariniHazirla();
    bool odemeKontrolleri(OdemeTuru tur);
    bool odemeyiBaslat(OdemeTuru tur);
    // Gives the payment its number and the cart lines the same; false (the
    // error shown) when the store gave none.
    bool odemeNumarasiniAl(bool fisOnceYazilir);
    FisBasligi::Girdi fisBasligi() const;
    void girisiBagla();
    SepetGirisi &sepetGirisi();
    void carpanTusuClick(QAbstractButton *tus);
    void carpanSayfasi(int sayfa);
    void FiyatGoster(const GirisUrunu &urun);
    void KayitsizBarkod(const QString &barkod);
    bool sepetSatiriDuzenle(qint64 urunSatisNo, int sutun, const QString &metin);
    void sepetiYenidenAc(qint64 seciliSatir);

    SatisOturumu m_oturum;
    QSize m_ekran;
    std::unique_ptr<AcikSatis> m_satis;
    QString m_gostergeUrunMetni, m_gostergeFiyatMetni, m_gostergeToplamMetni, m_gostergeSatirSayisi;
    QList<HizliButonDolgusu::BagliUrun> m_bagliUrunler;
    // The combos' lists, read from the store a page at a time.
    UrunAdlari::AdListesi *m_urunAdlari = nullptr;
    UrunAdlari::AdListesi *m_musteriAdlari = nullptr;

    HizliButonIzgarasi *m_izgara = nullptr;
    SepetModeli *m_sepetModeli = nullptr;

    QWidget *m_panel15 = nullptr, *m_panel16 = nullptr, *m_panel20 = nullptr, *m_panel32 = nullptr;
    QWidget *m_panel17 = nullptr, *m_panel18 = nullptr, *m_panel19 = nullptr, *m_panel21 = nullptr,
            *m_panel22 = nullptr;
    QList<QFrame *> m_solKutular, m_sagKutular, m_odemeUst, m_odemeAlt;
    QLineEdit *m_seriNumarasi = nullptr;
    QComboBox *m_urunAdi = nullptr;
    QComboBox *m_comboMusteriAdi = nullptr;
    QLabel *m_labelToplamTutar = nullptr;
    QLabel *m_label451 = nullptr, *m_gramaj = nullptr, *m_gramajKAPALI = nullptr;
    QLineEdit *m_sEdit1 = nullptr;
    QTableView *m_DBGrid1 = nullptr;
    TiklanirEtiket *m_kullaniciLabel = nullptr;
    QLabel *m_tarihTimeri = nullptr, *m_saatTimeri = nullptr, *m_warningLabel = nullptr;
    QLabel *m_yerelDepoLabel = nullptr; // shown while sales go to this till's own file
    QAbstractButton *m_menuTusu = nullptr; // sSpeedButton40
    QAbstractButton *m_beklet = nullptr;   // sSpeedButton5
    // Hidden controls that mirror the sale and the window's modes; none is read back.
    QLineEdit *m_indirim = nullptr, *m_edit2 = nullptr, *m_edit4 = nullptr;
    QCheckBox *m_gostergeAcik = nullptr, *m_formanaAcik = nullptr;
    QCheckBox *m_fiyatGorAktif = nullptr, *m_fiyatModu = nullptr, *m_densiAktiflik = nullptr,
              *m_uyariGosterme = nullptr;
    QMap<OdemeTuru, QCheckBox *> m_odemeBayraklari;
    QLabel *m_musteriNoEtiketi = nullptr, *m_label450 = nullptr;
    QLabel *m_cokluNakit = nullptr, *m_cokluKart = nullptr, *m_cokluBorc = nullptr;
    // Window state the controls above show.
    bool m_formanaAcikDurumu = false, m_gostergeAcikDurumu = false, m_densiAktif = false, m_uyariKapali = false;
    int m_menuButonu = 0; // the quick-sale button whose menu is open
    // Every key of the window by its name; the command tiles are found by it.
    QHash<QString, QAbstractButton *> m_tuslar;
    QAbstractButton *tus(const char *ad) const;
    QList<QFrame *> m_sayfaKutulari; // the three "»" tiles of the multiplier pages
    QPushButton *m_teraziButon = nullptr, *m_memoKapat = nullptr;
    QPlainTextEdit *m_memo1 = nullptr;
    QLabel *m_image1 = nullptr, *m_sLabelFX1 = nullptr;
    QFrame *m_sSplitView1 = nullptr;
    QMenu *m_popupMenu1 = nullptr, *m_popupMenu2 = nullptr;
    QAction *m_b1 = nullptr, *m_r3 = nullptr;
    QObject *m_gramajTiklamasi = nullptr;
    TeraziOkuyucu *m_comPort1 = nullptr; // the scale
    Gosterge *m_comPort2 = nullptr;      // the pole display
    QTimer *m_timer1 = nullptr, *m_timer2 = nullptr, *m_timer3 = nullptr, *m_timer999 = nullptr;
    QPointer<TFormCOKLUODEME> m_cokluOdeme;
    std::unique_ptr<SepetGirisi> m_sepetGirisi;
    TeraziAgirligi m_teraziAgirligi;
    // Focus moves of the whole application reach the window only while it is whole.
    QMetaObject::Connection m_odakBaglantisi;
    QMetaObject::Connection m_izgaraOdakBaglantisi;
};
