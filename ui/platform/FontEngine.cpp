#include "ui/platform/FontEngine.h"

#include <QByteArray>
#include <QtGlobal>

namespace rokal {

void PreferEmbeddableFontEngine() {
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=freetype"));
    }
#endif
}

}  // namespace rokal
