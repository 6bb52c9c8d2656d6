#include "platform/store/AktarimDongusu.h"

#include "platform/store/Islem.h"
#include "platform/store/VeriHatasi.h"

#include <algorithm>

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
            sonuc = m_toplu ? topluGec(toplam) : gec(false, toplam, hazirla, yaz, ifadeler, ilerleme);
        } catch (const KilitBeklemesiHatasi &) {
            throw; // no record's fault: each would wait as long again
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

AktarimDongusu::Sonuc AktarimDongusu::topluGec(int toplam) const
{
    Islem islem(m_baglanti);
    if (m_acilis)
        m_acilis();
    Sonuc sonuc;
    for (int bas = 0; bas < toplam; bas += TopluParti)
        m_toplu(bas, std::min(toplam, bas + TopluParti), sonuc);
    if (m_kapanis)
        m_kapanis();
    islem.commit();
    return sonuc;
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
