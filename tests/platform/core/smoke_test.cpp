/*
 * Runs a single frame on a bare engine and expects it counted.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"

TEST(EngineSmoke, RunsFrames) {
    fw::Engine e;
    e.Frame(0.016f);
    EXPECT_EQ(e.time().frameCount, 1u);
}
