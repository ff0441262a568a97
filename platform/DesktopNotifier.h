#pragma once

#include <QString>

// What the program tells the desktop: a batch's progress on the launcher and
// a notification when it ends. Behind an interface so that tests never reach
// the user's real desktop. Every call returns at once and never fails: a
// desktop that does not listen simply shows nothing.
class DesktopNotifier
{
public:
    virtual ~DesktopNotifier() = default;
    // fraction from 0 to 1.
    virtual void showProgress(double fraction) = 0;
    virtual void clearProgress() = 0;
    virtual void notify(const QString &summary, const QString &body) = 0;
};
