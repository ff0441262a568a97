#pragma once

#include <QString>

struct BatchJob;

// Why the job's profile cannot make anything of its input, as a sentence for
// the user: the input has no video and the profile makes only video (its
// switches hold "-an"), or it has no audio and the profile makes only audio
// ("-vn"). Empty when a stream would be written, and when the input's streams
// are not known (the encoder then decides).
QString streamMismatch(const BatchJob &job);
