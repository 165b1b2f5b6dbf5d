#pragma once

#include <QTcpServer>
#include <QTcpSocket>

// An HTTP server on 127.0.0.1 that gives every request the same answer, or none at all.
class LokalerServer : public QObject
{
public:
    QByteArray anfrage;
    bool schweigen = false;

    LokalerServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    anfrage += socket->readAll();
                    if (schweigen || !anfrage.contains("\r\n\r\n"))
                        return;
                    socket->write(m_antwort);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    QString basis() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    void antworte(int status, const QByteArray &body, bool mitLaenge = true)
    {
        m_antwort = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Fehler")
                    + "\r\nContent-Type: text/xml\r\nConnection: close\r\n";
        if (mitLaenge)
            m_antwort += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        m_antwort += "\r\n" + body;
    }

private:
    QTcpServer m_server;
    QByteArray m_antwort;
};

// The update server's answer: an XML element with these attributes.
inline QByteArray antwortMit(const QByteArray &attribute)
{
    return "<?xml version=\"1.0\"?>\n<vusk " + attribute + "/>";
}
