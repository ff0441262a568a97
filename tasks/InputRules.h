#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Which files become tasks, and where the names come from.

// Accepted input extensions, lower case with the dot, in the order the
// dialogs list them.
QStringList acceptedExtensions();
// The Add Files dialog's name filters: first every supported extension
// ("All Supported Files (*.avi *.mpg ...)"), then one per extension
// ("AVI Files (*.avi)", ...), last "All Files (*)".
QStringList openDialogFilters();

// Whether the extension of the path's last component (from its last "." on,
// ASCII letters lower-cased) is one of exts exactly.
bool isAcceptedExt(const QString &path, const QStringList &exts);

// What an input named by a drop or the command line stands for: a directory
// to scan, a file to add (whatever its extension: the encoder decides), a
// name that does not exist, something that is no regular file (a pipe, a
// device, a socket) or a file that cannot be read (all three to be
// reported), or an empty name to pass by.
enum class InputKind { Skip, AcceptedFile, Directory, Missing, NotAFile, NotReadable };
InputKind classifyInput(const QString &path);

// The accepted files directly inside dir (regular, not hidden; sub-folders
// are not entered), as full paths, ordered by name ignoring case. When
// `listed` is given it tells whether the directory could be read at all, so
// that an unreadable folder can be told from one without videos.
QStringList inputsInDirectory(const QString &dir, bool *listed = nullptr);

// The folders below dir, for a scan that looks into sub-folders: dir's own
// sub-folders and theirs, each folder followed by its own, in name order
// (ignoring case). Hidden folders and links to folders are not entered (a
// link could lead back up the tree), nor anything deeper than 32 levels.
QStringList foldersBelow(const QString &dir);

// Whether a file name's bytes survive being read as text: a name that is not
// valid UTF-8 does not, and the text it gives (a replacement character in
// place of each bad byte) could name another file, a look-alike.
bool isFaithfulName(const QByteArray &bytes);

// The accepted files directly inside dir (as inputsInDirectory takes them)
// whose names are not faithful, so that they can be named to the user rather
// than skipped without a word; as full paths for showing only.
QStringList unfaithfulInputsInDirectory(const QString &dir);

// The inputs named at start-up. `arguments` are the command-line arguments
// without the program name. When the first one ends in ".tmp" (any case),
// the inputs are the lines of that file instead and the other arguments are
// ignored; the file is left as it is. A line that is not valid UTF-8 is read
// as Latin-1. Empty entries are dropped and relative paths (a name starting
// with ":" among them) made absolute against the current directory; nothing
// is tested or expanded (see classifyInput). A list file that cannot be read gives no
// inputs and its path in *unreadableListFile (cleared otherwise).
// refusedLines, when given, receives "PATH line N (why)" for every line of the
// list file that cannot name a file (one holding a null character).
QStringList inputsFromArguments(const QStringList &arguments, QString *unreadableListFile,
                                QStringList *refusedLines = nullptr);

// The entries of a list file's bytes, before they are made absolute: one per
// line (LF, CR LF or CR CR LF), a UTF-8 byte-order mark at the start of the
// list or of a line (lists joined end to end) dropped, each line
// decoded as UTF-8 or, when it is not valid UTF-8, as Latin-1. Lines that are
// empty or only blanks are no entries. A line holding a null character names
// no file; its number (counting from 1) goes to refusedLines instead.
struct ListFileEntries
{
    QStringList entries;
    QList<qsizetype> refusedLines;
};
ListFileEntries parseListFile(const QByteArray &bytes);
