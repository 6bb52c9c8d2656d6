/*
 * Builds a frameless menu of six large buttons, five of which open a settings window and one of
 * which closes the menu. The constructor lays the buttons out at design size, scales the whole to
 * the primary screen and then locks the dashboard; closing releases it. Each opening runs through
 * Komut::calistir and hands over the menu itself along with the data it needs.
 */
#include "core/TFormANAAYAR.h"

#include "core/AyarPencereleri.h"
#include "core/TMdiForm.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"

#include <QCloseEvent>
#include <QPushButton>

TFormANAAYAR::TFormANAAYAR(const Oturum &oturum, QWidget *dashboard)
    : QWidget(dashboard, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_oturum(oturum)
    , m_veri(*oturum.veriModulu)
{
    setObjectName(QStringLiteral("FormANAAYAR"));
    setWindowTitle(QStringLiteral("AYARLAR"));
    // The window deletes itself after closing, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(TasarimGenislik, TasarimYukseklik);
    setStyleSheet(QStringLiteral("TFormANAAYAR { background: white; }"));
    // A QWidget subclass needs this attribute to paint its style sheet background.
    setAttribute(Qt::WA_StyledBackground);

    struct Kutu
    {
        const char *ad;
        QString baslik;
        void (TFormANAAYAR::*yuva)();
    };
    const Kutu kutular[] = {
        {"sSpeedButton7", QStringLiteral("GENEL\nAYARLAR"), &TFormANAAYAR::sSpeedButton7Click},
        {"sSpeedButton1", QStringLiteral("İKİNCİ EKRAN\nGÖSTERGE\nAYARLARI"), &TFormANAAYAR::sSpeedButton1Click},
        {"sSpeedButton2", QStringLiteral("TERAZİ\nAYARLARI"), &TFormANAAYAR::sSpeedButton2Click},
        {"sSpeedButton3", QStringLiteral("YAZICILAR TASARIM\nAYARLARI"), &TFormANAAYAR::sSpeedButton3Click},
        {"sSpeedButton4", QStringLiteral("TOPLU FİYAT\nDEĞİŞTİRME"), &TFormANAAYAR::sSpeedButton4Click},
        {"sSpeedButton5", QStringLiteral("KAPAT"), &TFormANAAYAR::sSpeedButton5Click},
    };
    for (int i = 0; i < 6; ++i) {
        // Three columns, two rows: i = 4 is column 1, row 1, so it starts at 14 + 221 = 235 and 14
        // + 194 = 208.
        const QRect yer(14 + (i % 3) * 221, 14 + (i / 3) * 194, 209, 182);
        QPushButton *b = Pencere::tus(this, QLatin1String(kutular[i].ad), kutular[i].baslik, yer,
                                      i == 5 ? Renk::parlakKirmizi : Renk::mavi, 17, Pencere::TusTuru::Komut,
                                      Pencere::Pasifken::Solar);
        connect(b, &QPushButton::clicked, this, kutular[i].yuva);
        m_kutular.append(b);
    }

    const QRect ekran = TMdiForm::birincilEkran();
    // The reference width is a double, so the fraction survives: a screen 1920 wide gives about
    // 1.79.
    Pencere::olcekle(this, ekran.width() / ReferansGenislik);
    m_kilit.kilitle(dashboard, this);
    for (QPushButton *b : std::as_const(m_kutular))
        Pencere::kutuKenari(b);
    // Comes after the scaling, because rect() must already have its final size.
    move(ekran.center() - rect().center());
}

TFormANAAYAR::~TFormANAAYAR() = default;

void TFormANAAYAR::sSpeedButton7Click()
{
    Komut::calistir(this, [&] { AyarPencereleri::genelAyarlariAc(m_veri, this); });
}

void TFormANAAYAR::sSpeedButton1Click()
{
    // Takes the whole session where the others take the data module: it also carries the user and
    // ikinciEkraniAc.
    Komut::calistir(this, [&] { AyarPencereleri::ikinciEkranAyarlariniAc(m_oturum, this); });
}

void TFormANAAYAR::sSpeedButton2Click()
{
    Komut::calistir(this, [&] { AyarPencereleri::teraziAyarlariniAc(m_veri, this); });
}

void TFormANAAYAR::sSpeedButton3Click()
{
    Komut::calistir(this, [&] { AyarPencereleri::yaziciAyarlariniAc(m_veri, this); });
}

void TFormANAAYAR::sSpeedButton4Click()
{
    Komut::calistir(this, [&] { AyarPencereleri::topluFiyatDegistirmeAc(m_veri, this); });
}

void TFormANAAYAR::sSpeedButton5Click()
{
    close();
}

void TFormANAAYAR::closeEvent(QCloseEvent *event)
{
    // Deletion follows later, so the dashboard is released here rather than in the destructor.
    m_kilit.birak();
    QWidget::closeEvent(event);
}
