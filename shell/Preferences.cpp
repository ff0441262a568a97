#include "shell/Preferences.h"

#include "platform/KelvaneError.h"
#include "profiles/NewInifiles.h"

namespace {

const QString MainSection = QStringLiteral("Main");
const QString DefaultSection = QStringLiteral("Default");

GeneralSettings ReadGeneral(const TNewInifile &ini, const QString &section, const QString &appDir,
                            bool autoOpenDirDefault)
{
    GeneralSettings g;
    g.OutputPath = ini.ReadString(section, QStringLiteral("Output Path"), appDir);
    g.SynMode = ini.ReadInteger(section, QStringLiteral("Syn Mode"), 0);
    g.AutoOpenDir = ini.ReadBool(section, QStringLiteral("Auto Open Dir"), autoOpenDirDefault);
    g.AutoExit = ini.ReadBool(section, QStringLiteral("Auto Exit"), false);
    g.AutoTurnOff = ini.ReadBool(section, QStringLiteral("Auto Turn Off"), false);
    g.Overwrite = ini.ReadBool(section, QStringLiteral("Overwrite"), true);
    return g;
}

void WriteGeneralFlags(TNewInifile &ini, const GeneralSettings &g)
{
    ini.WriteInteger(MainSection, QStringLiteral("Syn Mode"), g.SynMode);
    ini.WriteBool(MainSection, QStringLiteral("Auto Open Dir"), g.AutoOpenDir);
    ini.WriteBool(MainSection, QStringLiteral("Auto Exit"), g.AutoExit);
    ini.WriteBool(MainSection, QStringLiteral("Auto Turn Off"), g.AutoTurnOff);
    ini.WriteBool(MainSection, QStringLiteral("Overwrite"), g.Overwrite);
}

// A folder name may hold a line break on Linux, and the file has no way to
// write one that reads back the same. Such a folder is not stored (the one
// stored before stays), the other keys still are, and the caller is told
// once the file is written.
class OutputPathWriter final
{
public:
    void Write(TNewInifile &ini, const QString &outputPath)
    {
        try {
            ini.WriteString(MainSection, QStringLiteral("Output Path"), outputPath);
        } catch (const KelvaneError &) {
            m_refused = outputPath;
            m_fileName = ini.FileName();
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

QString ReadProgramVersion(const QString &appDir)
{
    TNewInifile ini(PreferencesPath(appDir));
    const QString version = ini.ReadString(MainSection, QStringLiteral("Version"), QStringLiteral("2.5"));
    ini.SaveAndFree();
    return version;
}

MainPreferences LoadMainPreferences(const QString &appDir, bool hasProfiles)
{
    TNewInifile ini(PreferencesPath(appDir));
    MainPreferences p;
    p.OutputPath = ini.ReadString(MainSection, QStringLiteral("Output Path"), appDir);
    if (hasProfiles)
        p.Profile = ini.ReadInteger(MainSection, QStringLiteral("Profile"), 0);
    ini.SaveAndFree();
    return p;
}

void SaveMainPreferences(const QString &appDir, int profileIndex, const QString &outputPath,
                         const GeneralSettings &general)
{
    TNewInifile ini(PreferencesPath(appDir));
    ini.WriteInteger(MainSection, QStringLiteral("Profile"), profileIndex);
    OutputPathWriter path;
    path.Write(ini, outputPath);
    WriteGeneralFlags(ini, general);
    ini.SaveAndFree();
    path.ThrowIfRefused();
}

GeneralSettings LoadSettingPreferences(const QString &appDir)
{
    TNewInifile ini(PreferencesPath(appDir));
    GeneralSettings g = ReadGeneral(ini, MainSection, appDir, true);
    ini.SaveAndFree();
    return g;
}

GeneralSettings LoadDefaultPreferences(const QString &appDir)
{
    TNewInifile ini(PreferencesPath(appDir));
    GeneralSettings g = ReadGeneral(ini, DefaultSection, appDir, false);
    ini.SaveAndFree();
    return g;
}

void SaveSettingPreferences(const QString &appDir, const GeneralSettings &general)
{
    TNewInifile ini(PreferencesPath(appDir));
    OutputPathWriter path;
    path.Write(ini, general.OutputPath);
    WriteGeneralFlags(ini, general);
    ini.SaveAndFree();
    path.ThrowIfRefused();
}
