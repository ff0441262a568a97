#pragma once

#include "platform/PowerOff.h"

// Power-off through systemd-logind on the system bus. The request is not
// interactive, so it never asks for a password and respects the inhibitors
// other programs hold (an unsaved document, a running burn).
class LogindPowerOff final : public PowerOff
{
public:
    void shutDownComputer() override;
};
