#pragma once

#include <QString>
#include <QStringList>

// Where the program reads what it ships with and where it keeps the user's
// files. Every folder ends in "/".
//
// A portable copy has its data beside the program (the build folder is one):
// everything is read and written there, all folders are the same. An
// installed copy finds its data in <prefix>/share/kelvane beside
// <prefix>/bin and keeps the user's preferences and profiles in the user's
// configuration folder. The layout on disk decides, not whether the program
// folder is writable: root may write anywhere.
struct AppLayout
{
    // The executable's folder.
    QString programDir;
    // The shipped profiles, the factory preferences and the help page.
    QString shippedDataDir;
    // Preferences.ini and the profiles the user saves.
    QString userDataDir;
    // Helper programs the program runs.
    QString helperDir;
    // The output folder until the user picks one: the user's videos folder
    // in either layout (made when first used).
    QString defaultOutputDir;
    // The kept task list and the folder of the encoder's logs. They belong
    // to one copy, as its preferences do: a portable copy keeps them beside
    // the program, so two portable copies never share a list; an installed
    // one in the user's data and cache folders.
    QString queueFile;
    QString logDir;
    bool installed = false;

    // Everything in dir: the kept list is dir + "queue.json", the logs are in
    // dir + "logs/".
    static AppLayout portable(const QString &dir);
    // Shipped data in dataDir, the user's files in userDir; helpers in
    // <prefix>/libexec/kelvane; the kept list in the user's data folder
    // (XDG_DATA_HOME) + "kelvane/queue.json", the logs in the user's cache
    // folder (XDG_CACHE_HOME) + "kelvane/logs/".
    static AppLayout installedAt(const QString &programDir, const QString &dataDir, const QString &userDir);
    // Decides from what lies around programDir: a "Profiles" folder or a
    // "Preferences.ini" there makes a portable copy; otherwise a
    // "../share/kelvane" folder makes an installed one, with the user's
    // files in userConfigDir + "kelvane/"; with neither it stays portable.
    static AppLayout detect(const QString &programDir, const QString &userConfigDir);
    // detect() for the running executable and the user's configuration
    // folder (XDG_CONFIG_HOME, else ~/.config).
    static AppLayout forRunningProgram();
    // The user's videos folder (XDG_VIDEOS_DIR, else ~/Videos), which need
    // not exist yet.
    static QString userVideosFolder();

    QString preferencesFile() const { return userDataDir + QStringLiteral("Preferences.ini"); }
    QString factoryPreferencesFile() const { return shippedDataDir + QStringLiteral("Preferences.ini"); }
    QString helpFile() const { return shippedDataDir + QStringLiteral("KelvaneHelp.html"); }
    QString userProfileDir() const { return userDataDir + QStringLiteral("Profiles/"); }
    QString shippedProfileDir() const { return shippedDataDir + QStringLiteral("Profiles/"); }
    // The folders profiles are read from, the user's first; one entry for a
    // portable copy.
    QStringList profileDirs() const;

    // Makes the user's folders and, when there is no Preferences.ini there
    // yet, copies the factory one in. Nothing to do for a portable copy.
    // Returns false when a folder or the copy could not be made; the
    // program still runs, and the first write reports the fault.
    bool prepareUserData() const;
};
