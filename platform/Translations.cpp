#include "platform/Translations.h"

#include "platform/PathText.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

Translations::~Translations()
{
    remove();
}

QStringList Translations::searchFolders(const QString &appDir)
{
    const QString dir = ensureTrailingSeparator(appDir);
    QStringList folders{dir + QStringLiteral("translations")};
    for (const QString &up : {QStringLiteral("../"), QStringLiteral("../../")})
        folders << QDir::cleanPath(dir + up + QStringLiteral("share/kelvane/translations"));
    return folders;
}

QString Translations::install(const QLocale &locale, const QStringList &folders)
{
    remove();
    // uiLanguages lists the user's choices in order (LANGUAGE, then LC_ALL,
    // LC_MESSAGES, LANG). A user who puts English before German gets
    // English, though a German file is there.
    for (const QString &uiLanguage : locale.uiLanguages()) {
        const QString language = QLocale(uiLanguage).name().section(QLatin1Char('_'), 0, 0);
        if (language == QLatin1String("en") || language == QLatin1String("C"))
            return QString();
        for (const QString &folder : folders) {
            if (!m_program.load(QStringLiteral("kelvane_") + language, folder))
                continue;
            m_programInstalled = QCoreApplication::installTranslator(&m_program);
            // Qt's own texts are a help, not a need: a missing file leaves
            // its buttons in English.
            if (m_qt.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
            return language;
        }
    }
    return QString();
}

void Translations::remove()
{
    if (m_programInstalled)
        QCoreApplication::removeTranslator(&m_program);
    if (m_qtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
    m_programInstalled = false;
    m_qtInstalled = false;
}
