#pragma once

// The General settings a batch follows: taken when the batch starts, so that
// the whole batch keeps the rules it started with.
struct BatchSettingsSnapshot {
    bool renameExisting = false;  // "Not overwrite": number the output instead
    bool autoOpenDir = false;
    bool autoExit = false;
    bool autoTurnOff = false;
};

// Where the General settings live while the program runs (the settings
// dialog's page).
class BatchSettings
{
public:
    virtual ~BatchSettings() = default;
    virtual bool RenameExisting() const = 0;
    virtual bool AutoOpenDir() const = 0;
    virtual bool AutoExit() const = 0;
    virtual bool AutoTurnOff() const = 0;

    BatchSettingsSnapshot snapshot() const { return {RenameExisting(), AutoOpenDir(), AutoExit(), AutoTurnOff()}; }
};
