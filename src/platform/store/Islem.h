#pragma once

#include <functional>

class Baglanti;

// Writes that belong together (a sale, a return, a collection, a day close,
// an import batch): everything written on the connection while it lives is
// stored by commit() or, when it goes out of scope without one (an error
// was thrown half-way), none of it is.
//
//     Islem islem(veri.baglanti);
//     ... views and statements on veri.baglanti ...
//     islem.commit();
//
// A transaction opened inside another becomes a part of it that can fail
// on its own (a savepoint).
class Islem
{
public:
    // Yazma takes the store's write lock at once (SQLite) so a transaction
    // never fails half-way for another writer. Okuma only reads: every
    // statement sees the store as it was at the first one (one snapshot),
    // while other tills go on writing, so figures read by several statements
    // agree with each other.
    //
    // Guncel writes what was read and worked out before it began, its
    // statements sent back to back: on a server each statement takes the
    // rows as they are when it runs, so another till's sale meanwhile makes
    // it neither fail nor wait to run again. Its statements must lock and
    // read in one what they build on (a stock they replace, a price they
    // compare), name each row by what it was read by (its number and the
    // key it was found by, never a whole table) and write it only while it
    // still is what was read, counting the rows written: each statement
    // sees what other tills committed since the transaction began. On
    // SQLite it is Yazma.
    enum class Kip { Yazma, Okuma, Guncel };

    explicit Islem(Baglanti &baglanti, Kip kip = Kip::Yazma);
    ~Islem();
    Islem(const Islem &) = delete;
    Islem &operator=(const Islem &) = delete;

    void commit();
    void rollback();

    // Runs `is` (which opens its own Islem on `baglanti`) and, when it
    // fails with a GeciciVeriHatasi (another till won a conflict, the server
    // connection was lost), runs it again from the start, reconnecting
    // first when the connection is gone. `onceDene`, when given, runs before
    // each repeat: it settles work that may have been committed although the
    // answer was lost, and returns true when nothing is left to do. The last
    // failure is thrown when the tries are used up, or at once when the
    // server cannot be reached again. Inside an outer
    // transaction nothing is repeated: the outer one must start again.
    static void tekrarla(Baglanti &baglanti, const std::function<void()> &is,
                         const std::function<bool()> &onceDene = {}, int deneme = 8);
    bool isActive() const { return m_active; }

private:
    Baglanti &m_baglanti;
    bool m_active = false;
};
