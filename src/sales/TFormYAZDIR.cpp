/*
 * Shows a small frameless menu that prints the open cart as a slip or a shipping label. Both print
 * keys first ask sepetBos, which stops them on an empty or uncountable cart, and close the menu
 * only once their output went through; after a refusal or an error it stays open. The details of
 * the sale are copied at construction, while the cart, the data module and the connection are held
 * by reference and must outlive the window. Every accepted close ends in closeEvent, which tells
 * the caller through kapandi.
 */
#include "sales/TFormYAZDIR.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplates.h"
#include "platform/report/StoreReportData.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "sales/FisYazdirici.h"
#include "sales/Sepet.h"
#include "sales/YazdirMenusu.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

TFormYAZDIR::TFormYAZDIR(QWidget *cagiran, VeriModulu &veri, Baglanti &isBaglantisi, Sepet &sepet,
                         const Satis &satis, QSize ekran)
    : QWidget(cagiran, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_veri(veri)
    , m_is(isBaglantisi)
    , m_sepet(sepet)
    , m_satis(satis)
    , m_ekran(ekran)
{
    // Without a caller there is no window to block, so the whole application is blocked instead.
    setWindowModality(cagiran ? Qt::WindowModal : Qt::ApplicationModal);
    // The default argument is an invalid size; the primary screen then stands in, as the scaling
    // and centring below need real dimensions.
    if (!m_ekran.isValid() || m_ekran.isEmpty())
        m_ekran = QGuiApplication::primaryScreen()->geometry().size();
    setObjectName(QStringLiteral("FormYAZDIR"));
    // The window deletes itself after closing, so it must be created with new and no pointer to it
    // may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("YAZDIR"));
    resize(320, 300);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x2c, 0x3e, 0x50));
    setPalette(p);
    setAutoFillBackground(true);

    auto *yerlesim = new QVBoxLayout(this);
    struct Tus { const char *ad; const char *baslik; void (TFormYAZDIR::*isleyici)(); QColor renk; };
    const Tus tuslar[3] = {
        {"sSpeedButton2", "NORMAL KAYITSIZ\nFİŞ YAZDIR", &TFormYAZDIR::sSpeedButton2Click, QColor(0x1f, 0x6f, 0xb5)},
        {"sSpeedButton17", "KARGO KAĞIDI YAZDIR", &TFormYAZDIR::sSpeedButton17Click, QColor(0x1e, 0x8e, 0x3e)},
        {"sSpeedButton6", "KAPAT", &TFormYAZDIR::sSpeedButton6Click, QColor(0xc0, 0x39, 0x2b)}};
    for (const Tus &t : tuslar) {
        auto *tus = new QToolButton(this);
        tus->setObjectName(QLatin1String(t.ad));
        // The captions hold Turkish letters and are decoded as UTF-8; the object names are plain
        // ASCII, for which Latin-1 is enough.
        tus->setText(QString::fromUtf8(t.baslik));
        tus->setFont(Pencere::arial(16));
        tus->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        tus->setStyleSheet(
            QStringLiteral("QToolButton { color: white; background: %1; border: none; }").arg(t.renk.name()));
        connect(tus, &QToolButton::clicked, this, t.isleyici);
        yerlesim->addWidget(tus);
    }
    // A screen 1177 pixels wide gives a factor of 1.0, one of 1920 about 1.63. Scaling comes
    // before move, because the centring reads the window's width and height.
    Pencere::olcekle(this, m_ekran.width() / 1177.0);
    move((m_ekran.width() - width()) / 2, (m_ekran.height() - height()) / 2);
}

TFormYAZDIR::~TFormYAZDIR() = default;

bool TFormYAZDIR::sepetBos()
{
    // The cart's own lines decide, not the total shown: after an exchange the
    // total can be non-zero with no line to print.
    qint64 satirlar = 0;
    // A count that fails is treated like an empty cart, so the callers stop; the message about the
    // empty list is kept for a real zero.
    if (!Komut::calistir(this, [&] { satirlar = m_sepet.satirSayisi(); }))
        return true;
    if (satirlar == 0) {
        Mesaj::bilgi(QStringLiteral("Satılacak Ürünler Listesi Boş."), this);
        return true;
    }
    return false;
}

void TFormYAZDIR::sSpeedButton2Click()
{
    if (sepetBos())
        return;
    const QStringList baslik = YazdirMenusu::kayitsizFisBasligi(m_satis.fis, m_satis.odemeBasladi);
    // Any mode other than Yazdir leads to the preview.
    const FisYazdirici::Cikti cikti = Ayarlar::ciktiModu(Ayarlar::Belge::KayitsizFis) == Ayarlar::CiktiModu::Yazdir
                                          ? FisYazdirici::Cikti::Yazdir
                                          : FisYazdirici::Cikti::Onizle;
    if (FisYazdirici(m_veri).yazdir(baslik, cikti, this))
        close();
}

void TFormYAZDIR::sSpeedButton17Click()
{
    if (sepetBos())
        return;
    // A name made only of spaces counts as no customer.
    if (m_satis.musteriAdi.trimmed().isEmpty()) {
        Mesaj::bilgi(QStringLiteral("Lütfen Önce Müşteriyi Seçiniz."), this);
        return;
    }
    const QString yazici = Ayarlar::fisYazicisi();
    RenderedReport rapor;
    if (!Komut::calistir(this, [&] {
            // Closing and opening the table reads its rows afresh before storeReportData gathers
            // from the data module. kargoVerisi gets only the address of ust, so ust has to stay
            // alive until the engine has run.
            m_veri.tableGeciciSatilanUrunler.close();
            m_veri.tableGeciciSatilanUrunler.open();
            const ReportTemplates::Choice sablon = ReportTemplates::shopTemplate(QString(), YazdirMenusu::KargoSablonu);
            const ReportData ust = storeReportData(m_veri);
            const ReportData veri = YazdirMenusu::kargoVerisi(m_is, m_satis.musteriAdi, &ust);
            rapor = ReportEngine(veri).run(sablon.report);
        }))
        return;
    if (Ayarlar::ciktiModu(Ayarlar::Belge::KargoKagidi) == Ayarlar::CiktiModu::Yazdir) {
        QString hata;
        // A failed print shows its error and returns, leaving the menu open for another try.
        if (!ReportOutput::print(rapor, yazici, 1, &hata)) {
            Mesaj::hataGoster(hata, this);
            return;
        }
    } else {
        ReportPreview::show(rapor, yazici, this);
    }
    close();
}

void TFormYAZDIR::sSpeedButton6Click()
{
    close();
}

void TFormYAZDIR::closeEvent(QCloseEvent *event)
{
    // Qt deletes the window later, from the event loop, so the object is still alive while
    // directly connected slots handle kapandi.
    event->accept();
    emit kapandi();
}
