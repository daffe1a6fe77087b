/*
 * Turns each parameter set into a finished clip: a recipe makes a Signal of the set's Length at
 * EffectRate, adds its layers on top of one another, and hands the sum to Finish, which sets the
 * drive, the ends and the peak. Most recipes are plain lists of layers. The traffic light crash
 * also scatters glass shards from a seeded generator, the low-time warning builds each beep in its
 * own buffer, and the explosion fades a second time after Finish.
 */
#include "tools/soundgen/EffectRecipes.h"

#include "tools/common/StableMath.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Noise.h"

namespace Tools::SoundGen
{
namespace
{
// Every effect ends the same way: no step at either end, then normalised.
Signal Finish(Signal s, float drive = 0.0f)
{
    // Saturation reshapes the level, so it has to come before the normalising; otherwise each
    // Drive would leave a different peak. Recipes whose parameters have no Drive leave it at 0,
    // apart from the traffic light crash, which passes a fixed 1.2.
    s.Saturate(drive);
    // At 22050 Hz this is about 11 samples, short enough to keep the sharp attacks of the hits,
    // while the fade-out below takes about 220.
    s.FadeIn(0.0005);
    s.FadeOut(0.01);
    // Normalising comes last because a fade can lower the peak when the loudest sample lies near
    // an end.
    s.NormalisePeak(EffectPeak);
    return s;
}
} // namespace

Signal MakeRunStep(const RunStepParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Knock);
    Voices::Add(s, p.Scuff);
    Voices::Add(s, p.Clank);
    return Finish(s, p.Drive);
}

Signal MakeMeleeHit(const MeleeHitParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Punch);
    Voices::Add(s, p.Crack);
    Voices::Add(s, p.Plate);
    return Finish(s, p.Drive);
}

Signal MakePlayerHurt(const PlayerHurtParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Hull);
    Voices::Add(s, p.Buzz);
    Voices::Add(s, p.Impact);
    Voices::Add(s, p.Thump);
    return Finish(s, p.Drive);
}

Signal MakePlayerDeath(const PlayerDeathParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Burst);
    Voices::Add(s, p.Whine);
    Voices::Add(s, p.Sub);
    Voices::Add(s, p.Sparks);
    return Finish(s, p.Drive);
}

Signal MakeSkillWhoosh(const SkillWhooshParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Shing);
    Voices::Add(s, p.Air);
    Voices::Add(s, p.Charge);
    Voices::Add(s, p.Sparks);
    return Finish(s);
}

Signal MakeExplosion(const ExplosionParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Thump);
    Voices::Add(s, p.Roar);
    Voices::Add(s, p.Rumble);
    Voices::Add(s, p.Debris);
    s = Finish(s, p.Drive);
    // The long rumble needs a gentler ending than the 0.01 s of Finish. With the default Length of
    // 2.4 this fade covers 2.0 to 2.4 s; it follows the normalising, so the peak holds only while
    // the loudest moment comes earlier.
    s.FadeOut(0.4);
    return s;
}

CivilianCryParams MaleCryDefaults()
{
    CivilianCryParams p;
    p.Length = 0.9;
    // Times and pitches pair up by index, so both lists need the same length: 165 Hz at the start,
    // up to 235 at 0.08 s, then down to 130 at 0.85 s.
    p.Voice.PitchTimes = {0.0, 0.08, 0.25, 0.85};
    p.Voice.PitchHz = {165, 235, 205, 130};
    p.Voice.VibratoHz = 6.0;
    p.Voice.VibratoDepth = 0.025;
    p.Voice.Jitter = 0.03;
    // "a" opening towards "o"
    p.Voice.StartVowel[0] = {.Hz = 760, .Bandwidth = 90, .Gain = 1.0};
    p.Voice.StartVowel[1] = {.Hz = 1150, .Bandwidth = 110, .Gain = 0.65};
    p.Voice.StartVowel[2] = {.Hz = 2450, .Bandwidth = 170, .Gain = 0.35};
    p.Voice.EndVowel[0] = {.Hz = 570, .Bandwidth = 90, .Gain = 1.0};
    p.Voice.EndVowel[1] = {.Hz = 880, .Bandwidth = 100, .Gain = 0.5};
    p.Voice.EndVowel[2] = {.Hz = 2400, .Bandwidth = 170, .Gain = 0.25};
    p.Voice.Breath = 0.18;
    p.Voice.Attack = 0.03;
    // The release ends at 0.55 + 0.3 = 0.85 s, together with the last pitch point and 0.05 s
    // before the clip does. Move these values together.
    p.Voice.ReleaseAt = 0.55;
    p.Voice.Release = 0.3;
    p.Voice.Seed = 801;
    p.Drive = 1.4f;
    return p;
}

CivilianCryParams FemaleCryDefaults()
{
    CivilianCryParams p;
    p.Length = 0.85;
    p.Voice.PitchTimes = {0.0, 0.07, 0.22, 0.8};
    p.Voice.PitchHz = {340, 470, 430, 290};
    p.Voice.VibratoHz = 6.5;
    p.Voice.VibratoDepth = 0.03;
    p.Voice.Jitter = 0.03;
    // All three resonances lie higher than in the male set, at the start and at the end of the
    // vowel, as in a smaller throat.
    p.Voice.StartVowel[0] = {.Hz = 880, .Bandwidth = 100, .Gain = 1.0};
    p.Voice.StartVowel[1] = {.Hz = 1300, .Bandwidth = 120, .Gain = 0.7};
    p.Voice.StartVowel[2] = {.Hz = 2900, .Bandwidth = 200, .Gain = 0.4};
    p.Voice.EndVowel[0] = {.Hz = 700, .Bandwidth = 100, .Gain = 1.0};
    p.Voice.EndVowel[1] = {.Hz = 1100, .Bandwidth = 110, .Gain = 0.55};
    p.Voice.EndVowel[2] = {.Hz = 2800, .Bandwidth = 200, .Gain = 0.3};
    p.Voice.Breath = 0.2;
    p.Voice.Attack = 0.025;
    // As in the male set, release and pitch curve end together, here at 0.5 + 0.3 = 0.8 s of 0.85.
    p.Voice.ReleaseAt = 0.5;
    p.Voice.Release = 0.3;
    p.Voice.Seed = 1001;
    p.Drive = 1.3f;
    return p;
}

Signal MakeCivilianCry(const CivilianCryParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Voice);
    return Finish(s, p.Drive);
}

Signal MakeTrafficLightCrash(const TrafficLightCrashParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Thud);
    Voices::Add(s, p.Pole);
    Voices::Add(s, p.Bounce);
    Voices::Add(s, p.Shatter);
    Noise dice(p.ShardSeed);
    for (int i = 0; i < p.GlassShards; ++i)
    {
        // Shards bunch up early and thin out, as they would bouncing off the street.
        const double u = dice.Uniform();
        // Each shard takes its draws in a fixed order: time, pitch, decay, level. Adding or
        // reordering a draw changes the shards that follow, even with the same seed.
        const double hz = dice.Range(p.ShardLowHz, p.ShardHighHz);
        // Squaring u pulls the delays towards the start: with ShardsUntil at 0.7, u = 0.5 gives
        // 0.02 + 0.25 * 0.7 = 0.195 s rather than 0.37 s.
        TonePatch shard{.StartHz = hz,
                        .EndHz = hz * 0.97,
                        .Glide = p.ShardDecay,
                        .Attack = 0.0005,
                        .Decay = p.ShardDecay * dice.Range(0.5, 1.2),
                        .Level = p.ShardLevel * dice.Range(0.4, 1.0),
                        .Delay = 0.02 + u * u * p.ShardsUntil};
        Voices::Add(s, shard);
    }
    return Finish(s, 1.2f);
}

Signal MakeMonsterDeath(const MonsterDeathParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Roar);
    Voices::Add(s, p.Growl);
    Voices::Add(s, p.Breath);
    Voices::Add(s, p.Drop);
    Voices::Add(s, p.DropDust);
    return Finish(s, p.Drive);
}

Signal MakeMonsterShot(const MonsterShotParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Pulse);
    Voices::Add(s, p.Buzz);
    Voices::Add(s, p.Spit);
    return Finish(s, p.Drive);
}

Signal MakePickupChime(const PickupChimeParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.First);
    Voices::Add(s, p.Second);
    Voices::Add(s, p.Third);
    Voices::Add(s, p.Sparkle);
    return Finish(s);
}

Signal MakeLowTimeWarning(const LowTimeWarningParams& p)
{
    Signal s(EffectRate, p.Length);
    for (int i = 0; i < p.Beeps; ++i)
    {
        // A single beep counts as the last one and gets LastBeepHz.
        const double hz = (i == p.Beeps - 1) ? p.LastBeepHz : p.BeepHz;
        Signal beep(EffectRate, p.BeepLength);
        // A decay of 10 s hardly drops within a beep of 0.14 s, so the tone stays level and the
        // fade-out below ends it.
        TonePatch body{.Wave = Waveform::Square,
                       .StartHz = hz,
                       .EndHz = hz,
                       .Attack = 0.002,
                       .Decay = 10.0,
                       .Level = p.Level,
                       .LowPassHz = p.LowPassHz};
        TonePatch octave{
            .StartHz = hz * 0.5, .EndHz = hz * 0.5, .Attack = 0.002, .Decay = 10.0, .Level = 0.4};
        Voices::Add(beep, body);
        Voices::Add(beep, octave);
        // Each beep needs its own fade before it is mixed in, because the one in Finish only
        // reaches the end of the whole clip.
        beep.FadeOut(0.02);
        s.Mix(beep, i * p.Spacing);
    }
    return Finish(s);
}

Signal MakeJump(const JumpParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Kick);
    Voices::Add(s, p.Thrust);
    Voices::Add(s, p.Rise);
    return Finish(s);
}

Signal MakeLandingThud(const LandingThudParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Thud);
    Voices::Add(s, p.Dust);
    Voices::Add(s, p.Rattle);
    return Finish(s, p.Drive);
}

Signal MakeBlasterHit(const BlasterHitParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Zap);
    Voices::Add(s, p.Impact);
    Voices::Add(s, p.Boom);
    Voices::Add(s, p.Sizzle);
    return Finish(s, p.Drive);
}

Signal MakeUiClick(const UiClickParams& p)
{
    Signal s(EffectRate, p.Length);
    Voices::Add(s, p.Tick);
    Voices::Add(s, p.Body);
    Voices::Add(s, p.Click);
    return Finish(s);
}
} // namespace Tools::SoundGen
