/*
 * Sorts each time into a logarithmic bucket and answers quantiles by walking the running totals,
 * so no single value is kept. Add settles the count over the threshold as values arrive, so the
 * threshold must be set before the first one.
 */
#include "platform/core/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {
const double kStep = std::log(1.01);
}

int TimeHistogram::BucketOf(double ms) {
    if (!(ms > kSmallestMs)) return 0;  // also NaN
    // Each bucket's upper edge is 1.01 times its lower one: 1 ms gives ln(1000) / ln(1.01) =
    // 694.2, so bucket 694.
    const double index = std::log(ms / kSmallestMs) / kStep;
    return int(std::min(index, double(kBuckets - 1)));
}

double TimeHistogram::LowerEdge(int bucket) { return kSmallestMs * std::exp(bucket * kStep); }

void TimeHistogram::Add(double ms) {
    if (!std::isfinite(ms) || ms < 0) ms = 0;
    ++buckets_[size_t(BucketOf(ms))];
    ++count_;
    worst_ = std::max(worst_, ms);
    if (ms > thresholdMs_) ++overThreshold_;
}

double TimeHistogram::Quantile(double q) const {
    if (count_ == 0) return 0;
    q = std::clamp(q, 0.0, 1.0);
    // The rank of the value asked for, counted from 1, as nth_element would pick it.
    const uint64_t rank = std::min<uint64_t>(count_, uint64_t(q * double(count_)) + 1);
    uint64_t seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += buckets_[size_t(b)];
        if (seen >= rank) {
            if (b == 0) return std::min(worst_, kSmallestMs);
            return std::min(worst_, std::sqrt(LowerEdge(b) * LowerEdge(b + 1)));
        }
    }
    return worst_;
}

uint64_t TimeHistogram::CountOver(double ms) const {
    if (ms == thresholdMs_) return overThreshold_;
    uint64_t over = 0;
    // The bucket holding ms is left out whole, even values in it above ms.
    for (int b = BucketOf(ms) + 1; b < kBuckets; ++b) over += buckets_[size_t(b)];
    return over;
}

}  // namespace fw
