#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// The fields of a touch window that the on-screen keyboard can type into.
// Each field has a hidden check box named after its keyboard target; a click
// into a field ticks its box and clears the others, so exactly one field is
// the keyboard's target at any time.
class KlavyeHedefleri : public QObject
{
    Q_OBJECT

public:
    explicit KlavyeHedefleri(QWidget *pencere);

    // `alan` (a line edit or a plain-text edit) becomes the target `bayrak`
    // when clicked; `tiklaninca` then runs.
    void ekle(const QString &bayrak, QWidget *alan, std::function<void()> tiklaninca = {});
    void sec(const QString &bayrak);
    QString secili() const;
    QWidget *alan(const QString &bayrak) const;

    // Puts the keyboard's text into a line edit or a plain-text edit.
    static void yaz(QWidget *alan, const QString &metin);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    struct Kayit
    {
        QWidget *alan = nullptr;
        std::function<void()> tiklaninca;
    };
    QWidget *m_pencere;
    QHash<QString, Kayit> m_alanlar;
    QHash<QObject *, QString> m_tiklanan; // the widget that receives the click → target
};
