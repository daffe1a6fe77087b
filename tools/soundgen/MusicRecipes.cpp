/*
 * Turns two parameter sets into finished stereo loops. Both recipes size a track from the number
 * of bars, render notes with the instruments, place them by beat and end with one mixdown, which
 * has to follow the last placement. Positions are in beats from the loop start, but instruments
 * take lengths in seconds, hence the factor of the beat length. Tones that last over several bars
 * are first merged into held notes for the pads and the menu bass. Seeds are constants or derived
 * from bar and step, so the same parameters ask for the same noise again.
 */
#include "tools/soundgen/MusicRecipes.h"

#include "tools/common/StableMath.h"
#include "tools/soundgen/Noise.h"

#include <algorithm>

namespace Tools::SoundGen
{
namespace
{
// StartBar + Bars may exceed the bar count, which means that the note runs on past the loop end
// into the first bars.
struct HeldNote
{
    int StartBar = 0;
    int Bars = 1;
    int Note = 0;
};

bool Contains(const std::vector<int>& tones, int note)
{
    return std::find(tones.begin(), tones.end(), note) != tones.end();
}

// Joins a note that stays in the harmony from bar to bar into one held note, round the loop,
// so chords change smoothly and a note held over the loop end wraps instead of restarting.
std::vector<HeldNote> HoldAcrossBars(const std::vector<std::vector<int>>& bars)
{
    std::vector<HeldNote> held;
    const int count = static_cast<int>(bars.size());
    for (int b = 0; b < count; ++b)
    {
        const std::vector<int>& previous = bars[static_cast<std::size_t>((b + count - 1) % count)];
        for (int note : bars[static_cast<std::size_t>(b)])
        {
            // A note found in each bar always has itself in the bar before, so the test below
            // would skip it everywhere and it would never sound. It is started at bar 0 instead.
            // In the default menu chords 64 is such a note and becomes one entry of 12 bars.
            const bool everywhere =
                std::all_of(bars.begin(), bars.end(), [&](const auto& t) { return Contains(t, note); });
            if (Contains(previous, note) && !(everywhere && b == 0))
            {
                continue;
            }
            int length = 1;
            // Counts on round the loop end, with count as the limit so that a note found in each
            // bar still stops. In the default city chords 69 starts at bar index 15, is found
            // again in bar 0 but not in bar 1, and so gets length 2.
            while (length < count && Contains(bars[static_cast<std::size_t>((b + length) % count)], note))
            {
                ++length;
            }
            held.push_back({b, length, note});
        }
    }
    return held;
}

double Hz(int note)
{
    return StableMath::MidiToHz(note);
}

double Cents(double cents)
{
    // An octave is 1200 cents, so 9 cents give a factor of about 1.0052.
    return StableMath::Pow(2.0, cents / 1200.0);
}

// Three detuned pad voices per held note, spread left, centre and right.
void PlacePads(MusicTrack& track, const std::vector<std::vector<int>>& bars, const PadPatch& patch,
               double detuneCents, float level, const Route& base)
{
    const double barSeconds = track.BeatsPerBar() * track.BeatSeconds();
    int voice = 0;
    for (const HeldNote& n : HoldAcrossBars(bars))
    {
        for (int v = -1; v <= 1; ++v)
        {
            // Seven phases from 0 to 0.822 are used in turn, so the three voices of one note never
            // share a start phase. The same phase also offsets their filter sweeps.
            const double phase = 0.137 * (voice++ % 7);
            // The hold fills the bars completely and the release comes on top, so an ending note
            // fades under the chord that follows.
            Signal note = Instruments::Pad(track.SampleRate(), Hz(n.Note) * Cents(v * detuneCents),
                                           n.Bars * barSeconds, patch, phase);
            Route route = base;
            // Gain and Pan of the base route are replaced, which leaves it to supply the sends and
            // the ducking. The level applies to each of the three voices, not to their sum.
            route.Gain = level;
            route.Pan = 0.75f * static_cast<float>(v);
            track.Place(note, n.StartBar * track.BeatsPerBar(), route);
        }
    }
}
} // namespace

StereoSignal MakeMenuMusic(const MenuMusicParams& p)
{
    const int bars = static_cast<int>(p.Bars.size());
    MusicTrack track(MusicRate, p.Bpm, 4, bars);
    const int rate = track.SampleRate();
    const double beat = track.BeatSeconds();

    std::vector<std::vector<int>> chordTones;
    std::vector<std::vector<int>> roots;
    for (const BarChord& c : p.Bars)
    {
        chordTones.push_back(c.Tones);
        // One-note chords let the same merging join repeated roots: the default twelve bars become
        // six bass notes of two bars.
        roots.push_back({c.Root});
    }
    PlacePads(track, chordTones, p.Pad, p.PadDetuneCents, p.PadLevel, Route{.ReverbSend = 0.6f});

    for (const HeldNote& n : HoldAcrossBars(roots))
    {
        // The hold stops 0.1 s early and the release covers the gap. At 80 BPM two bars last 6 s,
        // so the note holds for 5.9 s and a release of 0.6 s overlaps the next one.
        Signal note = Instruments::Bass(rate, Hz(n.Note), n.Bars * 4 * beat - 0.1, p.Bass);
        track.Place(note, n.StartBar * 4, Route{.Gain = p.BassLevel, .ReverbSend = 0.15f});
    }

    // The fixed seed repeats the same loudness variations. Rests draw no number, so adding or
    // removing one shifts the variations of the notes after it.
    Noise feel(7001);
    const int steps = bars * 8;
    for (int step = 0; step < steps; ++step)
    {
        // The pattern repeats by its own length, not by the bar; eight entries happen to fill the
        // eight half-beat steps. It must not be empty, because its size is the divisor.
        const int index = p.ArpPattern[static_cast<std::size_t>(step) % p.ArpPattern.size()];
        if (index < 0)
        {
            continue;
        }
        const std::vector<int>& tones = p.Bars[static_cast<std::size_t>(step / 8)].Tones;
        // An index beyond the chord wraps, so index 4 in a three-tone chord picks tone 1. A chord
        // without tones would divide by zero.
        const int note = tones[static_cast<std::size_t>(index) % tones.size()] + 12;
        const float accent = (step % 4 == 0) ? 1.0f : 0.7f;
        const auto velocity = static_cast<float>(accent * feel.Range(0.85, 1.0));
        track.Place(Instruments::Bell(rate, Hz(note), p.Bell), step * 0.5,
                    Route{.Gain = p.ArpLevel * velocity,
                          .Pan = (step % 2 == 0) ? -0.45f : 0.45f,
                          .DelaySend = 0.5f,
                          .ReverbSend = 0.5f});
    }

    for (const MelodyNote& m : p.Melody)
    {
        track.Place(Instruments::Lead(rate, Hz(m.Note), m.Beats * beat, p.Lead), m.Beat,
                    Route{.Gain = p.LeadLevel, .Pan = 0.1f, .DelaySend = 0.35f, .ReverbSend = 0.6f});
    }

    for (int b = 0; b < bars; ++b)
    {
        for (double at : {0.0, 2.0})
        {
            // Both pulses of a bar share a seed, so they differ in level but not in noise.
            track.Place(Instruments::Drum(rate, p.Pulse, 7100u + static_cast<std::uint32_t>(b)), b * 4 + at,
                        Route{.Gain = p.PulseLevel * (at == 0.0 ? 1.0f : 0.7f), .ReverbSend = 0.2f});
        }
        for (int off = 0; off < 4; ++off)
        {
            const auto seed = 7200u + static_cast<std::uint32_t>(b * 4 + off);
            track.Place(Instruments::Drum(rate, p.Shaker, seed), b * 4 + off + 0.5,
                        Route{.Gain = p.ShakerLevel * (off % 2 == 0 ? 1.0f : 0.75f),
                              .Pan = 0.35f,
                              .ReverbSend = 0.4f});
        }
    }
    return track.Mixdown(p.Delay, p.Reverb, p.Drive, MusicPeak);
}

StereoSignal MakeCityMusic(const CityMusicParams& p)
{
    const int bars = static_cast<int>(p.Bars.size());
    MusicTrack track(MusicRate, p.Bpm, 4, bars);
    const int rate = track.SampleRate();
    const double beat = track.BeatSeconds();
    // Measured in beats, so it needs the factor of the beat length wherever seconds are wanted.
    const double sixteenth = 0.25;

    // Drums.
    for (int b = 0; b < bars; ++b)
    {
        const bool lastBar = b == bars - 1;
        for (int q = 0; q < 4; ++q)
        {
            const double at = b * 4 + q;
            // One seed for all kicks makes them identical, and the dip on the next line starts on
            // the same beat to make room for them.
            track.Place(Instruments::Drum(rate, p.Kick, 8000u), at, Route{.Gain = p.KickLevel});
            track.Duck(at, 0.55, 0.11);
            // The roll below puts its third hit on the last beat of the last bar, so the backbeat
            // is left out there to avoid two snares at once.
            if (q % 2 == 1 && !(lastBar && q == 3))
            {
                track.Place(Instruments::Drum(rate, p.Snare, 8100u + static_cast<std::uint32_t>(b)), at,
                            Route{.Gain = p.SnareLevel, .Pan = -0.05f, .ReverbSend = 0.25f});
            }
        }
        if (lastBar)
        {
            // A snare roll into the loop start.
            for (int r = 0; r < 6; ++r)
            {
                const float rise = 0.45f + 0.11f * static_cast<float>(r);
                // Six hits run from beat 2.5 to 3.75 of the bar, the last sixteenth before the
                // loop start, while the gain climbs from 0.45 to 1.0 of the snare level.
                track.Place(Instruments::Drum(rate, p.Snare, 8200u + static_cast<std::uint32_t>(r)),
                            b * 4 + 2.5 + r * sixteenth,
                            Route{.Gain = p.SnareLevel * rise, .ReverbSend = 0.25f});
            }
        }
        for (int s = 0; s < 16; ++s)
        {
            const auto seed = 8300u + static_cast<std::uint32_t>(b * 16 + s);
            const double at = b * 4 + s * sixteenth;
            if (s == 14)
            {
                track.Place(Instruments::Drum(rate, p.OpenHat, seed), at,
                            Route{.Gain = p.HatLevel * 0.8f, .Pan = 0.3f, .ReverbSend = 0.15f});
                continue;
            }
            // The off-beat eighths are loudest and the steps on the beat softest, since the kick
            // already marks those.
            const float accent = (s % 4 == 2) ? 1.0f : (s % 4 == 0 ? 0.4f : 0.6f);
            track.Place(Instruments::Drum(rate, p.Hat, seed), at,
                        Route{.Gain = p.HatLevel * accent, .Pan = 0.3f});
        }
        if (b % 8 == 0)
        {
            track.Place(Instruments::Drum(rate, p.Crash, 8400u + static_cast<std::uint32_t>(b)), b * 4,
                        Route{.Gain = p.CrashLevel, .Pan = -0.3f, .ReverbSend = 0.3f});
        }
    }

    // A rising noise over the last bar leads back into the top.
    {
        Signal riser(rate, 4 * beat);
        // Rise and Fall add up to exactly one bar, so the sweep turns 0.05 s before the loop start
        // and is over when the loop comes round.
        Voices::Add(riser, SweepPatch{.Filter = FilterKind::BandPass,
                                      .LowHz = 400,
                                      .PeakHz = 7000,
                                      .Q = 1.5,
                                      .Rise = 4 * beat - 0.05,
                                      .Fall = 0.05,
                                      .Level = 1.0,
                                      .Seed = 8500});
        track.Place(riser, (bars - 1) * 4, Route{.Gain = 0.12f, .DelaySend = 0.2f, .ReverbSend = 0.3f});
    }

    // Bass.
    for (int b = 0; b < bars; ++b)
    {
        const int root = p.Bars[static_cast<std::size_t>(b)].Root;
        for (std::size_t s = 0; s < p.BassPattern.size(); ++s)
        {
            if (p.BassPattern[s] < 0)
            {
                continue;
            }
            // Holding 0.8 of a step separates the notes. At 120 BPM that is 0.1 s, and the default
            // release of 0.03 s ends it just after the next step begins.
            Signal note =
                Instruments::Bass(rate, Hz(root + p.BassPattern[s]), 0.8 * sixteenth * beat, p.Bass);
            track.Place(note, b * 4 + static_cast<double>(s) * sixteenth,
                        Route{.Gain = p.BassLevel, .Ducked = true});
        }
    }

    // Off-beat chord stabs, two detuned voices per tone.
    for (int b = 0; b < bars; ++b)
    {
        const std::vector<int>& tones = p.Bars[static_cast<std::size_t>(b)].Tones;
        for (int s : {2, 6, 10, 14})
        {
            for (int note : tones)
            {
                for (int v : {-1, 1})
                {
                    track.Place(Instruments::Pluck(rate, Hz(note) * Cents(v * 7.0), p.Stab),
                                b * 4 + s * sixteenth,
                                Route{.Gain = p.StabLevel,
                                      .Pan = 0.6f * static_cast<float>(v),
                                      .DelaySend = 0.2f,
                                      .ReverbSend = 0.2f,
                                      .Ducked = true});
                }
            }
        }
    }

    // Sixteenth arpeggio over two octaves of the chord.
    for (int b = p.ArpFromBar; b < bars; ++b)
    {
        std::vector<int> ladder = p.Bars[static_cast<std::size_t>(b)].Tones;
        const std::size_t size = ladder.size();
        for (std::size_t i = 0; i < size; ++i)
        {
            // The size was read before the loop because the ladder grows here. The chord 62, 65,
            // 69 becomes 62, 65, 69, 74, 77, 81.
            ladder.push_back(ladder[i] + 12);
        }
        const int order[16] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4, 5, 4, 3};
        for (int s = 0; s < 16; ++s)
        {
            // The order runs over six rungs, which fits three-tone chords; smaller chords wrap and
            // larger ones leave their upper rungs unused. The extra octave puts the ladder above
            // at 74 to 93.
            const int note = ladder[static_cast<std::size_t>(order[s]) % ladder.size()] + 12;
            const float accent = (s % 4 == 0) ? 1.0f : 0.7f;
            track.Place(Instruments::Pluck(rate, Hz(note), p.Arp), b * 4 + s * sixteenth,
                        Route{.Gain = p.ArpLevel * accent,
                              .Pan = (s % 2 == 0) ? -0.5f : 0.5f,
                              .DelaySend = 0.4f,
                              .ReverbSend = 0.25f});
        }
    }

    // A low pad underneath for body.
    std::vector<std::vector<int>> padTones;
    for (const BarChord& c : p.Bars)
    {
        std::vector<int> low;
        for (int t : c.Tones)
        {
            // Lowering each tone by the same octave leaves the shared tones between bars intact,
            // so the pads still merge them.
            low.push_back(t - 12);
        }
        padTones.push_back(low);
    }
    PlacePads(track, padTones, p.Pad, 8.0, p.PadLevel, Route{.ReverbSend = 0.4f, .Ducked = true});

    return track.Mixdown(p.Delay, p.Reverb, p.Drive, MusicPeak);
}
} // namespace Tools::SoundGen
