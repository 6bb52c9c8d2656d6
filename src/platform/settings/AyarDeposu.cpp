#include "platform/settings/AyarDeposu.h"

#include "platform/DosyaKilidi.h"
#include "platform/KayitDosyasi.h"
#include "platform/ui/Mesaj.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// What this till last read whole of a file: its bytes, and the values
// read from them.
struct Okunan
{
    QByteArray baytlar;
    QHash<QString, QString> degerler;
};

QMutex g_kilit;
// What this till last read whole of each file, by the path it reads it by.
// While the file is damaged the till goes on with it, and a save that finds
// the file so writes it back, so the shop's choices outlive the damage.
QHash<QString, Okunan> g_okunan;
// The versions of files the reader reported a syntax error on (see okunabilir).
QHash<QString, QPair<qint64, QDateTime>> g_bicimHatalilar;

const QString kNe = QStringLiteral("Ayar dosyası");

QString yerli(const QString &yol)
{
    return QDir::toNativeSeparators(yol);
}

// The system's reason for refusing this process what `izin` asks of `yol`
// (R_OK, W_OK), by the rights it holds now; 0 when it would not refuse.
int engel(const QString &yol, int izin)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(yol).constData(), izin, AT_EACCESS) == 0)
        return 0;
    return errno;
}

// The system's reason for refusing a write of `yol` (a file, or a folder to
// make files in) that it lets this process read (`okuma`: R_OK, with X_OK
// for a folder); 0 when it takes the write, or refuses the read as well.
int yalnizcaOkunur(const QString &yol, int okuma)
{
    const int sebep = engel(yol, W_OK);
    if ((sebep == EACCES || sebep == EROFS || sebep == EPERM) && engel(yol, okuma) == 0)
        return sebep;
    return 0;
}

QString nedenli(const QString &cumle, int sebep)
{
    return sebep != 0 ? cumle + QStringLiteral("\nNeden: ") + KayitDosyasi::sistemNedeni(sebep) : cumle;
}

// Why the file (where a link leads) or its folder takes no write: a read-only
// file or folder by name, any other refusal by the system's own words.
QString yazmaHatasi(const QString &yol, int sebep)
{
    const QString hedef = KayitDosyasi::yazilacakYol(yol);
    if (QFileInfo::exists(hedef)) {
        if (const int e = yalnizcaOkunur(hedef, R_OK))
            return nedenli(QStringLiteral("Ayar yazılamadı, dosya yalnızca okunabiliyor: %1").arg(yerli(yol)), e);
        if (const int e = engel(hedef, R_OK | W_OK))
            return nedenli(QStringLiteral("Ayar yazılamadı: %1").arg(yerli(yol)), e);
    }
    const QString klasor = QFileInfo(hedef).absolutePath();
    if (const int e = yalnizcaOkunur(klasor, R_OK | X_OK))
        return nedenli(QStringLiteral("Ayar yazılamadı, klasör yalnızca okunabiliyor: %1").arg(yerli(klasor)), e);
    return nedenli(QStringLiteral("Ayar yazılamadı: %1").arg(yerli(yol)), sebep);
}

// The lock writers of the file take turns on: beside the file a save writes,
// so tills whose links lead to one file take turns too.
QString siraKilidiYolu(const QString &yol)
{
    return KayitDosyasi::yazilacakYol(yol) + QStringLiteral(".yazim");
}

// One line as Qt's INI writer makes it and its reader reads it within the
// line: empty, "[section]", or "key=value" whose quotes close and whose
// last backslash escapes a sign of the line, with no ";" outside quotes
// (the reader ends the line there; the writer quotes a value holding one).
// A ";" at the start is the reader's note, which holds no setting.
bool satirTam(QStringView satir)
{
    qsizetype i = 0;
    while (i < satir.size() && (satir.at(i) == u' ' || satir.at(i) == u'\t'))
        ++i;
    if (i == satir.size() || satir.at(i) == u';')
        return true;
    if (satir.at(i) == u'[')
        return satir.sliced(i).trimmed().endsWith(u']');
    bool tirnakta = false;
    bool esittir = false;
    for (; i < satir.size(); ++i) {
        const QChar c = satir.at(i);
        if (c == u'\\') {
            // A backslash at the end escapes the line break: the reader
            // takes the next line into this one.
            if (++i == satir.size())
                return false;
        } else if (c == u'"') {
            tirnakta = !tirnakta;
        } else if (c == u'=' && !tirnakta) {
            esittir = true;
        } else if (c == u';' && !tirnakta) {
            return false;
        }
    }
    return esittir && !tirnakta;
}

// Whether the text is lines Qt's writer makes, the last one ended: the
// reader ends a line at either line break, as it is split here.
bool satirlariTam(QStringView metin)
{
    if (metin.isEmpty())
        return true;
    if (metin.back() != u'\n' && metin.back() != u'\r')
        return false;
    qsizetype bas = 0;
    while (bas < metin.size()) {
        qsizetype son = bas;
        while (son < metin.size() && metin.at(son) != u'\n' && metin.at(son) != u'\r')
            ++son;
        if (!satirTam(metin.sliced(bas, son - bas)))
            return false;
        bas = son + 1;
    }
    return true;
}

} // namespace

AyarDeposu::AyarDeposu(Anahtar anahtar)
    : m_anahtar(anahtar)
{
}
QString AyarDeposu::ayarKlasoru()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString AyarDeposu::dosyaYolu() const
{
    QString ad;
    switch (m_anahtar) {
    case Anahtar::Program: ad = QStringLiteral("VELDKAS2_1.conf"); break;
    case Anahtar::System: ad = QStringLiteral("System.conf"); break;
    case Anahtar::Eski: ad = QStringLiteral("VELDKAS.conf"); break;
    }
    return ayarKlasoru() + QStringLiteral("/VELD/") + ad;
}

bool AyarDeposu::okunabilir(const QString &dosyaYolu)
{
    const QFileInfo bilgi(dosyaYolu);
    // A missing file, and a link to none, holds no setting to lose, and
    // none the till has read.
    if (!bilgi.exists()) {
        const QMutexLocker tut(&g_kilit);
        g_okunan.remove(bilgi.absoluteFilePath());
        return true;
    }
    QFile dosya(dosyaYolu);
    // What the till may not read at all its reader reports itself
    // (AccessError); the file is not damaged for that.
    if (!dosya.open(QIODevice::ReadOnly))
        return true;
    const QByteArray baytlar = dosya.readAll();
    // The till writes its keys into a file as it makes it, so an empty file
    // has lost what it held (a write cut short, a full disk).
    if (baytlar.isEmpty())
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString metin = utf8.decode(baytlar);
    if (utf8.hasError())
        return false;
    // Qt's writer escapes what lies below a blank and writes every other
    // character as it is (DEL and U+0080 to U+009F too), and its reader
    // takes those back whole.
    for (const QChar c : metin)
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t')
            return false;
    if (!satirlariTam(metin))
        return false;
    // The reader reports a syntax error only to the first reader of a
    // version of the file (later ones get what it kept of the first parse),
    // so the version it was reported on is remembered for every later look.
    const QString yol = bilgi.absoluteFilePath();
    const QPair<qint64, QDateTime> surum(bilgi.size(), bilgi.lastModified());
    const bool bicimHatasi = QSettings(dosyaYolu, QSettings::IniFormat).status() == QSettings::FormatError;
    QMutexLocker tut(&g_kilit);
    if (bicimHatasi)
        g_bicimHatalilar.insert(yol, surum);
    else if (g_bicimHatalilar.value(yol) != surum)
        g_bicimHatalilar.remove(yol);
    if (g_bicimHatalilar.contains(yol))
        return false;
    if (g_okunan.value(yol).baytlar == baytlar)
        return true;
    tut.unlock();
    // Read as the reader reads it, and kept only when the file was not
    // changed meanwhile, so the values are those of these bytes.
    Okunan okunan{baytlar, {}};
    const QSettings s(dosyaYolu, QSettings::IniFormat);
    for (const QString &ad : s.allKeys())
        okunan.degerler.insert(ad, s.value(ad).toString());
    if (dosya.seek(0) && dosya.readAll() == baytlar) {
        tut.relock();
        g_okunan.insert(yol, okunan);
    }
    return true;
}

bool AyarDeposu::okunamiyorsaAyir(bool geriYaz, QString *bildirim)
{
    bildirim->clear();
    const QString yol = dosyaYolu();
    if (okunabilir(yol))
        return true;
    // A link stays where the shop put it: the file it leads to is the one
    // set aside, and the one written again.
    const QString hedef = KayitDosyasi::yazilacakYol(yol);
    const QString ne = (QFileInfo(hedef).size() == 0 ? QStringLiteral("Ayar dosyası boş: %1")
                                                      : QStringLiteral("Ayar dosyası okunamadı: %1"))
                           .arg(yerli(yol));
    QByteArray okunan;
    if (geriYaz) {
        const QMutexLocker tut(&g_kilit);
        okunan = g_okunan.value(QFileInfo(yol).absoluteFilePath()).baytlar;
    }
    // What goes back in its place is written whole before the damaged file
    // is moved: a disk that takes no more leaves it where it was, and the
    // till reading on with what it read.
    KayitDosyasi geriYazilan(kNe, yol);
    try {
        if (!okunan.isEmpty()) {
            geriYazilan.ac();
            geriYazilan.yaz(okunan);
        }
    } catch (const KayitHatasi &hata) {
        m_hata = hata.metin();
        return false;
    }
    const QString kok = hedef + QStringLiteral(".okunamadi-")
                        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString yeniAd;
    // A rename keeps the bytes, the owner and the permissions as they were.
    for (int n = 1; n < 100 && yeniAd.isEmpty(); ++n) {
        const QString aday = n == 1 ? kok : kok + QStringLiteral("-%1").arg(n);
        if (!QFileInfo::exists(aday) && QFile::rename(hedef, aday))
            yeniAd = aday;
    }
    if (yeniAd.isEmpty()) {
        m_hata = nedenli(ne + QStringLiteral("\nDosya bir kenara alınamadı."), engel(QFileInfo(hedef).absolutePath(), W_OK));
        return false;
    }
    const QString saklandi = QStringLiteral("\nDosya olduğu gibi %1 adıyla saklandı; ").arg(yerli(yeniAd));
    if (okunan.isEmpty()) {
        *bildirim = ne + saklandi + QStringLiteral("ayarların varsayılanları kullanılıyor.");
        return true;
    }
    try {
        geriYazilan.bitir();
    } catch (const KayitHatasi &hata) {
        *bildirim = ne + saklandi + QStringLiteral("ayarların varsayılanları kullanılıyor.");
        m_hata = hata.metin();
        return false;
    }
    *bildirim = ne + saklandi + QStringLiteral("bu kasanın okuduğu ayarlar yeniden yazıldı.");
    return true;
}

QString AyarDeposu::okunamayanlariAyir()
{
    // A folder of another user's (a run as root made it) hides every file
    // in it: each would read as missing, and the defaults as the shop's.
    const QString klasor = ayarKlasoru() + QStringLiteral("/VELD");
    if (QFileInfo(klasor).isDir()) {
        if (const int sebep = engel(klasor, R_OK | X_OK))
            return nedenli(QStringLiteral("Ayar klasörü okunamadı: %1").arg(yerli(klasor)), sebep)
                   + QStringLiteral("\nAyarların varsayılanları kullanılıyor.");
    }
    QStringList bildirim;
    for (const Anahtar anahtar : {Anahtar::Program, Anahtar::System, Anahtar::Eski}) {
        AyarDeposu depo(anahtar);
        const QString yol = depo.dosyaYolu();
        const QFileInfo bilgi(yol);
        if (bilgi.isSymLink() && !bilgi.exists()) {
            bildirim.append(QStringLiteral("Ayar dosyası bir bağlantı ve gösterdiği dosya yok: %1 → %2\n"
                                           "Ayarların varsayılanları kullanılıyor.")
                                .arg(yerli(yol), yerli(KayitDosyasi::yazilacakYol(yol))));
            continue;
        }
        // Another user's file (a run as root): not damaged, so it stays
        // where it is for its owner to hand back.
        if (const int sebep = bilgi.exists() ? engel(yol, R_OK) : 0) {
            bildirim.append(nedenli(QStringLiteral("Ayar dosyası okunamadı: %1").arg(yerli(yol)), sebep)
                            + QStringLiteral("\nDosya yerinde bırakıldı; ayarların varsayılanları kullanılıyor."));
            continue;
        }
        if (okunabilir(yol))
            continue;
        DosyaKilidi sira(siraKilidiYolu(yol));
        QString ayrildi;
        const bool sirada = sira.bekle();
        const int sebep = errno;
        if (!sirada)
            bildirim.append(nedenli(QStringLiteral("Ayar dosyası okunamadı: %1\nDosya bir kenara alınamadı.").arg(yerli(yol)),
                                    sebep)
                            + QStringLiteral("\nAyarların varsayılanları kullanılıyor."));
        else if (!depo.okunamiyorsaAyir(false, &ayrildi))
            bildirim.append(depo.hata() + QStringLiteral("\nAyarların varsayılanları kullanılıyor."));
        else if (!ayrildi.isEmpty())
            bildirim.append(ayrildi);
    }
    return bildirim.join(QStringLiteral("\n\n"));
}

QString AyarDeposu::oku(const QString &ad) const
{
    if (ad.isEmpty() || !QFileInfo::exists(dosyaYolu()))
        return {};
    // A file damaged while the till runs: the till goes on with what it
    // read of it, as the next save writes it back; one it never read whole
    // gives the defaults.
    if (!okunabilir(dosyaYolu())) {
        const QMutexLocker tut(&g_kilit);
        return g_okunan.value(QFileInfo(dosyaYolu()).absoluteFilePath()).degerler.value(ad);
    }
    QSettings s(dosyaYolu(), QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return {};
    // A list or anything else that is not one text reads as empty.
    return s.value(ad).toString();
}

bool AyarDeposu::yaz(const QString &ad, const QString &deger)
{
    return kaydet({{ad, &deger}});
}

bool AyarDeposu::yaz(const QList<QPair<QString, QString>> &degerler)
{
    QList<QPair<QString, const QString *>> kayit;
    for (const auto &[ad, deger] : degerler)
        kayit.append({ad, &deger});
    return kaydet(kayit);
}

bool AyarDeposu::sil(const QString &ad)
{
    return kaydet({{ad, nullptr}});
}

bool AyarDeposu::kaydet(const QList<QPair<QString, const QString *>> &degerler)
{
    m_hata.clear();
    for (const auto &[ad, deger] : degerler) {
        if (ad.isEmpty()) {
            m_hata = QStringLiteral("Ayar adı boş olamaz");
            return false;
        }
    }
    QString bildirim;
    const bool yazildi = sirayla(degerler, &bildirim);
    // Told once the writers' lock is free: another till's save waits on it
    // while the box is open. Every save passes here, one a command makes
    // without a word of its own too.
    if (!bildirim.isEmpty())
        Mesaj::uyari(bildirim);
    return yazildi;
}

bool AyarDeposu::sirayla(const QList<QPair<QString, const QString *>> &degerler, QString *bildirim)
{
    const QString yol = dosyaYolu();
    const QString klasor = QFileInfo(yol).absolutePath();
    const bool yeniKlasor = !QFileInfo::exists(klasor);
    if (!QDir().mkpath(klasor)) {
        m_hata = nedenli(QStringLiteral("Ayar klasörü oluşturulamadı: %1").arg(yerli(klasor)), errno);
        return false;
    }
    // The settings hold the shop's setup: owner-only, as the store is.
    if (yeniKlasor)
        QFile::setPermissions(klasor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Writers take turns on a kernel lock, which a killed writer cannot leave
    // behind. Holding it, any lock file of Qt's own beside the settings is one
    // a crash left (Qt would wait out its age before each write), so it goes.
    DosyaKilidi sira(siraKilidiYolu(yol));
    // A link into a folder that is not there (a share not mounted) leads to
    // no file to save: the lock must not make the folder where it was.
    if (!QFileInfo(QFileInfo(sira.yol()).absolutePath()).isDir()) {
        m_hata = yazmaHatasi(yol, ENOENT);
        return false;
    }
    if (!sira.bekle()) {
        const int sebep = errno;
        const QString kilitKlasoru = QFileInfo(sira.yol()).absolutePath();
        if (const int e = yalnizcaOkunur(kilitKlasoru, R_OK | X_OK))
            m_hata = nedenli(QStringLiteral("Ayar dosyası kilitlenemedi, klasör yalnızca okunabiliyor: %1").arg(yerli(kilitKlasoru)), e);
        else
            m_hata = nedenli(QStringLiteral("Ayar dosyası kilitlenemedi: %1").arg(yerli(yol)), sebep);
        return false;
    }
    QFile::remove(yol + QStringLiteral(".lock"));
    // Saved over, such a file would be rewritten from what the reader made
    // of it, and the keys it lost would be gone for good.
    if (!okunamiyorsaAyir(true, bildirim))
        return false;

    // Qt writes a file without keys as an empty file, which the next start
    // takes for one a fault cut short: settings without a key are no file,
    // and a link the shop made keeps a file to lead to, one with no key.
    QStringList kalan;
    if (QFileInfo::exists(yol))
        kalan = QSettings(yol, QSettings::IniFormat).allKeys();
    for (const auto &[ad, deger] : degerler) {
        if (deger && !kalan.contains(ad))
            kalan.append(ad);
        else if (!deger)
            kalan.removeAll(ad);
    }
    if (kalan.isEmpty()) {
        if (!QFileInfo::exists(yol))
            return true;
        if (QFileInfo(yol).isSymLink()) {
            try {
                KayitDosyasi::kaydet(kNe, yol, QByteArrayLiteral("[General]\n"));
            } catch (const KayitHatasi &hata) {
                m_hata = hata.metin();
                return false;
            }
        } else if (!QFile::remove(yol)) {
            m_hata = yazmaHatasi(yol, 0);
            return false;
        }
        okunabilir(yol);
        return true;
    }

    if (!QFileInfo::exists(yol)) {
        QFile yeni(yol);
        if (yeni.open(QIODevice::WriteOnly))
            yeni.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSettings s(yol, QSettings::IniFormat);
    for (const auto &[ad, deger] : degerler) {
        if (deger)
            s.setValue(ad, *deger);
        else
            s.remove(ad);
    }
    errno = 0;
    s.sync();
    const int sebep = errno;
    if (s.status() != QSettings::NoError) {
        m_hata = yazmaHatasi(yol, sebep);
        return false;
    }
    // What was written is what this till has read.
    okunabilir(yol);
    return true;
}
