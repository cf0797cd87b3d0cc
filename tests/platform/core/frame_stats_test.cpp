// The frame-time histogram: fixed memory, quantiles within its 1% buckets, exact worst and slow counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/core/frame_stats.h"

namespace fw {
namespace {

// Wants the histogram to agree with the same samples kept whole and sorted.
TEST(TimeHistogram, QuantilesWorstAndSlowFramesMatchTheExactFigures) {
    std::mt19937 random(11);
    std::lognormal_distribution<double> frame(std::log(0.05), 0.6);
    std::vector<double> all;
    TimeHistogram h;
    for (int i = 0; i < 200000; ++i) {
        // Every 5000th sample is 4.2, so 40 of the 200000. They are too few to move the 0.99
        // quantile, yet the worst value and the slow count must still show them.
        double ms = i % 5000 == 0 ? 4.2 : frame(random);  // a slow save now and then
        all.push_back(ms);
        h.Add(ms);
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(h.Count(), all.size());
    EXPECT_EQ(h.Worst(), all.back());
    for (double q : {0.5, 0.99}) {
        SCOPED_TRACE(q);
        const double exact = all[size_t(q * double(all.size()))];
        // The tolerance is 1.1%, just over one bucket's width, because a quantile is known only to
        // its bucket.
        EXPECT_NEAR(h.Quantile(q), exact, exact * 0.011);
    }
    EXPECT_EQ(h.CountOver(1.0), uint64_t(std::count_if(all.begin(), all.end(), [](double v) { return v > 1.0; })));
    EXPECT_EQ(TimeHistogram().Median(), 0.0);
}

TEST(TimeHistogram, OddValuesLandInTheEndBuckets) {
    TimeHistogram h;
    for (double v : {0.0, -3.0, 1e-9, 1e12}) h.Add(v);
    EXPECT_EQ(h.Count(), 4u);
    EXPECT_EQ(h.Worst(), 1e12);
    // Three of the four values sit at the bottom, so the quarter quantile must fall there.
    EXPECT_LE(h.Quantile(0.25), TimeHistogram::kSmallestMs);
    EXPECT_EQ(h.CountOver(1.0), 1u);
}

}  // namespace
}  // namespace fw
