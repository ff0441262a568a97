#pragma once

#include "profiles/ProfileFiles.h"

#include <QString>

// The argument string a batch passes to the encoder between its input and
// its output: for each parameter of the profile, in stored order, " " + cmd +
// " " + value, where the value comes from the row the editors show
// (shownValue). A pick list passes the Value item paired with the chosen
// caption (ASCII case ignored), or the shown text when it is none of the
// captions or has no Value item; read-only text passes the profile's Value;
// editable text passes the shown text. An empty cmd or value adds nothing; a
// value of "\" passes the switch alone (still followed by its blank).
// The parameters walked are those of ProfileParameters; a name listed again
// adds nothing. A missing profile gives the empty string. The profile is
// only read.
QString BuildEncoderArgs(const QString &profilePath, const EditorLookup &shownValue);
