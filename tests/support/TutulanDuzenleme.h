#pragma once

#include <QString>
#include <QVariantList>

#include <future>
#include <thread>

// Another till editing a row of the same store, on a thread and a
// connection of its own: its statement runs in a transaction that holds the
// row, uncommitted, until another session waits for it, and then commits.
// What the other session read before the commit is the row as it was.
class TutulanDuzenleme
{
public:
    // `yer`: a server URI, or the path of an SQLite store file.
    explicit TutulanDuzenleme(const QString &yer);
    ~TutulanDuzenleme();
    TutulanDuzenleme(const TutulanDuzenleme &) = delete;
    TutulanDuzenleme &operator=(const TutulanDuzenleme &) = delete;

    // Runs `sql` with `degerler` bound and returns once it holds what it
    // wrote. It commits as soon as another session waits for its locks (on
    // a server), or after `tutmaMs` (on SQLite, where a waiter cannot be
    // seen: the writer it holds off waits in its own process), and at the
    // latest after `enCokMs` either way.
    void duzenle(const QString &sql, const QVariantList &degerler, int tutmaMs = 1000, int enCokMs = 30000);
    // Waits for the edit to end: empty when it was stored, otherwise the
    // text of the error it ended with. Whether a waiter was seen before the
    // commit (always false on SQLite) goes to `beklenen`.
    QString bitir(bool *beklenen = nullptr);

private:
    QString m_yer;
    int m_sayac = 0;
    std::thread m_is;
    std::future<std::pair<QString, bool>> m_sonuc;
};
