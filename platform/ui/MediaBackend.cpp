#include "platform/ui/MediaBackend.h"

#include <QByteArray>
#include <QtGlobal>

void PreferGStreamerBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("gstreamer"));
}
