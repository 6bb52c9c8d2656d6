#pragma once

#include <QString>

#include <future>
#include <thread>

// Another till on the same server store, selling on a thread of its own:
// a sale lowers the product's stock by one and writes its movement, as a
// till's sale does, in one transaction.
class SatanKasa
{
public:
    explicit SatanKasa(const QString &uri);
    ~SatanKasa();
    SatanKasa(const SatanKasa &) = delete;
    SatanKasa &operator=(const SatanKasa &) = delete;

    // Begins the sale of one of product `urunNo` and returns once it holds
    // the product's row; the sale commits `tutmaMs` milliseconds later.
    void sat(qlonglong urunNo, int tutmaMs);
    // Waits for the sale begun last to end: empty when it was stored,
    // otherwise the text of the error it ended with.
    QString bitir();

private:
    QString m_uri;
    int m_sayac = 0;
    std::thread m_is;
    std::future<QString> m_sonuc;
};
