// The easing curves: exact end points, no jump next to them, and the shapes the names promise.
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace fw;

namespace {

struct Family {
    const char* name;
    Ease in, out, inOut;
    bool inOutIsHalves;  // back and elastic use their own constants for the in-out form
};

const std::vector<Family> kFamilies = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
};

std::vector<Ease> AllEases() {
    std::vector<Ease> all{Ease::Linear};
    for (const Family& f : kFamilies) all.insert(all.end(), {f.in, f.out, f.inOut});
    return all;
}

}  // namespace

TEST(Ease, EndPointsAreExactAndReachedWithoutAJump) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE("ease " + std::to_string(int(e)));
        EXPECT_EQ(EaseValue(e, 0), 0.0f);
        EXPECT_EQ(EaseValue(e, 1), 1.0f);
        // Out of range and NaN progress stay at the ends rather than leaking into a value.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 2.0f), 1.0f);
        EXPECT_EQ(EaseValue(e, std::nanf("")), 0.0f);
        // The curve itself must arrive there: the clamp may not hide a formula that is off.
        EXPECT_NEAR(EaseValue(e, 1e-6f), 0.0f, 0.01f);
        EXPECT_NEAR(EaseValue(e, 1 - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(Ease, InIsOutMirroredAndInOutIsTheirHalves) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f}) {
            SCOPED_TRACE("t=" + std::to_string(t));
            EXPECT_NEAR(EaseValue(f.in, t), 1 - EaseValue(f.out, 1 - t), 1e-5f);
            if (!f.inOutIsHalves) continue;
            float expected = t < 0.5f ? EaseValue(f.in, 2 * t) / 2 : 0.5f + EaseValue(f.out, 2 * t - 1) / 2;
            EXPECT_NEAR(EaseValue(f.inOut, t), expected, 1e-5f);
        }
        EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(Ease, CurvesHaveTheirShapes) {
    struct Case {
        Ease ease;
        float t, value;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::OutSine, 1.0f / 3, 0.5f},   {Ease::InSine, 2.0f / 3, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutExpo, 0.1f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ease " + std::to_string(int(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5f);
    }
    // Back curves overshoot on their slow side; bounce and the power curves never leave [0, 1].
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
    for (Ease e : {Ease::OutBounce, Ease::InOutCubic, Ease::OutQuart, Ease::InCirc})
        for (float t = 0; t <= 1; t += 0.01f) {
            EXPECT_GE(EaseValue(e, t), -1e-6f);
            EXPECT_LE(EaseValue(e, t), 1 + 1e-6f);
        }
}
