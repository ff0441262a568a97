#pragma once

#include "engine/BatchSettings.h"
#include "shell/GeneralSettings.h"

// The live General-page values as a batch reads them. Holds a reference, so
// a change made while a batch runs is seen when the batch next asks.
class GeneralBatchSettings final : public BatchSettings
{
public:
    explicit GeneralBatchSettings(const GeneralSettings &general) : m_general(general) {}

    bool RenameExisting() const override { return !m_general.Overwrite; }
    bool AutoOpenDir() const override { return m_general.AutoOpenDir; }
    bool AutoExit() const override { return m_general.AutoExit; }
    bool AutoTurnOff() const override { return m_general.AutoTurnOff; }

private:
    const GeneralSettings &m_general;
};
