#include "shell/Preferences.h"

#include "platform/KelvaneError.h"
#include "profiles/IniFile.h"

namespace {

const QString MainSection = QStringLiteral("Main");
const QString DefaultSection = QStringLiteral("Default");

GeneralSettings ReadGeneral(const IniFile &ini, const QString &section, const QString &appDir,
                            bool autoOpenDirDefault)
{
    GeneralSettings g;
    g.OutputPath = ini.readString(section, QStringLiteral("Output Path"), appDir);
    g.SynMode = ini.readInteger(section, QStringLiteral("Syn Mode"), 0);
    g.AutoOpenDir = ini.readBool(section, QStringLiteral("Auto Open Dir"), autoOpenDirDefault);
    g.AutoExit = ini.readBool(section, QStringLiteral("Auto Exit"), false);
    g.AutoTurnOff = ini.readBool(section, QStringLiteral("Auto Turn Off"), false);
    g.Overwrite = ini.readBool(section, QStringLiteral("Overwrite"), true);
    return g;
}

void WriteGeneralFlags(IniFile &ini, const GeneralSettings &g)
{
    ini.writeInteger(MainSection, QStringLiteral("Syn Mode"), g.SynMode);
    ini.writeBool(MainSection, QStringLiteral("Auto Open Dir"), g.AutoOpenDir);
    ini.writeBool(MainSection, QStringLiteral("Auto Exit"), g.AutoExit);
    ini.writeBool(MainSection, QStringLiteral("Auto Turn Off"), g.AutoTurnOff);
    ini.writeBool(MainSection, QStringLiteral("Overwrite"), g.Overwrite);
}

// A folder name may hold a line break on Linux, and the file has no way to
// write one that reads back the same. Such a folder is not stored (the one
// stored before stays), the other keys still are, and the caller is told
// once the file is written.
class OutputPathWriter final
{
public:
    void Write(IniFile &ini, const QString &outputPath)
    {
        try {
            ini.writeString(MainSection, QStringLiteral("Output Path"), outputPath);
        } catch (const KelvaneError &) {
            m_refused = outputPath;
            m_fileName = ini.fileName();
        }
    }

    void ThrowIfRefused() const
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

QString PreferencesPath(const QString &appDir)
{
    return appDir + QStringLiteral("Preferences.ini");
}

MainPreferences LoadMainPreferences(const QString &appDir, bool hasProfiles)
{
    IniFile ini(PreferencesPath(appDir));
    MainPreferences p;
    p.OutputPath = ini.readString(MainSection, QStringLiteral("Output Path"), appDir);
    if (hasProfiles)
        p.Profile = ini.readInteger(MainSection, QStringLiteral("Profile"), 0);
    ini.save();
    return p;
}

void SaveMainPreferences(const QString &appDir, int profileIndex, const QString &outputPath,
                         const GeneralSettings &general)
{
    IniFile ini(PreferencesPath(appDir));
    ini.writeInteger(MainSection, QStringLiteral("Profile"), profileIndex);
    OutputPathWriter path;
    path.Write(ini, outputPath);
    WriteGeneralFlags(ini, general);
    ini.save();
    path.ThrowIfRefused();
}

GeneralSettings LoadSettingPreferences(const QString &appDir)
{
    IniFile ini(PreferencesPath(appDir));
    GeneralSettings g = ReadGeneral(ini, MainSection, appDir, true);
    ini.save();
    return g;
}

GeneralSettings LoadDefaultPreferences(const QString &appDir)
{
    IniFile ini(PreferencesPath(appDir));
    GeneralSettings g = ReadGeneral(ini, DefaultSection, appDir, false);
    ini.save();
    return g;
}

void SaveSettingPreferences(const QString &appDir, const GeneralSettings &general)
{
    IniFile ini(PreferencesPath(appDir));
    OutputPathWriter path;
    path.Write(ini, general.OutputPath);
    WriteGeneralFlags(ini, general);
    ini.save();
    path.ThrowIfRefused();
}
