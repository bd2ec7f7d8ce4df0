/*
 * Reads the clock that times the samples, and picks percentiles from a sorted copy.
 */
#include "bench/samples.h"

#include <algorithm>
#include <ctime>

double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

double Samples::Percentile(double percent) const {
    std::vector<double> sorted = values_;
    std::ranges::sort(sorted);
    // The nearest rank: of 4 values the median is at 3 * 0.5 + 0.5 = 2.
    return sorted.at(static_cast<std::size_t>(static_cast<double>(sorted.size() - 1) * percent / 100 + 0.5));
}
