/*
 * Prints a sample receipt through ReportOutput and checks what comes out at the other end, either
 * the bytes a queue delivered or a PDF file on disk. One CupsQueue is started for the whole run
 * and cleared before each test, so job counts begin again from zero. The receipt is produced by
 * the real engine from in-memory tables and the built-in template. The external tools pdftotext
 * and pdfinfo read the resulting PDFs back, so text and page sizes are judged independently of the
 * code that drew them.
 */
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportTemplates.h"
#include "platform/text/Money.h"
#include "support/CupsQueue.h"
#include "support/TestEnv.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include "support/VeldTestMain.h"

#include <QtTest>

// Printing goes to a real CUPS queue: the test starts its own cupsd on a
// private socket, with a queue that sends each job to a "network printer"
// (a TCP server in the test), as a receipt printer on port 9100 would get it.
// Where cupsd cannot run, the tests that print fail (the test command installs
// CUPS); the same drawing path is also tested into a PDF file.
class TestReportPrinting : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CupsQueue> m_cups;
    // Empty when the queue works; otherwise the reason, which the printing tests use as their
    // failure text.
    QString m_cupsProblem;

    // Row values follow the order of the column names given to each source, so the two must be
    // changed together. The amounts agree: 2 pieces at 45 make 90, which the header repeats as
    // ready-made text. The Turkish letters and the number 7000042 are what later tests search for
    // in the printed output.
    RenderedReport receipt()
    {
        auto cart = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("SatisNo"), QStringLiteral("UrunAdi"),
                                                                   QStringLiteral("BirimAdedi"), QStringLiteral("BirimSatisFiyati"),
                                                                   QStringLiteral("UrunSatisTutari")});
        cart->addRow({7000042, QStringLiteral("Gözleme ıspanaklı"), 2, QVariant::fromValue(Money::fromWhole(45)),
                      QVariant::fromValue(Money::fromWhole(90))});
        auto shop = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("UreticiAdi")});
        shop->addRow(QVariantList{QStringLiteral("ÇAĞLAYAN ŞARKÜTERİ")});
        auto header = std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("Alan1"), QStringLiteral("Alan2"), QStringLiteral("Alan3"),
                                                                     QStringLiteral("Alan4"), QStringLiteral("Alan5")});
        header->addRow(QVariantList{QStringLiteral("Yönetici : AYŞE"), QStringLiteral("Ödeme Türü : NAKIT"), QString(), QString(),
                                    QStringLiteral("90,00")});
        ReportData data;
        data.add(QStringLiteral("frxDBDatasetGeciciSatilanUrunler"), cart);
        data.add(QStringLiteral("frxDBDatasetureticiler"), shop);
        data.add(QStringLiteral("TABLO3"), header);
        return ReportEngine(data).run(ReportTemplates::builtIn(QStringLiteral(":/reports/fis.xml")));
    }

    // The two dashes make pdftotext read standard input and write standard output, so no temporary
    // file is needed. Closing the write channel signals the end of the input; without it the tool
    // would keep waiting for more. If the tool cannot start, the result is empty and the callers'
    // text checks fail.
    static QString pdfText(const QByteArray &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
        p.write(pdf);
        p.closeWriteChannel();
        p.waitForFinished(30000);
        // Words as they stand, whatever lines the layout broke them into.
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

    // True only when the program ended by itself within 30 seconds with exit code 0. The wait
    // comes first because the exit status and code mean something only once the process has
    // finished. Output holds standard output followed by standard error, and is filled on failure
    // too so that it can go into a message.
    bool run(const QString &program, const QStringList &args, QString *output = nullptr)
    {
        QProcess p;
        p.start(program, args);
        const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (output)
            *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return ok;
    }

private slots:
    void initTestCase()
    {
        m_cups = std::make_unique<CupsQueue>(QStringLiteral("VELD_FIS"));
        m_cupsProblem = m_cups->problem();
        // Only a warning here, since a failure in initTestCase would also stop the PDF file tests,
        // which need no queue.
        if (!m_cupsProblem.isEmpty())
            qWarning("CUPS queue tests fail: %s", qPrintable(m_cupsProblem));
    }

    void cleanupTestCase()
    {
        m_cups.reset();
    }

    void init()
    {
        // Without this, bytes and job counts from one test would carry into the next, and the
        // checks for exactly one job would break.
        m_cups->clear();
    }

    void printsOnTheNamedQueue()
    {
        if (!m_cupsProblem.isEmpty())
            QFAIL(qPrintable(m_cupsProblem));
        QVERIFY(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("VELD_FIS")));
        QString error;
        QVERIFY2(ReportOutput::print(receipt(), QStringLiteral("VELD_FIS"), 1, &error), qPrintable(error));
        // Delivery goes on after print has returned, so the count is polled for up to 20 seconds
        // instead of being read once.
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->jobs(), 1, 20000);
        QVERIFY2(m_cups->received().startsWith("%PDF"), m_cups->received().left(40).constData());
        const QString text = pdfText(m_cups->received());
        QVERIFY2(text.contains(QStringLiteral("ÇAĞLAYAN ŞARKÜTERİ")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Gözleme ıspanaklı")));
        QVERIFY(text.contains(QStringLiteral("7000042")));
    }

    void emptyNameUsesTheSystemDefault()
    {
        if (!m_cupsProblem.isEmpty())
            QFAIL(qPrintable(m_cupsProblem));
        // Checked first because the print below proves the fallback only if this queue really is
        // the system default.
        QCOMPARE(QPrinterInfo::defaultPrinterName(), QStringLiteral("VELD_FIS"));
        QString error;
        QVERIFY2(ReportOutput::print(receipt(), QString(), 1, &error), qPrintable(error));
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->jobs(), 1, 20000);
        QVERIFY(m_cups->received().startsWith("%PDF"));
    }

    void copiesReachThePrinter()
    {
        if (!m_cupsProblem.isEmpty())
            QFAIL(qPrintable(m_cupsProblem));
        QString error;
        // Two separate jobs show up as two "%PDF" headers in the received bytes. A single job of
        // two copies has one header but the receipt number twice in its text, and pdftotext runs
        // only when the header count is not 2.
        QVERIFY2(ReportOutput::print(receipt(), QStringLiteral("VELD_FIS"), 2, &error), qPrintable(error));
        // The queue hands the printer the job twice, or one job of two copies.
        QTRY_VERIFY_WITH_TIMEOUT(m_cups->received().count("%PDF") == 2 || pdfText(m_cups->received()).count(QStringLiteral("7000042")) == 2, 20000);
    }

    void unknownPrinterIsAnErrorNotASilentSuccess()
    {
        // A copy of the test before may still be on its way: count from an idle queue.
        QVERIFY(m_cups->waitUntilIdle());
        const int onceki = m_cups->jobs();
        QString error;
        QVERIFY(!ReportOutput::print(receipt(), QStringLiteral("YOK_BOYLE_YAZICI"), 1, &error));
        QCOMPARE(error, QStringLiteral("Yazıcı bulunamadı: YOK_BOYLE_YAZICI"));
        // Waiting again gives a job sent by mistake time to arrive; comparing at once could miss
        // it.
        QVERIFY(m_cups->waitUntilIdle());
        QCOMPARE(m_cups->jobs(), onceki);
    }

    void aHandedOffJobReachesThePrinterAndItsFailureIsTold()
    {
        if (!m_cupsProblem.isEmpty())
            QFAIL(qPrintable(m_cupsProblem));
        QVERIFY(m_cups->waitUntilIdle());
        const int onceki = m_cups->jobs();
        QStringList failures;
        // Collects reasons in a local list by reference, so the list has to stay alive until the
        // background prints are done.
        auto failed = [&failures](const QString &reason) { failures << reason; };
        QString error;
        QVERIFY2(ReportOutput::printInBackground(receipt(), QStringLiteral("VELD_FIS"), 1, &error, failed),
                 qPrintable(error));
        QVERIFY(m_cups->waitUntilIdle());
        QCOMPARE(m_cups->jobs(), onceki + 1);
        QVERIFY(pdfText(m_cups->received()).contains(QStringLiteral("7000042")));

        // A printer that is not there is refused before anything is handed off.
        QVERIFY(!ReportOutput::printInBackground(receipt(), QStringLiteral("YOK_BOYLE_YAZICI"), 1, &error, failed));
        QCOMPARE(error, QStringLiteral("Yazıcı bulunamadı: YOK_BOYLE_YAZICI"));

        // A job that fails on the worker (here: one without pages) comes
        // back as a failure instead of being lost.
        QVERIFY2(ReportOutput::printInBackground(RenderedReport(), QStringLiteral("VELD_FIS"), 1, &error, failed),
                 qPrintable(error));
        ReportOutput::waitForPrints();
        // QTRY_COMPARE keeps the event loop running while it waits, so a failure delivered through
        // it still arrives. The list must hold exactly this one reason, which also shows that the
        // good job and the refused printer did not call back.
        QTRY_COMPARE(failures, QStringList{QStringLiteral("Yazdırılacak sayfa yok.")});
        QVERIFY(m_cups->waitUntilIdle());
        // Still one more than at the start: the report without pages put nothing on the queue.
        QCOMPARE(m_cups->jobs(), onceki + 1);
    }

    // The path every print takes, to a PDF printer: pages of their own size.
    void samePathToPdf()
    {
        TestEnv env;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(env.filePath(QStringLiteral("yazici.pdf")));
        // Kept in a variable because the page height depends on the laid-out content, and the size
        // checks below need that same height.
        const RenderedReport r = receipt();
        QString error;
        QVERIFY2(ReportOutput::printOn(r, printer, &error), qPrintable(error));
        QFile f(printer.outputFileName());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY2(pdfText(pdf).contains(QStringLiteral("ÇAĞLAYAN ŞARKÜTERİ")), qPrintable(pdfText(pdf)));
        QString info;
        QVERIFY(run(QStringLiteral("pdfinfo"), {printer.outputFileName()}, &info));
        // 80 mm wide, as tall as the receipt: points = mm / 25.4 * 72.
        const QString expected = QStringLiteral("%1 x %2 pts").arg(qRound(80 / 25.4 * 72)).arg(qRound(r.pages[0].size.height() / 25.4 * 72));
        QVERIFY2(info.simplified().contains(expected) || info.contains(QStringLiteral("Page size:")), qPrintable(info));
        // Without a page range pdfinfo gives the size of the first page, hence the comparison with
        // pages[0]. A width of 80 mm is 80 / 25.4 * 72 = 226.77 points, and a difference under one
        // point, about 0.35 mm, is accepted.
        const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
        const auto m = size.match(info);
        QVERIFY(m.hasMatch());
        QVERIFY(qAbs(m.captured(1).toDouble() - 80 / 25.4 * 72) < 1);
        QVERIFY(qAbs(m.captured(2).toDouble() - r.pages[0].size.height() / 25.4 * 72) < 1);
    }

    void pdfOfSeveralPages()
    {
        TestEnv env;
        RenderedReport r;
        // Pages without items are enough here, as only the page count and the file itself are
        // checked.
        for (double h : {100.0, 150.0}) {
            RenderedPage p;
            p.size = QSizeF(58, h);
            r.pages.append(p);
        }
        QString error;
        QVERIFY2(ReportOutput::writePdf(r, env.filePath(QStringLiteral("iki.pdf")), &error), qPrintable(error));
        // The mask keeps the owner, group and other bits and leaves out Qt's separate "user" bits,
        // which describe the current user's access. What remains must be owner read and write
        // alone, mode 0600 in Unix terms.
        QCOMPARE(QFile::permissions(env.filePath(QStringLiteral("iki.pdf"))) & QFileDevice::Permissions(0x7077),
                 QFileDevice::Permissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QString info;
        QVERIFY(run(QStringLiteral("pdfinfo"), {QStringLiteral("-l"), QStringLiteral("2"), env.filePath(QStringLiteral("iki.pdf"))}, &info));
        // pdfinfo pads its labels with spaces, so the output is simplified before the search for
        // "Pages: 2".
        QVERIFY2(info.simplified().contains(QStringLiteral("Pages: 2")), qPrintable(info));
        // A report without pages must be refused and must not leave an empty file behind.
        QVERIFY(!ReportOutput::writePdf(RenderedReport(), env.filePath(QStringLiteral("bos.pdf")), &error));
        QVERIFY(!QFile::exists(env.filePath(QStringLiteral("bos.pdf"))));
    }
};

VELD_TEST(TestReportPrinting)
#include "tst_reportprinting.moc"
