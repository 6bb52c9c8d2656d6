#pragma once

#include <functional>

class QProgressBar;

// A long write's progress on a window's bar, for as long as this lives: the
// bar is shown from 0 to `toplam` and hidden again however the write ended.
// Between two steps the till keeps painting and its timers keep running, but
// no window takes input until the write is done.
class IlerlemeGosterimi
{
public:
    IlerlemeGosterimi(QProgressBar *cubuk, int toplam);
    ~IlerlemeGosterimi();
    IlerlemeGosterimi(const IlerlemeGosterimi &) = delete;
    IlerlemeGosterimi &operator=(const IlerlemeGosterimi &) = delete;

    // The step to hand to the write: records done so far, of all.
    std::function<void(int bitti, int toplam)> adim() const;

private:
    QProgressBar *m_cubuk;
};
