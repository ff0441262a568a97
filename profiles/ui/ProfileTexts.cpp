/*
 * Translates profile texts in the "ProfileTexts" context for display, and recognises shipped
 * profiles by exact name.
 */
#include "profiles/ui/ProfileTexts.h"

#include <QCoreApplication>

namespace ProfileTexts {

QString shown(const QString &text)
{
    if (text.isEmpty())
        return text;
    return QCoreApplication::translate("ProfileTexts", text.toUtf8().constData());
}

bool isShipped(const QString &profileName)
{
    return shippedProfileNames().contains(profileName);
}

} // namespace ProfileTexts
