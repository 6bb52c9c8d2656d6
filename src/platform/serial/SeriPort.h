#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

// One serial device of the till (scale, pole display) over Qt SerialPort.
// Everything runs on the thread that owns it: reads only take what has
// already arrived and writes hand the bytes to the driver, so no call waits
// for the device and the till never freezes behind a silent scale.
class SeriPort : public QObject
{
    Q_OBJECT
public:
    struct Ayar
    {
        QString portAdi;
        qint32 baudRate = 9600;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
        QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    };

    explicit SeriPort(QObject *parent = nullptr);
    ~SeriPort() override;

    // The line settings take effect at the next opening.
    void setAyar(const Ayar &ayar) { m_ayar = ayar; }
    const Ayar &ayar() const { return m_ayar; }

    // Opens the port with the settings, DTR and RTS held off. False with the
    // reason in `hata` (the port's name included) when it did not open. An
    // open port on the same name is left as it is.
    bool ac(QString *hata = nullptr);
    void kapat();
    bool acik() const;

    // Hands the bytes to the driver; false with the reason when the port is
    // closed or refused them.
    bool yaz(const QByteArray &veri, QString *hata = nullptr);
    // What has arrived and not been taken yet, at most `enFazla` bytes; the
    // rest stays for the next read.
    QByteArray oku(qint64 enFazla = -1);
    qint64 bekleyen() const;

    // The last error of the port as a text for the user.
    QString hataMetni() const;

    // Stop bits as a Linux port can do them: there is no 1.5 on Linux; with
    // five data bits the UART's "two stop bits" are 1.5 bit times, so 1.5 is
    // set as two.
    static QSerialPort::StopBits linuxDurmaBiti(QSerialPort::StopBits istenen);

signals:
    // Bytes arrived (delivered on the owner's thread).
    void veriGeldi();
    // The device went away under an open port (unplugged, read error).
    void koptu(const QString &hata);

private:
    void hataOlustu(QSerialPort::SerialPortError hata);

    QSerialPort *m_port;
    Ayar m_ayar;
};
