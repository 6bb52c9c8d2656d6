#include "platform/store/AktarimDongusu.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/VeriHatasi.h"

AktarimDongusu::AktarimDongusu(Baglanti &baglanti, Gecis gecis)
    : m_baglanti(baglanti)
    , m_gecis(gecis)
{
}

void AktarimDongusu::cerceve(Cerceve acilis, Cerceve kapanis)
{
    m_acilis = std::move(acilis);
    m_kapanis = std::move(kapanis);
}

AktarimDongusu::Sonuc AktarimDongusu::calistir(int toplam, const Hazirla &hazirla, const Yaz &yaz,
                                               const Hazirlik &ifadeler, const Ilerleme &ilerleme) const
{
    Sonuc sonuc;
    if (m_gecis == Gecis::OnceHizli) {
        try {
            sonuc = m_toplu ? topluGec() : gec(false, toplam, hazirla, yaz, ifadeler, ilerleme);
        } catch (const KilitBeklemesiHatasi &) {
            throw; // no record's fault: each would wait as long again
        } catch (const GeciciVeriHatasi &) {
            throw; // a lost session or a conflict: no record's fault either
        } catch (const VeriHatasi &) {
            sonuc = gec(true, toplam, hazirla, yaz, ifadeler, ilerleme);
        }
    } else {
        sonuc = gec(true, toplam, hazirla, yaz, ifadeler, ilerleme);
    }
    if (ilerleme)
        ilerleme(toplam, toplam);
    return sonuc;
}

AktarimDongusu::Sonuc AktarimDongusu::topluGec() const
{
    // A row reckoned with that another till took away meanwhile: prepared
    // again from the store as it is now. A lost session is not tried again:
    // a commit whose answer was lost may have stored the import.
    constexpr int Deneme = 3;
    for (int kalan = Deneme;; --kalan) {
        Sonuc sonuc;
        const TopluYazim yaz = m_toplu(sonuc);
        try {
            Islem islem(m_baglanti, Islem::Kip::Guncel);
            if (m_acilis)
                m_acilis();
            yaz();
            if (m_kapanis)
                m_kapanis();
            islem.commit();
            return sonuc;
        } catch (const GeciciVeriHatasi &) {
            if (kalan <= 1 || !m_baglanti.database().isOpen() || !m_baglanti.isAlive())
                throw;
        }
    }
}

AktarimDongusu::Sonuc AktarimDongusu::gec(bool dikkatli, int toplam, const Hazirla &hazirla, const Yaz &yaz,
                                          const Hazirlik &ifadeler, const Ilerleme &ilerleme) const
{
    Sonuc sonuc;
    Islem islem(m_baglanti);
    if (m_acilis)
        m_acilis();
    if (ifadeler)
        ifadeler();
    for (int i = 0; i < toplam; ++i) {
        if (ilerleme && i > 0 && i % IlerlemeAraligi == 0)
            ilerleme(i, toplam);
        const QString neden = hazirla(i);
        if (!neden.isEmpty()) {
            sonuc.redler.append({i, neden});
            continue;
        }
        Yazilan yazilan;
        if (!dikkatli) {
            yazilan = yaz(i); // a refusal ends the quick pass
        } else {
            try {
                Islem kayit(m_baglanti);
                yazilan = yaz(i);
                kayit.commit();
            } catch (const KilitBeklemesiHatasi &) {
                throw;
            } catch (const GeciciVeriHatasi &) {
                throw; // the store did not refuse the record: the transaction is gone
            } catch (const VeriHatasi &e) {
                sonuc.redler.append({i, e.metin()});
                if (ifadeler)
                    ifadeler();
                continue;
            }
        }
        if (yazilan == Yazilan::Yeni)
            ++sonuc.yeni;
        else
            ++sonuc.guncellenen;
    }
    if (m_kapanis)
        m_kapanis();
    islem.commit();
    return sonuc;
}
