/*
 * Sets QT_MEDIA_BACKEND to gstreamer only when unset or empty.
 */
#include "platform/ui/MediaBackend.h"

#include <QByteArray>
#include <QtGlobal>

void preferGStreamerBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("gstreamer"));
}
