#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// Writes short transactions into a SQLite store file on a thread and through
// a connection of its own, so that a transaction's wait for the disk
// overlaps the caller's other work: a shared-store sale's marker goes to the
// till's disk while the sale's statements travel to the server. Each
// transaction waits for the disk before it counts as written
// (synchronous=FULL).
//
// Only for a store in write-ahead mode, where the caller's own connection,
// reading meanwhile, cannot hold this one's commit back.
class AyriYazici
{
public:
    struct Ifade
    {
        QByteArray sql;
        QList<QByteArray> metinler; // bound in order, as texts
    };

    // One transaction under way. Waiting is what makes it safe to go on as
    // if it were written; one that goes out of scope unasked is waited for
    // all the same, so that it never lands after what comes next.
    class Yazim
    {
    public:
        Yazim(Yazim &&other) noexcept;
        Yazim &operator=(Yazim &&) = delete;
        ~Yazim();
        // False, with the engine's message in `hata`, when the transaction
        // was not written (the file would not open, the store stayed busy,
        // the disk failed); the engine rolled it back.
        bool bekle(QString *hata = nullptr);

    private:
        friend class AyriYazici;
        explicit Yazim(AyriYazici *yazici);
        AyriYazici *m_yazici;
    };

    explicit AyriYazici(const QString &dosya);
    ~AyriYazici();
    AyriYazici(const AyriYazici &) = delete;
    AyriYazici &operator=(const AyriYazici &) = delete;

    // Starts one transaction of these statements, after the one before.
    [[nodiscard]] Yazim baslat(QList<Ifade> ifadeler);

private:
    void calis();
    bool yaz(const QList<Ifade> &ifadeler, QString *hata);
    bool sonucuBekle(QString *hata);

    const QString m_dosya;
    struct sqlite3 *m_db = nullptr; // the thread's own, opened at its first transaction
    std::mutex m_kilit;
    std::condition_variable m_kosul;
    QList<Ifade> m_ifadeler;
    bool m_isVar = false;
    bool m_dur = false;
    bool m_sonuc = false;
    QString m_hata;
    std::thread m_is;
};
