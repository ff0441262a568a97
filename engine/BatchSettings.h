#pragma once

// The General settings a batch consults, read as they stand when needed (the
// rename rule at each task's start, the completion choices at the end).
class BatchSettings
{
public:
    virtual ~BatchSettings() = default;
    virtual bool RenameExisting() const = 0;  // "Not overwrite": number the output instead
    virtual bool AutoOpenDir() const = 0;
    virtual bool AutoExit() const = 0;
    virtual bool AutoTurnOff() const = 0;
};
