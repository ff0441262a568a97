#include "profiles/ProfileArguments.h"

#include "profiles/Profile.h"

namespace {

QString encoderValue(const ProfileParameter &p)
{
    if (!p.pickList)
        return p.readOnly ? p.fixedValue : p.text;
    const qsizetype i = p.currentChoice();
    if (i >= 0 && p.choices.at(i).value)
        return *p.choices.at(i).value;
    return p.text;
}

} // namespace

QString encoderArgumentString(const Profile &profile)
{
    QString args;
    for (const ProfileParameter &p : profile.parameters()) {
        // The editors hold one value per name; passing its switch again would
        // only repeat it, and would let a few lines of profile make an
        // argument string far larger than the file.
        if (p.repeated)
            continue;
        QString value = encoderValue(p);
        if (p.switchText.isEmpty() || value.isEmpty())
            continue;
        if (value == QLatin1String("\\"))
            value.clear();
        args += QLatin1Char(' ') + p.switchText + QLatin1Char(' ') + value;
    }
    return args;
}
