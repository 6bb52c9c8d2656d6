#include "platform/store/AktarimDongusu.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"

#include <optional>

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

void AktarimDongusu::sirayaGir() const
{
    if (m_tablo.isEmpty() || m_baglanti.dialect() != Dialect::Postgres)
        return;
    // The one mode that waits for itself and for no row write: sales,
    // saves and reads of the table go on while an import holds it. A lock
    // statement takes no snapshot, so a pass under REPEATABLE READ that
    // begins with it reads the store after the import it waited for.
    Sorgu(m_baglanti, QStringLiteral("LOCK TABLE %1 IN SHARE UPDATE EXCLUSIVE MODE").arg(m_baglanti.quote(m_tablo)))
        .exec();
}

AktarimDongusu::Sonuc AktarimDongusu::topluGec() const
{
    // A row reckoned with that another till took away or changed
    // meanwhile: prepared again from the store as it is now. A lost session
    // is not tried again: a commit whose answer was lost may have stored
    // the import.
    constexpr int Deneme = 3;
    const bool sunucu = m_baglanti.dialect() == Dialect::Postgres;
    for (int kalan = Deneme;; --kalan) {
        try {
            std::optional<Islem> islem;
            if (!sunucu)
                islem.emplace(m_baglanti, Islem::Kip::Guncel);
            Sonuc sonuc;
            const TopluYazim yaz = m_toplu(sonuc);
            if (sunucu) {
                islem.emplace(m_baglanti, Islem::Kip::Guncel);
                sirayaGir();
            }
            if (m_acilis)
                m_acilis();
            yaz();
            if (m_kapanis)
                m_kapanis();
            islem->commit();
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
    sirayaGir();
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

QString AktarimDongusu::alinti(const QString &metin)
{
    const QString bas = Texts::quoted(metin);
    QString sonuc;
    for (qsizetype i = 0; i < bas.size();) {
        const qsizetype boy = bas.at(i).isHighSurrogate() && i + 1 < bas.size() && bas.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString karakter = bas.sliced(i, boy);
        sonuc += MetinSiniri::denetimKarakteriVar(karakter, false) ? QString(QChar::ReplacementCharacter) : karakter;
        i += boy;
    }
    return sonuc;
}
