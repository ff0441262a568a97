/*
 * Three states of a batch's run: idle, running, or asked to stop.
 */
#pragma once

enum class BatchState { Idle = 0, Running = 1, StopRequested = 2 };
