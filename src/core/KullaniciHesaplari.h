#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Gorunum;

// The six login accounts as the users window edits them: the administrator
// in row 1 and the cashiers "Kullanıcı 1" … "Kullanıcı 5" in rows 2 … 6 of
// `Kullanicilar`. The login finds a user by the password hash alone, so no
// save may leave two rows with one hash; names stay unique too, since they
// are stamped on every sale and matched by the reports.
class KullaniciHesaplari
{
public:
    static const QStringList &hesapTurleri(); // "Yönetici", "Kullanıcı 1", …
    static const QStringList &sorular();      // the six security questions

    struct Hak
    {
        QString kutu;   // check box objectName
        QString baslik; // caption as shown
        QString sutun;  // column of Kullanicilar
    };
    // The 22 rights in the order the window lists them.
    static const QList<Hak> &haklar();

    // What the window copied of one row when it opened.
    struct Kopya
    {
        QString ad;
        QString sifre; // hash
        QString soru;
        QString cevap; // as stored (hash, or a text from an older store)
    };

    // Where a refusal sends the input focus.
    enum class Odak { Yok, Tekrar, EskiSifre, Soru, Cevap };

    struct Giris
    {
        int tur = -1; // index into hesapTurleri(); -1: none chosen
        QString ad;
        QString eskiSifre;
        QString yeniSifre;
        QString tekrar;
        QString soru; // empty: none chosen
        QString cevap;
        // The rights ticked for a cashier, in the order of haklar(), stored
        // with the rest of the row; nullopt leaves the stored rights alone.
        // The administrator's rights are always all granted.
        std::optional<QList<int>> haklar;
    };

    struct Sonuc
    {
        bool kaydedildi = false;
        QString mesaj;
        Odak odak = Odak::Yok;
    };

    // Copies the six rows; the view is left on row 6.
    explicit KullaniciHesaplari(Gorunum &tableKullanicilar);

    // Chooses an account: the view moves to its row and the row's name and
    // hash are copied again. Gives the copy.
    const Kopya &sec(int tur);
    const Kopya &kopya(int tur) const { return m_kopyalar.at(tur); }

    // The 22 right values of the chosen row, in the order of haklar(); a
    // box is ticked only for 1. The administrator's are all 1.
    QList<int> haklar(int tur);

    // "Tamam": the checks in order, then the save of the account's row with
    // its rights, in one write. The first failure writes nothing.
    Sonuc tamam(const Giris &g);

    // "Kullanıcıyı Kaldır" of a cashier: after the same proof, the row keeps
    // its number, type and name but loses its password, question and answer,
    // so nobody can log in with it until a password is given again.
    Sonuc kaldir(const Giris &g);
    static bool kaldirilabilir(int tur, const Kopya &kopya) { return tur >= 1 && !kopya.ad.isEmpty(); }

private:
    void satiraGit(int tur);
    Kopya satiriKopyala() const;
    // The first other row that holds the value in the column; 0 when none.
    int baskaSatir(const QString &sutun, const QString &deger, int kendiNo);
    // The refusal of the proof of the old state; nullopt when it holds.
    std::optional<Sonuc> kanit(const Giris &g) const;

    Gorunum &m_tablo;
    std::array<Kopya, 6> m_kopyalar;
};
