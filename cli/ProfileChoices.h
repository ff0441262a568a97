#pragma once

#include "platform/Result.h"
#include "profiles/Profile.h"

#include <QList>
#include <QString>

#include <utility>

struct AppLayout;

// A profile of the layout by name (ASCII case ignored), its parameters as the
// file stores them, then each choice applied by the parameter's name and the
// choice's caption (both with ASCII case ignored). Fails with a sentence for
// the user: an unknown profile (naming the profiles there are), an unknown
// parameter (naming the parameters), a read-only one, a choice that is not
// one of the list (naming the choices; a "Video Size" with a "Custom Size"
// choice also takes a size such as "640x360"), or a profile that cannot be
// read whole.
Result<Profile> profileWithChoices(const AppLayout &layout, const QString &name,
                                   const QList<std::pair<QString, QString>> &choices);

// The profile's name as the layout spells it; empty when there is none.
QString findProfileName(const AppLayout &layout, const QString &name);

// The parameters a user may change, each with its current choice and the
// choices there are, for --show-profile.
QString describeProfile(const QString &name, const Profile &profile);
