/*
 * Collects notes into loop-length stereo buses and mixes them into a track that repeats without a
 * seam. Place writes to a dry or ducked bus and to the echo and reverb sends, while Duck only
 * shapes a gain curve. Since that curve is applied in Mixdown, the two may be called in any order.
 * Mixdown leaves the buses untouched and runs echo, reverb, saturation and normalising in that
 * order.
 */
#include "tools/soundgen/MusicTrack.h"

#include "tools/common/StableMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tools::SoundGen
{
namespace
{
// A feedback delay line of fixed length whose feedback path is low-passed.
class DampedComb
{
  public:
    // The length must be at least 1, as the index wraps by it. Feedback below 1 makes the tail
    // decay, and a larger damp darkens it faster.
    DampedComb(std::size_t length, double feedback, double damp)
        : m_Line(length, 0.0f), m_Feedback(feedback), m_Damp(damp)
    {
    }
    // Reads the oldest sample before overwriting it, so the delay is exactly the line's length.
    float Process(float x)
    {
        const float out = m_Line[m_Index];
        // One-pole low-pass in the feedback path only: the first repeat comes out unfiltered,
        // later ones lose more treble on each trip.
        m_Store = static_cast<float>(out * (1.0 - m_Damp) + m_Store * m_Damp);
        m_Line[m_Index] = static_cast<float>(x + m_Store * m_Feedback);
        m_Index = (m_Index + 1) % m_Line.size();
        return out;
    }

  private:
    std::vector<float> m_Line;
    double m_Feedback;
    double m_Damp;
    float m_Store = 0.0f;
    std::size_t m_Index = 0;
};

// Thickens the echoes from the combs by feeding half of the delayed sample back and subtracting
// the input from the output. The length must be at least 1.
class AllPass
{
  public:
    explicit AllPass(std::size_t length) : m_Line(length, 0.0f) {}
    float Process(float x)
    {
        const float delayed = m_Line[m_Index];
        const float out = delayed - x;
        m_Line[m_Index] = x + delayed * 0.5f;
        m_Index = (m_Index + 1) % m_Line.size();
        return out;
    }

  private:
    std::vector<float> m_Line;
    std::size_t m_Index = 0;
};

// Coefficient of a one-pole low-pass at `hz`.
double OnePole(double hz, int rate)
{
    // At 3000 Hz and 44100 samples per second this is about 0.652. A higher cutoff gives a smaller
    // value, which means less smoothing.
    return StableMath::Exp(-StableMath::TwoPi * hz / rate);
}

// Runs `process(i, pass)` twice round the loop; the second pass sees the state the loop leaves
// behind, which is what a listener hears once the loop repeats.
template <typename Process> void AroundTheLoop(std::size_t length, Process process)
{
    // Delay lines must live outside the callback and not be reset between passes, or the tail
    // would be missing at the loop start.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (std::size_t i = 0; i < length; ++i)
        {
            process(i, pass == 1);
        }
    }
}
} // namespace

// Seconds() runs while members are still being initialised, so the fields it reads must be
// declared before the signals.
MusicTrack::MusicTrack(int sampleRate, double bpm, int beatsPerBar, int bars)
    : m_SampleRate(sampleRate), m_Bpm(bpm), m_BeatsPerBar(beatsPerBar),
      m_Bars(bars), m_Dry{Signal(sampleRate, Seconds()), Signal(sampleRate, Seconds())},
      m_DuckedDry{Signal(sampleRate, Seconds()), Signal(sampleRate, Seconds())},
      m_DelaySend{Signal(sampleRate, Seconds()), Signal(sampleRate, Seconds())},
      m_ReverbSend{Signal(sampleRate, Seconds()), Signal(sampleRate, Seconds())},
      m_DuckGain(sampleRate, Seconds())
{
    // Unity means no ducking. Duck only ever lowers the curve, so it has to start at 1.
    for (std::size_t i = 0; i < m_DuckGain.Length(); ++i)
    {
        m_DuckGain[i] = 1.0f;
    }
}

void MusicTrack::Place(const Signal& note, double beat, const Route& route)
{
    const double at = beat * BeatSeconds();
    // Maps pan from -1..1 to an angle from 0 to a quarter turn. Cosine and sine keep the power
    // constant: centre gives about 0.707 per side, and hard left gives 1 and 0.
    const double angle = (std::clamp(static_cast<double>(route.Pan), -1.0, 1.0) + 1.0) * StableMath::Pi / 4.0;
    const auto left = static_cast<float>(StableMath::Cos(angle) * route.Gain);
    const auto right = static_cast<float>(StableMath::Sin(angle) * route.Gain);
    // Ducking affects the dry signal alone; the sends below keep their level when the kick hits.
    StereoSignal& dry = route.Ducked ? m_DuckedDry : m_Dry;
    dry.Left.Mix(note, at, left, true);
    dry.Right.Mix(note, at, right, true);
    if (route.DelaySend > 0.0f)
    {
        // Sends are scaled after pan and gain, so echoes start out on the note's side.
        m_DelaySend.Left.Mix(note, at, left * route.DelaySend, true);
        m_DelaySend.Right.Mix(note, at, right * route.DelaySend, true);
    }
    if (route.ReverbSend > 0.0f)
    {
        m_ReverbSend.Left.Mix(note, at, left * route.ReverbSend, true);
        m_ReverbSend.Right.Mix(note, at, right * route.ReverbSend, true);
    }
}

void MusicTrack::Duck(double beat, double depth, double release)
{
    const auto length = static_cast<std::int64_t>(m_DuckGain.Length());
    const auto start = static_cast<std::int64_t>(std::floor(beat * BeatSeconds() * m_SampleRate + 0.5));
    // Stops after four release times, when under 2% of the dip remains and the jump back to unity
    // is tiny. Release must be above zero.
    const auto span = static_cast<std::int64_t>(release * 4.0 * m_SampleRate);
    for (std::int64_t j = 0; j < span; ++j)
    {
        const double t = static_cast<double>(j) / m_SampleRate;
        const double dip = depth * StableMath::Exp(-t / release);
        // The double modulo keeps the index in range for negative starts as well, and carries a
        // dip near the end over to the loop start.
        const auto at = static_cast<std::size_t>(((start + j) % length + length) % length);
        // Where dips overlap the deeper one wins, so close kicks do not multiply into silence.
        m_DuckGain[at] = std::min(m_DuckGain[at], static_cast<float>(1.0 - dip));
    }
}

StereoSignal MusicTrack::Mixdown(const StereoDelayPatch& delay, const ReverbPatch& reverb, float drive,
                                 float peak) const
{
    const std::size_t n = m_Dry.Left.Length();
    // Starts from a copy of the dry bus, which is what lets this method be const and run again
    // with other settings.
    StereoSignal out{m_Dry.Left, m_Dry.Right};
    for (std::size_t i = 0; i < n; ++i)
    {
        out.Left[i] += m_DuckedDry.Left[i] * m_DuckGain[i];
        out.Right[i] += m_DuckedDry.Right[i] * m_DuckGain[i];
    }

    // Ping-pong echo: each repeat crosses sides and loses some top end.
    const auto delayLength = static_cast<std::size_t>(std::floor(delay.Seconds * m_SampleRate + 0.5));
    std::vector<float> lineL(delayLength, 0.0f);
    std::vector<float> lineR(delayLength, 0.0f);
    std::size_t cursor = 0;
    const double delayDamp = OnePole(delay.DampHz, m_SampleRate);
    float storeL = 0.0f;
    float storeR = 0.0f;
    StereoSignal echoes{Signal(m_SampleRate, Seconds()), Signal(m_SampleRate, Seconds())};
    AroundTheLoop(n,
                  [&](std::size_t i, bool keep)
                  {
                      const float outL = lineL[cursor];
                      const float outR = lineR[cursor];
                      storeL = static_cast<float>(outL * (1.0 - delayDamp) + storeL * delayDamp);
                      storeR = static_cast<float>(outR * (1.0 - delayDamp) + storeR * delayDamp);
                      // Each side is fed from the other side's filtered output. A note sent only
                      // to the left is heard there after one delay, then on the right after two.
                      lineL[cursor] = m_DelaySend.Left[i] + static_cast<float>(storeR * delay.Feedback);
                      lineR[cursor] = m_DelaySend.Right[i] + static_cast<float>(storeL * delay.Feedback);
                      cursor = (cursor + 1) % delayLength;
                      // The first pass only fills the lines; its output is dropped.
                      if (keep)
                      {
                          echoes.Left[i] = outL * delay.Level;
                          echoes.Right[i] = outR * delay.Level;
                      }
                  });

    // A small Schroeder room: parallel damped combs, then all-passes; the right side's lines are a
    // little longer so the tail spreads across the stereo field.
    const double scale = m_SampleRate / 44100.0;
    const std::size_t combLengths[4] = {1116, 1188, 1277, 1356};
    const std::size_t allPassLengths[2] = {556, 441};
    // Extra samples for the right side's lines: 23 at width 1.0, 18 at 0.8. Zero makes both sides
    // of the reverb identical.
    const auto spread = static_cast<std::size_t>(23 * reverb.Width);
    const double damp = OnePole(reverb.DampHz, m_SampleRate);
    std::vector<DampedComb> combsL;
    std::vector<DampedComb> combsR;
    std::vector<AllPass> passL;
    std::vector<AllPass> passR;
    for (std::size_t len : combLengths)
    {
        combsL.emplace_back(static_cast<std::size_t>(len * scale), reverb.RoomSize, damp);
        combsR.emplace_back(static_cast<std::size_t>((len + spread) * scale), reverb.RoomSize, damp);
    }
    for (std::size_t len : allPassLengths)
    {
        passL.emplace_back(static_cast<std::size_t>(len * scale));
        passR.emplace_back(static_cast<std::size_t>((len + spread) * scale));
    }
    // Has to follow the echo pass, because it reads the finished echoes.
    AroundTheLoop(n,
                  [&](std::size_t i, bool keep)
                  {
                      // The echoes feed the room too, so they sit in the same space as the notes.
                      const float inL = (m_ReverbSend.Left[i] + 0.3f * echoes.Left[i]) * 0.25f;
                      const float inR = (m_ReverbSend.Right[i] + 0.3f * echoes.Right[i]) * 0.25f;
                      // Both sides get the same mono input, so the reverb's width comes only from
                      // the differing line lengths.
                      const float mono = 0.5f * (inL + inR);
                      float wetL = 0.0f;
                      float wetR = 0.0f;
                      // The combs run side by side on the same input and are summed.
                      for (std::size_t c = 0; c < combsL.size(); ++c)
                      {
                          wetL += combsL[c].Process(mono);
                          wetR += combsR[c].Process(mono);
                      }
                      // The all-passes run in series, the output of one feeding the next.
                      for (std::size_t a = 0; a < passL.size(); ++a)
                      {
                          wetL = passL[a].Process(wetL);
                          wetR = passR[a].Process(wetR);
                      }
                      if (keep)
                      {
                          out.Left[i] += wetL * reverb.Level;
                          out.Right[i] += wetR * reverb.Level;
                      }
                  });
    for (std::size_t i = 0; i < n; ++i)
    {
        out.Left[i] += echoes.Left[i];
        out.Right[i] += echoes.Right[i];
    }

    // Saturation comes before scaling, so the part levels decide how hard the mix is driven, and
    // the final peak is still exact.
    out.Left.Saturate(drive);
    out.Right.Saturate(drive);
    const float loudest = std::max(out.Left.Peak(), out.Right.Peak());
    // A silent track is left alone, avoiding a division by zero. Both sides share one gain, which
    // preserves the stereo balance.
    if (loudest > 0.0f)
    {
        out.Left.Scale(peak / loudest);
        out.Right.Scale(peak / loudest);
    }
    return out;
}
} // namespace Tools::SoundGen
