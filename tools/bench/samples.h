#pragma once

#include <vector>

// The processor time that this thread has used. Unlike the wall clock, it leaves out other programs and the disk.
double ThreadMilliseconds();

// Repeated measurements of one quantity.
class Samples {
public:
    void Add(double value) { values_.push_back(value); }

    // Adds the processor time that `work` takes, in milliseconds.
    void Time(auto work) {
        const double start = ThreadMilliseconds();
        work();
        Add(ThreadMilliseconds() - start);
    }

    double Percentile(double percent) const;
    double Median() const { return Percentile(50); }

private:
    std::vector<double> values_;
};
