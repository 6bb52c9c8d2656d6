#pragma once

#include "support/MessageRecorder.h"

#include <QStringList>
#include <QTemporaryFile>

class QObject;

// A password written into the store's place, or into what libpq reads
// beside it (a service file, its variables), in one of the spellings libpq
// or a shop may use, and the pieces of it that must never be shown.
struct ParolaYazimi
{
    const char *ad;
    QString yer;
    QStringList sirlar;
    QString hizmet = {}; // ~/.pg_service.conf (LibpqOrtami)
    QString ortam = {};  // "PGSERVICE=…"
};

// Everything the program writes out while the watcher lives (message
// boxes, log lines, standard error), together with what its windows show
// and the texts a test hands it: a secret is looked for in all of them at
// once, so a road to the screen or the log that no test names is looked at
// all the same.
class YaziGozcusu
{
public:
    YaziGozcusu();
    ~YaziGozcusu();
    YaziGozcusu(const YaziGozcusu &) = delete;
    YaziGozcusu &operator=(const YaziGozcusu &) = delete;

    // A text the test holds (an error's message, a function's answer).
    void ekle(const QString &metin) { m_metinler.append(metin); }
    // The texts shown by the visible widgets of `pencere` and its own.
    void pencere(const QObject *pencere);
    // Every text seen so far that holds `sir`, in any case, however
    // percent-encoded; standard error read up to now included.
    QStringList icerenler(const QString &sir);
    const MessageRecorder &mesajlar() const { return m_mesajlar; }

    static QList<ParolaYazimi> parolaYazimlari();

private:
    MessageRecorder m_mesajlar;
    QStringList m_metinler;
    QTemporaryFile m_hataCikisi;
    int m_eskiHataCikisi = -1;
};
