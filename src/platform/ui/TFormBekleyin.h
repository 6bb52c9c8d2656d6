#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>

class QPushButton;

// The wait box "İŞLEMİNİZ BİRAZ ZAMAN ALABİLİR / LÜTFEN BEKLEYİNİZ..." shown
// centred on the screen while a long pass runs on the one thread. It blocks
// the window that started the pass and enables it again when it closes; it
// is painted before the pass starts, since nothing is painted during it.
class TFormBekleyin : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TasarimGenislik = 381;
    static constexpr int TasarimYukseklik = 182;

    // Shows and paints the box and disables `bekleyen` (may be null) until
    // the box is destroyed. `ekranGenisligi` 0: the primary screen's width.
    explicit TFormBekleyin(QWidget *bekleyen, int ekranGenisligi = 0);
    // Leaves `bekleyen` enabled or disabled as it was found.
    ~TFormBekleyin() override;

    TFormBekleyin(const TFormBekleyin &) = delete;
    TFormBekleyin &operator=(const TFormBekleyin &) = delete;

    // Runs `is` behind the box and gives back its result; the box is gone
    // when this returns, also when `is` throws.
    template<class Is>
    static auto bekle(QWidget *bekleyen, Is &&is)
    {
        TFormBekleyin kutu(bekleyen);
        return std::forward<Is>(is)();
    }

    QPushButton *sBitBtn1 = nullptr;

private:
    void boya();

    QPointer<QWidget> m_bekleyen;
    bool m_bekleyenAcikti = false;
};
