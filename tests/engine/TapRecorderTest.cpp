/*
 * Drives a TapRecorder with taps at chosen millisecond intervals and checks which become samples,
 * what tempo each gives (60000 / interval) and how the statistics follow. Tapper holds the
 * recorder together with its own clock, so no test waits for real time or depends on it. A
 * measuring test first calls StartMeasuring, which uses up the count-in and leaves a reference
 * tap; from then on an accepted interval adds one sample. The recorder's state carries over from
 * tap to tap, so the order of the intervals matters, and each scenario starts from a fresh Tapper.
 */
#include "TapRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

// Taps a recorder on a clock that the test moves by hand.
struct Tapper
{
    TapRecorder recorder;
    // Starts far from zero because LastTapMs() == 0 means that there is no reference: a tap
    // landing at time 0 could not be told from none.
    std::int64_t now = 5'000'000;
    bool movingAverage = true;

    void TapAfter(std::int64_t ms)
    {
        now += ms;
        recorder.RecordTap(now, movingAverage);
    }
    // Swallows the count-in and sets the reference tap.
    void StartMeasuring()
    {
        // Both conditions are needed: the tap that brings the guard to 0 still sets no reference,
        // so one more follows. A new recorder takes five taps, four for the count-in and one for
        // the reference; one that is already measuring takes none.
        while (recorder.TapGuard() > 0 || recorder.LastTapMs() == 0)
            TapAfter(500);
    }
    void TapIntervals(const std::vector<std::int64_t>& intervals)
    {
        for (std::int64_t ms : intervals)
            TapAfter(ms);
    }
};

// One tap and the state expected right after it. The steps share one recorder, so a row holds only
// after all the rows above it.
struct TapStep
{
    std::int64_t afterMs;
    int samples;
    int guard;
    bool hasReference;
    double mean;
    const char* what;
};

TEST(TapRecorderTest, TapSequenceFollowsCountInReferenceAndPauseGuard)
{
    const TapStep steps[] = {
        {500, 0, 3, false, 0.0, "count-in tap 1"},
        {500, 0, 2, false, 0.0, "count-in tap 2"},
        {500, 0, 1, false, 0.0, "count-in tap 3"},
        {500, 0, 0, false, 0.0, "count-in tap 4"},
        {500, 0, 0, true, 0.0, "tap 5 only sets the reference"},
        {500, 1, 0, true, 0.0, "tap 6 makes the first sample; no statistics yet"},
        {500, 2, 0, true, 120.0, "second sample"},
        {500, 3, 0, true, 120.0, "third sample"},
        {1300, 3, 3, false, 120.0, "46.15 bpm is below 0.4 x 120: a pause, dropped"},
        {500, 3, 2, false, 120.0, "pause count-in 1"},
        {500, 3, 1, false, 120.0, "pause count-in 2"},
        {500, 3, 0, false, 120.0, "pause count-in 3"},
        {500, 3, 0, true, 120.0, "reference again"},
        {1200, 4, 0, true, (3 * 120.0 + 50.0) / 4, "50 bpm is not below 48: kept"},
    };
    Tapper t;
    for (const TapStep& step : steps)
    {
        SCOPED_TRACE(step.what);
        t.TapAfter(step.afterMs);
        EXPECT_EQ(t.recorder.SampleCount(), step.samples);
        EXPECT_EQ(t.recorder.TapGuard(), step.guard);
        EXPECT_EQ(t.recorder.LastTapMs() != 0, step.hasReference);
        EXPECT_DOUBLE_EQ(t.recorder.Mean(), step.mean);
    }
    // The fourth sample is the 50 bpm one, so the 46.15 bpm interval left no entry behind, only a
    // new count-in.
    EXPECT_DOUBLE_EQ(t.recorder.Sample(3), 50.0);
}

TEST(TapRecorderTest, SecondSampleIsKeptWhateverItsValue)
{
    Tapper t;
    t.StartMeasuring();
    // 6 bpm is far below 0.4 x 120 and would be dropped as a pause from the third sample on. Here
    // it stays, and the mean is (120 + 6) / 2 = 63.
    t.TapIntervals({500, 10'000}); // 120 then 6 bpm: no mean to compare with yet
    EXPECT_EQ(t.recorder.SampleCount(), 2);
    EXPECT_DOUBLE_EQ(t.recorder.Mean(), 63.0);
}

TEST(TapRecorderTest, FullRecorderIgnoresTapsEntirely)
{
    Tapper t;
    t.StartMeasuring();
    t.TapIntervals(std::vector<std::int64_t>(TapRecorder::kCapacity, 500));
    ASSERT_EQ(t.recorder.SampleCount(), TapRecorder::kCapacity);
    const std::int64_t reference = t.recorder.LastTapMs();

    t.TapAfter(500);
    // 5000 ms is 12 bpm, which would count as a pause in a recorder with room left; the guard
    // staying at 0 shows that the tap is ignored before that check.
    t.TapAfter(5000);
    EXPECT_EQ(t.recorder.SampleCount(), TapRecorder::kCapacity);
    EXPECT_EQ(t.recorder.LastTapMs(), reference);
    EXPECT_EQ(t.recorder.TapGuard(), 0);

    // Only a reset leaves the full state.
    t.recorder.ResetMeasures();
    EXPECT_EQ(t.recorder.SampleCount(), 0);
    EXPECT_EQ(t.recorder.TapGuard(), TapRecorder::kCountInAfterReset);
}

// Twenty samples 100, 101, ..., 119 (intervals chosen so that each is exact enough).
Tapper TwentyDistinctSamples()
{
    Tapper t;
    t.StartMeasuring();
    for (int bpm = 100; bpm < 120; ++bpm)
        t.TapAfter(std::llround(60000.0 / bpm));
    return t;
}

// Averages the stored samples from first to last, both included; last must not be below first. It
// reads them back from the recorder because intervals are whole milliseconds: 107 bpm becomes 561
// ms, stored as about 106.95.
double MeanOf(const TapRecorder& r, int first, int last)
{
    double sum = 0.0;
    for (int i = first; i <= last; ++i)
        sum += r.Sample(i);
    return sum / (last - first + 1);
}

TEST(TapRecorderTest, MovingAverageCoversTheLastTwelveSamplesOnly)
{
    Tapper t = TwentyDistinctSamples();
    ASSERT_EQ(t.recorder.SampleCount(), 20);
    // Indices 8 to 19 are the last twelve of twenty.
    EXPECT_DOUBLE_EQ(t.recorder.Mean(), MeanOf(t.recorder, 8, 19));

    // Switching the moving average off brings every sample back: none was discarded.
    t.recorder.ComputeStatistics(false);
    EXPECT_DOUBLE_EQ(t.recorder.Mean(), MeanOf(t.recorder, 0, 19));
    t.recorder.ComputeStatistics(true);
    EXPECT_DOUBLE_EQ(t.recorder.Mean(), MeanOf(t.recorder, 8, 19));

    // With fewer than twelve samples the window is all of them.
    Tapper few;
    few.StartMeasuring();
    for (int bpm = 100; bpm < 111; ++bpm)
        few.TapAfter(std::llround(60000.0 / bpm));
    ASSERT_EQ(few.recorder.SampleCount(), 11);
    EXPECT_DOUBLE_EQ(few.recorder.Mean(), MeanOf(few.recorder, 0, 10));
}

TEST(TapRecorderTest, DeviationIsThePopulationDeviation)
{
    Tapper t;
    t.StartMeasuring();
    t.TapIntervals({1500, 1250, 1000}); // 40, 48, 60 bpm
    const double mean = (40.0 + 48.0 + 60.0) / 3;
    // Divides by the number of samples, 3, giving about 8.22; dividing by 2, as for a sample
    // deviation, would give about 10.07.
    const double population = std::sqrt(
        ((40 - mean) * (40 - mean) + (48 - mean) * (48 - mean) + (60 - mean) * (60 - mean)) / 3);
    EXPECT_DOUBLE_EQ(t.recorder.Deviation(), population);
}

struct EraseCase
{
    int samples;
    int samplesAfter;
    int guardAfter;
};

// With no sample or a single one, erasing changes nothing that is checked here. With two, the
// newest goes, the reference is cleared and a count-in starts, so that the next interval is not
// measured from the erased tap.
TEST(TapRecorderTest, EraseDropsTheNewestOfTwoOrMoreSamples)
{
    for (const EraseCase& c : {EraseCase{0, 0, TapRecorder::kCountInAfterReset}, EraseCase{1, 1, 0},
                               EraseCase{2, 1, TapRecorder::kCountInAfterErase}})
    {
        SCOPED_TRACE(c.samples);
        Tapper t;
        if (c.samples > 0)
        {
            // 40 then 48 bpm: mean 44, deviation 4, steady 44 once both are in.
            const std::vector<std::int64_t> intervals{1500, 1250};
            t.StartMeasuring();
            // The inner braces build a vector from a pair of iterators, here the first c.samples
            // intervals.
            t.TapIntervals({intervals.begin(), intervals.begin() + c.samples});
        }
        const double mean = t.recorder.Mean();
        const double deviation = t.recorder.Deviation();
        const double steady = t.recorder.SteadyTempo();
        const std::int64_t reference = t.recorder.LastTapMs();

        t.recorder.EraseLastMeasure(true);

        EXPECT_EQ(t.recorder.SampleCount(), c.samplesAfter);
        EXPECT_EQ(t.recorder.TapGuard(), c.guardAfter);
        // One sample left: the statistics keep the values computed from two.
        EXPECT_DOUBLE_EQ(t.recorder.Mean(), mean);
        EXPECT_DOUBLE_EQ(t.recorder.Deviation(), deviation);
        EXPECT_DOUBLE_EQ(t.recorder.SteadyTempo(), steady);
        if (c.samples < 2)
            EXPECT_EQ(t.recorder.LastTapMs(), reference);
        else
            EXPECT_EQ(t.recorder.LastTapMs(), 0);
        // Of two, the newest (48 bpm) went: the oldest stays.
        if (c.samples == 2)
        {
            EXPECT_DOUBLE_EQ(t.recorder.Sample(0), 40.0);
        }
    }
}

// The range is 0 < deviation <= 4, and the steady tempo is then the mean: 40 and 48 bpm give 44
// with deviation 4, while 40 and 50 give 45 with deviation 5.
TEST(TapRecorderTest, SteadyTempoNeedsADeviationAboveZeroAndUpToFour)
{
    struct Case
    {
        std::vector<std::int64_t> intervals;
        double deviation;
        double steady;
    };
    const Case cases[] = {
        {{1500, 1250}, 4.0, 44.0}, // 40 and 48 bpm: exactly 4.0 counts as steady
        {{1500, 1200}, 5.0, 0.0},  // 40 and 50 bpm: too loose
        {{500, 500}, 0.0, 0.0},    // all equal: deviation 0 sets nothing
    };
    for (const Case& c : cases)
    {
        Tapper t;
        t.StartMeasuring();
        t.TapIntervals(c.intervals);
        EXPECT_DOUBLE_EQ(t.recorder.Deviation(), c.deviation);
        EXPECT_DOUBLE_EQ(t.recorder.SteadyTempo(), c.steady);
    }
}

TEST(TapRecorderTest, EqualSamplesKeepTheEarlierSteadyTempo)
{
    Tapper t;
    t.StartMeasuring();
    t.TapIntervals({1500, 1250}); // steady at 44
    ASSERT_DOUBLE_EQ(t.recorder.SteadyTempo(), 44.0);
    // Enough equal taps to push 40 and 48 bpm out of the window. Until then the deviation stays
    // far above 4 (still about 19.9 with 48 and eleven 120s), then it falls to 0; neither replaces
    // the steady 44.
    t.TapIntervals(std::vector<std::int64_t>(TapRecorder::kMovingWindow, 500));
    EXPECT_DOUBLE_EQ(t.recorder.Mean(), 120.0);
    EXPECT_DOUBLE_EQ(t.recorder.Deviation(), 0.0);
    EXPECT_DOUBLE_EQ(t.recorder.SteadyTempo(), 44.0);
}

TEST(TapRecorderTest, TapWithNoElapsedTimeMakesNoSampleAndKeepsTheReference)
{
    for (std::int64_t step : {0, -250})
    {
        SCOPED_TRACE(step);
        Tapper t;
        t.StartMeasuring();
        t.TapIntervals({500, 500});
        const std::int64_t reference = t.recorder.LastTapMs();

        t.TapAfter(step); // same millisecond, or a clock that went back
        EXPECT_EQ(t.recorder.SampleCount(), 2);
        EXPECT_EQ(t.recorder.LastTapMs(), reference);
        // Dividing 60000 by an elapsed time of 0 would make the mean infinite.
        EXPECT_TRUE(std::isfinite(t.recorder.Mean()));
        EXPECT_DOUBLE_EQ(t.recorder.Deviation(), 0.0);

        // The next tap is measured from the kept reference.
        t.TapAfter(600 - step);
        EXPECT_EQ(t.recorder.SampleCount(), 3);
        EXPECT_DOUBLE_EQ(t.recorder.Sample(2), 100.0);
    }
}

} // namespace
