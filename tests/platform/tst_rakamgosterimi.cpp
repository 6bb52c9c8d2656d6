#include "platform/ui/Pencere.h"
#include "platform/ui/RakamGosterimi.h"
#include "support/CizilenHucreler.h"
#include "support/VeldTestMain.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

namespace {

// The columns of the drawn label that hold ink of the text's colour.
struct Murekkep
{
    int sol = -1;
    int sag = -1;
};

Murekkep murekkep(QWidget *w)
{
    const QImage resim = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Murekkep m;
    for (int x = 0; x < resim.width(); ++x)
        for (int y = 0; y < resim.height(); ++y)
            if (qGray(resim.pixel(x, y)) < 128) {
                if (m.sol < 0)
                    m.sol = x;
                m.sag = x;
                break;
            }
    return m;
}

} // namespace

// A figure's label and a grid's figure cell: the text drawn whole, smaller
// where it must be, or not at all.
class TestRakamGosterimi : public QObject
{
    Q_OBJECT

private slots:
    void sigdirir_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("pikselle"); // the font given in pixels, else in points
        QTest::addColumn<Qt::Alignment>("hiza");
        QTest::addColumn<bool>("kuculur");
        QTest::newRow("fits as it is") << "0,00" << 220 << false << Qt::Alignment(Qt::AlignRight) << false;
        QTest::newRow("right-aligned, too wide") << "1.800.899,82" << 220 << false << Qt::Alignment(Qt::AlignRight)
                                                 << true;
        QTest::newRow("centred, pixels") << "123.456.789,12" << 300 << true << Qt::Alignment(Qt::AlignCenter)
                                         << true;
        QTest::newRow("left-aligned, negative") << "-100.000,00" << 200 << false << Qt::Alignment(Qt::AlignLeft)
                                                << true;
    }

    // Too wide, the text is drawn at the largest whole size that fits;
    // the label keeps its own font for the window's size rule, and its text.
    void sigdirir()
    {
        QFETCH(QString, metin);
        QFETCH(int, genislik);
        QFETCH(bool, pikselle);
        QFETCH(Qt::Alignment, hiza);
        QFETCH(bool, kuculur);
        RakamEtiketi etiket(metin);
        QFont font = Pencere::arial(48, false);
        if (!pikselle)
            font.setPointSize(32);
        etiket.setFont(font);
        etiket.setAlignment(hiza | Qt::AlignVCenter);
        QPalette p = etiket.palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
        etiket.setPalette(p);
        etiket.setAutoFillBackground(true);
        etiket.setGeometry(0, 0, genislik, 80);
        etiket.show();
        QVERIFY(QTest::qWaitForWindowExposed(&etiket));

        QCOMPARE(etiket.font(), font);
        QCOMPARE(etiket.text(), metin);
        QVERIFY(etiket.sigiyor());
        const QFont gosterilen = etiket.gosterilenFont();
        QCOMPARE(gosterilen != font, kuculur);
        QCOMPARE(gosterilen.families(), font.families());
        const int gereken = QFontMetrics(gosterilen).horizontalAdvance(metin);
        QVERIFY(gereken <= genislik);
        if (kuculur) {
            QFont buyuk = gosterilen;
            if (pikselle)
                buyuk.setPixelSize(gosterilen.pixelSize() + 1);
            else
                buyuk.setPointSizeF(gosterilen.pointSizeF() + 1);
            QVERIFY(QFontMetrics(buyuk).horizontalAdvance(metin) > genislik);
        }
        // What is drawn: the whole text, its ink inside the label and as
        // wide as the text at the size shown, not cut at an edge.
        const Murekkep m = murekkep(&etiket);
        QVERIFY(m.sol > 0);
        QVERIFY(m.sag < genislik - 1);
        QVERIFY2(m.sag - m.sol + 1 >= gereken * 9 / 10,
                 qPrintable(QStringLiteral("ink %1..%2 for %3 px").arg(m.sol).arg(m.sag).arg(gereken)));
    }

    // A figure that fits at no readable size is not drawn at all: a part
    // of it would read as another figure.
    void sigmayanCizilmez()
    {
        RakamEtiketi etiket(QStringLiteral("123.456.789,12"));
        etiket.setFont(Pencere::arial(40, false));
        QPalette p = etiket.palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
        etiket.setPalette(p);
        etiket.setAutoFillBackground(true);
        etiket.setGeometry(0, 0, 30, 40);
        etiket.show();
        QVERIFY(QTest::qWaitForWindowExposed(&etiket));
        QVERIFY(!etiket.sigiyor());
        QCOMPARE(murekkep(&etiket).sol, -1);
        // A screen reader still reads the figure, whole.
        QCOMPARE(QAccessible::queryAccessibleInterface(&etiket)->text(QAccessible::Name),
                 QStringLiteral("123.456.789,12"));
        // Wide enough again, it shows.
        etiket.resize(400, 40);
        QVERIFY(etiket.sigiyor());
        QVERIFY(murekkep(&etiket).sol > 0);
    }

    void hucre_data()
    {
        QTest::addColumn<int>("sutun");      // the column's width
        QTest::addColumn<bool>("kuculur");   // drawn smaller than the grid's type
        QTest::addColumn<bool>("cizilir");   // drawn at all
        QTest::newRow("room enough") << 200 << false << true;
        QTest::newRow("narrow") << 70 << true << true;
        QTest::newRow("too narrow to read") << 12 << false << false;
    }

    // A grid's figure cell: the figure whole in the grid's type, smaller,
    // or, where no readable size fits, nothing; never "900.00…".
    void hucre()
    {
        QFETCH(int, sutun);
        QFETCH(bool, kuculur);
        QFETCH(bool, cizilir);
        const QString metin = QStringLiteral("900.449,91");
        QTableWidget grid(1, 1);
        grid.setFont(Pencere::arial(17, false));
        grid.setItem(0, 0, new QTableWidgetItem(metin));
        grid.item(0, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid.setItemDelegateForColumn(0, new RakamHucresi(&grid));
        grid.setColumnWidth(0, sutun);
        grid.resize(300, 100);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QList<CizilenHucreler::Hucre> hucreler = (new CizilenHucreler(&grid))->ciz();
        QCOMPARE(hucreler.size(), 1);
        const CizilenHucreler::Hucre &h = hucreler.first();
        QCOMPARE(h.metin, cizilir ? metin : QString());
        QCOMPARE(h.font.pixelSize() < grid.font().pixelSize(), kuculur);
        if (cizilir)
            QVERIFY(QFontMetrics(h.font).horizontalAdvance(metin) <= h.yer);
        QCOMPARE(grid.item(0, 0)->text(), metin);
    }

    // A field keeps its figure within it as it is keyed and as the field is
    // resized: in its own type where that fits, smaller where not, and not
    // drawn where no readable size fits; a type set from outside (the
    // window's scaling) becomes the largest.
    void alan()
    {
        QLineEdit alan;
        alan.setFont(Pencere::arial(40));
        alan.setGeometry(0, 0, 200, 60);
        RakamGosterimi::alaniSigdir(&alan);
        alan.show();
        QVERIFY(QTest::qWaitForWindowExposed(&alan));
        const QColor yazi = alan.palette().color(QPalette::Text);
        auto tamGorunur = [&alan] {
            const QRect ic = alan.contentsRect().adjusted(3, 0, -3, 0);
            const int y = ic.center().y();
            return alan.cursorPositionAt(QPoint(ic.left(), y)) == 0
                   && alan.cursorPositionAt(QPoint(ic.right(), y)) == alan.text().size();
        };
        alan.setText(QStringLiteral("12,50"));
        QCOMPARE(alan.font().pixelSize(), 40);
        alan.setText(QStringLiteral("123.456.789,12"));
        QVERIFY(alan.font().pixelSize() < 40);
        QVERIFY(tamGorunur());
        alan.setText(QStringLiteral("12,50"));
        QCOMPARE(alan.font().pixelSize(), 40);

        alan.setText(QStringLiteral("123.456.789,12"));
        alan.resize(20, 60);
        QCOMPARE(alan.palette().color(QPalette::Text).alpha(), 0);
        QCOMPARE(alan.text(), QStringLiteral("123.456.789,12"));
        alan.resize(200, 60);
        QCOMPARE(alan.palette().color(QPalette::Text), yazi);
        QVERIFY(tamGorunur());

        alan.setFont(Pencere::arial(20));
        alan.setText(QStringLiteral("1,00"));
        QCOMPARE(alan.font().pixelSize(), 20);
    }
};

VELD_TEST_WIDGETS(TestRakamGosterimi)
#include "tst_rakamgosterimi.moc"
