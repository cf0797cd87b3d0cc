#pragma once
// Frame-time figures in fixed memory, however long the run: each series is a histogram of log-spaced
// buckets 1% wide, from 1 microsecond to well past a minute, with the exact count, worst value and the
// number of values over a threshold kept beside it. Quantiles come back to within 1%.
#include <array>
#include <cstdint>

namespace fw {

class TimeHistogram {
public:
    // Values at or below this go in the first bucket; values past the last bucket in the last.
    static constexpr double kSmallestMs = 0.001;
    static constexpr int kBuckets = 2048;

    void Add(double ms);
    void Clear() { *this = TimeHistogram(); }

    uint64_t Count() const { return count_; }
    double Worst() const { return worst_; }
    // The value below which the fraction `q` (0..1) of the values lie: the middle of its bucket, clamped
    // to the worst value. 0 when empty.
    double Quantile(double q) const;
    double Median() const { return Quantile(0.5); }
    // Values strictly over `ms`, exact when `ms` is the threshold given (SetThreshold), else by bucket.
    uint64_t CountOver(double ms) const;
    void SetThreshold(double ms) { thresholdMs_ = ms; }

private:
    static int BucketOf(double ms);
    static double LowerEdge(int bucket);

    std::array<uint32_t, kBuckets> buckets_{};
    uint64_t count_ = 0;
    double worst_ = 0;
    double thresholdMs_ = 1.0;
    uint64_t overThreshold_ = 0;
};

}  // namespace fw
