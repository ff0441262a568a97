#include "shell/Preferences.h"

#include "platform/KelvaneError.h"
#include "profiles/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

const QString MainSection = QStringLiteral("Main");
const QString DefaultSection = QStringLiteral("Default");

GeneralSettings readGeneral(const IniFile &ini, const QString &section, const QString &appDir,
                            bool autoOpenDirDefault)
{
    GeneralSettings g;
    g.outputPath = ini.readString(section, QStringLiteral("Output Path"), appDir);
    g.synMode = ini.readInteger(section, QStringLiteral("Syn Mode"), 0);
    g.autoOpenDir = ini.readBool(section, QStringLiteral("Auto Open Dir"), autoOpenDirDefault);
    g.autoExit = ini.readBool(section, QStringLiteral("Auto Exit"), false);
    g.autoTurnOff = ini.readBool(section, QStringLiteral("Auto Turn Off"), false);
    g.overwrite = ini.readBool(section, QStringLiteral("Overwrite"), true);
    return g;
}

void writeGeneralFlags(IniFile &ini, const GeneralSettings &g)
{
    ini.writeInteger(MainSection, QStringLiteral("Syn Mode"), g.synMode);
    ini.writeBool(MainSection, QStringLiteral("Auto Open Dir"), g.autoOpenDir);
    ini.writeBool(MainSection, QStringLiteral("Auto Exit"), g.autoExit);
    ini.writeBool(MainSection, QStringLiteral("Auto Turn Off"), g.autoTurnOff);
    ini.writeBool(MainSection, QStringLiteral("Overwrite"), g.overwrite);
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
        throw KelvaneError(QStringLiteral("The output folder \"%1\" cannot be stored in \"%2\": its name holds a line "
                                          "break or another character the file cannot hold. The output folder stored "
                                          "before is kept.")
                               .arg(m_refused, m_fileName));
    }

private:
    QString m_refused;
    QString m_fileName;
};

} // namespace

QString preferencesPath(const QString &appDir)
{
    return appDir + QStringLiteral("Preferences.ini");
}

QString unusablePreferencesReason(const QString &appDir)
{
    // A few hundred bytes in use; a file of megabytes is something else.
    constexpr qint64 MaxBytes = 1024 * 1024;
    const QString path = preferencesPath(appDir);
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

MainPreferences loadMainPreferences(const QString &appDir, bool hasProfiles)
{
    IniFile ini(preferencesPath(appDir));
    MainPreferences p;
    p.outputPath = ini.readString(MainSection, QStringLiteral("Output Path"), appDir);
    if (hasProfiles)
        p.profile = ini.readInteger(MainSection, QStringLiteral("Profile"), 0);
    ini.save();
    return p;
}

void saveMainPreferences(const QString &appDir, int profileIndex, const QString &outputPath,
                         const GeneralSettings &general)
{
    IniFile ini(preferencesPath(appDir));
    // No profile chosen (there is none to choose) keeps the stored one.
    if (profileIndex >= 0)
        ini.writeInteger(MainSection, QStringLiteral("Profile"), profileIndex);
    OutputPathWriter path;
    path.write(ini, outputPath);
    writeGeneralFlags(ini, general);
    ini.save();
    path.throwIfRefused();
}

GeneralSettings loadGeneralPreferences(const QString &appDir)
{
    IniFile ini(preferencesPath(appDir));
    GeneralSettings g = readGeneral(ini, MainSection, appDir, true);
    ini.save();
    return g;
}

GeneralSettings loadDefaultPreferences(const QString &appDir)
{
    IniFile ini(preferencesPath(appDir));
    GeneralSettings g = readGeneral(ini, DefaultSection, appDir, false);
    ini.save();
    return g;
}

void saveGeneralPreferences(const QString &appDir, const GeneralSettings &general)
{
    IniFile ini(preferencesPath(appDir));
    OutputPathWriter path;
    path.write(ini, general.outputPath);
    writeGeneralFlags(ini, general);
    ini.save();
    path.throwIfRefused();
}
