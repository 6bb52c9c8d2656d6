#pragma once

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
    explicit Islem(Baglanti &baglanti);
    ~Islem();
    Islem(const Islem &) = delete;
    Islem &operator=(const Islem &) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    Baglanti &m_baglanti;
    bool m_active = false;
};
