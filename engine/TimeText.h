#pragma once

#include <QString>

// Seconds and time text. Seconds are a double; -1 stands for a text that is
// not a time. Numbers always use "." whatever the locale.

// Times stay below a hundred million hours either side of zero; an
// absurd hour count is not a time.

// Rounds to the nearest whole number, halves to even. Beyond the range of
// long long the result holds at its nearer end; NaN gives 0.
long long roundHalfEven(double x);

// h:mm:ss with at least two digits each, then "." and one tenths digit when
// the tenths are not 0. A tenths digit that rounds to 10 carries into the
// seconds (1.96 gives 00:00:02). Seconds that are no time (beyond the limit,
// infinite or NaN) give the empty text, which reads back as -1.
QString secondsToTimeText(double seconds);

// H:M:S with whole H and M and a decimal S (not beginning with "."); anything
// else, and a total beyond the limit, gives -1.
double timeTextToSeconds(const QString &text);
