#pragma once

#include <QList>
#include <QString>

#include <functional>

class Baglanti;

// The loop of an import from a sheet: every record is stored in one
// transaction, so a failure of the store leaves either the whole import or
// nothing. A record the import refuses before writing, or one the store
// refuses, leaves no trace and is listed with its reason; the others are
// stored. The import says how a record is checked and written; the loop
// keeps the transaction, the counts, the refusals and the progress.
class AktarimDongusu
{
public:
    enum class Yazilan { Yeni, Guncellenen };

    // A record that was not stored, with the reason.
    struct Red
    {
        int satir = 0; // the record's position in the sheet, from 0
        QString neden;
    };

    struct Sonuc
    {
        int yeni = 0;
        int guncellenen = 0;
        QList<Red> redler;
    };

    // How a store refusal is kept to its record.
    enum class Gecis {
        // Every record on a savepoint of its own.
        HerKayitAyri,
        // All records straight on; should the store refuse one, everything
        // is undone and the records are written again, each on its own
        // savepoint. Quicker when refusals are rare.
        OnceHizli,
    };

    // Checks and converts a record before anything is written: the reason it
    // is refused, empty when it may be written.
    using Hazirla = std::function<QString(int satir)>;
    // Writes the record hazirla() has just passed; throws VeriHatasi when the
    // store refuses it.
    using Yaz = std::function<Yazilan(int satir)>;
    // Makes the import's statements (again): before each pass and after a
    // refusal, as a statement that failed keeps the values bound to it.
    using Hazirlik = std::function<void()>;
    // bitti, toplam: records done so far, every few hundred records and once
    // at the end.
    using Ilerleme = std::function<void(int bitti, int toplam)>;

    AktarimDongusu(Baglanti &baglanti, Gecis gecis);

    // Work of the import's own inside each pass's transaction: `acilis` once
    // it is open, before the first record; `kapanis` after the last record,
    // just before the commit. A pass that is undone takes their work with it.
    using Cerceve = std::function<void()>;
    void cerceve(Cerceve acilis, Cerceve kapanis);

    // Imports that name the same table are written one after the other on
    // a server: each pass's transaction first takes a lock on `tablo` that
    // only another such import waits for (sales and reads go on), before
    // it reads anything, so its statements see what an import stored
    // meanwhile and two imports of one sheet never both add its rows. On
    // SQLite every transaction of a writer holds the store alone already.
    void siraylaYaz(const QString &tablo) { m_tablo = tablo; }

    // A quick pass of the import's own, for Gecis::OnceHizli, in two steps.
    // `hazirla(sonuc)` runs before the pass's transaction: it checks every
    // record, reads from the store what it needs, works out the rows and
    // builds the bound values of its statements, adding its counts and the
    // records it refused before writing to `sonuc`. The write it returns then
    // sends those statements back to back inside the pass's one transaction
    // (after `acilis`, before `kapanis`), which takes each row as it is when
    // a statement writes it (Islem::Kip::Guncel): the till does no work of
    // its own while the server holds rows for it, so neither a slow till is
    // ended for idling nor another till's sale meanwhile undoes the pass.
    // Each statement names the rows it reckoned with by what they were
    // looked up by (a product's number and barcode, not the number alone)
    // and adds a row only while none has its key, so it writes nothing that
    // changed meanwhile. The write throws GeciciVeriHatasi when a statement
    // wrote fewer rows than it holds (another till deleted or re-keyed one,
    // or an import stored one meanwhile): the pass is then prepared and
    // written again, from the store as it is then. Should the store refuse
    // a statement, the pass is undone and the records are written again
    // each on its own savepoint, as after a refusal in the record-by-record
    // quick pass.
    //
    // On SQLite `hazirla` runs inside the transaction instead, so another
    // import can never store a barcode this one found missing. The store is
    // written by one connection at a time there: from `hazirla` to the
    // commit no other till stores a sale, and a sale that waits longer than
    // its 10 s is refused. Most of that hold is the write and the commit;
    // `hazirla` is about a quarter of it (bench_excelaktarimi,
    // BM_KlasorKilidi), so taking it out of the transaction would not keep
    // a large import from holding the other tills' sales.
    using TopluYazim = std::function<void()>;
    using Toplu = std::function<TopluYazim(Sonuc &sonuc)>;
    // The rows one statement of a quick pass writes at most.
    static constexpr int TopluParti = 10000;
    void toplu(Toplu hazirla) { m_toplu = std::move(hazirla); }

    // Runs records 0 … toplam - 1. Throws VeriHatasi when the store fails as
    // a whole (the transaction cannot be opened or committed, the server
    // connection was lost); nothing is stored then.
    Sonuc calistir(int toplam, const Hazirla &hazirla, const Yaz &yaz, const Hazirlik &ifadeler,
                   const Ilerleme &ilerleme = {}) const;

    // How many records pass between two progress calls.
    static constexpr int IlerlemeAraligi = 500;

    // What a list of refused records quotes of a record's text: its start,
    // as every message quotes a text (Texts::quoted), with each character
    // the text rule refuses (a line break, a tab, an invisible one) shown
    // as "�" (U+FFFD). The record is seen where it holds such a character,
    // and the list keeps one line a record, read left to right, however
    // the text would break or turn it.
    static QString alinti(const QString &metin);

private:
    void sirayaGir() const;
    Sonuc topluGec() const;
    Sonuc gec(bool dikkatli, int toplam, const Hazirla &hazirla, const Yaz &yaz, const Hazirlik &ifadeler,
              const Ilerleme &ilerleme) const;

    Baglanti &m_baglanti;
    Gecis m_gecis;
    Cerceve m_acilis;
    Cerceve m_kapanis;
    Toplu m_toplu;
    QString m_tablo;
};
