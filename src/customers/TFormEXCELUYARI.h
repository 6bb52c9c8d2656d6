#pragma once

#include <QWidget>

#include <functional>

class Baglanti;
class QPushButton;

// "EXCEL": the small chooser of the sales-window FİNANS window: every
// customer out to a workbook, the import window, and "KAPAT". Modal to the
// FİNANS window, freed when it closes.
class TFormEXCELUYARI : public QWidget
{
    Q_OBJECT

public:
    // listeYenile: re-reads the FİNANS window's customer list after an import.
    TFormEXCELUYARI(QWidget *finans, Baglanti &baglanti, std::function<void()> listeYenile = {},
                    int ekranGenisligi = 0);

    QPushButton *Label2 = nullptr;  // export
    QPushButton *Label1 = nullptr;  // import window
    QPushButton *Label11 = nullptr; // "KAPAT"

public slots:
    void Label2Click();
    void Label1Click();
    void Label11Click();

protected:
    void showEvent(QShowEvent *olay) override;

private:
    Baglanti &m_b;
    std::function<void()> m_listeYenile;
};
