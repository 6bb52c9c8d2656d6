#pragma once

#include <QString>

#include <optional>

class Baglanti;
class Gorunum;

// The users table as the login sees it: the data module's view of
// `Kullanicilar` on the terminal connection. The filter it is left with is part
// of the state other windows rely on (the login leaves it on the user's rows).
class KullaniciTablosu
{
public:
    struct Satir
    {
        QString kullaniciAdi;
        QString kullaniciTipi;
    };

    virtual ~KullaniciTablosu() = default;

    virtual bool baglantiAcik() const = 0;
    virtual void filtreyiKaldir() = 0;
    // True when no row passes the current filter.
    virtual bool bos() const = 0;
    // Narrows the view to the rows whose `Sifre` equals the hash and moves to the first.
    virtual void sifreyeGoreSuz(const QString &sifreOzeti) = 0;
    // The current row; nullopt when no row passes the filter.
    virtual std::optional<Satir> gecerliSatir() const = 0;
    // `Sifre` of the administrator's row ("Yönetici"), found without touching the filter.
    virtual std::optional<QString> yoneticiSifreOzeti() const = 0;
};

// Checks the digits typed on the login keypad against the users table. There
// is no user name: the password alone names the user.
class GirisKontrolu
{
public:
    enum class Durum {
        SifreBos,       // nothing typed
        BaglantiKapali, // the terminal store is not open
        KullaniciYok,   // the users table has no rows
        SifreYanlis,    // no user has this password
        Basarili,
    };

    struct Sonuc
    {
        Durum durum = Durum::SifreBos;
        QString kullaniciAdi;  // upper-cased with Turkish rules
        QString kullaniciTipi; // as stored
    };

    explicit GirisKontrolu(KullaniciTablosu &tablo) : m_tablo(tablo) { }

    Sonuc dene(const QString &sifre);

    // The text shown for an outcome; empty for success.
    static QString mesaj(Durum durum);

    // The login window's default-password note is shown only while the
    // administrator still has the delivered password.
    static QString varsayilanSifre() { return QStringLiteral("1"); }
    bool varsayilanSifreGecerli() const;

private:
    KullaniciTablosu &m_tablo;
};

// The users table of the data module (`tableKullanicilar` on `baglanti2`).
class KullanicilarGorunumu : public KullaniciTablosu
{
public:
    KullanicilarGorunumu(Baglanti &baglanti2, Gorunum &tableKullanicilar)
        : m_baglanti2(baglanti2), m_tablo(tableKullanicilar) { }

    bool baglantiAcik() const override;
    void filtreyiKaldir() override;
    bool bos() const override;
    void sifreyeGoreSuz(const QString &sifreOzeti) override;
    std::optional<Satir> gecerliSatir() const override;
    std::optional<QString> yoneticiSifreOzeti() const override;

private:
    Baglanti &m_baglanti2;
    Gorunum &m_tablo;
};
