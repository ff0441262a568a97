#pragma once

#include <QString>

class Profile;

// The argument string a batch passes to the encoder between its input and
// its output: for each parameter of the profile, in stored order, " " +
// switch + " " + value. A pick list passes the value paired with its text's
// choice (ASCII case ignored), or the text itself when it is none of the
// choices (a custom size) or that choice has no value; read-only text passes
// the profile's Value; editable text passes its text. An empty switch or
// value adds nothing; a value of "\" passes the switch alone (still followed
// by its blank). A repeated parameter adds nothing.
QString encoderArgumentString(const Profile &profile);
