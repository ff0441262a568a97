#pragma once

#include <QString>
#include <QStringList>

// The shipped profiles' parameter names and choices in the user's language,
// for display only: the files, and every value read from or written to the
// editors, keep the English texts. A user's own profile shows as written.
namespace ProfileTexts {

// The text as the user's language has it; as written when it has no
// translation (a text of a profile added later, a user's own wording).
QString shown(const QString &text);
// Whether the profile of this name (its file name without ".kvp") is one
// the program ships, whose texts are shown translated.
bool isShipped(const QString &profileName);
// The names of the profiles the program ships.
QStringList shippedProfileNames();

} // namespace ProfileTexts
