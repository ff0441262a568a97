#include "tasks/InputRules.h"

#include "platform/PathText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// A line of a list file. Lists written by older tools are in Latin-1, where
// every byte is a letter; a line that is not valid UTF-8 is read that way, so
// "café.avi" names the same file whichever of the two it was written in.
QString listLineText(const QByteArray &line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(line);
    return utf8.hasError() ? QString::fromLatin1(line) : text;
}

} // namespace

QStringList acceptedExtensions()
{
    // The containers the encoder reads that people keep videos in (among
    // them every type a shipped profile writes, so an output can be added
    // back), then audio files. A folder scan takes only these; a file named
    // on its own is taken whatever its type when the encoder can read it.
    static const QStringList exts{
        QStringLiteral(".avi"), QStringLiteral(".mpg"), QStringLiteral(".mpeg"), QStringLiteral(".mp4"),
        QStringLiteral(".wmv"), QStringLiteral(".mov"), QStringLiteral(".vob"), QStringLiteral(".asf"),
        QStringLiteral(".mkv"), QStringLiteral(".webm"), QStringLiteral(".flv"), QStringLiteral(".f4v"),
        QStringLiteral(".m4v"), QStringLiteral(".3gp"), QStringLiteral(".3g2"), QStringLiteral(".ts"),
        QStringLiteral(".mts"), QStringLiteral(".m2ts"), QStringLiteral(".ogv"), QStringLiteral(".dv"),
        QStringLiteral(".gif"), QStringLiteral(".m2v"), QStringLiteral(".m1v"), QStringLiteral(".mpv"),
        QStringLiteral(".m2p"), QStringLiteral(".mxf"), QStringLiteral(".mod"), QStringLiteral(".tod"),
        QStringLiteral(".vro"), QStringLiteral(".divx"), QStringLiteral(".rm"), QStringLiteral(".rmvb"),
        QStringLiteral(".nut"), QStringLiteral(".y4m"),
        QStringLiteral(".mp3"), QStringLiteral(".wav"), QStringLiteral(".m4a"), QStringLiteral(".aac"),
        QStringLiteral(".flac"), QStringLiteral(".ogg"), QStringLiteral(".oga"), QStringLiteral(".opus"),
        QStringLiteral(".wma"), QStringLiteral(".mka"), QStringLiteral(".mp2"), QStringLiteral(".ac3"),
        QStringLiteral(".aif"), QStringLiteral(".aiff"), QStringLiteral(".amr"), QStringLiteral(".ape"),
        QStringLiteral(".wv")};
    return exts;
}

QStringList openDialogFilters()
{
    QStringList patterns;
    QStringList filters;
    for (const QString &ext : acceptedExtensions()) {
        patterns << QLatin1Char('*') + ext;
        filters << QCoreApplication::translate("InputRules", "%1 Files (%2)")
                       .arg(ext.mid(1).toUpper(), QLatin1Char('*') + ext);
    }
    filters.prepend(QCoreApplication::translate("InputRules", "All Supported Files (%1)")
                        .arg(patterns.join(QLatin1Char(' '))));
    filters << QCoreApplication::translate("InputRules", "All Files (*)");
    return filters;
}

bool isAcceptedExt(const QString &path, const QStringList &exts)
{
    const QString ext = asciiLower(fileExtPart(path));
    return exts.contains(ext);
}

InputKind classifyInput(const QString &path)
{
    if (path.isEmpty())
        return InputKind::Skip;
    const QFileInfo info(path);
    if (info.isDir())
        return InputKind::Directory;
    if (!info.exists())
        return InputKind::Missing;
    // A pipe or a device would hold the probe and the encoder for ever.
    if (!info.isFile())
        return InputKind::NotAFile;
    if (!info.isReadable())
        return InputKind::NotReadable;
    return InputKind::AcceptedFile;
}

QStringList inputsInDirectory(const QString &dir, bool *listed)
{
    const QDir d(dir);
    const QFileInfo info(dir);
    if (listed)
        *listed = info.isDir() && info.isReadable() && info.isExecutable();
    // Without QDir::Hidden and QDir::System, hidden files and broken links stay out.
    QStringList names = d.entryList(QDir::Files, QDir::NoSort);
    const QStringList exts = acceptedExtensions();
    names.removeIf([&exts](const QString &name) { return !isAcceptedExt(name, exts); });
    // Names equal but for case still get a fixed order.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    const QString prefix = ensureTrailingSeparator(d.absolutePath());
    for (QString &name : names)
        name.prepend(prefix);
    return names;
}

namespace {

void collectFoldersBelow(const QString &dir, int depth, QStringList &found)
{
    if (depth > 32)
        return;
    // Without QDir::Hidden, hidden folders stay out; NoSymLinks keeps the
    // scan inside the tree it was given.
    QStringList names = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    const QString prefix = ensureTrailingSeparator(QDir(dir).absolutePath());
    for (const QString &name : names) {
        found << prefix + name;
        collectFoldersBelow(prefix + name, depth + 1, found);
    }
}

} // namespace

QStringList foldersBelow(const QString &dir)
{
    QStringList found;
    collectFoldersBelow(dir, 1, found);
    return found;
}

bool isFaithfulName(const QByteArray &bytes)
{
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

QStringList unfaithfulInputsInDirectory(const QString &dir)
{
    QStringList found;
    const QByteArray folder = QFile::encodeName(ensureTrailingSeparator(QDir(dir).absolutePath()));
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return found;
    const QStringList exts = acceptedExtensions();
    // The directory lister of the toolkit passes these names by unseen.
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.') || isFaithfulName(name))
            continue;
        const QByteArray path = folder + name;
        struct stat info = {};
        if (::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        const QString shown = QFile::decodeName(path);
        if (isAcceptedExt(shown, exts))
            found << shown;
    }
    ::closedir(listing);
    std::sort(found.begin(), found.end());
    return found;
}

ListFileEntries parseListFile(const QByteArray &bytes)
{
    ListFileEntries parsed;
    QByteArrayView rest(bytes);
    // An editor on another system may start the list with a mark; left in,
    // it would become part of the first name.
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    qsizetype number = 0;
    while (!rest.isEmpty()) {
        ++number;
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        // Lines may end in CR LF when the list was written on another system,
        // or in CR CR LF when such a list went through a second conversion.
        while (line.endsWith('\r'))
            line.chop(1);
        const QString text = listLineText(line.toByteArray());
        if (text.trimmed().isEmpty())
            continue;
        // No file name holds a null character; cut there, the line would
        // name some other file.
        if (line.contains('\0')) {
            parsed.refusedLines.append(number);
            continue;
        }
        parsed.entries << text;
    }
    return parsed;
}

QStringList inputsFromArguments(const QStringList &arguments, QString *unreadableListFile,
                                QStringList *refusedLines)
{
    if (unreadableListFile)
        unreadableListFile->clear();
    if (refusedLines)
        refusedLines->clear();
    QStringList entries = arguments;
    if (!arguments.isEmpty() && asciiLower(fileExtPart(arguments.first())) == QLatin1String(".tmp")) {
        entries.clear();
        QFile list(arguments.first());
        if (!QFileInfo(list).isFile() || !list.open(QIODevice::ReadOnly)) {
            if (unreadableListFile)
                *unreadableListFile = arguments.first();
            return {};
        }
        const QByteArray bytes = list.readAll();
        if (list.error() != QFileDevice::NoError) {
            if (unreadableListFile)
                *unreadableListFile = arguments.first();
            return {};
        }
        const ListFileEntries parsed = parseListFile(bytes);
        entries = parsed.entries;
        if (refusedLines) {
            for (const qsizetype line : parsed.refusedLines)
                *refusedLines << QCoreApplication::translate("InputRules", "%1 line %2 (it holds a null character)")
                                     .arg(arguments.first())
                                     .arg(line);
        }
    }
    QStringList inputs;
    const QString current = QDir::currentPath();
    for (const QString &entry : std::as_const(entries)) {
        // An empty entry would otherwise turn into the current directory.
        if (entry.isEmpty())
            continue;
        // Qt reads a path that starts with ":" as one of the program's own
        // resources; here it is a file in the current directory.
        const QString path = entry.startsWith(QLatin1Char(':')) ? current + QLatin1Char('/') + entry
                                                                 : QDir(current).absoluteFilePath(entry);
        inputs << QDir::cleanPath(path);
    }
    return inputs;
}
