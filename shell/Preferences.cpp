#include "shell/Preferences.h"

#include "platform/AppLayout.h"
#include "profiles/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

const QString MainSection = QStringLiteral("Main");
const QString DefaultSection = QStringLiteral("Default");
const QString ConversionsAtOnceKey = QStringLiteral("ConversionsAtOnce");
const QString CopyFittingKey = QStringLiteral("CopyFittingStreams");
const QString FastCutKey = QStringLiteral("FastCut");
const QString RemoveCompletedKey = QStringLiteral("Remove Completed At Start");
const QString LookIntoSubfoldersKey = QStringLiteral("Look Into Subfolders");

// A key the file may not have yet: written once it holds a value other than
// its default, or once the file has it, so that a file that never had the
// setting stays as it was.
Result<void> writeNewBool(IniFile &ini, const QString &key, bool value, bool defaultValue)
{
    const bool stored = ini.readString(MainSection, key, QStringLiteral("\n")) != QStringLiteral("\n");
    if (stored || value != defaultValue)
        return ini.writeBool(MainSection, key, value);
    return {};
}

GeneralSettings readGeneral(const IniFile &ini, const QString &section, const QString &defaultOutputDir,
                            bool autoOpenDirDefault)
{
    GeneralSettings g;
    g.outputPath = ini.readString(section, QStringLiteral("Output Path"), defaultOutputDir);
    g.synMode = ini.readInteger(section, QStringLiteral("Syn Mode"), 0);
    g.autoOpenDir = ini.readBool(section, QStringLiteral("Auto Open Dir"), autoOpenDirDefault);
    g.autoExit = ini.readBool(section, QStringLiteral("Auto Exit"), false);
    g.autoTurnOff = ini.readBool(section, QStringLiteral("Auto Turn Off"), false);
    g.overwrite = ini.readBool(section, QStringLiteral("Overwrite"), true);
    // A file edited by hand, or carried over from a machine with more cores,
    // still gives a count this machine can run.
    g.conversionsAtOnce = clampConversionsAtOnce(ini.readInteger(section, ConversionsAtOnceKey, 1));
    g.copyFitting = ini.readBool(section, CopyFittingKey, true);
    g.fastCut = ini.readBool(section, FastCutKey, false);
    g.removeCompletedAtStart = ini.readBool(section, RemoveCompletedKey, false);
    g.lookIntoSubfolders = ini.readBool(section, LookIntoSubfoldersKey, true);
    return g;
}

Result<void> writeGeneralFlags(IniFile &ini, const GeneralSettings &g)
{
    // Written in this order (an initializer list is evaluated left to right).
    for (const Result<void> &written : {ini.writeInteger(MainSection, QStringLiteral("Syn Mode"), g.synMode),
                                        ini.writeBool(MainSection, QStringLiteral("Auto Open Dir"), g.autoOpenDir),
                                        ini.writeBool(MainSection, QStringLiteral("Auto Exit"), g.autoExit),
                                        ini.writeBool(MainSection, QStringLiteral("Auto Turn Off"), g.autoTurnOff),
                                        ini.writeBool(MainSection, QStringLiteral("Overwrite"), g.overwrite)}) {
        if (!written)
            return written;
    }
    // Files that never had these settings stay as they were while they keep
    // their defaults.
    if (const Result<void> written = writeNewBool(ini, LookIntoSubfoldersKey, g.lookIntoSubfolders, true); !written)
        return written;
    const bool stored = ini.readString(MainSection, ConversionsAtOnceKey, QStringLiteral("\n")) != QStringLiteral("\n");
    if (stored || g.conversionsAtOnce != 1) {
        if (const Result<void> written = ini.writeInteger(MainSection, ConversionsAtOnceKey, g.conversionsAtOnce);
            !written)
            return written;
    }
    if (const Result<void> written = writeNewBool(ini, CopyFittingKey, g.copyFitting, true); !written)
        return written;
    if (const Result<void> written = writeNewBool(ini, FastCutKey, g.fastCut, false); !written)
        return written;
    return writeNewBool(ini, RemoveCompletedKey, g.removeCompletedAtStart, false);
}

// A folder name may hold a line break on Linux, and the file has no way to
// write one that reads back the same. Such a folder is not stored (the one
// stored before stays), the other keys still are, and the caller is told
// once the file is written.
class OutputPathWriter final
{
public:
    void write(IniFile &ini, const QString &outputPath)
    {
        if (!ini.writeString(MainSection, QStringLiteral("Output Path"), outputPath)) {
            m_refused = outputPath;
            m_fileName = ini.fileName();
        }
    }

    // What the save as a whole comes to: the file's own failure first.
    Result<void> outcome(const Result<void> &saved) const
    {
        if (!saved || m_fileName.isNull())
            return saved;
        return Failure{QCoreApplication::translate("Preferences",
                                                   "The output folder \"%1\" cannot be stored in \"%2\": its "
                                                   "name holds a line break or another character the file cannot "
                                                   "hold. The output folder stored before is kept.")
                           .arg(m_refused, m_fileName)};
    }

private:
    QString m_refused;
    QString m_fileName;
};

} // namespace

int maxConversionsAtOnce()
{
    return qMax(1, QThread::idealThreadCount());
}

QString unusablePreferencesReason(const AppLayout &layout)
{
    // A few hundred bytes in use; a file of megabytes is something else.
    constexpr qint64 MaxBytes = 1024 * 1024;
    const QString path = layout.preferencesFile();
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (info.isDir())
        return QCoreApplication::translate("Preferences", "it is a folder");
    if (!info.isFile())
        return QCoreApplication::translate("Preferences", "it is not a regular file");
    if (info.size() > MaxBytes)
        return QCoreApplication::translate("Preferences", "it is %1 bytes long, far more than preferences take")
            .arg(info.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (bytes.contains('\0'))
        return QCoreApplication::translate("Preferences", "it holds binary data, not text");
    return {};
}

QString unusablePreferencesReason(const QString &appDir)
{
    return unusablePreferencesReason(AppLayout::portable(appDir));
}

int clampConversionsAtOnce(int count)
{
    return qBound(1, count, maxConversionsAtOnce());
}

QString preferencesPath(const QString &appDir)
{
    return AppLayout::portable(appDir).preferencesFile();
}

Result<MainPreferences> loadMainPreferences(const AppLayout &layout, bool hasProfiles)
{
    const Result<IniFile> ini = IniFile::read(layout.preferencesFile());
    if (!ini)
        return Failure{ini.reason()};
    MainPreferences p;
    p.outputPath = ini->readString(MainSection, QStringLiteral("Output Path"), layout.defaultOutputDir);
    if (hasProfiles)
        p.profile = ini->readString(MainSection, QStringLiteral("Profile"), QString());
    return p;
}

Result<void> saveMainPreferences(const AppLayout &layout, const QString &profileName, const QString &outputPath,
                                 const GeneralSettings &general)
{
    Result<IniFile> ini = IniFile::read(layout.preferencesFile());
    if (!ini)
        return Failure{ini.reason()};
    // No profile chosen (there is none to choose) keeps the stored one. The
    // name, not the position: a profile saved since moves the others.
    if (!profileName.isEmpty()) {
        const Result<void> written = ini->writeString(MainSection, QStringLiteral("Profile"), profileName);
        if (!written)
            return written;
    }
    OutputPathWriter path;
    path.write(*ini, outputPath);
    const Result<void> written = writeGeneralFlags(*ini, general);
    if (!written)
        return written;
    return path.outcome(ini->save());
}

Result<GeneralSettings> loadGeneralPreferences(const AppLayout &layout)
{
    const Result<IniFile> ini = IniFile::read(layout.preferencesFile());
    if (!ini)
        return Failure{ini.reason()};
    return readGeneral(*ini, MainSection, layout.defaultOutputDir, true);
}

Result<GeneralSettings> loadDefaultPreferences(const AppLayout &layout)
{
    const Result<IniFile> ini = IniFile::read(layout.preferencesFile());
    if (!ini)
        return Failure{ini.reason()};
    return readGeneral(*ini, DefaultSection, layout.defaultOutputDir, false);
}

Result<void> saveGeneralPreferences(const AppLayout &layout, const GeneralSettings &general)
{
    Result<IniFile> ini = IniFile::read(layout.preferencesFile());
    if (!ini)
        return Failure{ini.reason()};
    OutputPathWriter path;
    path.write(*ini, general.outputPath);
    const Result<void> written = writeGeneralFlags(*ini, general);
    if (!written)
        return written;
    return path.outcome(ini->save());
}

Result<MainPreferences> loadMainPreferences(const QString &appDir, bool hasProfiles)
{
    return loadMainPreferences(AppLayout::portable(appDir), hasProfiles);
}

Result<void> saveMainPreferences(const QString &appDir, const QString &profileName, const QString &outputPath,
                                 const GeneralSettings &general)
{
    return saveMainPreferences(AppLayout::portable(appDir), profileName, outputPath, general);
}

Result<GeneralSettings> loadGeneralPreferences(const QString &appDir)
{
    return loadGeneralPreferences(AppLayout::portable(appDir));
}

Result<GeneralSettings> loadDefaultPreferences(const QString &appDir)
{
    return loadDefaultPreferences(AppLayout::portable(appDir));
}

Result<void> saveGeneralPreferences(const QString &appDir, const GeneralSettings &general)
{
    return saveGeneralPreferences(AppLayout::portable(appDir), general);
}
