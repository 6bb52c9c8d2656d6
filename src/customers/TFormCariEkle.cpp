/*
 * Collects a new customer's data in a small modal box and stores it through CariDefteri. Saving
 * checks the input, asks about a name already in use, inserts the record, reports success, emits
 * eklendi() with the new number and closes the box, which deletes it. Stopping at the check or at
 * the question leaves the box open with the input untouched. A KlavyeHedefleri object keeps track
 * of the field the on-screen keyboard writes to.
 */
#include "customers/TFormCariEkle.h"

#include "customers/CariAlanlari.h"
#include "customers/CariDefteri.h"
#include "customers/KlavyeHedefleri.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/AlanSiniri.h"
#include "sales/TFormKlavye.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

// The rows are laid out downwards from a running y, the height is then set from where they ended,
// and scaling to the screen comes last so that it covers every control.
TFormCariEkle::TFormCariEkle(QWidget *acan, Baglanti &baglanti)
    : QWidget(acan, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_b(baglanti)
{
    setObjectName(QStringLiteral("FormCariEkle"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(333, 197 + 60);
    setStyleSheet(QStringLiteral("TFormCariEkle{background:#2b3e50;} QLabel{color:white;}"));

    auto *baslik = new QLabel(QStringLiteral("Hızlı Cari/Müşteri Ekle"), this);
    baslik->setGeometry(8, 4, 317, 22);
    baslik->setFont(Pencere::arial(14));

    int y = 30;
    // y is captured by reference and moves on with each call, so the order of the calls is the
    // order on screen. The four single-line rows take 25 each and the two memos 43, which brings y
    // from 30 to 30 + 100 + 86 = 216.
    auto satir = [this, &y](const QString &etiket, QWidget *alan, int yukseklik = 22) {
        auto *l = new QLabel(etiket, this);
        l->setGeometry(8, y, 110, 22);
        l->setFont(Pencere::arial(10));
        alan->setGeometry(120, y, 205, yukseklik);
        y += yukseklik + 3;
    };
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    AlanSiniri::koy(Edit2, QStringLiteral("Musteriler"), QStringLiteral("AdiSoyadi"));
    CariAlanlari::buyukHarfle(Edit2);
    satir(QStringLiteral("CARİ ADI SOYADI"), Edit2);
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    AlanSiniri::koy(Edit4, QStringLiteral("Musteriler"), QStringLiteral("SirketAdi"));
    CariAlanlari::buyukHarfle(Edit4);
    satir(QStringLiteral("CARİ KODU"), Edit4);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(CariAlanlari::tipler());
    // No type is preselected. If the user leaves it so, currentText() is empty and an empty type
    // goes to the check and the record.
    ComboBox2->setCurrentIndex(-1);
    satir(QStringLiteral("CARİ TİPİ"), ComboBox2);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    CariAlanlari::telefonMaskesi(Edit3);
    satir(QStringLiteral("TELEFON"), Edit3);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    AlanSiniri::koy(Memo1, QStringLiteral("Musteriler"), QStringLiteral("FaturaAdresi"));
    satir(QStringLiteral("ADRES"), Memo1, 40);
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    AlanSiniri::koy(Memo2, QStringLiteral("Musteriler"), QStringLiteral("Aciklama"));
    satir(QStringLiteral("AÇIKLAMA / NOT"), Memo2, 40);

    const char *adlar[] = {"Button1", "Button2", "Button8", "Button3"};
    const QString metinler[] = {QStringLiteral("Kaydet"), QStringLiteral("Yeni Cari"), QStringLiteral("Klavye"),
                                QStringLiteral("Kapat")};
    QPushButton *tuslar[4];
    for (int i = 0; i < 4; ++i) {
        tuslar[i] = new QPushButton(metinler[i], this);
        tuslar[i]->setObjectName(QLatin1String(adlar[i]));
        // Steps of 81 with a width of 77 leave gaps of 4. The last button runs from 251 to 328,
        // just inside the box's width of 333.
        tuslar[i]->setGeometry(8 + i * 81, y + 4, 77, 28);
    }
    // Replaces the height set at the start. With y at 216 the box becomes 256 high, and the
    // buttons, which end at 248, keep a margin of 8.
    resize(width(), y + 40);
    connect(tuslar[0], &QPushButton::clicked, this, &TFormCariEkle::Button1Click);
    connect(tuslar[1], &QPushButton::clicked, this, &TFormCariEkle::Button2Click);
    connect(tuslar[2], &QPushButton::clicked, this, &TFormCariEkle::Button8Click);
    connect(tuslar[3], &QPushButton::clicked, this, &QWidget::close);

    // The field the on-screen keyboard types into; the name field at first.
    m_hedefler = new KlavyeHedefleri(this);
    // The names are the values klavyeHedefi() returns, and Button8Click() builds the keyboard's
    // key from them. The type box is not registered, so it cannot be a target.
    m_hedefler->ekle(QStringLiteral("CARIADI"), Edit2);
    m_hedefler->ekle(QStringLiteral("CARIKODU"), Edit4);
    m_hedefler->ekle(QStringLiteral("CARITEL"), Edit3);
    m_hedefler->ekle(QStringLiteral("CARIADRES"), Memo1);
    m_hedefler->ekle(QStringLiteral("CARINOT"), Memo2);
    m_hedefler->sec(QStringLiteral("CARIADI"));

    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        Pencere::olcekle(this, ekran->geometry().width() / 771.0);
}

void TFormCariEkle::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
    Edit2->setFocus();
}

void TFormCariEkle::Button1Click()
{
    Komut::calistir(this, [this] {
        // The values are matched to the fields of YeniMusteri by position, so their order here
        // must follow the struct. Only name and code are trimmed.
        CariDefteri::YeniMusteri yeni{Edit2->text().trimmed(), Edit4->text().trimmed(), ComboBox2->currentText(),
                                      Edit3->text(),          Memo1->toPlainText(),   Memo2->toPlainText()};
        const QString hata = CariDefteri::denetle(yeni);
        if (!hata.isEmpty()) {
            Mesaj::uyari(hata, this);
            // The focus depends on the wording of the message: a phone error is recognised by its
            // first word. If denetle() began that message differently, the warning would still
            // appear but the cursor would not go to the phone field.
            if (hata.startsWith(QLatin1String("Telefon")))
                Edit3->setFocus();
            return;
        }
        CariDefteri defter(m_b);
        // Two customers may share a name, but a second one is usually a slip.
        if (defter.adKullaniliyor(yeni.AdiSoyadi)
            && !Mesaj::soru(QStringLiteral("Bu isimde bir cari/müşteri zaten kayıtlı. Yine de kaydedilsin mi?"), this))
            return;
        const qint64 no = defter.musteriEkle(yeni);
        Mesaj::bilgi(QStringLiteral("Cari/Müşteri Başarıyla Kaydedildi."), this);
        // The signal goes out before close(), while the box still exists. The customer picker
        // answers it by repeating its search.
        emit eklendi(no);
        close();
    });
}

void TFormCariEkle::Button2Click()
{
    Edit2->clear();
    Edit4->clear();
    Memo1->clear();
    Memo2->clear();
    // The phone starts again from "05" and not from an empty field. Nothing is saved here:
    // whatever was typed and not yet stored is dropped.
    Edit3->setText(QStringLiteral("05"));
    ComboBox2->setCurrentIndex(-1);
    m_hedefler->sec(QStringLiteral("CARIADI"));
    Edit2->setFocus();
}

void TFormCariEkle::Button8Click()
{
    // The box moves to the top so the keyboard along the bottom leaves it in
    // sight; the keyboard centres it again when it closes.
    if (const QScreen *ekran = screen())
        move(x(), ekran->geometry().top() + 15);
    const QString bayrak = m_hedefler->secili();
    // The target is fixed when the keyboard opens, so selecting another field later does not
    // redirect this keyboard. The guarded pointer makes the callback do nothing once the field is
    // gone. The key is the target's name with a 2 added, such as "CARIADI2".
    const QPointer<QWidget> alan = m_hedefler->alan(bayrak);
    TFormKlavye::ac(this, bayrak + QLatin1Char('2'), [alan](const QString &metin) {
        if (alan)
            KlavyeHedefleri::yaz(alan, metin);
    });
}

QString TFormCariEkle::klavyeHedefi() const
{
    return m_hedefler->secili();
}
