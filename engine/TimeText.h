#pragma once

#include <QString>

// Seconds and time text. Seconds are a double; -1 stands for a text that is
// not a time. Numbers always use "." whatever the locale.

// Rounds to the nearest whole number, halves to even.
long long RoundHalfEven(double x);

// h:mm:ss with at least two digits each, then "." and one tenths digit when
// the tenths are not 0. A tenths digit that rounds to 10 carries into the
// seconds (1.96 gives 00:00:02).
QString SecondsToTimeText(double seconds);

// H:M:S with whole H and M and a decimal S (not beginning with "."); anything
// else gives -1.
double TimeTextToSeconds(const QString &text);
