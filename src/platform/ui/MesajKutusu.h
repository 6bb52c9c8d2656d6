#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QTextLayout;

// The text of a message box. Qt's label breaks a line only between words,
// so a long path or code would run past the box's edge; a character put into
// the text to break it would then be in what the shop copies from the box
// and in what a screen reader reads. This label lays its lines out itself:
// between words as usual, and a word wider than a line after its last "/",
// "_", "-" or "." that keeps at least half of the line filled, otherwise
// after its last whole character (grapheme) that fits. Its text, what is
// selected and copied from it (mouse, Ctrl+C, the context menu, the X
// selection) and what a screen reader reads are the text as given.
class MesajMetni : public QWidget
{
    Q_OBJECT

public:
    explicit MesajMetni(QWidget *parent = nullptr);
    ~MesajMetni() override;

    QString metin() const { return m_metin; }
    void metinKoy(const QString &metin);

    // The widest a line may be before the text wraps (the box's own limit).
    void setEnGenis(int piksel);

    QString secili() const;
    bool seciliVarMi() const { return m_secimBasi != m_secimSonu; }
    void tumunuSec();
    void kopyala() const;

    // The lines as laid out at `genislik` pixels: each a part of the text,
    // which together (with the line feeds between paragraphs) make the text.
    QStringList satirlar(int genislik) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;

protected:
    bool event(QEvent *olay) override;
    void paintEvent(QPaintEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseMoveEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void mouseDoubleClickEvent(QMouseEvent *olay) override;
    void keyPressEvent(QKeyEvent *olay) override;
    void contextMenuEvent(QContextMenuEvent *olay) override;

private:
    struct Paragraf
    {
        qsizetype bas = 0;
        std::unique_ptr<QTextLayout> duzen;
    };
    using Dizgi = std::vector<Paragraf>;

    Dizgi diz(int genislik) const;
    const Dizgi &dizilmis() const;
    int dogalGenislik() const;
    qsizetype konum(const QPoint &nokta) const;
    void secimiSec(qsizetype bas, qsizetype son);
    void secimiPanoya() const;

    QString m_metin;
    int m_enGenis = 500;
    qsizetype m_secimBasi = 0;
    qsizetype m_secimSonu = 0;
    bool m_seciliyor = false;
    mutable int m_dizilenGenislik = -1;
    mutable Dizgi m_dizgi;
    mutable int m_boyGenisligi = -1;
    mutable int m_boy = 0;
};
