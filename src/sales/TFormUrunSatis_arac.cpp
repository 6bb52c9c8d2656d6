// The sales window's toolbar keys that lead away from selling, its keyboard
// keys, and the low-stock warning with its report.
#include "sales/TFormUrunSatis.h"

#include "dashboard/TukenecekUrunler.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplates.h"
#include "platform/report/StoreReportData.h"
#include "platform/store/VeriModulu.h"
#include "platform/ui/Komut.h"
#include "sales/TFormKlavye.h"

#include <QComboBox>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Whether the latest recount found a product at or under its limit; kept
// from one sales window to the next. The window never shows how many, so the
// recount after every sale stops at the first low product it meets.
bool TukenecekUrunVar = false;

const QString kUyariMetni = QStringLiteral("UYARI ! TÜKENMEKTE OLAN ÜRÜNLERİNİZ BULUNMAKTA..");

// A click on a label (labels have no click signal of their own).
class EtiketTiklamasi : public QObject
{
public:
    // The label becomes the parent, so the filter lives as long as the label it watches and nobody
    // has to keep or delete the pointer returned by new.
    EtiketTiklamasi(QWidget *etiket, std::function<void()> eylem) : QObject(etiket), m_eylem(std::move(eylem))
    {
        etiket->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *olay) override
    {
        // The release of any mouse button counts, as the button itself is not looked at.
        if (olay->type() == QEvent::MouseButtonRelease)
            m_eylem();
        // False passes the event on, so the label still gets it; the click is only listened to.
        return false;
    }

private:
    std::function<void()> m_eylem;
};

} // namespace

void TFormUrunSatis::aracKomutlariniHazirla()
{
    connect(tus("sSpeedButton63"), &QAbstractButton::clicked, this, &TFormUrunSatis::sSpeedButton63Click);
    connect(tus("sSpeedButton19"), &QAbstractButton::clicked, this, &TFormUrunSatis::sSpeedButton19Click);
    connect(tus("sSpeedButton20"), &QAbstractButton::clicked, this, &TFormUrunSatis::sSpeedButton20Click);
    connect(tus("sBitBtn2"), &QAbstractButton::clicked, this, &TFormUrunSatis::sBitBtn2Click);
    new EtiketTiklamasi(m_image1, [this] { Image1Click(); });
    new EtiketTiklamasi(m_warningLabel, [this] { Image1Click(); });
    m_sLabelFX1->setToolTip(QStringLiteral("TIKLADIĞINIZDA, TÜKENMEKTE OLAN ÜRÜNLERİN RAPORUNU GÖRECEKSİNİZ."));
    new EtiketTiklamasi(m_sLabelFX1, [this] { sLabelFX1Click(); });
}

void TFormUrunSatis::sSpeedButton63Click()
{
    emit masaUstuIstendi();
}

// The keyboard gets two callbacks: one that copies its text into the customer field, and one that
// hands the field's text to comboMusteriAdiChange and moves on to the serial number. Both hold a
// QPointer, because the window may be gone by the time they run.
void TFormUrunSatis::sSpeedButton19Click()
{
    const QPointer<TFormUrunSatis> satis = this;
    TFormKlavye::ac(
        this, QStringLiteral("UrunSatisCARIADI"),
        [satis](const QString &metin) {
            if (satis)
                satis->m_comboMusteriAdi->setEditText(metin);
        },
        [satis] {
            if (!satis)
                return;
            satis->comboMusteriAdiChange(satis->m_comboMusteriAdi->currentText());
            satis->m_seriNumarasi->setFocus();
        },
        &isBaglantisi());
}

void TFormUrunSatis::sSpeedButton20Click()
{
    const QPointer<TFormUrunSatis> satis = this;
    TFormKlavye::ac(
        this, QStringLiteral("UrunSatisSTOKADI"),
        [satis](const QString &metin) {
            if (satis)
                satis->m_urunAdi->setEditText(metin);
        },
        [satis] {
            if (!satis)
                return;
            // Return is played while the field still holds the name; emptying the field first
            // would leave nothing to act on.
            satis->urunAdiKeyDown(Qt::Key_Return);
            satis->m_urunAdi->setEditText(QString());
            satis->m_seriNumarasi->setFocus();
        },
        &isBaglantisi());
}

// Decides whether the warning sign shows. Once sBitBtn2Click has closed the warning, the store is
// not asked again by this window, and a failed look-up leaves the sign as it was.
void TFormUrunSatis::TukenecekUrunleriSay()
{
    if (m_uyariKapali)
        return;
    if (!Komut::calistir(this, [this] {
            TukenecekUrunVar = TukenecekUrunler::varMi(isBaglantisi(), TukenecekUrunler::Limit::Var);
        }))
        return;
    if (TukenecekUrunVar) {
        m_warningLabel->show();
        return;
    }
    // Nothing left to warn about: the sign and its panel go away.
    m_warningLabel->hide();
    m_sSplitView1->hide();
}

// One step of the blinking per call. The phase is read back from the widgets, so no counter is
// kept, and a hidden sign stops the work at once.
void TFormUrunSatis::uyariyiYakSondur()
{
    if (!m_warningLabel->isVisible())
        return;
    QPalette p = m_warningLabel->palette();
    // Any colour but white turns white first: from green (0, 255, 0) the calls give white, green,
    // white and so on.
    const bool beyaz = p.color(QPalette::WindowText) == QColor(Qt::white);
    p.setColor(QPalette::WindowText, beyaz ? QColor(0, 255, 0) : QColor(Qt::white));
    m_warningLabel->setPalette(p);
    if (TukenecekUrunVar) {
        m_sLabelFX1->setText(m_sLabelFX1->text().isEmpty() ? kUyariMetni : QString());
    }
}

void TFormUrunSatis::Image1Click()
{
    // The panel follows the sign: without a visible warning a click can neither open nor close it.
    if (!m_warningLabel->isVisible())
        return;
    m_sSplitView1->setVisible(!m_sSplitView1->isVisible());
    if (m_sSplitView1->isVisible())
        m_sSplitView1->raise();
}

void TFormUrunSatis::sBitBtn2Click()
{
    m_sSplitView1->hide();
    m_warningLabel->hide();
    // This flag makes TukenecekUrunleriSay return early, so the next recount does not bring the
    // sign back.
    m_uyariKapali = true;
    m_uyariGosterme->setChecked(true);
    m_seriNumarasi->setFocus();
}

// Fills the low-stock list, renders the report from the data module and empties the list again.
// The rendering has to come before the emptying, since the report takes its rows from the filled
// list.
void TFormUrunSatis::sLabelFX1Click()
{
    if (!m_oturum.veriModulu)
        return;
    VeriModulu &veri = *m_oturum.veriModulu;
    Komut::calistir(this, [&] {
        TukenecekUrunler liste(isBaglantisi(), terminalBaglantisi());
        liste.yenidenDoldur(TukenecekUrunler::Limit::Var);
        // An open data set still holds the rows it read earlier, so it is read again after the
        // fill and once more after the emptying.
        if (veri.dsTABLO4.isOpen())
            veri.dsTABLO4.requery();
        const ReportData veriler = storeReportData(veri);
        const RenderedReport rapor =
            ReportEngine(veriler).run(ReportTemplates::builtIn(QStringLiteral(":/reports/tukenecekurunler.xml")));
        ReportPreview::show(rapor, QString(), this);
        liste.bosalt();
        if (veri.dsTABLO4.isOpen())
            veri.dsTABLO4.requery();
    });
}
