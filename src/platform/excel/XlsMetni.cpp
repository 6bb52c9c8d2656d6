#include "platform/excel/XlsMetni.h"

#include "platform/VeldHata.h"

namespace XlsMetni {

namespace {

const QByteArray XlsSurum = QByteArrayLiteral("VELDXLS 1");

const char *retAdi(Ret neden)
{
    switch (neden) {
    case Ret::CokBuyuk:
        return "buyuk";
    case Ret::BellekYetmez:
        return "bellek";
    case Ret::CokFazlaSatir:
        return "satir";
    case Ret::CokFazlaSutun:
        return "sutun";
    case Ret::SayfaYok:
        return "sayfa";
    case Ret::UzunHucre:
        return "uzun";
    case Ret::Izlenemez:
        return "yapi";
    case Ret::Bozuk:
        break;
    }
    return "bozuk";
}

void xlsSatirYaz(QByteArray &cikti, char tur, const QStringList &hucreler)
{
    cikti += tur;
    for (const QString &h : hucreler) {
        cikti += '\t';
        for (const char c : h.toUtf8()) {
            switch (c) {
            case '\\':
                cikti += "\\\\";
                break;
            case '\t':
                cikti += "\\t";
                break;
            case '\n':
                cikti += "\\n";
                break;
            case '\r':
                cikti += "\\r";
                break;
            default:
                cikti += c;
            }
        }
    }
    cikti += '\n';
}

std::optional<QString> xlsHucreCoz(QByteArrayView b)
{
    QByteArray cikti;
    cikti.reserve(b.size());
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (c != '\\') {
            cikti += c;
            continue;
        }
        if (++i == b.size())
            return std::nullopt;
        switch (b[i]) {
        case '\\':
            cikti += '\\';
            break;
        case 't':
            cikti += '\t';
            break;
        case 'n':
            cikti += '\n';
            break;
        case 'r':
            cikti += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    // The decoder takes room for a character a byte; letters of two or
    // three bytes would leave a cell holding up to three times its text.
    QString metin = QString::fromUtf8(cikti);
    metin.squeeze();
    return metin;
}

} // namespace

QByteArray yaz(const ExcelSayfasi &sayfa)
{
    QByteArray cikti = XlsSurum + '\n';
    xlsSatirYaz(cikti, 'B', sayfa.basliklar);
    for (const QStringList &satir : sayfa.satirlar)
        xlsSatirYaz(cikti, 'S', satir);
    cikti += "SON\n";
    return cikti;
}

QByteArray yazRet(Ret neden)
{
    return XlsSurum + "\nHATA\t" + retAdi(neden) + '\n';
}

void Okuyucu::ekle(QByteArrayView parca)
{
    // Lines are read where they lie in the piece; only a line the piece
    // cuts is kept until its end comes.
    while (!parca.isEmpty()) {
        const qsizetype son = parca.indexOf('\n');
        if (son < 0) {
            m_kalan.append(parca);
            return;
        }
        if (m_kalan.isEmpty()) {
            satir(parca.first(son));
        } else {
            m_kalan.append(parca.first(son));
            satir(m_kalan);
            m_kalan.clear();
        }
        parca = parca.sliced(son + 1);
    }
}

void Okuyucu::satir(QByteArrayView satir)
{
    switch (m_durum) {
    case Durum::Surum:
        if (satir != XlsSurum)
            throw VeldHata(ExcelMesaj::bozuk());
        m_durum = Durum::Baslik;
        return;
    case Durum::Baslik:
        if (satir.startsWith("HATA\t")) {
            const QByteArrayView ad = satir.sliced(5);
            for (const Ret r : {Ret::CokBuyuk, Ret::BellekYetmez, Ret::CokFazlaSatir, Ret::CokFazlaSutun, Ret::SayfaYok,
                                 Ret::UzunHucre, Ret::Izlenemez}) {
                if (ad == retAdi(r))
                    m_ret = r;
            }
            m_durum = Durum::Ret;
            return;
        }
        if (!satir.startsWith('B'))
            throw VeldHata(ExcelMesaj::bozuk());
        break;
    case Durum::Satirlar:
        if (satir == "SON") {
            m_durum = Durum::Son;
            return;
        }
        if (!satir.startsWith('S'))
            throw VeldHata(ExcelMesaj::bozuk());
        break;
    case Durum::Ret:
    case Durum::Son:
        // Nothing may follow a refusal or the end.
        throw VeldHata(ExcelMesaj::bozuk());
    }

    const bool baslik = m_durum == Durum::Baslik;
    m_toplayici.satirBasla();
    qsizetype sutun = 0;
    if (satir.size() > 1) {
        if (satir.at(1) != '\t')
            throw VeldHata(ExcelMesaj::bozuk());
        for (qsizetype bas = 2;; ++sutun) {
            qsizetype sekme = satir.indexOf('\t', bas);
            if (sekme < 0)
                sekme = satir.size();
            const std::optional<QString> c = xlsHucreCoz(satir.sliced(bas, sekme - bas));
            if (!c || c->size() > m_sinirlar.hucreMetni)
                throw VeldHata(ExcelMesaj::bozuk());
            // The reader names every title and writes no cell past them.
            if (baslik ? c->isEmpty() : sutun >= m_baslikSayisi)
                throw VeldHata(ExcelMesaj::bozuk());
            m_toplayici.hucre(int(qMin<qsizetype>(sutun, m_sinirlar.sutunSayisi)), *c);
            if (sekme == satir.size())
                break;
            bas = sekme + 1;
        }
        ++sutun;
    }
    if (baslik) {
        m_baslikSayisi = sutun;
        m_durum = Durum::Satirlar;
    }
}

Sonuc Okuyucu::bitir()
{
    Sonuc sonuc;
    if (!m_kalan.isEmpty())
        return sonuc; // cut short inside a line
    if (m_durum == Durum::Ret) {
        sonuc.ret = m_ret;
    } else if (m_durum == Durum::Son) {
        sonuc.sayfa = m_toplayici.bitir();
    }
    return sonuc;
}

} // namespace XlsMetni
