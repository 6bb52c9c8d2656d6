#include "platform/excel/ExcelAktarimi.h"
#include "platform/excel/ExcelYazici.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QDir>
#include <QFile>

// The written workbook handed to the desktop as a shop's machine has it:
// the desktop's own opener (xdg-open) with its own settings, in folders of
// the test.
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
};

namespace {

const char *const MasaustuDegiskenleri[] = {"XDG_DATA_HOME",       "XDG_DATA_DIRS", "XDG_CONFIG_HOME",
                                            "XDG_CONFIG_DIRS",     "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                            "KDE_FULL_SESSION",    "GNOME_DESKTOP_SESSION_ID", "BROWSER",
                                            "DISPLAY",             "WAYLAND_DISPLAY"};

void dosyaYazAktarimi(const QString &yol, const QByteArray &icerik)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

} // namespace

void TestExcelAktarimi::init()
{
    m_env = std::make_unique<TestEnv>();
    for (const char *ad : MasaustuDegiskenleri) {
        m_ortam.insert(ad, qgetenv(ad));
        qunsetenv(ad);
    }
    // The desktop's settings and programs: only what the test puts there.
    const QString masaustu = m_env->filePath(QStringLiteral("masaustu"));
    for (const char *ad : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
        const QString klasor = masaustu + QLatin1Char('/') + QLatin1String(ad);
        QDir().mkpath(klasor);
        qputenv(ad, QFile::encodeName(klasor));
    }
    // The opener hands files to programs only on a display; none is used.
    qputenv("DISPLAY", ":99");
    ExcelAktarimi::setAcici({});
}

void TestExcelAktarimi::cleanup()
{
    veldTestDosyaAcici();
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
    QTest::addColumn<bool>("programVar");
    QTest::newRow("no program for .xlsx") << false;
    QTest::newRow("a program for .xlsx") << true;
}

void TestExcelAktarimi::acanProgramYoksaYeriSoylenir()
{
    QFETCH(bool, programVar);
    const QString iz = m_env->filePath(QStringLiteral("acilan.txt"));
    if (programVar) {
        const QString program = m_env->filePath(QStringLiteral("tablolar.sh"));
        const QByteArray izYolu = QFile::encodeName(iz);
        dosyaYazAktarimi(program, "#!/bin/sh\nprintf '%s' \"$1\" > '" + izYolu + ".yeni' && mv '" + izYolu + ".yeni' '"
                                      + izYolu + "'\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dosyaYazAktarimi(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/tablolar.desktop"),
                         "[Desktop Entry]\nType=Application\nName=Tablolar\nExec=" + QFile::encodeName(program)
                             + " %f\nMimeType=application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;\n");
        dosyaYazAktarimi(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list"),
                         "[Default Applications]\n"
                         "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet=tablolar.desktop\n");
    }
    MessageRecorder mesajlar;
    const QString hedef = m_env->filePath(QStringLiteral("Cari Müşteriler.xlsx"));
    ExcelYazici sayfa;
    sayfa.metin(1, 1, QStringLiteral("VELDKAS"));
    ExcelAktarimi::kaydetVeAc(sayfa, hedef);
    QVERIFY(QFile::exists(hedef));
    if (programVar) {
        QCOMPARE(mesajlar.texts(), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(iz), 20000);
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
