#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

class QLabel;
class QTimer;

// The price-look window: shows one product's name and price in large type
// over the sales window, which it blocks (window-modal) until it closes by itself
// after five seconds or by a touch on its close picture.
class TFormFiyatGor : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TasarimGenislik = 956;
    static constexpr int TasarimYukseklik = 636;

    // cagiran: the window blocked while the price shows; ekran: the
    // screen's size (empty: the primary screen's).
    explicit TFormFiyatGor(QWidget *cagiran, QSize ekran = {});
    ~TFormFiyatGor() override;

    void setUrun(const QString &urunAdi, const QString &fiyatMetni);

signals:
    // When the window closes.
    void kapandi();

public slots:
    void Timer1Timer();
    void sBitBtn1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FormCreate();

    QSize m_ekran;
    QLabel *m_urunAdi = nullptr;
    QLabel *m_urunFiyati = nullptr;
    QTimer *m_timer1 = nullptr;
};
