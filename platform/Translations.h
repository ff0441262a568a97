#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

// The program's texts in the user's language: the program's own translation
// (kelvane_<language>.qm) and Qt's (qtbase_<language>.qm, for the standard
// buttons and file dialogs). English, the language the texts are written in,
// needs no file.
class Translations final
{
public:
    Translations() = default;
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // Where the program's .qm files are looked for: "translations/" beside
    // the program (the build folder, a portable copy), then the data folder
    // of an installed copy, for a program in <prefix>/bin or in
    // <prefix>/lib/kelvane.
    static QStringList searchFolders(const QString &appDir);

    // Installs the translation of the first of the locale's languages that
    // is English or has a program translation in one of folders; nothing
    // for English. Removes what an earlier call installed. Returns the
    // language installed ("de"), or an empty text for English.
    QString install(const QLocale &locale, const QStringList &folders);
    void remove();

private:
    QTranslator m_program;
    QTranslator m_qt;
    bool m_programInstalled = false;
    bool m_qtInstalled = false;
};
