#include "profiles/ProfileFiles.h"

#include "platform/KelvaneError.h"
#include "platform/PathText.h"
#include "profiles/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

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

// The largest n below limit whose decimal text is one of keys, or -1.
int LargestNumberKey(const QStringList &keys, int limit)
{
    int largest = -1;
    for (const QString &key : keys) {
        bool ok = false;
        const int n = key.toInt(&ok);
        // "07" or "+7" is not the key a walk reads for 7.
        if (ok && n > largest && n < limit && QString::number(n) == key)
            largest = n;
    }
    return largest;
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

qsizetype ProfileParameter::CaptionIndex(const QString &text) const
{
    return m_captionIndex.value(AsciiLower(text), -1);
}

ProfileParameters::ProfileParameters(const IniFile &ini)
    : m_ini(ini)
{
    const int para = ini.readInteger(MainSection, QStringLiteral("Para"), 0);
    if (para > 0)
        m_count = LargestNumberKey(ini.sectionKeys(MainSection), para) + 1;
}

ProfileParameter ProfileParameters::At(int n)
{
    const QString name = m_ini.readString(MainSection, QString::number(n), QString());
    const QString folded = AsciiLower(name);
    auto it = m_read.find(folded);
    if (it == m_read.end()) {
        ProfileParameter p;
        p.Sort = m_ini.readInteger(name, QStringLiteral("Sort"), -1);
        p.ReadOnly = m_ini.readBool(name, QStringLiteral("ReadOnly"), false);
        p.Cmd = m_ini.readString(name, QStringLiteral("cmd"), QString());
        p.List = m_ini.readBool(name, QStringLiteral("List"), true);
        p.Caption = m_ini.readString(name, QStringLiteral("Caption"), QString());
        p.Value = m_ini.readString(name, QStringLiteral("Value"), QString());
        p.Index = m_ini.readInteger(name, QStringLiteral("Index"), 0);
        if (p.List) {
            p.Captions = SplitCommaList(p.Caption);
            p.Values = SplitCommaList(p.Value);
            for (qsizetype i = 0; i < p.Captions.size(); ++i) {
                const QString key = AsciiLower(p.Captions.at(i));
                if (!p.m_captionIndex.contains(key))
                    p.m_captionIndex.insert(key, i);
            }
        }
        it = m_read.insert(folded, p);
    }
    ProfileParameter p = it.value();
    p.Name = name;
    return p;
}

bool LoadProfileRows(const QString &path, ProfileRows &rows)
{
    if (!QFileInfo(path).isFile())
        return false;
    rows.Video.clear();
    rows.Audio.clear();
    rows.Advanced.clear();

    const IniFile ini(path);
    rows.CurrentExt = QLatin1Char('.') + ini.readString(MainSection, QStringLiteral("Type"), QStringLiteral("mp4"));
    ProfileParameters parameters(ini);
    int editor = -1;
    for (int n = 0; n < parameters.Count(); ++n) {
        const ProfileParameter p = parameters.At(n);
        editor = EditorForSort(p.Sort, editor);
        QList<EditorRow> &target = RowsOf(rows, editor);
        target.append(EditorRow{p.Name, QString(), p.ReadOnly, false, {}});
        EditorRow &row = target.last();
        if (p.List) {
            row.PickList = true;
            row.Choices = p.Captions;
            if (p.Index < 0 || p.Index >= row.Choices.size())
                throw KelvaneError(QStringLiteral("List index out of bounds (%1)").arg(p.Index));
            row.Value = row.Choices.at(p.Index);
            // A pick list takes only a choice from its list, never typed text.
            row.ReadOnly = true;
        } else {
            row.Value = p.Caption;
        }
    }
    return true;
}

void SaveProfile(const QString &path, const EditorLookup &shownValue)
{
    IniFile ini(path);
    ProfileParameters parameters(ini);
    QSet<QString> saved;
    int editor = -1;
    for (int n = 0; n < parameters.Count(); ++n) {
        const ProfileParameter p = parameters.At(n);
        // The editor is chosen exactly as loading chose it, read-only
        // parameters included: a parameter without a Sort of its own is
        // looked up where its row was put, not in another editor where it
        // has no row (which would save its value as empty).
        editor = EditorForSort(p.Sort, editor);
        if (p.ReadOnly)
            continue;
        // The editors find a row by its name, so a name listed again would
        // only write the same values over again.
        const QString folded = AsciiLower(p.Name);
        if (saved.contains(folded))
            continue;
        saved.insert(folded);
        const QString text = shownValue(editor, p.Name);
        if (p.List) {
            const qsizetype index = p.CaptionIndex(text);
            // A text that is none of the choices (no row, a custom size) keeps
            // the stored Index: an Index of -1 would make the profile fail to
            // load from then on.
            if (index >= 0)
                ini.writeInteger(p.Name, QStringLiteral("Index"), int(index));
        } else {
            ini.writeString(p.Name, QStringLiteral("Caption"), text);
            ini.writeString(p.Name, QStringLiteral("Value"), text);
        }
    }
    ini.save();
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
