/*
 * Runs one serial port through a QSerialPort whose signals are connected in the constructor. ac()
 * opens it and applies the stored settings, leaving it either set up or closed with a reason.
 * While it is closed, yaz() refuses and oku() and bekleyen() give nothing. A device error under an
 * open port ends in hataOlustu(), which closes it and emits koptu.
 */
#include "platform/serial/SeriPort.h"

SeriPort::SeriPort(QObject *parent) : QObject(parent), m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, &SeriPort::veriGeldi);
    connect(m_port, &QSerialPort::errorOccurred, this, &SeriPort::hataOlustu);
}

SeriPort::~SeriPort()
{
    kapat();
}

QSerialPort::StopBits SeriPort::linuxDurmaBiti(QSerialPort::StopBits istenen)
{
    return istenen == QSerialPort::OneAndHalfStop ? QSerialPort::TwoStop : istenen;
}

bool SeriPort::ac(QString *hata)
{
    // Only the name is compared, so new line settings for the same port need kapat() first.
    if (m_port->isOpen() && m_port->portName() == m_ayar.portAdi)
        return true;
    kapat();
    // The message is built before this runs, so closing the port cannot change the error text in
    // it.
    auto basarisiz = [&](const QString &metin) {
        if (hata)
            *hata = metin;
        if (m_port->isOpen())
            m_port->close();
        return false;
    };
    if (m_ayar.portAdi.trimmed().isEmpty())
        return basarisiz(QStringLiteral("Port adı boş"));
    m_port->setPortName(m_ayar.portAdi);
    if (!m_port->open(QIODevice::ReadWrite))
        return basarisiz(m_ayar.portAdi + QStringLiteral(": ") + m_port->errorString());
    // The chain stops at the first setting refused, so errorString() below tells of that one.
    const bool ayarlandi = m_port->setBaudRate(m_ayar.baudRate) && m_port->setDataBits(m_ayar.dataBits)
                           && m_port->setParity(m_ayar.parity)
                           && m_port->setStopBits(linuxDurmaBiti(m_ayar.stopBits))
                           && m_port->setFlowControl(m_ayar.flowControl);
    if (!ayarlandi)
        return basarisiz(m_ayar.portAdi + QStringLiteral(": ") + m_port->errorString());
    // The devices take power or handshake from these lines on some cables;
    // they are held off as the devices expect. A pseudo-terminal or an adapter
    // without modem lines refuses this, which does not matter.
    if (m_ayar.flowControl != QSerialPort::HardwareControl)
        m_port->setRequestToSend(false);
    m_port->setDataTerminalReady(false);
    // Drops an error that a refused line change may have left, so hataMetni() does not show it
    // after a good opening.
    m_port->clearError();
    return true;
}

void SeriPort::kapat()
{
    if (m_port->isOpen())
        m_port->close();
}

bool SeriPort::acik() const
{
    return m_port->isOpen();
}

bool SeriPort::yaz(const QByteArray &veri, QString *hata)
{
    if (!m_port->isOpen()) {
        if (hata)
            *hata = QStringLiteral("Port açık değil");
        return false;
    }
    // A full count means the bytes were accepted for sending, not that the device has received
    // them.
    if (m_port->write(veri) != veri.size()) {
        if (hata)
            *hata = m_port->errorString();
        return false;
    }
    return true;
}

QByteArray SeriPort::oku(qint64 enFazla)
{
    if (!m_port->isOpen())
        return {};
    return enFazla < 0 ? m_port->readAll() : m_port->read(enFazla);
}

qint64 SeriPort::bekleyen() const
{
    return m_port->isOpen() ? m_port->bytesAvailable() : 0;
}

QString SeriPort::hataMetni() const
{
    return m_port->errorString();
}

void SeriPort::hataOlustu(QSerialPort::SerialPortError hata)
{
    // Only a device lost under an open port is reported here; an opening that
    // fails is reported by ac().
    if (hata == QSerialPort::ResourceError || hata == QSerialPort::ReadError || hata == QSerialPort::WriteError) {
        if (!m_port->isOpen())
            return;
        // The text is taken before clearError() resets it, and koptu goes out last, so its
        // receivers find the port already closed.
        const QString metin = m_port->errorString();
        m_port->clearError();
        m_port->close();
        emit koptu(metin);
    }
}
