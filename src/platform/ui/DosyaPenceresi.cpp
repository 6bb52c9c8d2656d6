#include "platform/ui/DosyaPenceresi.h"

#include "platform/store/MetinSiniri.h"
#include "platform/ui/Mesaj.h"

#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <xcb/xproto.h>

namespace {

// Icons and type names from the file's name alone. Qt's provider asks the
// MIME database with content sniffing, which opens every file whose name does
// not settle its type (`veritabani.mdb-shm`, `veritabani.mdb-wal`) while the
// dialog lists the folder.
class AdaGoreSimgeler : public QFileIconProvider
{
public:
    AdaGoreSimgeler() { setOptions(DontUseCustomDirectoryIcons); }

    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo &bilgi) const override
    {
        if (bilgi.isRoot())
            return icon(Drive);
        if (bilgi.isDir())
            return icon(Folder);
        const QMimeType tur = m_turler.mimeTypeForFile(bilgi, QMimeDatabase::MatchExtension);
        const QIcon temadan = QIcon::fromTheme(tur.iconName(), QIcon::fromTheme(tur.genericIconName()));
        return temadan.isNull() ? icon(File) : temadan;
    }

    QString type(const QFileInfo &bilgi) const override
    {
        if (!bilgi.isFile())
            return QFileIconProvider::type(bilgi); // drives, folders and links: never read
        const QMimeType tur = m_turler.mimeTypeForFile(bilgi, QMimeDatabase::MatchExtension);
        return tur.comment().isEmpty() ? tur.name() : tur.comment();
    }

private:
    QMimeDatabase m_turler;
};

// One for every dialog, for the life of the program: the dialog's folder
// model keeps a bare pointer to it, and is destroyed after the dialog's own
// members would be.
QAbstractFileIconProvider *simgeler()
{
    static AdaGoreSimgeler s;
    return &s;
}

bool ayniDosya(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Qt sizes its file dialog once for all screens (about 620 × 410), and
// the detail view's columns for English texts: a Turkish date
// ("16.12.2026 18:47"), a type ("Microsoft Excel çalışma sayfası") and the
// date's title came out cut. The dialog takes most of the work area of its
// caller's screen, leaving room for the caption bar a window manager adds;
// the name takes what the other columns leave.
void ekranaGoreBoyutla(QFileDialog *pencere)
{
    constexpr int BaslikCubugu = 40;
    const QWidget *cagiran = pencere->parentWidget() ? pencere->parentWidget()->window() : pencere;
    const QScreen *ekran = cagiran->screen() ? cagiran->screen() : QGuiApplication::primaryScreen();
    if (ekran) {
        const QRect alan = ekran->availableGeometry();
        const QSize enFazla(alan.width(), alan.height() - BaslikCubugu);
        pencere->resize(QSize(alan.width() * 4 / 5, alan.height() * 3 / 4)
                            .expandedTo(pencere->minimumSizeHint())
                            .boundedTo(enFazla));
    }
    auto *ayrinti = pencere->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!ayrinti)
        return;
    QHeaderView *baslik = ayrinti->header();
    baslik->setStretchLastSection(false);
    baslik->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int i = 1; i < baslik->count(); ++i)
        baslik->setSectionResizeMode(i, QHeaderView::ResizeToContents);
}

// A completer of paths (the print dialog's output file) lists each folder
// the typed text reaches through a folder model of its own, which told every
// file's icon and type by Qt's provider, reading the files: it opened the
// store's log and index as a path into the store's folder was typed. The
// model comes with its window, and gets the names-only provider as the
// window shows, before anything can be typed.
void adaGoreListele(QWidget *pencere)
{
    const QList<QFileSystemModel *> modeller = pencere->findChildren<QFileSystemModel *>();
    for (QFileSystemModel *model : modeller) {
        if (model->iconProvider() != simgeler())
            model->setIconProvider(simgeler());
    }
}

class EkranaSigdirici : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        // Before the dialog's own show handling, which centres it on its
        // caller by the size it has then.
        if (olay->type() == QEvent::Show && nesne->isWidgetType()) {
            auto *pencere = static_cast<QWidget *>(nesne);
            if (!pencere->isWindow())
                return false;
            if (auto *dosyaPenceresi = qobject_cast<QFileDialog *>(pencere))
                ekranaGoreBoyutla(dosyaPenceresi);
            else
                adaGoreListele(pencere);
        }
        return false;
    }
};

} // namespace

void DosyaPenceresi::ekranaSigdir(QCoreApplication *uygulama)
{
    uygulama->installEventFilter(new EkranaSigdirici(uygulama));
}

// On an X server a key goes to the window that has the focus as it is
// typed, and the program reads it some time later. Keys typed just before the
// server took in that a message over the dialog was hidden are addressed to
// the message's window, which the program may have destroyed by the time it
// reads them, and Qt drops a key for a window it no longer has: one key typed
// at that moment reached no window at all. Such keys, and those for a message
// hidden but not yet gone, are addressed to the dialog before Qt reads them,
// and reach it in the order they were typed.
class DosyaPenceresi::KapananPencereler : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit KapananPencereler(DosyaPenceresi *pencere)
        : QObject(pencere)
        , m_pencere(pencere)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~KapananPencereler() override
    {
        if (QCoreApplication *uygulama = QCoreApplication::instance())
            uygulama->removeNativeEventFilter(this);
    }

    // `pencere`, a window over the dialog, was hidden.
    void ekle(QWidget *pencere)
    {
        if (const QWindow *yerel = pencere->windowHandle(); yerel && yerel->handle())
            m_kapananlar.push_back({yerel->winId(), pencere});
    }

    bool nativeEventFilter(const QByteArray &tur, void *ileti, qintptr *) override
    {
        if (tur != "xcb_generic_event_t" || m_kapananlar.empty())
            return false;
        const uint8_t cins = static_cast<xcb_generic_event_t *>(ileti)->response_type & 0x7f;
        if (cins != XCB_KEY_PRESS && cins != XCB_KEY_RELEASE)
            return false;
        // A release has the layout of a press.
        auto *tus = static_cast<xcb_key_press_event_t *>(ileti);
        const auto kapanan = std::find_if(m_kapananlar.begin(), m_kapananlar.end(),
                                          [tus](const Kapanan &k) { return k.kimlik == tus->event; });
        if (kapanan == m_kapananlar.end() || (kapanan->pencere && kapanan->pencere->isVisible()))
            return false;
        const QWindow *yerel = m_pencere->windowHandle();
        if (!yerel || !m_pencere->isVisible())
            return false;
        tus->event = static_cast<xcb_window_t>(yerel->winId());
        tus->child = XCB_NONE;
        return false;
    }

private:
    struct Kapanan
    {
        WId kimlik;
        QPointer<QWidget> pencere;
    };
    DosyaPenceresi *m_pencere;
    std::vector<Kapanan> m_kapananlar;
};

// While the dialog answers a name with a message over itself, the keys a
// shop types ahead must reach its name field, every one and in order. The
// window system hands each key to the window that had the focus when it was
// typed: those typed before the message was gone reach the message's window,
// hidden by the time they are taken in, where they were lost (Ctrl+A among
// them, so a path typed after it was added to the refused name); those typed
// before the dialog is the active window again reach a name field without
// the focus, which Qt's dialog takes for names picked in its list. So they
// are held, and given to the name field once the dialog has the focus. The
// dialog asks for the focus as soon as the message hides, so that no key
// typed after it goes to no window at all.
class DosyaPenceresi::TusTutucu : public QObject
{
public:
    explicit TusTutucu(DosyaPenceresi *pencere)
        : m_pencere(pencere)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    // The keys held so far, to the name field in the order they came; none
    // are held from now on.
    void ver()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        const std::vector<std::unique_ptr<QEvent>> tutulanlar = std::exchange(m_tutulanlar, {});
        QLineEdit *alan = m_pencere ? m_pencere->adAlani() : nullptr;
        if (!alan || tutulanlar.empty())
            return;
        // The completer's list would open over the field part-way through:
        // the keys held are a path typed whole, completed once they are in.
        const QPointer<QCompleter> tamamlayici = alan->completer();
        alan->setCompleter(nullptr);
        for (const std::unique_ptr<QEvent> &tus : tutulanlar) {
            if (!m_pencere || !m_pencere->isVisible())
                break;
            QCoreApplication::sendEvent(alan, tus.get());
        }
        if (tamamlayici)
            alan->setCompleter(tamamlayici);
    }

    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        const QEvent::Type tur = olay->type();
        if ((tur != QEvent::KeyPress && tur != QEvent::KeyRelease && tur != QEvent::Hide) || !nesne->isWidgetType()
            || !m_pencere || !m_pencere->isVisible())
            return false;
        auto *alici = static_cast<QWidget *>(nesne);
        QWidget *pencere = alici->window();
        if (tur == QEvent::Hide) {
            if (alici == pencere && pencere != m_pencere && pencere->parentWidget()
                && pencere->parentWidget()->window() == m_pencere) {
                m_pencere->m_kapananlar->ekle(pencere);
                m_pencere->activateWindow();
            }
            return false;
        }
        // Once one key is held, those after it wait behind it.
        const bool tutulur = pencere == m_pencere ? !m_tutulanlar.empty() || !m_pencere->isActiveWindow()
                                                  : !pencere->isVisible();
        if (!tutulur)
            return false;
        m_tutulanlar.emplace_back(olay->clone());
        return true;
    }

private:
    QPointer<DosyaPenceresi> m_pencere;
    std::vector<std::unique_ptr<QEvent>> m_tutulanlar;
};

DosyaPenceresi::DosyaPenceresi(QWidget *sahip, const QString &baslik, const QString &klasor, const QString &suzgec)
    : QFileDialog(sahip, baslik, klasor, suzgec)
    , m_kapananlar(new KapananPencereler(this))
{
    // A dialog of the desktop would list the folder its own way, reading files.
    setOption(DontUseNativeDialog);
    setIconProvider(simgeler());
}

QString DosyaPenceresi::acilacakDosya(QWidget *sahip, const QString &baslik, const QString &klasor,
                                      const QString &suzgec)
{
    DosyaPenceresi pencere(sahip, baslik, klasor, suzgec);
    pencere.setFileMode(ExistingFile);
    return pencere.exec() == Accepted ? pencere.selectedFiles().value(0) : QString();
}

QString DosyaPenceresi::kaydedilecekDosya(QWidget *sahip, const QString &baslik, const QString &oneri,
                                          const QString &suzgec, Options secenekler, const QString &uzanti)
{
    DosyaPenceresi pencere(sahip, baslik, oneri, suzgec);
    pencere.setOptions(secenekler | DontUseNativeDialog);
    pencere.setAcceptMode(AcceptSave);
    pencere.m_uzanti = uzanti;
    return pencere.exec() == Accepted ? pencere.yazilacakDosyalar().value(0) : QString();
}

QStringList DosyaPenceresi::yazilacakDosyalar() const
{
    QStringList adlar = selectedFiles();
    for (QString &ad : adlar) {
        if (!m_uzanti.isEmpty() && !ad.endsWith(m_uzanti, Qt::CaseInsensitive))
            ad += m_uzanti;
    }
    return adlar;
}

namespace {

// Whether this process has a descriptor of the file `yol` leads to.
bool acikTutulan(const QString &yol)
{
    struct stat hedef;
    if (::stat(QFile::encodeName(yol).constData(), &hedef) != 0 || !S_ISREG(hedef.st_mode))
        return false;
    // Every descriptor of the process, by the file it leads to (stat follows
    // the link without opening the file).
    const QString tanimlayicilar = QStringLiteral("/proc/self/fd");
    const QStringList adlar = QDir(tanimlayicilar).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &ad : adlar) {
        struct stat acik;
        if (::stat(QFile::encodeName(tanimlayicilar + QLatin1Char('/') + ad).constData(), &acik) == 0
            && ayniDosya(acik, hedef))
            return true;
    }
    return false;
}

} // namespace

bool DosyaPenceresi::programdaAcik(const QString &yol)
{
    if (acikTutulan(yol))
        return true;
    // A writer follows a link to the name it makes, there or not.
    QFileInfo ad(yol);
    for (int adim = 0; adim < 40 && ad.isSymLink(); ++adim)
        ad.setFile(ad.symLinkTarget());
    for (const QLatin1StringView gunluk : {QLatin1StringView("-journal"), QLatin1StringView("-wal"), QLatin1StringView("-shm")}) {
        if (ad.fileName().size() > gunluk.size() && ad.fileName().endsWith(gunluk))
            return acikTutulan(ad.filePath().chopped(gunluk.size()));
    }
    return false;
}

bool DosyaPenceresi::depoDosyasiniReddet(const QString &yol, QWidget *sahip)
{
    if (!programdaAcik(yol))
        return false;
    Mesaj::uyari(QStringLiteral("Bu dosya programın açık tuttuğu veritabanına aittir; seçilemez:\n%1")
                     .arg(QDir::toNativeSeparators(yol)),
                 sahip);
    return true;
}

void DosyaPenceresi::accept()
{
    TusTutucu tutucu(this);
    TusTutucu *onceki = std::exchange(m_tutucu, &tutucu);
    const auto geriKoy = qScopeGuard([this, onceki] { m_tutucu = onceki; });
    if (eskiSecimKaldi()) {
        odagiGeriAl();
        return;
    }
    // A workbook or picture is read, and an export written, by code that
    // closes its file afterwards: that must never be one of the store's.
    const QStringList secilen = yazilacakDosyalar();
    for (const QString &yol : secilen) {
        if (depoDosyasiniReddet(yol, this)) {
            odagiGeriAl();
            return;
        }
    }
    if (acceptMode() != AcceptSave) {
        QFileDialog::accept();
        return;
    }
    if (yazilamazsaReddet(secilen.value(0))) {
        odagiGeriAl();
        return;
    }
    if (!testOption(DontConfirmOverwrite) && !degistirilsinMi(secilen.value(0))) {
        odagiGeriAl();
        return;
    }
    // Qt would ask about the name as typed ("veritabani.mdb" when
    // "veritabani.mdb.xlsx" is written), or about nothing when only the
    // written name exists: the question above is the one asked.
    const bool sormadan = testOption(DontConfirmOverwrite);
    setOption(DontConfirmOverwrite);
    QFileDialog::accept();
    setOption(DontConfirmOverwrite, sormadan);
}

bool DosyaPenceresi::klasorAciliyor() const
{
    // A folder's name typed, or "..", opens that folder: nothing is written.
    const QLineEdit *ad = adAlani();
    return (ad && ad->text() == QLatin1String("..")) || QFileInfo(selectedFiles().value(0)).isDir();
}

bool DosyaPenceresi::yazilamazsaReddet(const QString &yazilacak)
{
    if (klasorAciliyor())
        return false;
    // Qt would take a name in a folder that is not there, or a folder's name
    // once the ending is added ("klasor" beside a folder "klasor.xlsx"), and
    // the window's writing would fail after the dialog had closed.
    const QFileInfo hedef(yazilacak);
    QString metin;
    // A name holding a character no one sees ("fis" and a zero-width space)
    // would be a file the shop takes for another: refused as a field refuses it.
    const QString gorunmeyen = MetinSiniri::denetle(QString(), QString(), QStringLiteral("Dosya adı"), hedef.fileName());
    if (!gorunmeyen.isEmpty())
        metin = gorunmeyen;
    else if (hedef.isDir())
        metin = QStringLiteral("Bu ad bir klasöre aittir; dosya yazılamaz:\n%1").arg(QDir::toNativeSeparators(yazilacak));
    else if (!hedef.dir().exists())
        metin = QStringLiteral("Klasör bulunamadı; dosya yazılamaz:\n%1").arg(QDir::toNativeSeparators(hedef.absolutePath()));
    else
        return false;
    Mesaj::uyari(metin, this);
    return true;
}

bool DosyaPenceresi::degistirilsinMi(const QString &yazilacak)
{
    if (klasorAciliyor())
        return true;
    const QFileInfo hedef(yazilacak);
    if (!hedef.exists() || hedef.isDir())
        return true;
    return Mesaj::dosyaSorusu(QStringLiteral("%1 zaten var.\nDeğiştirmek istiyor musunuz?").arg(hedef.fileName()), this)
           == Mesaj::Cevap::Evet;
}

QLineEdit *DosyaPenceresi::adAlani() const
{
    return findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

void DosyaPenceresi::odagiGeriAl()
{
    // Without a window manager nobody makes the dialog the active window
    // again once a message over it closed, yet keys typed then still reach
    // its name field; Qt's file dialog takes a name typed without the focus
    // for one picked in its list: it keeps the folders of each path typed so
    // far selected ("/" first) and puts the bare name of a file the path
    // reaches in place of the path. So the dialog asks for the focus and
    // takes in nothing typed meanwhile until it has it.
    if (!isVisible())
        return;
    activateWindow();
    if (QLineEdit *ad = adAlani())
        ad->setFocus(Qt::OtherFocusReason);
    if (isActiveWindow()) {
        tutulanlariVer();
        return;
    }
    QEventLoop bekleme;
    const auto etkin = connect(qGuiApp, &QGuiApplication::focusWindowChanged, &bekleme,
                               [this, &bekleme](QWindow *pencere) {
                                   if (pencere && pencere == windowHandle())
                                       bekleme.quit();
                               });
    // A window system that never gives it the focus costs a second, and
    // the check in accept() still holds.
    QTimer::singleShot(1000, &bekleme, &QEventLoop::quit);
    // Keys typed meanwhile are held by the dialog's own TusTutucu: the
    // window system's queue of input is left as it is (a key held back
    // there was lost as the dialog took the focus).
    bekleme.exec();
    disconnect(etkin);
    if (QLineEdit *ad = adAlani())
        ad->setFocus(Qt::OtherFocusReason);
    tutulanlariVer();
}

void DosyaPenceresi::tutulanlariVer()
{
    if (m_tutucu)
        m_tutucu->ver();
}

bool DosyaPenceresi::eskiSecimKaldi()
{
    // What the name field shows is what the dialog takes: Qt takes rows
    // selected in its list first, and rows outside the folder shown can only
    // have been selected by names typed earlier.
    const QLineEdit *ad = adAlani();
    auto *liste = findChild<QAbstractItemView *>(QStringLiteral("listView"));
    if (!ad || !liste || !liste->selectionModel())
        return false;
    const QString metin = ad->text();
    if (metin.isEmpty() || metin == QLatin1String("..") || metin.contains(QLatin1Char('"'))
        || (metin.startsWith(QLatin1Char('~')) && !QFileInfo::exists(directory().filePath(metin))))
        return false;
    const QString alandaki = QDir::cleanPath(directory().absoluteFilePath(metin));
    if (QDir::cleanPath(selectedFiles().value(0)) == alandaki)
        return false;
    const QModelIndexList satirlar = liste->selectionModel()->selectedRows();
    const bool disarida = std::any_of(satirlar.begin(), satirlar.end(), [liste](const QModelIndex &satir) {
        return satir.parent() != liste->rootIndex();
    });
    if (!disarida)
        return false;
    // The shop sees the name it will get before anything is written.
    liste->selectionModel()->clearSelection();
    return true;
}
