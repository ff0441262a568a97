#pragma once

// The General settings a batch follows: taken when the batch starts, so that
// the whole batch keeps the rules it started with.
struct BatchSettingsSnapshot {
    bool renameExisting = false;  // "Not overwrite": number the output instead
    bool autoOpenDir = false;
    bool autoExit = false;
    bool autoTurnOff = false;
    // How many encoders run side by side; below 1 counts as 1.
    int conversionsAtOnce = 1;
    // The Synchronization Mode's position: 0 Auto, 1 Force Mode (constant
    // frame rate), 2 Progressive Mode (the source's frame timing).
    int syncMode = 0;
    // "Copy streams that already fit": such streams are written as they are.
    bool copyFitting = true;
    // "Fast cut at keyframes": a task with a range copies its video too;
    // without it, the video of such a task is encoded for an exact cut.
    bool fastCut = false;
};
