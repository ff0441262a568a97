#pragma once

class QProcess;

// A program Kelvane starts (the encoder, the probe helper) must not outlive
// it: if Kelvane dies without a chance to end the child, the system kills the
// child with it, and a child whose parent is already gone by the time it runs
// exits at once. The child runs in a process group of its own, so that a
// terminal's Ctrl+C reaches Kelvane alone, which then ends the child. Call
// before QProcess::start; the child must be started from the main thread,
// since the signal follows the thread that started it.
void endWithParent(QProcess &process);
