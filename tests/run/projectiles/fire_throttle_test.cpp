/*
 * Drives the throttle with a hand-set clock and checks that requests it refuses are folded into
 * the damage factor of later shots. The throttle keeps its rate estimate and debt between calls,
 * so tests let it settle before they measure.
 */
#include "run/projectiles/fire_throttle.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "rules/definitions/projectile_info.h"

class FireThrottleTest : public testing::Test {
protected:
    void SetUp() override {
        Time::now = 1;
        arrow.functionName = "Arrow";
    }
    // The clock is global, so it is put back for the tests that follow.
    void TearDown() override { Time::now = 0; }

    // The factors of the requests that flew.
    std::vector<float> Request(int perSecond, int seconds) {
        std::vector<float> factors;
        for (int i = 0; i < perSecond * seconds; ++i) {
            Time::now += 1.0 / perSecond;
            if (float factor = 0; throttle.TryConsumeFireSlot(&arrow, factor)) factors.push_back(factor);
        }
        return factors;
    }

    FireThrottle throttle;
    ProjectileInfo arrow;
};

TEST_F(FireThrottleTest, FoldsDroppedRequestsIntoTwelveShotsASecond) {
    struct Case {
        int rate, shots;
        float factor;
    };
    // At 24 requests a second every second one flies with factor 2, and at 120 every tenth with
    // factor 10. At 1200 the factor would be 100 but is capped at 64.
    for (const auto [rate, shots, factor] : {Case{10, 10, 1}, {24, 12, 2}, {120, 12, 10}, {1200, 12, 64}}) {
        SCOPED_TRACE(rate);
        throttle = {};
        // This burst only lets the rate estimate settle, and its factors are ignored.
        Request(rate, 6);
        const std::vector<float> factors = Request(rate, 10);
        EXPECT_NEAR(factors.size(), shots * 10, 1);
        EXPECT_GE(std::ranges::count(factors, factor), shots * 10 - 2);
    }
}

TEST_F(FireThrottleTest, EachKindHasItsOwnRateAndKeepsWhatItIsOwed) {
    int flown = 0;
    float paid = 0;
    float factor = 0;
    for (int i = 0; i < 20; ++i) {
        flown += throttle.TryConsumeFireSlot(&arrow, factor);
        // The factor is added for refused requests too, so a refusal must set it to 0.
        paid += factor;
    }
    EXPECT_LT(flown, 15);

    // A different definition at the same instant has a rate of its own and flies at once.
    const ProjectileInfo other;
    EXPECT_TRUE(throttle.TryConsumeFireSlot(&other, factor));
    EXPECT_EQ(factor, 1);

    Time::now += 5;
    EXPECT_TRUE(throttle.TryConsumeFireSlot(&arrow, factor));
    // The 20 requests above plus this one: nothing owed may be lost or paid twice.
    EXPECT_EQ(paid + factor, 21);
}

TEST_F(FireThrottleTest, ReportsEachWindowOnce) {
    Request(24, 10);
    // Throws away the settling phase, so the next report covers just two seconds: 2 * 24 = 48
    // requests.
    throttle.TakeReport();
    Request(24, 2);
    EXPECT_EQ(throttle.TakeReport(),
              "[ProjectileThrottle] window=2.00s | startRate=12.0/s | emaTau=0.50s | maxMult=64\n"
              "  Arrow: req=48 fired=24 skipped=24 (50.0%) | emaRate=24.00/s effRate=12.00/s"
              " | mult avg=2.00 max=2.00 | compress=2.00x\n");
    EXPECT_EQ(throttle.TakeReport(), "");
}
