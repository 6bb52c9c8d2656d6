#include "customers/TFormCARISMS.h"
#include "customers/TFormEXCELUYARI.h"
#include "customers/TformAylikOdemeler3.h"
#include "platform/ui/Pencere.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

// The keys of the Excel chooser and the SMS window, in the bottom row.
void TformAylikOdemeler3::excelSmsTuslari()
{
    auto tus = [this](const char *ad, const QString &metin, const QRect &yer) {
        auto *d = new QPushButton(metin, this);
        d->setObjectName(QLatin1String(ad));
        d->setGeometry(yer);
        d->setFont(Pencere::arial(13));
        d->setStyleSheet(QStringLiteral("QPushButton{background:#216fc5;color:white;border:none;}"));
        return d;
    };
    auto *excel = tus("BitBtn5", QStringLiteral("EXCEL"), {574, 418, 100, 76});
    auto *sms = tus("BitBtn7", QStringLiteral("CARİ\nSMS"), {678, 418, 100, 76});
    connect(excel, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn5Click);
    connect(sms, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn7Click);
}

void TformAylikOdemeler3::BitBtn5Click()
{
    (new TFormEXCELUYARI(this, m_b, [this] { yenidenListele(); }))->show();
}

void TformAylikOdemeler3::BitBtn7Click()
{
    // With an empty list the name and phone stay empty; the window says so
    // when a send is tried.
    const int satir = DBGrid1->currentRow();
    const bool var = seciliNo() != 0;
    cariSmsAc(this, m_b, var ? m_satirlar[satir].AdiSoyadi : QString(), var ? m_satirlar[satir].TelefonNumarasi : QString(),
              lBorc->text());
}
