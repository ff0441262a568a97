#include "profiles/ProfileFiles.h"

#include "platform/KelvaneError.h"
#include "platform/PathText.h"
#include "profiles/NewInifiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

const QString MainSection = QStringLiteral("Main");

QList<EditorRow> &RowsOf(ProfileRows &rows, int editor)
{
    switch (editor) {
    case AudioEditor: return rows.Audio;
    case AdvancedEditor: return rows.Advanced;
    default: return rows.Video;
    }
}

qsizetype IndexOfChoice(const QStringList &choices, const QString &text)
{
    const QString wanted = AsciiLower(text);
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (AsciiLower(choices.at(i)) == wanted)
            return i;
    }
    return -1;
}

} // namespace

QString ProfilePath(const QString &appDir, const QString &name)
{
    return EnsureTrailingSeparator(appDir) + QStringLiteral("Profiles/") + name + QStringLiteral(".kvp");
}

QStringList ListFilesWithExt(const QString &dir, const QString &ext)
{
    const QString wanted = AsciiLower(ext);
    const QStringList entries =
        QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    QStringList names;
    for (const QString &name : entries) {
        if (AsciiLower(FileExtPart(name)) == wanted)
            names.append(name);
    }
    // The file system's own order is arbitrary here and changes as files come
    // and go; the preferences store the chosen profile by its position.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QStringList SplitCommaList(const QString &text)
{
    QStringList items;
    qsizetype start = 0;
    for (qsizetype comma = text.indexOf(QLatin1Char(',')); comma >= 0;
         comma = text.indexOf(QLatin1Char(','), start)) {
        items.append(text.mid(start, comma - start));
        start = comma + 1;
    }
    return items;
}

int EditorForSort(int sort, int previousEditor)
{
    if (sort >= 1 && sort <= 3)
        return sort - 1;
    return previousEditor < 0 ? VideoEditor : previousEditor;
}

bool LoadProfileRows(const QString &path, ProfileRows &rows)
{
    if (!QFileInfo(path).isFile())
        return false;
    rows.Video.clear();
    rows.Audio.clear();
    rows.Advanced.clear();

    const TNewInifile ini(path);
    rows.CurrentExt = QLatin1Char('.') + ini.ReadString(MainSection, QStringLiteral("Type"), QStringLiteral("mp4"));
    const int count = ini.ReadInteger(MainSection, QStringLiteral("Para"), 0);
    int editor = -1;
    for (int n = 0; n < count; ++n) {
        const QString name = ini.ReadString(MainSection, QString::number(n), QString());
        editor = EditorForSort(ini.ReadInteger(name, QStringLiteral("Sort"), -1), editor);
        QList<EditorRow> &target = RowsOf(rows, editor);
        target.append(EditorRow{name, QString(), ini.ReadBool(name, QStringLiteral("ReadOnly"), false), false, {}});
        EditorRow &row = target.last();
        if (ini.ReadBool(name, QStringLiteral("List"), true)) {
            row.PickList = true;
            row.Choices = SplitCommaList(ini.ReadString(name, QStringLiteral("Caption"), QString()));
            const int index = ini.ReadInteger(name, QStringLiteral("Index"), 0);
            if (index < 0 || index >= row.Choices.size())
                throw KelvaneError(QStringLiteral("List index out of bounds (%1)").arg(index));
            row.Value = row.Choices.at(index);
            // A pick list takes only a choice from its list, never typed text.
            row.ReadOnly = true;
        } else {
            row.Value = ini.ReadString(name, QStringLiteral("Caption"), QString());
        }
    }
    return true;
}

void SaveProfile(const QString &path, const EditorLookup &shownValue)
{
    TNewInifile ini(path);
    const int count = ini.ReadInteger(MainSection, QStringLiteral("Para"), 0);
    int editor = -1;
    for (int n = 0; n < count; ++n) {
        const QString name = ini.ReadString(MainSection, QString::number(n), QString());
        // The editor is chosen exactly as loading chose it, read-only
        // parameters included: a parameter without a Sort of its own is
        // looked up where its row was put, not in another editor where it
        // has no row (which would save its value as empty).
        editor = EditorForSort(ini.ReadInteger(name, QStringLiteral("Sort"), -1), editor);
        if (ini.ReadBool(name, QStringLiteral("ReadOnly"), false))
            continue;
        const QString text = shownValue(editor, name);
        if (ini.ReadBool(name, QStringLiteral("List"), true)) {
            const QStringList choices = SplitCommaList(ini.ReadString(name, QStringLiteral("Caption"), QString()));
            const qsizetype index = IndexOfChoice(choices, text);
            // A text that is none of the choices (no row, a custom size) keeps
            // the stored Index: an Index of -1 would make the profile fail to
            // load from then on.
            if (index >= 0)
                ini.WriteInteger(name, QStringLiteral("Index"), int(index));
        } else {
            ini.WriteString(name, QStringLiteral("Caption"), text);
            ini.WriteString(name, QStringLiteral("Value"), text);
        }
    }
    ini.SaveAndFree();
}

void SaveProfileAs(const QString &source, const QString &target, const EditorLookup &shownValue)
{
    if (!QFileInfo(source).isFile())
        return;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw KelvaneError(QStringLiteral("Cannot open file \"%1\". %2").arg(source, in.errorString()));
    const QByteArray bytes = in.readAll();
    in.close();

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw KelvaneError(QStringLiteral("Cannot create file \"%1\". %2").arg(target, out.errorString()));
    SaveProfile(target, shownValue);
}
