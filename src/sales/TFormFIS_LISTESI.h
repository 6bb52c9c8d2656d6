#pragma once

#include "sales/FisListesi.h"

#include <QAbstractTableModel>
#include <QSize>
#include <QWidget>

#include <optional>

class QTableView;
class VeriModulu;

// The stored receipts for the list, newest first, a page read from the store
// each time the view scrolls near the end of what it has.
class FisListesiModeli : public QAbstractTableModel
{
    Q_OBJECT

public:
    FisListesiModeli(FisListesi &liste, QObject *parent = nullptr);

    // Drops what was read and reads the first page.
    void yenile();
    std::optional<qint64> satisNo(int satir) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    FisListesi &m_liste;
    QList<FisOzeti> m_fisler;
    bool m_bitti = false;
};

// The receipt list ("FİŞ LİSTESİ"): preview or print a past receipt with its
// template, print the last receipt, or load a receipt's lines into the sales
// window's cart as a new sale. The caller is blocked while it is open.
class TFormFIS_LISTESI : public QWidget
{
    Q_OBJECT

public:
    TFormFIS_LISTESI(QWidget *cagiran, VeriModulu &veri, Baglanti &isBaglantisi, Baglanti &terminal,
                     QSize ekran = {});
    ~TFormFIS_LISTESI() override;

    FisListesiModeli *model() const { return m_model; }
    QTableView *izgara() const { return m_DBGrid1; }
    // Prints (or previews) the receipt with its template and the receipt printer.
    bool fisiYazdir(qint64 satisNo, bool onizle);

public slots:
    void sSpeedButton27Click(); // "SEÇİLİ FİŞİ GÖSTER"
    void sSpeedButton2Click();  // "SEÇİLİ FİŞİ DİREKT YAZDIR"
    void sSpeedButton3Click();  // "SON FİŞİ YAZDIR"
    void sSpeedButton4Click();  // "SEÇİLİ FİŞİ ÇAĞIR"
    void sSpeedButton1Click();  // "ÇIKIŞ"

signals:
    // The cashier asked to load this receipt into the cart; the list closes after.
    void fisCagir(qint64 satisNo);
    void kapandi();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::optional<qint64> seciliFis() const;

    VeriModulu &m_veri;
    FisListesi m_liste;
    QSize m_ekran;
    FisListesiModeli *m_model = nullptr;
    QTableView *m_DBGrid1 = nullptr;
};
