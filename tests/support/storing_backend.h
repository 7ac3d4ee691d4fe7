#pragma once
// A raw loopback backend for the replies Qt HTTP Server cannot give: it reads
// each request whole, keeps it, and then answers with what the test put in
// `answer`: raw bytes (a reply cut off, a wrong length, a page), or nothing
// at all (the connection closed after the request was read, or left open
// until the client gives up). One request per connection.
//
//   test::StoringBackend backend;
//   AppSettings::setBackendBaseUrl(backend.baseUrl());
//   backend.answer = {test::StoringBackend::Then::reply, test::rawReply(500, "Internal Server Error",
//                                                                        "application/json", R"({"message": "x"})")};
//   ... run the code ...
//   EXPECT_EQ(backend.stored.size(), 1);

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace dinevo::test {

class StoringBackend {
public:
    struct Stored {
        QByteArray method;
        QByteArray path;
        QByteArray key;
        QByteArray body; // a form's boundary replaced by "BOUNDARY"
    };
    enum class Then { reply, close, silence };
    struct Answer {
        Then then = Then::reply;
        QByteArray bytes{};
    };

    StoringBackend()
    {
        _server.listen(QHostAddress::LocalHost);
        QObject::connect(&_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = _server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    _take(*socket, *buffer);
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort()); }

    Answer answer;
    QList<Stored> stored;

private:
    static QByteArray headerOf(const QByteArray &head, const QByteArray &name)
    {
        for (const QByteArray &line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }

    void _take(QTcpSocket &socket, QByteArray &buffer)
    {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        const qsizetype length = headerOf(head, "content-length").toLongLong();
        if (buffer.size() < end + 4 + length)
            return;
        const QList<QByteArray> requestLine = head.left(head.indexOf('\r')).split(' ');
        QByteArray body = buffer.mid(end + 4, length);
        buffer.clear();
        const QRegularExpression boundary(QStringLiteral("boundary=\"?([^\";]+)"));
        const auto match = boundary.match(QString::fromLatin1(headerOf(head, "content-type")));
        if (match.hasMatch())
            body.replace(match.captured(1).toLatin1(), "BOUNDARY");
        stored.append({requestLine.value(0), requestLine.value(1), headerOf(head, "idempotency-key"), body});
        switch (answer.then) {
        case Then::reply:
            socket.write(answer.bytes);
            socket.disconnectFromHost();
            break;
        case Then::close:
            socket.abort();
            break;
        case Then::silence:
            break;
        }
    }

    QTcpServer _server;
};

// A reply as it goes on the wire; `announced` bytes of body when it is cut.
inline QByteArray rawReply(int status, const char *reason, QByteArray type, QByteArray body, qsizetype announced = -1)
{
    return QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + type
           + "\r\nContent-Length: " + QByteArray::number(announced < 0 ? body.size() : announced)
           + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace dinevo::test
