/*
 * Takes a process's peak from /proc, or forks a child that does the work and passes its own peak
 * back as one double.
 */
#include "bench/memory.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "engine/core/log.h"

double PeakMegabytesOf(int process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    double kilobytes = 0;
    for (std::string word; status >> word;) {
        // The kernel gives this value in kB, so 204800 comes back as 200.
        if (word == "VmHWM:" && status >> kilobytes) return kilobytes / 1024;
    }
    throw std::runtime_error("the game has ended by itself");
}

// The child hands its peak to the parent through a pipe, and leaves without the parent's clean-up.
double PeakMegabytesOfChild(const std::function<void()>& work) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start a process");
    if (child == 0) {
        close(ends[0]);
        // A negative peak means failure: it stays when the work throws, and the parent turns it
        // into an exception.
        double peak = -1;
        try {
            work();
            peak = PeakMegabytesOf(getpid());
        } catch (const std::exception& failure) {
            Log::Error(failure.what());
        }
        const bool isSent = write(ends[1], &peak, sizeof peak) == sizeof peak;
        _exit(isSent ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    // While the parent held a writing end too, its read would wait for ever on a child that died
    // without writing.
    close(ends[1]);
    double peak = -1;
    const bool isRead = read(ends[0], &peak, sizeof peak) == sizeof peak;
    close(ends[0]);
    waitpid(child, nullptr, 0);
    if (!isRead || peak < 0) throw std::runtime_error("the measured run failed");
    return peak;
}
