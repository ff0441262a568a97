#include "engine/EncoderArgs.h"

#include "platform/PathText.h"
#include "profiles/NewInifiles.h"

#include <QFileInfo>

QString BuildEncoderArgs(const QString &profilePath, const EditorLookup &shownValue)
{
    QString args;
    if (!QFileInfo(profilePath).isFile())
        return args;

    const TNewInifile ini(profilePath);
    const int count = ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("Para"), 0);
    int editor = -1;
    for (int k = 0; k < count; ++k) {
        const QString name = ini.ReadString(QStringLiteral("Main"), QString::number(k), QString());
        editor = EditorForSort(ini.ReadInteger(name, QStringLiteral("Sort"), -1), editor);
        const bool readOnly = ini.ReadBool(name, QStringLiteral("ReadOnly"), false);
        const QString cmd = ini.ReadString(name, QStringLiteral("cmd"), QString());
        const bool list = ini.ReadBool(name, QStringLiteral("List"), true);
        const QString caption = ini.ReadString(name, QStringLiteral("Caption"), QString());
        const QString valueText = ini.ReadString(name, QStringLiteral("Value"), QString());
        const QString shown = shownValue(editor, name);

        QString value;
        if (list) {
            // A shown text that is none of the captions is a custom value
            // (a custom video size, say) and goes to the encoder as it stands.
            value = shown;
            const QStringList captions = SplitCommaList(caption);
            const QStringList values = SplitCommaList(valueText);
            const QString wanted = AsciiLower(shown);
            for (qsizetype i = 0; i < captions.size(); ++i) {
                if (AsciiLower(captions.at(i)) == wanted) {
                    if (i < values.size())
                        value = values.at(i);
                    break;
                }
            }
        } else {
            value = readOnly ? valueText : shown;
        }

        if (cmd.isEmpty() || value.isEmpty())
            continue;
        if (value == QLatin1String("\\"))
            value.clear();
        args += QLatin1Char(' ') + cmd + QLatin1Char(' ') + value;
    }
    return args;
}
