#include "platform/excel/XlsMetni.h"

namespace XlsMetni {

namespace {

const QByteArray XlsSurum = QByteArrayLiteral("VELDXLS 1");

const char *retAdi(Ret neden)
{
    switch (neden) {
    case Ret::CokBuyuk:
        return "buyuk";
    case Ret::CokFazlaSatir:
        return "satir";
    case Ret::CokFazlaSutun:
        return "sutun";
    case Ret::SayfaYok:
        return "sayfa";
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

Sonuc oku(QByteArrayView metin, const ExcelOkuyucu::Sinirlar &sinirlar)
{
    Sonuc sonuc;
    if (!metin.endsWith('\n'))
        return sonuc;
    // Line by line where the text lies: a copy of it, or a list of its lines,
    // would hold it a second time.
    qsizetype konum = 0;
    auto sonrakiSatir = [&]() -> std::optional<QByteArrayView> {
        if (konum >= metin.size())
            return std::nullopt;
        const qsizetype son = metin.indexOf('\n', konum);
        const QByteArrayView satir = metin.sliced(konum, son - konum);
        konum = son + 1;
        return satir;
    };
    const auto surum = sonrakiSatir();
    const auto ilk = sonrakiSatir();
    if (!surum || *surum != XlsSurum || !ilk)
        return sonuc;
    if (ilk->startsWith("HATA\t")) {
        if (konum != metin.size())
            return sonuc;
        const QByteArrayView ad = ilk->sliced(5);
        for (const Ret r : {Ret::CokBuyuk, Ret::CokFazlaSatir, Ret::CokFazlaSutun, Ret::SayfaYok}) {
            if (ad == retAdi(r))
                sonuc.ret = r;
        }
        return sonuc;
    }
    if (!metin.endsWith("\nSON\n") || !ilk->startsWith('B'))
        return sonuc;
    const qsizetype sonBasi = metin.size() - 4; // where "SON" starts
    ExcelSayfasi sayfa;
    bool basliklar = true;
    // Every line starts at or before "SON", as the text ends with it.
    for (std::optional<QByteArrayView> satir = ilk;; satir = sonrakiSatir()) {
        if (satir->isEmpty() || satir->at(0) != (basliklar ? 'B' : 'S'))
            return sonuc;
        QStringList hucreler;
        if (satir->size() > 1) {
            if (satir->at(1) != '\t')
                return sonuc;
            for (qsizetype bas = 2;;) {
                qsizetype sekme = satir->indexOf('\t', bas);
                if (sekme < 0)
                    sekme = satir->size();
                const std::optional<QString> c = xlsHucreCoz(satir->sliced(bas, sekme - bas));
                if (!c || c->size() > sinirlar.hucreMetni)
                    return sonuc;
                hucreler.append(*c);
                if (sekme == satir->size())
                    break;
                bas = sekme + 1;
            }
        }
        if (basliklar) {
            if (hucreler.size() > sinirlar.sutunSayisi) {
                sonuc.ret = Ret::CokFazlaSutun;
                return sonuc;
            }
            sayfa.basliklar = hucreler;
            basliklar = false;
        } else {
            if (hucreler.size() != sayfa.basliklar.size())
                return sonuc;
            // The reader is held to the same limits as in the till, and checked again here.
            if (sayfa.satirlar.size() >= sinirlar.satirSayisi) {
                sonuc.ret = Ret::CokFazlaSatir;
                return sonuc;
            }
            sayfa.satirlar.append(hucreler);
        }
        if (konum == sonBasi)
            break;
    }
    sonuc.sayfa = std::move(sayfa);
    return sonuc;
}

} // namespace XlsMetni
