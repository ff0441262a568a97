#pragma once

#include <QString>
#include <QStringList>

class Profile;

// The encoder arguments a batch passes between its input and its output:
// for each parameter of the profile, in stored order, its switch and then
// its value, each split into arguments on its own (splitArgumentText). A
// pick list passes the value paired with its text's choice (ASCII case
// ignored), or the text itself when it is none of the choices (a custom
// size) or that choice has no value; read-only text passes the profile's
// Value; editable text passes its text. An empty switch or value adds
// nothing; a value of "\" passes the switch alone. A repeated parameter adds
// nothing. A quote one text leaves open ends with that text: it never takes
// in the next parameter, nor anything a task adds.
QStringList encoderArguments(const Profile &profile);

// Splits one text at blanks (spaces and tabs). Double quotes group and are
// removed; a quote may open or close in the middle of a piece (a"b c" is one
// piece ab c) and one left open runs to the end of the text. Empty pieces
// between blanks are dropped, but a quoted empty text "" is kept as one
// empty argument because someone wrote it on purpose.
QStringList splitArgumentText(const QString &text);
