#pragma once

#include <functional>

// The most resident memory that the process has had, in megabytes. Fails when there is no such process.
double PeakMegabytesOf(int process);

// The same for `work`, done in a process of its own that is forked from this one. Fork before anything is loaded, so
// that the peak is the work's alone, and before any thread has been started.
double PeakMegabytesOfChild(const std::function<void()>& work);
