// The channel of SingleInstance as a local socket (Unix systems): a hand-over is
// the path's bytes after their count (4 bytes, big-endian), answered with one byte.
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include "ui/platform/SingleInstance.h"

namespace rokal {

namespace {

constexpr int kReadMs = 2000;

// The socket in the user's own runtime folder (XDG_RUNTIME_DIR, which no other
// user may enter), else in the temporary folder.
QString SocketName(const QString& key) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? key : folder + QLatin1Char('/') + key;
}

// Reads exactly n bytes, or fewer when the peer stops sending in time.
QByteArray ReadBytes(QLocalSocket& socket, qint64 n, int timeoutMs) {
    QByteArray bytes;
    while (bytes.size() < n) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs)) {
            break;
        }
        bytes += socket.read(n - bytes.size());
    }
    return bytes;
}

}  // namespace

class SingleInstance::Channel {
  public:
    QLocalServer server;
};

SingleInstance::SingleInstance(QString key, QObject* parent)
    : QObject(parent), key_(std::move(key)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::HandOver(const std::filesystem::path& path, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(SocketName(key_));
    if (!socket.waitForConnected(timeoutMs)) {
        return false;
    }
    const std::string bytes = path.native();
    if (bytes.size() > static_cast<std::size_t>(kMaxHandOverBytes)) {
        return false;
    }
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly) << static_cast<quint32>(bytes.size());
    message.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs)) {
        return false;
    }
    return ReadBytes(socket, 1, timeoutMs) == "1";
}

bool SingleInstance::Listen() {
    channel_ = std::make_unique<Channel>();
    QLocalServer& server = channel_->server;
    const QString name = SocketName(key_);
    if (!server.listen(name)) {
        // A socket file left by a copy that ended without removing it: nobody
        // answers there. (Listening fails on a file that exists.)
        QLocalSocket probe;
        probe.connectToServer(name);
        if (server.serverError() != QAbstractSocket::AddressInUseError ||
            probe.waitForConnected(500)) {
            channel_.reset();
            return false;
        }
        QLocalServer::removeServer(name);
        if (!server.listen(name)) {
            channel_.reset();
            return false;
        }
    }
    connect(&server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = channel_->server.nextPendingConnection()) {
            const QByteArray count = ReadBytes(*socket, 4, kReadMs);
            quint32 size = 0;
            QDataStream(count) >> size;
            if (count.size() == 4 && size <= static_cast<quint32>(kMaxHandOverBytes)) {
                const QByteArray bytes = ReadBytes(*socket, size, kReadMs);
                if (bytes.size() == static_cast<qsizetype>(size)) {
                    socket->write("1");
                    socket->waitForBytesWritten(kReadMs);
                    socket->disconnectFromServer();
                    socket->deleteLater();
                    emit FileHandedOver(std::filesystem::path(bytes.toStdString()));
                    continue;
                }
            }
            socket->abort();
            socket->deleteLater();
        }
    });
    return true;
}

}  // namespace rokal
