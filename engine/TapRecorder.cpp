#include "TapRecorder.h"

#include <cmath>

void TapRecorder::ResetMeasures()
{
    m_samples.fill(0.0);
    m_sampleCount = 0;
    m_mean = 0.0;
    m_deviation = 0.0;
    m_steadyTempo = 0.0;
    StartCountIn(kCountInAfterReset);
}

void TapRecorder::EraseLastMeasure(bool movingAverage)
{
    // The only sample left is never erased, and nothing starts a count-in then.
    if (m_sampleCount <= 1)
        return;
    StartCountIn(kCountInAfterErase);
    --m_sampleCount; // the value stays in its slot until the next sample overwrites it
    ComputeStatistics(movingAverage);
}

void TapRecorder::RecordTap(std::int64_t nowMs, bool movingAverage)
{
    if (m_sampleCount >= kCapacity)
        return;
    if (m_tapGuard > 0)
    {
        --m_tapGuard;
        return;
    }
    if (m_lastTapMs == 0)
    {
        m_lastTapMs = nowMs;
        return;
    }

    const std::int64_t interval = nowMs - m_lastTapMs;
    // Two taps within the same millisecond (or a clock that went back) give no tempo at all:
    // such a tap is ignored and the reference tap stays.
    if (interval <= 0)
        return;

    const double sample = 60000.0 / static_cast<double>(interval);
    m_samples[m_sampleCount++] = sample;

    // Far too long an interval is a pause in the playing, not a beat. The first two samples
    // are compared with no real mean yet and always pass.
    if (m_sampleCount > 1 && kPauseFactor * m_mean > sample)
    {
        --m_sampleCount;
        StartCountIn(kCountInAfterPause);
        return;
    }

    ComputeStatistics(movingAverage);
    m_lastTapMs = nowMs;
}

void TapRecorder::ComputeStatistics(bool movingAverage)
{
    if (m_sampleCount < 2)
        return;

    const int start =
        (movingAverage && m_sampleCount >= kMovingWindow) ? m_sampleCount - kMovingWindow : 0;
    const int count = m_sampleCount - start;

    double sum = 0.0;
    for (int i = start; i < m_sampleCount; ++i)
        sum += m_samples[i];
    m_mean = sum / count;

    double squares = 0.0;
    for (int i = start; i < m_sampleCount; ++i)
        squares += (m_samples[i] - m_mean) * (m_samples[i] - m_mean);
    m_deviation = std::sqrt(squares / count);

    // A deviation of exactly 0 (every sample in the window equal) leaves the steady tempo alone.
    if (m_deviation > 0.0 && m_deviation <= kSteadyBound)
        m_steadyTempo = m_mean;
}

void TapRecorder::StartCountIn(int taps)
{
    m_tapGuard = taps;
    m_lastTapMs = 0;
}
