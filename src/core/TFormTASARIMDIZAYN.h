#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class VeriModulu;

// "YAZICILAR TASARIM DIZAYN": how the till prints. Receipt modes of the five
// payment types, informal receipt and shipping label modes, the printers and
// receipt template, and the Z report; each group saved by its own "Kaydet".
class TFormTASARIMDIZAYN : public QWidget
{
    Q_OBJECT

public:
    // The settings menu that opened the window is blocked (window-modal) while it is open.
    // veri: the store whose rows the report designer previews with; null: none.
    explicit TFormTASARIMDIZAYN(QWidget *menu = nullptr, VeriModulu *veri = nullptr);
    ~TFormTASARIMDIZAYN() override;

    // The installed printers, in the system's order; tests put their own list here.
    using PrinterSource = std::function<QStringList()>;
    static PrinterSource setPrinterSource(PrinterSource source);
    static QStringList installedPrinters();

public slots:
    void sBitBtn1Click();
    void sBitBtn2Click();
    void sBitBtn3Click();
    void sBitBtn6Click();
    void sBitBtn8Click();
    void sBitBtn5Click();
    void sBitBtn9Click();
    void sBitBtn4Click();
    void sBitBtn7Click();
    void sSpeedButton17Click();
    void sSpeedButton1Click();
    void sSpeedButton2Click();
    void sSpeedButton6Click();

private:
    void FormCreate();
    QButtonGroup *choiceGroup(QGroupBox *box, const QString &setting, const QStringList &captions, int left, int top, bool sideBySide);
    QPushButton *saveButton(QWidget *parent, const QString &name, const QRect &geometry);
    void saveReceiptMode(int group);

    QWidget *m_menu;
    VeriModulu *m_veri;
    QList<QButtonGroup *> m_receiptModes;
    QButtonGroup *m_cargo = nullptr;
    QButtonGroup *m_informal = nullptr;
    QButtonGroup *m_zPaper = nullptr;
    QButtonGroup *m_zMode = nullptr;
    QComboBox *m_receiptPrinter = nullptr;
    QComboBox *m_receiptTemplate = nullptr;
    QComboBox *m_labelPrinter = nullptr;
    QComboBox *m_zPrinter = nullptr;
    QList<QPushButton *> m_tiles;
};
