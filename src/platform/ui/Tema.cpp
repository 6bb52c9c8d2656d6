#include "platform/ui/Tema.h"

#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QGuiApplication>
#include <QApplication>
#include <QVariant>

namespace Tema {

namespace {

constexpr const char *kOzellik = "veldTema";

struct Renkler
{
    const char *ad;
    const char *zemin;   // the dashboard's background
    const char *alan;    // input fields, lists, menus
    const char *yazi;    // their text
    const char *vurgu;   // selections, headers, buttons of message boxes
    const char *cerceve; // field borders
};

// Colours only: the skins never change sizes or fonts, so every window keeps
// the layout it was designed with, and tiles keep their own colours.
constexpr Renkler kTemalar[] = {
    {"Gece", "#1f2933", "#323f4b", "#f5f7fa", "#3e8ed0", "#52606d"},
    {"Deniz", "#cfe3f5", "#f4f9fe", "#102a43", "#1f6fb2", "#7fa7cc"},
    {"Orman", "#d8ead2", "#f6fbf4", "#1b3a1b", "#2f7d32", "#86b386"},
};

const Renkler *bul(const QString &ad)
{
    for (const Renkler &r : kTemalar)
        if (ad == QLatin1String(r.ad))
            return &r;
    return nullptr;
}

// Keeps the application's style sheet in step with the property, so a window
// that only sets the property (the sales window when it opens) applies the
// skin too.
class Izleyici : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() == QEvent::DynamicPropertyChange && nesne == qApp
            && static_cast<QDynamicPropertyChangeEvent *>(olay)->propertyName() == kOzellik)
            sayfayiUygula();
        return false;
    }

    void sayfayiUygula()
    {
        auto *uygulama = qobject_cast<QApplication *>(qApp);
        if (!uygulama)
            return;
        const QString ad = etkin();
        if (ad == m_uygulanan && m_kuruldu)
            return;
        m_uygulanan = ad;
        m_kuruldu = true;
        uygulama->setStyleSheet(sayfa(ad));
    }

private:
    QString m_uygulanan;
    bool m_kuruldu = false;
};

Izleyici *izleyici = nullptr;

void izleyiciyiKur()
{
    // Programs without widgets (tools, tests of the plain classes) have no style sheet to follow.
    auto *uygulama = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (izleyici || !uygulama)
        return;
    izleyici = new Izleyici(uygulama);
    uygulama->installEventFilter(izleyici);
    QObject::connect(uygulama, &QObject::destroyed, [] { izleyici = nullptr; });
}

} // namespace

QStringList adlar()
{
    QStringList a;
    for (const Renkler &r : kTemalar)
        a << QLatin1String(r.ad);
    return a;
}

QString sayfa(const QString &ad)
{
    const Renkler *r = bul(ad);
    if (!r)
        return {};
    return QStringLiteral(
               "TFORMANA { background-color: %1; }"
               "QLineEdit, QComboBox, QPlainTextEdit, QTextEdit, QSpinBox, QDateEdit {"
               " background-color: %2; color: %3; border: 1px solid %5; border-radius: 3px; padding: 2px; }"
               "QComboBox QAbstractItemView, QListView, QTreeView {"
               " background-color: %2; color: %3; selection-background-color: %4; selection-color: white; }"
               "QTableView { background-color: %2; color: %3; gridline-color: %5; }"
               "QHeaderView::section { background-color: %4; color: white; border: 1px solid %5; padding: 3px; }"
               "QMenu { background-color: %2; color: %3; border: 1px solid %5; }"
               "QMenu::item:selected { background-color: %4; color: white; }"
               "QToolTip { background-color: %2; color: %3; border: 1px solid %5; }"
               "QScrollBar:vertical { background: %1; width: 14px; }"
               "QScrollBar:horizontal { background: %1; height: 14px; }"
               "QScrollBar::handle { background: %5; border-radius: 4px; min-height: 24px; min-width: 24px; }"
               "QMessageBox { background-color: %1; }"
               "QMessageBox QLabel { color: %3; }"
               "QMessageBox QPushButton { background-color: %4; color: white; border: none; padding: 6px 18px; }")
        .arg(QLatin1String(r->zemin), QLatin1String(r->alan), QLatin1String(r->yazi), QLatin1String(r->vurgu),
             QLatin1String(r->cerceve));
}

QString etkin()
{
    return qApp ? qApp->property(kOzellik).toString() : QString();
}

bool etkinMi()
{
    return !etkin().isEmpty();
}

void uygula(const QString &ad)
{
    if (!qApp)
        return;
    izleyiciyiKur();
    qApp->setProperty(kOzellik, ad);
    izleyici->sayfayiUygula();
}

} // namespace Tema

namespace {
void temaIzleyicisi()
{
    Tema::izleyiciyiKur();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(temaIzleyicisi)
