#include "engine/EncoderArgs.h"

#include "platform/PathText.h"
#include "profiles/IniFile.h"

#include <QFileInfo>
#include <QSet>

QString BuildEncoderArgs(const QString &profilePath, const EditorLookup &shownValue)
{
    QString args;
    if (!QFileInfo(profilePath).isFile())
        return args;

    const IniFile ini(profilePath);
    ProfileParameters parameters(ini);
    QSet<QString> passed;
    int editor = -1;
    for (int k = 0; k < parameters.Count(); ++k) {
        const ProfileParameter p = parameters.At(k);
        editor = EditorForSort(p.Sort, editor);
        // The editors hold one value per name; passing its switch again would
        // only repeat it, and would let a few lines of profile make an
        // argument string far larger than the file.
        const QString folded = AsciiLower(p.Name);
        if (passed.contains(folded))
            continue;
        passed.insert(folded);
        const QString shown = shownValue(editor, p.Name);

        QString value;
        if (p.List) {
            // A shown text that is none of the captions is a custom value
            // (a custom video size, say) and goes to the encoder as it stands.
            value = shown;
            const qsizetype i = p.CaptionIndex(shown);
            if (i >= 0 && i < p.Values.size())
                value = p.Values.at(i);
        } else {
            value = p.ReadOnly ? p.Value : shown;
        }

        if (p.Cmd.isEmpty() || value.isEmpty())
            continue;
        if (value == QLatin1String("\\"))
            value.clear();
        args += QLatin1Char(' ') + p.Cmd + QLatin1Char(' ') + value;
    }
    return args;
}
