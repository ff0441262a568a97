#include "shell/Preferences.h"

#include "platform/KelvaneError.h"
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
    return g;
}

void writeGeneralFlags(IniFile &ini, const GeneralSettings &g)
{
    ini.writeInteger(MainSection, QStringLiteral("Syn Mode"), g.synMode);
    ini.writeBool(MainSection, QStringLiteral("Auto Open Dir"), g.autoOpenDir);
    ini.writeBool(MainSection, QStringLiteral("Auto Exit"), g.autoExit);
    ini.writeBool(MainSection, QStringLiteral("Auto Turn Off"), g.autoTurnOff);
    ini.writeBool(MainSection, QStringLiteral("Overwrite"), g.overwrite);
    // Files that never had the setting stay as they were while it keeps its
    // default.
    const bool stored = ini.readString(MainSection, ConversionsAtOnceKey, QStringLiteral("\n")) != QStringLiteral("\n");
    if (stored || g.conversionsAtOnce != 1)
        ini.writeInteger(MainSection, ConversionsAtOnceKey, g.conversionsAtOnce);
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
        try {
            ini.writeString(MainSection, QStringLiteral("Output Path"), outputPath);
        } catch (const KelvaneError &) {
            m_refused = outputPath;
            m_fileName = ini.fileName();
        }
    }

    void throwIfRefused() const
    {
        if (m_fileName.isNull())
            return;
        throw KelvaneError(QCoreApplication::translate("Preferences",
                                                       "The output folder \"%1\" cannot be stored in \"%2\": its "
                                                       "name holds a line break or another character the file cannot "
                                                       "hold. The output folder stored before is kept.")
                               .arg(m_refused, m_fileName));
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

MainPreferences loadMainPreferences(const AppLayout &layout, bool hasProfiles)
{
    IniFile ini(layout.preferencesFile());
    MainPreferences p;
    p.outputPath = ini.readString(MainSection, QStringLiteral("Output Path"), layout.defaultOutputDir);
    if (hasProfiles)
        p.profile = ini.readString(MainSection, QStringLiteral("Profile"), QString());
    ini.save();
    return p;
}

void saveMainPreferences(const AppLayout &layout, const QString &profileName, const QString &outputPath,
                         const GeneralSettings &general)
{
    IniFile ini(layout.preferencesFile());
    // No profile chosen (there is none to choose) keeps the stored one. The
    // name, not the position: a profile saved since moves the others.
    if (!profileName.isEmpty())
        ini.writeString(MainSection, QStringLiteral("Profile"), profileName);
    OutputPathWriter path;
    path.write(ini, outputPath);
    writeGeneralFlags(ini, general);
    ini.save();
    path.throwIfRefused();
}

GeneralSettings loadGeneralPreferences(const AppLayout &layout)
{
    IniFile ini(layout.preferencesFile());
    GeneralSettings g = readGeneral(ini, MainSection, layout.defaultOutputDir, true);
    ini.save();
    return g;
}

GeneralSettings loadDefaultPreferences(const AppLayout &layout)
{
    IniFile ini(layout.preferencesFile());
    GeneralSettings g = readGeneral(ini, DefaultSection, layout.defaultOutputDir, false);
    ini.save();
    return g;
}

void saveGeneralPreferences(const AppLayout &layout, const GeneralSettings &general)
{
    IniFile ini(layout.preferencesFile());
    OutputPathWriter path;
    path.write(ini, general.outputPath);
    writeGeneralFlags(ini, general);
    ini.save();
    path.throwIfRefused();
}

MainPreferences loadMainPreferences(const QString &appDir, bool hasProfiles)
{
    return loadMainPreferences(AppLayout::portable(appDir), hasProfiles);
}

void saveMainPreferences(const QString &appDir, const QString &profileName, const QString &outputPath,
                         const GeneralSettings &general)
{
    saveMainPreferences(AppLayout::portable(appDir), profileName, outputPath, general);
}

GeneralSettings loadGeneralPreferences(const QString &appDir)
{
    return loadGeneralPreferences(AppLayout::portable(appDir));
}

GeneralSettings loadDefaultPreferences(const QString &appDir)
{
    return loadDefaultPreferences(AppLayout::portable(appDir));
}

void saveGeneralPreferences(const QString &appDir, const GeneralSettings &general)
{
    saveGeneralPreferences(AppLayout::portable(appDir), general);
}
