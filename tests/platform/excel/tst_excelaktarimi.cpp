#include "platform/excel/ExcelAktarimi.h"
#include "platform/excel/ExcelYazici.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

// The written workbook handed to the desktop as a shop's machine has it:
// the desktop's own opener (xdg-open) with its own settings, in folders of
// the test, and the system's MIME database, which the opener's helpers need
// to tell a workbook's type (with or without the `mimetype` helper).
class TestExcelAktarimi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void acanProgramYoksaYeriSoylenir_data();
    void acanProgramYoksaYeriSoylenir();

private:
    std::unique_ptr<TestEnv> m_env;
    QHash<QByteArray, QByteArray> m_ortam;
    QByteArray m_yol;
};

namespace {

const char *const MasaustuDegiskenleri[] = {"XDG_DATA_HOME",       "XDG_DATA_DIRS", "XDG_CONFIG_HOME",
                                            "XDG_CONFIG_DIRS",     "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                            "KDE_FULL_SESSION",    "GNOME_DESKTOP_SESSION_ID", "BROWSER",
                                            "DISPLAY",             "WAYLAND_DISPLAY"};

const QByteArray XlsxTuru = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

void dosyaYazAktarimi(const QString &yol, const QByteArray &icerik, bool calisir = false)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
    f.close();
    if (calisir)
        QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The system's MIME database (shared-mime-info), where the desktop looks for it.
QString mimeVeritabani()
{
    QString klasorler = qEnvironmentVariable("XDG_DATA_DIRS");
    if (klasorler.isEmpty())
        klasorler = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString &k : klasorler.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QFile::exists(k + QStringLiteral("/mime/mime.cache")))
            return k + QStringLiteral("/mime");
    return QString();
}

// The opener's work is over: it asked, ran and said what it had to.
bool acicilarBitti()
{
    return QCoreApplication::instance()->findChildren<QProcess *>().isEmpty();
}

} // namespace

void TestExcelAktarimi::init()
{
    m_env = std::make_unique<TestEnv>();
    const QString mime = mimeVeritabani();
    QVERIFY2(!mime.isEmpty(), "the system's MIME database (shared-mime-info) is missing");
    m_yol = qgetenv("PATH");
    for (const char *ad : MasaustuDegiskenleri) {
        m_ortam.insert(ad, qgetenv(ad));
        qunsetenv(ad);
    }
    // The desktop's settings and programs: only what the test puts there,
    // and of the system's data the MIME database alone.
    const QString masaustu = m_env->filePath(QStringLiteral("masaustu"));
    for (const char *ad : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
        const QString klasor = masaustu + QLatin1Char('/') + QLatin1String(ad);
        QDir().mkpath(klasor);
        qputenv(ad, QFile::encodeName(klasor));
    }
    QVERIFY(QFile::link(mime, qEnvironmentVariable("XDG_DATA_DIRS") + QStringLiteral("/mime")));
    // The opener hands files to programs only on a display; none is used.
    qputenv("DISPLAY", ":99");
    ExcelAktarimi::setAcici({});
}

void TestExcelAktarimi::cleanup()
{
    // A failed check may leave the opener running; it ends with the test.
    QTRY_VERIFY_WITH_TIMEOUT(acicilarBitti(), 60000);
    veldTestDosyaAcici();
    qputenv("PATH", m_yol);
    for (auto it = m_ortam.cbegin(); it != m_ortam.cend(); ++it) {
        if (it.value().isEmpty())
            qunsetenv(it.key().constData());
        else
            qputenv(it.key().constData(), it.value());
    }
    m_env.reset();
}

void TestExcelAktarimi::acanProgramYoksaYeriSoylenir_data()
{
    QTest::addColumn<bool>("programVar");    // the desktop names a program for .xlsx
    QTest::addColumn<bool>("programYerinde"); // and that program is still there
    QTest::addColumn<bool>("gecCevap");       // the desktop answers only once the export has returned
    QTest::newRow("no program for .xlsx") << false << false << false;
    QTest::newRow("a program for .xlsx") << true << true << false;
    QTest::newRow("the program for .xlsx is gone") << true << false << false;
    QTest::newRow("the desktop answers late") << true << true << true;
}

void TestExcelAktarimi::acanProgramYoksaYeriSoylenir()
{
    QFETCH(bool, programVar);
    QFETCH(bool, programYerinde);
    QFETCH(bool, gecCevap);
    const QString iz = m_env->filePath(QStringLiteral("acilan.txt"));
    if (programVar) {
        const QString program = m_env->filePath(programYerinde ? QStringLiteral("tablolar.sh")
                                                               : QStringLiteral("kaldirilan/tablolar.sh"));
        if (programYerinde) {
            const QByteArray izYolu = QFile::encodeName(iz);
            dosyaYazAktarimi(program, "#!/bin/sh\nprintf '%s' \"$1\" > '" + izYolu + ".yeni' && mv '" + izYolu
                                          + ".yeni' '" + izYolu + "'\n",
                             true);
        }
        dosyaYazAktarimi(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/tablolar.desktop"),
                         "[Desktop Entry]\nType=Application\nName=Tablolar\nExec=" + QFile::encodeName(program)
                             + " %f\nMimeType=" + XlsxTuru + ";\n");
        dosyaYazAktarimi(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list"),
                         "[Default Applications]\n" + XlsxTuru + "=tablolar.desktop\n");
    }
    // A desktop that is slow to answer: its query waits for a sign that the
    // export has returned, so an export that waits for the answer never
    // gets it.
    const QString isaret = m_env->filePath(QStringLiteral("dondu"));
    if (gecCevap) {
        const QString gercek = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        QVERIFY(!gercek.isEmpty());
        const QString klasor = m_env->filePath(QStringLiteral("yavas"));
        dosyaYazAktarimi(klasor + QStringLiteral("/xdg-mime"),
                         "#!/bin/sh\nwhile [ ! -e '" + QFile::encodeName(isaret) + "' ]; do sleep 0.05; done\nexec '"
                             + QFile::encodeName(gercek) + "' \"$@\"\n",
                         true);
        qputenv("PATH", QFile::encodeName(klasor) + ':' + m_yol);
    }
    MessageRecorder mesajlar;
    const QString hedef = m_env->filePath(QStringLiteral("Cari Müşteriler.xlsx"));
    ExcelYazici sayfa;
    sayfa.metin(1, 1, QStringLiteral("VELDKAS"));
    ExcelAktarimi::kaydetVeAc(sayfa, hedef);
    dosyaYazAktarimi(isaret, QByteArray());
    QVERIFY(QFile::exists(hedef));
    QTRY_VERIFY_WITH_TIMEOUT(acicilarBitti(), 60000);
    if (programVar && programYerinde) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(iz), 60000);
        QCOMPARE(mesajlar.texts(), QStringList());
        QFile f(iz);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QFile::decodeName(f.readAll()), hedef);
    } else {
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Excel dosyası şuraya kaydedildi:\n%1\n\n"
                                                              "Bu bilgisayarda .xlsx dosyalarını açmak için "
                                                              "ayarlanmış bir program yok.")
                                                   .arg(hedef)});
        QVERIFY(!QFile::exists(iz));
    }
}

VELD_TEST_WIDGETS(TestExcelAktarimi)
#include "tst_excelaktarimi.moc"
