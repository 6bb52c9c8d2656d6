#pragma once

#include <QWidget>

class VeriModulu;

// The about box "VELDKAS": the program's name, a thank-you line, the
// maker's lines, and three shortcuts: the remote-support program named in
// the settings, and the chat and review links kept in the store.
class TFormHakkinda : public QWidget
{
    Q_OBJECT

public:
    // `veri` may be null: the two links then say they are not set.
    explicit TFormHakkinda(VeriModulu *veri, QWidget *dashboard = nullptr);
    ~TFormHakkinda() override;

    // The maker's web page that a click on the frame opens; empty: none.
    static QString ureticiAdresi();

public slots:
    void Image1Click(); // "UZAKTAN BAĞLANTI"
    void Image2Click(); // "WHATSAPP İLETİŞİM"
    void Image3Click(); // "BİZE YORUM YAPIN"
    void GroupBox1Click();
    void OKButtonClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The design size; the window scales by the screen width over the
    // reference width.
    static constexpr int TasarimGenislik = 638;
    static constexpr int TasarimYukseklik = 330;
    static constexpr double ReferansGenislik = 1030;

    QString baglantiMetni(const QString &sutun);
    void baglantiyiAc(const QString &metin);

    VeriModulu *m_veri;
    QWidget *m_grup = nullptr;
};
