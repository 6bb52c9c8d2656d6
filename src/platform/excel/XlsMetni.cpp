#include "platform/excel/XlsMetni.h"

#include "platform/VeldHata.h"

#include <QStringDecoder>

#include <span>

namespace XlsMetni {

namespace {

const QByteArray XlsSurum = QByteArrayLiteral("VELDXLS 2");
// Before a cell held shorter: the length of its whole text, then ";".
constexpr QByteArrayView KisaltilanIsareti = "\\k";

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

// kisaltilanlar: the notes of the row's cells held shorter, by column.
void xlsSatirYaz(QByteArray &cikti, char tur, const QStringList &hucreler,
                 std::span<const ExcelSayfasi::KisaltilanHucre> kisaltilanlar = {})
{
    cikti += tur;
    for (qsizetype sutun = 0; sutun < hucreler.size(); ++sutun) {
        cikti += '\t';
        if (!kisaltilanlar.empty() && kisaltilanlar.front().sutun == sutun) {
            cikti.append(KisaltilanIsareti).append(QByteArray::number(kisaltilanlar.front().butunBoy)).append(';');
            kisaltilanlar = kisaltilanlar.subspan(1);
        }
        for (const char c : hucreler.at(sutun).toUtf8()) {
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
    QString metin = hucreMetni(cikti);
    metin.squeeze();
    return metin;
}

// Takes the note of a cell held shorter off the cell's text: the length of
// its whole text, or -1 when the note is malformed. Composing may make a
// text up to three times as many characters as it had.
qsizetype kisaltilanBoyu(QByteArrayView &hucre, const ExcelOkuyucu::Sinirlar &sinirlar)
{
    const qsizetype son = hucre.indexOf(';');
    if (son < 0)
        return -1;
    const QByteArrayView rakamlar = hucre.sliced(KisaltilanIsareti.size(), son - KisaltilanIsareti.size());
    hucre = hucre.sliced(son + 1);
    if (rakamlar.isEmpty() || rakamlar.size() > 9)
        return -1;
    qsizetype boy = 0;
    for (const char c : rakamlar) {
        if (c < '0' || c > '9')
            return -1;
        boy = boy * 10 + (c - '0');
    }
    return boy > 0 && boy <= 3 * qsizetype(sinirlar.hucreMetni) ? boy : -1;
}

} // namespace

QString hucreMetni(QByteArrayView utf8)
{
    // QString::fromUtf8 drops a byte-order mark at the start.
    QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return cozucu.decode(utf8);
}

QByteArray yaz(const ExcelSayfasi &sayfa)
{
    QByteArray cikti = XlsSurum + '\n';
    xlsSatirYaz(cikti, 'B', sayfa.basliklar);
    const QList<ExcelSayfasi::KisaltilanHucre> &k = sayfa.kisaltilanlar;
    qsizetype bas = 0;
    for (qsizetype i = 0; i < sayfa.satirlar.size(); ++i) {
        qsizetype son = bas;
        while (son < k.size() && k.at(son).satir == i)
            ++son;
        xlsSatirYaz(cikti, 'S', sayfa.satirlar.at(i), std::span(k.constData() + bas, son - bas));
        bas = son;
    }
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
            QByteArrayView hucre = satir.sliced(bas, sekme - bas);
            qsizetype butunBoy = -1;
            if (hucre.startsWith(KisaltilanIsareti)) {
                butunBoy = kisaltilanBoyu(hucre, m_sinirlar);
                if (butunBoy < 0 || baslik)
                    throw VeldHata(ExcelMesaj::bozuk());
            }
            const std::optional<QString> c = xlsHucreCoz(hucre);
            if (!c || c->size() > m_sinirlar.hucreMetni || (butunBoy >= 0 && c->isEmpty()))
                throw VeldHata(ExcelMesaj::bozuk());
            // The reader names every title and writes no cell past them.
            if (baslik ? c->isEmpty() : sutun >= m_baslikSayisi)
                throw VeldHata(ExcelMesaj::bozuk());
            m_toplayici.hucre(int(qMin<qsizetype>(sutun, m_sinirlar.sutunSayisi)), *c, butunBoy);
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
