#ifndef PULSOVAR_TAP_RECORDER_H
#define PULSOVAR_TAP_RECORDER_H

#include <array>
#include <cstdint>

// Turns the moments of the user's taps into tempo samples and the samples into a mean tempo,
// its spread and the last steady tempo. Knows nothing of windows or clocks: the caller passes
// the time of each tap (milliseconds of a monotonic clock) and whether the statistics should
// only cover the last few samples (the moving average).
class TapRecorder
{
public:
    static constexpr int kCapacity = 512;
    static constexpr int kMovingWindow = 12;
    static constexpr double kSteadyBound = 4.0; // deviation up to which a tempo counts as steady
    static constexpr double kPauseFactor = 0.4; // a sample below this share of the mean is a pause
    static constexpr int kCountInAfterReset = 4;
    static constexpr int kCountInAfterErase = 5;
    static constexpr int kCountInAfterPause = 3;

    TapRecorder() { ResetMeasures(); }

    // Forgets everything; the next four taps are swallowed.
    void ResetMeasures();
    // Drops the newest sample (only when at least two are held); the next five taps are
    // swallowed.
    void EraseLastMeasure(bool movingAverage);
    // Handles one tap made at nowMs.
    void RecordTap(std::int64_t nowMs, bool movingAverage);
    // Recomputes mean, deviation and steady tempo over all samples or the last twelve.
    void ComputeStatistics(bool movingAverage);

    int SampleCount() const { return m_sampleCount; }
    double Sample(int index) const { return m_samples[index]; }
    double Mean() const { return m_mean; }
    double Deviation() const { return m_deviation; }
    double SteadyTempo() const { return m_steadyTempo; }
    int TapGuard() const { return m_tapGuard; }
    std::int64_t LastTapMs() const { return m_lastTapMs; }

private:
    // Swallows the next `taps` taps and forgets the reference tap.
    void StartCountIn(int taps);

    std::int64_t m_lastTapMs;                // clock at the reference tap; 0 means no reference yet
    std::array<double, kCapacity> m_samples; // beats per minute, oldest first
    int m_sampleCount;
    double m_mean;
    double m_deviation;   // population standard deviation of the statistics window
    int m_tapGuard;       // taps still to swallow
    double m_steadyTempo; // last mean whose deviation lay within kSteadyBound; 0 if none
};

#endif
