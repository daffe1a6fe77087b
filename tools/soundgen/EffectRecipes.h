/*
 * Holds the tuning of the sound effects: one struct of default values per effect, and the recipe
 * that renders it. A recipe layers the patches of its struct into one clip of Length seconds, so a
 * layer's Delay, Start and End are times within that clip. Levels set the balance between layers,
 * not the final loudness, which the peak normalising decides. Noise, sweep and crackle layers
 * carry seeds that differ from one another, so layers of one effect do not share the same noise.
 * Frequencies have to stay below 11025 Hz, half of EffectRate; the highest set here is 7200.
 */
#pragma once

#include "tools/soundgen/Signal.h"
#include "tools/soundgen/Voices.h"

namespace Tools::SoundGen
{
// The game's sound effects, one parameter set and one recipe each. Change a number here and
// rerun quorvane-soundgen; every layer is a patch from Voices.h (seconds, Hz, linear levels).
// Each recipe returns a mono clip at EffectRate, peak-normalised to EffectPeak.

constexpr int EffectRate = 22050;
constexpr float EffectPeak = 0.84f; // -1.5 dBFS: the MP3 encoder overshoots on noisy hits

// Steel foot on asphalt: a low knock, a scuff and a short clank of the ankle joint.
struct RunStepParams
{
    double Length = 0.2;
    // The pitch drops from 150 to 60 Hz within 0.03 s, about as long as the decay, so the ear
    // takes it as a knock and not as a note.
    TonePatch Knock{
        .StartHz = 150, .EndHz = 60, .Glide = 0.03, .Attack = 0.001, .Decay = 0.035, .Level = 1.0};
    NoisePatch Scuff{.StartHz = 2600,
                     .EndHz = 900,
                     .Glide = 0.05,
                     .Attack = 0.001,
                     .Decay = 0.02,
                     .Level = 0.55,
                     .Seed = 101};
    // Hz, Decays and Levels describe one partial per index, so the three lists need the same
    // length. The higher partials are quieter and die sooner, as in struck metal, and their uneven
    // ratios (1875 / 1240 is about 1.5) keep the clank from sounding like a tuned note.
    RingPatch Clank{.Hz = {1240, 1875, 2710},
                    .Decays = {0.03, 0.022, 0.015},
                    .Levels = {0.22, 0.16, 0.1},
                    .Delay = 0.004};
    // How hard the summed layers are pushed into saturation. Raising the levels of all layers
    // together also pushes harder, although the final peak stays the same.
    float Drive = 1.6f;
};

// Fist or blade on armour: a heavy punch, a bright crack and a ringing plate.
struct MeleeHitParams
{
    double Length = 0.38;
    TonePatch Punch{
        .StartHz = 190, .EndHz = 45, .Glide = 0.07, .Attack = 0.0008, .Decay = 0.075, .Level = 1.0};
    // A level above 1 is fine here, because the finished clip is brought to EffectPeak. The short
    // decay of 0.022 s keeps this loud layer to the first instant, and the punch carries on under
    // it.
    NoisePatch Crack{.Filter = FilterKind::BandPass,
                     .StartHz = 3200,
                     .EndHz = 1400,
                     .Glide = 0.04,
                     .Q = 0.9,
                     .Attack = 0.0005,
                     .Decay = 0.022,
                     .Level = 1.4,
                     .Seed = 202};
    // Starts 2 ms after the punch and rings longest at its lowest partial, 0.14 s at 523 Hz, so
    // the metal is what remains once the crack has gone.
    RingPatch Plate{.Hz = {523, 1270, 2041, 3120},
                    .Decays = {0.14, 0.09, 0.06, 0.04},
                    .Levels = {0.28, 0.2, 0.13, 0.08},
                    .Delay = 0.002,
                    .Detune = 3.0};
    // The strongest drive of all the effects, for a dense and rough hit.
    float Drive = 2.4f;
};

// The fighter takes a blow: a clang on its hull and an electric buzz that sags.
struct PlayerHurtParams
{
    double Length = 0.5;
    RingPatch Hull{
        .Hz = {780, 1713, 2650}, .Decays = {0.1, 0.07, 0.05}, .Levels = {0.35, 0.25, 0.14}, .Detune = 4.0};
    // The pitch sags by an octave, from 240 to 120 Hz. A vibrato of 32 Hz is too fast to be heard
    // as a wobble and turns into roughness. The pulse width of 0.3 adds the even harmonics that an
    // equal square wave lacks, and the low-pass takes the edge off the highest ones.
    TonePatch Buzz{.Wave = Waveform::Square,
                   .StartHz = 240,
                   .EndHz = 120,
                   .Glide = 0.3,
                   .Attack = 0.004,
                   .Decay = 0.14,
                   .Level = 0.5,
                   .VibratoHz = 32,
                   .VibratoDepth = 0.06,
                   .LowPassHz = 2200,
                   .PulseWidth = 0.3};
    NoisePatch Impact{.StartHz = 3000,
                      .EndHz = 600,
                      .Glide = 0.06,
                      .Attack = 0.0005,
                      .Decay = 0.03,
                      .Level = 0.8,
                      .Seed = 303};
    TonePatch Thump{.StartHz = 130, .EndHz = 55, .Glide = 0.06, .Attack = 0.001, .Decay = 0.06, .Level = 0.7};
    float Drive = 2.0f;
};

// The fighter's power core dies: a burst, a long falling whine and dying sparks.
struct PlayerDeathParams
{
    double Length = 1.9;
    NoisePatch Burst{.StartHz = 4000,
                     .EndHz = 500,
                     .Glide = 0.4,
                     .Attack = 0.002,
                     .Decay = 0.22,
                     .Level = 0.9,
                     .Seed = 404};
    // The glide of 1.5 s outlasts the decay of 0.7 s, so the tone is still falling as it fades and
    // does not settle on a final note.
    TonePatch Whine{.Wave = Waveform::Saw,
                    .StartHz = 440,
                    .EndHz = 38,
                    .Glide = 1.5,
                    .Attack = 0.01,
                    .Decay = 0.7,
                    .Level = 0.55,
                    .VibratoHz = 7,
                    .VibratoDepth = 0.025,
                    .LowPassHz = 2600};
    TonePatch Sub{.StartHz = 90, .EndHz = 30, .Glide = 0.8, .Attack = 0.004, .Decay = 0.45, .Level = 0.8};
    // The clicks stop at 1.7 s, ahead of the clip's end at 1.9 s, so the last ones can die away
    // before the closing fade.
    CracklePatch Sparks{.Start = 0.05,
                        .End = 1.7,
                        .ClicksPerSecond = 90,
                        .DensityDecay = 0.6,
                        .ClickDecay = 0.0015,
                        .HighPassHz = 2500,
                        .Level = 0.6,
                        .Seed = 405};
    float Drive = 1.8f;
};

// A charged blade swing: the ring of the drawn blade, air rushing past, a rising charge and a
// few thunder sparks.
struct SkillWhooshParams
{
    double Length = 0.75;
    // The ratio of 1.41 is not a whole number, so the sidebands miss the harmonics of the carrier
    // and the tone sounds like a blade. The index falls from 3 to 0.5 in 0.1 s: bright when
    // struck, purer as it rings.
    FmPatch Shing{.CarrierHz = 2600,
                  .Ratio = 1.41,
                  .IndexStart = 3,
                  .IndexEnd = 0.5,
                  .IndexTime = 0.1,
                  .Attack = 0.001,
                  .Decay = 0.07,
                  .Level = 0.45};
    // Rise and fall add up to 0.64 s, which has to fit within the Length of 0.75.
    SweepPatch Air{
        .LowHz = 350, .PeakHz = 3800, .Q = 2.2, .Rise = 0.14, .Fall = 0.5, .Level = 1.6, .Seed = 505};
    // Rises while most other tones here fall, which gives the feeling of power building up. Its
    // slow attack of 0.05 s keeps it behind the ring of the blade.
    TonePatch Charge{.Wave = Waveform::Saw,
                     .StartHz = 160,
                     .EndHz = 760,
                     .Glide = 0.25,
                     .Attack = 0.05,
                     .Decay = 0.18,
                     .Level = 0.22,
                     .LowPassHz = 3000};
    // Starts at 0.12 s, just before the rushing air reaches its peak at 0.14 s.
    CracklePatch Sparks{.Start = 0.12,
                        .End = 0.5,
                        .ClicksPerSecond = 70,
                        .DensityDecay = 0.25,
                        .ClickDecay = 0.001,
                        .HighPassHz = 3000,
                        .Level = 0.35,
                        .Seed = 506};
};

// Orange fireball: a sub-bass thump, a roaring body that darkens, and flying debris.
struct ExplosionParams
{
    // The recipe fades out the last 0.4 s, so a shorter Length cuts into the body of the blast,
    // not only into its tail.
    double Length = 2.4;
    TonePatch Thump{.StartHz = 80, .EndHz = 28, .Glide = 0.5, .Attack = 0.002, .Decay = 0.32, .Level = 1.1};
    // The filter sweeps from 6000 down to 220 Hz over 1.4 s, and this is what darkens the fireball
    // as it burns out.
    NoisePatch Roar{.StartHz = 6000,
                    .EndHz = 220,
                    .Glide = 1.4,
                    .Q = 0.8,
                    .Attack = 0.003,
                    .Decay = 0.55,
                    .Level = 1.3,
                    .Seed = 606};
    // The slow attack of 0.04 s lets the thump and the roar strike first; the decay of 0.8 s, the
    // longest of the layers, then carries the tail.
    NoisePatch Rumble{.StartHz = 300,
                      .EndHz = 90,
                      .Glide = 1.8,
                      .Q = 1.0,
                      .Attack = 0.04,
                      .Decay = 0.8,
                      .Level = 1.0,
                      .Seed = 607};
    // Ends at 1.8 s, before the recipe's long fade begins at 2.4 - 0.4 = 2.0 s.
    CracklePatch Debris{.Start = 0.02,
                        .End = 1.8,
                        .ClicksPerSecond = 140,
                        .DensityDecay = 0.45,
                        .ClickDecay = 0.002,
                        .HighPassHz = 1200,
                        .Level = 0.5,
                        .Seed = 608};
    float Drive = 1.7f;
};

// A frightened civilian: a short "ah!" with a pitch that jumps up and falls.
struct CivilianCryParams
{
    double Length = 0.9;
    // Left at the defaults of CryPatch here. MaleCryDefaults and FemaleCryDefaults fill in pitch,
    // vowels, timing and seed, along with a matching Length and Drive.
    CryPatch Voice;
    float Drive = 1.3f;
};
// Starting points for MakeCivilianCry: take one by value, change what should differ, and pass it
// on.
CivilianCryParams MaleCryDefaults();
CivilianCryParams FemaleCryDefaults();

// A traffic light knocked over: a thud, the pole's clang, a second bounce and breaking glass.
struct TrafficLightCrashParams
{
    double Length = 1.5;
    TonePatch Thud{.StartHz = 120, .EndHz = 42, .Glide = 0.08, .Attack = 0.001, .Decay = 0.09, .Level = 0.9};
    RingPatch Pole{.Hz = {311, 747, 1203, 1784, 2441},
                   .Decays = {0.55, 0.42, 0.3, 0.22, 0.15},
                   .Levels = {0.45, 0.33, 0.25, 0.18, 0.12},
                   .Detune = 2.5};
    // The second impact, 0.24 s after the first. It is quieter and uses other partials than the
    // pole's first clang, so it does not sound like an echo of it.
    RingPatch Bounce{.Hz = {287, 691, 1322, 1950},
                     .Decays = {0.35, 0.25, 0.18, 0.12},
                     .Levels = {0.3, 0.22, 0.15, 0.1},
                     .Delay = 0.24,
                     .Detune = 2.0};
    // Begins at 0.015 s, just ahead of the earliest possible shard at 0.02 s, so the burst of
    // noise leads into the single pieces.
    NoisePatch Shatter{.Filter = FilterKind::HighPass,
                       .StartHz = 3500,
                       .EndHz = 2500,
                       .Glide = 0.2,
                       .Attack = 0.001,
                       .Decay = 0.09,
                       .Level = 0.7,
                       .Delay = 0.015,
                       .Seed = 1101};
    // Each shard is a tone of its own added by the recipe; 0 leaves only the burst of noise for
    // the glass.
    int GlassShards = 26;
    double ShardsUntil = 0.7; // shards land over this long
    // Each shard draws its pitch between this and ShardHighHz, then falls by 3 percent while it
    // rings.
    double ShardLowHz = 2600;
    double ShardHighHz = 7200;
    // Scaled by 0.5 to 1.2 for each shard, so 0.035 gives decays from 0.0175 to 0.042 s.
    double ShardDecay = 0.035;
    // The loudest a shard can be; the recipe scales it by 0.4 to 1.0, which gives 0.088 to 0.22.
    double ShardLevel = 0.22;
    // Fixes the pitch, time, decay and level of the shards. Another value gives another scatter.
    std::uint32_t ShardSeed = 1102;
};

// A monster dies: a falling, rough roar and a last thud as it drops.
struct MonsterDeathParams
{
    double Length = 1.35;
    // The vibrato of 23 Hz is fast enough to roughen the voice instead of making it sing.
    TonePatch Roar{.Wave = Waveform::Saw,
                   .StartHz = 170,
                   .EndHz = 48,
                   .Glide = 1.0,
                   .Attack = 0.02,
                   .Decay = 0.5,
                   .Level = 0.8,
                   .VibratoHz = 23,
                   .VibratoDepth = 0.08,
                   .LowPassHz = 1400};
    // Starts at 85 Hz, an octave below the roar, and adds weight under it. Its slower vibrato of
    // 11 Hz keeps the two layers from pulsing in step.
    TonePatch Growl{.Wave = Waveform::Square,
                    .StartHz = 85,
                    .EndHz = 40,
                    .Glide = 0.9,
                    .Attack = 0.03,
                    .Decay = 0.45,
                    .Level = 0.4,
                    .VibratoHz = 11,
                    .VibratoDepth = 0.12,
                    .LowPassHz = 700,
                    .PulseWidth = 0.25};
    NoisePatch Breath{.Filter = FilterKind::BandPass,
                      .StartHz = 1200,
                      .EndHz = 400,
                      .Glide = 0.9,
                      .Q = 1.2,
                      .Attack = 0.02,
                      .Decay = 0.4,
                      .Level = 0.7,
                      .Seed = 1201};
    // The body lands at 0.92 s, when the roar has nearly finished its glide of 1.0 s. DropDust has
    // the same delay and has to move with it, and Length must leave room for both.
    TonePatch Drop{.StartHz = 110,
                   .EndHz = 40,
                   .Glide = 0.1,
                   .Attack = 0.001,
                   .Decay = 0.09,
                   .Level = 0.9,
                   .Delay = 0.92};
    NoisePatch DropDust{.StartHz = 900,
                        .EndHz = 300,
                        .Glide = 0.1,
                        .Attack = 0.001,
                        .Decay = 0.05,
                        .Level = 0.5,
                        .Delay = 0.92,
                        .Seed = 1202};
    float Drive = 2.2f;
};

// A monster's plasma shot: a buzzing pulse that drops in pitch.
struct MonsterShotParams
{
    double Length = 0.36;
    // Falls from 950 to 170 Hz in 0.22 s, about two and a half octaves, which makes the shot seem
    // to fly away.
    TonePatch Pulse{.Wave = Waveform::Square,
                    .StartHz = 950,
                    .EndHz = 170,
                    .Glide = 0.22,
                    .Attack = 0.002,
                    .Decay = 0.1,
                    .Level = 0.6,
                    .LowPassHz = 3400,
                    .PulseWidth = 0.35};
    // A high index of 6 spreads the energy over many sidebands for a harsh start; by 0.2 s it is
    // down to 1 and the tone is much plainer.
    FmPatch Buzz{.CarrierHz = 620,
                 .EndHz = 140,
                 .Glide = 0.2,
                 .Ratio = 1.5,
                 .IndexStart = 6,
                 .IndexEnd = 1,
                 .IndexTime = 0.2,
                 .Attack = 0.002,
                 .Decay = 0.09,
                 .Level = 0.6};
    NoisePatch Spit{.Filter = FilterKind::BandPass,
                    .StartHz = 2500,
                    .EndHz = 1200,
                    .Glide = 0.05,
                    .Q = 1.0,
                    .Attack = 0.0005,
                    .Decay = 0.015,
                    .Level = 0.9,
                    .Seed = 1301};
    float Drive = 1.5f;
};

// Picking something up: three quick bell notes going up (C6, E6, G6) and a high sparkle.
struct PickupChimeParams
{
    double Length = 0.75;
    // The ratio of 3.5 puts the sidebands between the harmonics, which gives the ring of a bell.
    // The three notes share it, so they sound like one instrument.
    FmPatch First{.CarrierHz = 1046.5,
                  .Ratio = 3.5,
                  .IndexStart = 2.2,
                  .IndexEnd = 0.2,
                  .IndexTime = 0.15,
                  .Attack = 0.001,
                  .Decay = 0.18,
                  .Level = 0.55};
    FmPatch Second{.CarrierHz = 1318.5,
                   .Ratio = 3.5,
                   .IndexStart = 2.2,
                   .IndexEnd = 0.2,
                   .IndexTime = 0.15,
                   .Attack = 0.001,
                   .Decay = 0.2,
                   .Level = 0.55,
                   .Delay = 0.07};
    // Slightly louder and longer than the first two notes, so the run comes to rest on it.
    FmPatch Third{.CarrierHz = 1568.0,
                  .Ratio = 3.5,
                  .IndexStart = 2.2,
                  .IndexEnd = 0.2,
                  .IndexTime = 0.15,
                  .Attack = 0.001,
                  .Decay = 0.28,
                  .Level = 0.6,
                  .Delay = 0.14};
    // Twice the third note, 2 * 1568 = 3136 Hz, and started with it at 0.14 s, so it shimmers an
    // octave above. Change pitch and delay in both together.
    TonePatch Sparkle{.StartHz = 3136,
                      .EndHz = 3136,
                      .Attack = 0.002,
                      .Decay = 0.12,
                      .Level = 0.18,
                      .Delay = 0.14,
                      .VibratoHz = 14,
                      .VibratoDepth = 0.004};
};

// Time is running out: three sharp alarm beeps, the last one higher.
struct LowTimeWarningParams
{
    // Has to hold (Beeps - 1) * Spacing + BeepLength. Three beeps end at 0.6 + 0.14 = 0.74 s; a
    // fourth would end at 1.04 s and need a longer clip.
    double Length = 1.0;
    int Beeps = 3;
    // Measured from start to start, so 0.3 leaves a silence of 0.16 s between beeps of 0.14 s.
    double Spacing = 0.3;
    double BeepLength = 0.14;
    double BeepHz = 1320;
    // A musical fourth above the others (1760 / 1320 = 4 / 3), so the end of the warning stands
    // out.
    double LastBeepHz = 1760;
    double LowPassHz = 5200;
    // Applies to the square tone only. The recipe adds a softer tone an octave below at a fixed
    // 0.4, so this changes the balance of the two and not the loudness of the clip.
    double Level = 0.8;
};

// Jump: servos kick, a short thruster hiss and a rising tone.
struct JumpParams
{
    double Length = 0.4;
    TonePatch Kick{.StartHz = 110, .EndHz = 70, .Glide = 0.04, .Attack = 0.001, .Decay = 0.035, .Level = 0.8};
    // Rise and fall take 0.34 s together and so end within the Length of 0.4.
    SweepPatch Thrust{
        .LowHz = 600, .PeakHz = 2600, .Q = 1.4, .Rise = 0.06, .Fall = 0.28, .Level = 1.4, .Seed = 1701};
    // Climbs from 230 to 560 Hz while the kick falls, so the ear follows the jump upwards.
    TonePatch Rise{.Wave = Waveform::Triangle,
                   .StartHz = 230,
                   .EndHz = 560,
                   .Glide = 0.16,
                   .Attack = 0.005,
                   .Decay = 0.09,
                   .Level = 0.35};
};

// Landing: a heavy thud, dust and a rattle of armour plates.
struct LandingThudParams
{
    double Length = 0.45;
    TonePatch Thud{.StartHz = 100, .EndHz = 36, .Glide = 0.1, .Attack = 0.001, .Decay = 0.11, .Level = 1.0};
    NoisePatch Dust{.StartHz = 1400,
                    .EndHz = 300,
                    .Glide = 0.12,
                    .Attack = 0.001,
                    .Decay = 0.06,
                    .Level = 0.7,
                    .Seed = 1801};
    // Follows the thud by 0.01 s, so the plates seem to shake because of the impact.
    RingPatch Rattle{
        .Hz = {430, 981, 1577}, .Decays = {0.07, 0.05, 0.03}, .Levels = {0.2, 0.14, 0.08}, .Delay = 0.01};
    float Drive = 1.8f;
};

// The aircraft's blaster bolt striking: a fast zap, a bright impact and an electric sizzle.
struct BlasterHitParams
{
    double Length = 0.5;
    // Drops three octaves, from 2400 to 300 Hz, in 0.08 s. It has no delay, so the bolt is heard
    // just before it strikes.
    FmPatch Zap{.CarrierHz = 2400,
                .EndHz = 300,
                .Glide = 0.08,
                .Ratio = 0.5,
                .IndexStart = 5,
                .IndexEnd = 1,
                .IndexTime = 0.08,
                .Attack = 0.0008,
                .Decay = 0.06,
                .Level = 0.6};
    // Shares its delay of 0.01 s with the boom, so both make up one strike after the zap.
    NoisePatch Impact{.Filter = FilterKind::BandPass,
                      .StartHz = 2200,
                      .EndHz = 900,
                      .Glide = 0.06,
                      .Q = 0.8,
                      .Attack = 0.0005,
                      .Decay = 0.04,
                      .Level = 1.3,
                      .Delay = 0.01,
                      .Seed = 2301};
    TonePatch Boom{.StartHz = 140,
                   .EndHz = 50,
                   .Glide = 0.1,
                   .Attack = 0.001,
                   .Decay = 0.08,
                   .Level = 0.8,
                   .Delay = 0.01};
    // At 400 clicks per second the single clicks run together into a hiss, then thin out into
    // separate sparks.
    CracklePatch Sizzle{.Start = 0.03,
                        .End = 0.45,
                        .ClicksPerSecond = 400,
                        .DensityDecay = 0.12,
                        .ClickDecay = 0.0008,
                        .HighPassHz = 3500,
                        .Level = 0.45,
                        .Seed = 2302};
    float Drive = 1.6f;
};

// Button press: a short bright tick on a soft body.
struct UiClickParams
{
    // So short that the closing fade of 0.01 s in Finish takes a seventh of the clip.
    double Length = 0.07;
    TonePatch Tick{
        .StartHz = 2100, .EndHz = 1600, .Glide = 0.02, .Attack = 0.0005, .Decay = 0.012, .Level = 0.8};
    TonePatch Body{.Wave = Waveform::Triangle,
                   .StartHz = 700,
                   .EndHz = 520,
                   .Glide = 0.03,
                   .Attack = 0.001,
                   .Decay = 0.015,
                   .Level = 0.5};
    // Start and end are equal, so the cutoff stands still and no glide is needed. With a decay of
    // 0.003 s it only sharpens the very start of the tick.
    NoisePatch Click{.Filter = FilterKind::HighPass,
                     .StartHz = 4500,
                     .EndHz = 4500,
                     .Attack = 0.0002,
                     .Decay = 0.003,
                     .Level = 0.6,
                     .Seed = 9001};
};

Signal MakeRunStep(const RunStepParams& p);
Signal MakeMeleeHit(const MeleeHitParams& p);
Signal MakePlayerHurt(const PlayerHurtParams& p);
Signal MakePlayerDeath(const PlayerDeathParams& p);
Signal MakeSkillWhoosh(const SkillWhooshParams& p);
Signal MakeExplosion(const ExplosionParams& p);
Signal MakeCivilianCry(const CivilianCryParams& p);
Signal MakeTrafficLightCrash(const TrafficLightCrashParams& p);
Signal MakeMonsterDeath(const MonsterDeathParams& p);
Signal MakeMonsterShot(const MonsterShotParams& p);
Signal MakePickupChime(const PickupChimeParams& p);
Signal MakeLowTimeWarning(const LowTimeWarningParams& p);
Signal MakeJump(const JumpParams& p);
Signal MakeLandingThud(const LandingThudParams& p);
Signal MakeBlasterHit(const BlasterHitParams& p);
Signal MakeUiClick(const UiClickParams& p);
} // namespace Tools::SoundGen
