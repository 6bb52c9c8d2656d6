#pragma once

#include <QWidget>

#include <functional>

class Baglanti;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class SayfaModeli;

// "EXCELDEN İÇERİ AKTAR": loads the sheet "Sayfa1" of a workbook (.xls or
// .xlsx) into a grid, checks every row and stores the rows as customers,
// matched on the mobile number. One workbook per window: after a load that
// passed, another needs a new window. The opener is disabled while it is open.
class TFormExcelCariAktar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Genislik = 796;
    static constexpr int Yukseklik = 526;

    explicit TFormExcelCariAktar(Baglanti &baglanti, QWidget *acan = nullptr);
    ~TFormExcelCariAktar() override;

    // The file dialog; gives the chosen path, empty when cancelled.
    using DosyaSecici = std::function<QString(QWidget *parent, const QString &filtre)>;
    static DosyaSecici setDosyaSecici(DosyaSecici secici);

    static QString yardimMetni();
    bool yuklu() const { return m_yuklu; }
    int satirSayisi() const;

    QPushButton *BitBtn14 = nullptr; // choose a workbook
    QPushButton *BitBtn16 = nullptr; // store the rows
    QPushButton *BitBtn15 = nullptr; // instructions
    QPushButton *BitBtn21 = nullptr; // "KAPAT"
    QLabel *Label29 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QProgressBar *ilerlemeCubugu = nullptr;

signals:
    // After an import was stored (the window closes next).
    void kaydedildi();

public slots:
    void BitBtn14Click();
    void BitBtn16Click();
    void BitBtn15Click();
    void kapatClick();

protected:
    void showEvent(QShowEvent *olay) override;

private:
    void yukle();
    void kaydet();

    Baglanti &m_b;
    SayfaModeli *m_model = nullptr;
    bool m_yuklu = false;
};
