#pragma once

// Asks the system to power off. Behind an interface so that nothing but the
// running program can ever reach the real request.
class PowerOff
{
public:
    virtual ~PowerOff() = default;
    // Failures are not reported: the caller goes on as if it had worked.
    virtual void shutDownComputer() = 0;
};
