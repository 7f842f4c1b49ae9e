#include <QCryptographicHash>
#include <QtGlobal>

#include "ui/platform/SingleInstance.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace rokal {

QString DefaultInstanceKey() {
    QByteArray where;
#ifdef Q_OS_WIN
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    where = qgetenv("USERNAME") + '\n' + QByteArray::number(static_cast<qulonglong>(session));
#else
    where = qgetenv("USER") + '\n' + QByteArray::number(static_cast<qulonglong>(getuid())) + '\n' +
            qgetenv("DISPLAY") + '\n' + qgetenv("WAYLAND_DISPLAY");
#endif
    const QByteArray hash = QCryptographicHash::hash(where, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("org.example.rokal-") + QString::fromLatin1(hash.left(24));
}

}  // namespace rokal
