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

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QStringList encoderArguments(const Profile &profile)
{
    QStringList args;
    for (const ProfileParameter &p : profile.parameters()) {
        // The editors hold one value per name; passing its switch again would
        // only repeat it, and would let a few lines of profile make an
        // argument list far larger than the file.
        if (p.repeated)
            continue;
        const QString value = encoderValue(p);
        if (p.switchText.isEmpty() || value.isEmpty())
            continue;
        // Split apart, so that a quote left open in one stays there.
        args << splitArgumentText(p.switchText);
        if (value != QLatin1String("\\"))
            args << splitArgumentText(value);
    }
    return args;
}

QStringList splitArgumentText(const QString &text)
{
    QStringList pieces;
    QString piece;
    bool inPiece = false;  // true once a piece has begun, even an empty quoted one
    bool inQuotes = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            inPiece = true;
        } else if (isBlank(c) && !inQuotes) {
            if (inPiece)
                pieces.append(piece);
            piece.clear();
            inPiece = false;
        } else {
            piece.append(c);
            inPiece = true;
        }
    }
    if (inPiece)
        pieces.append(piece);
    return pieces;
}
