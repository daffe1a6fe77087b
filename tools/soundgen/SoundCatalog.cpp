/*
 * Lists the sounds as data, pairing a table row and asset name with a function that renders the
 * sound. Building the list synthesises nothing: audio is made only when a caller invokes an
 * entry's function, which runs an effect or music recipe. Effects and the UI click come from mono
 * recipes, the music loops from stereo ones.
 */
#include "tools/soundgen/SoundCatalog.h"

#include "tools/soundgen/EffectRecipes.h"
#include "tools/soundgen/MusicRecipes.h"

namespace Tools::SoundGen
{
std::vector<SoundEntry> SoundCatalog::All()
{
    // Supplies the effect kind so that the rows below state only what differs. `make` is not
    // called here, so no sound is rendered yet.
    auto effect = [](int row, std::string name, std::string what, std::function<Signal()> make) {
        return SoundEntry{row, SoundKind::Effect, std::move(name), std::move(what), std::move(make), {}};
    };
    // Row ids are unique only within a kind: 1 is the run step, the button click and the menu
    // loop. They also have gaps (no effect 7, 9 or 15), so find a sound by kind and id, not by its
    // place in the list. The two cries share one recipe and differ only in the settings passed to
    // it.
    return {
        effect(1, "sfx_run_step", "fighter footstep while running", [] { return MakeRunStep({}); }),
        effect(2, "sfx_melee_hit", "melee blow landing", [] { return MakeMeleeHit({}); }),
        effect(3, "sfx_player_hurt", "fighter takes a hit", [] { return MakePlayerHurt({}); }),
        effect(4, "sfx_player_death", "fighter destroyed, power-down", [] { return MakePlayerDeath({}); }),
        effect(5, "sfx_skill_whoosh", "skill swing with thunder sparks", [] { return MakeSkillWhoosh({}); }),
        effect(6, "sfx_explosion", "explosion, 2.4 s", [] { return MakeExplosion({}); }),
        effect(8, "sfx_civilian_cry_male", "male civilian cry", [] { return MakeCivilianCry(MaleCryDefaults()); }),
        effect(10, "sfx_civilian_cry_female", "female civilian cry",
               [] { return MakeCivilianCry(FemaleCryDefaults()); }),
        effect(11, "sfx_traffic_light_crash", "traffic light knocked down: clang and glass",
               [] { return MakeTrafficLightCrash({}); }),
        effect(12, "sfx_monster_death", "monster dies: falling roar and thud", [] { return MakeMonsterDeath({}); }),
        effect(13, "sfx_monster_shot", "monster plasma shot", [] { return MakeMonsterShot({}); }),
        effect(14, "sfx_pickup_chime", "pickup collected", [] { return MakePickupChime({}); }),
        effect(16, "sfx_low_time_warning", "three warning beeps, time running out",
               [] { return MakeLowTimeWarning({}); }),
        effect(17, "sfx_jump", "jump: servo kick and thrust", [] { return MakeJump({}); }),
        effect(18, "sfx_land_thud", "landing thud", [] { return MakeLandingThud({}); }),
        effect(23, "sfx_aircraft_blaster_hit", "aircraft blaster bolt hitting", [] { return MakeBlasterHit({}); }),
        SoundEntry{1, SoundKind::UiSound, "ui_click", "button click", [] { return MakeUiClick({}); }, {}},
        SoundEntry{1, SoundKind::Music, "music_menu", "menu loop, calm and wide, 36 s", {},
                   [] { return MakeMenuMusic({}); }},
        SoundEntry{2, SoundKind::Music, "music_city", "city loop, driving and rhythmic, 32 s", {},
                   [] { return MakeCityMusic({}); }},
    };
}
} // namespace Tools::SoundGen
