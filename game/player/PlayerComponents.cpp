/*
 * Binds type-name strings to C++ component classes and method-name strings to member functions, so
 * that data can refer to both as text. Each Register call opens the entry of one type, and the
 * Method calls chained to it add to that entry alone. The compiler checks the member pointers but
 * not the strings, so a method renamed in C++ needs its pointer changed here, while its string has
 * to keep matching the clips that use it.
 */
#include "game/player/PlayerComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/player/FreeManAnimation.h"
#include "game/player/ParticleScale.h"
#include "game/player/Player.h"
#include "game/player/PlayerAircraftAnimation.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerBody.h"
#include "game/player/PlayerEngine.h"
#include "game/player/WeaponEffectPoint.h"
#include "game/player/WeaponPoint.h"

namespace Quorvane
{
void RegisterPlayerComponents(Engine::ComponentRegistry& registry)
{
    // StartDeform, EndDeform, ShowBody and HideBody appear here and again under PlayerAnimation. A
    // method name belongs to the entry of its type, so each type needs its own line even where the
    // names are equal.
    registry.Register<Player>("Player")
        .Method<&Player::StartDeform>("StartDeform")
        .Method<&Player::EndDeform>("EndDeform")
        .Method<&Player::ShowBody>("ShowBody")
        .Method<&Player::HideBody>("HideBody")
        .Method<&Player::AttackedEnemy>("AttackedEnemy")
        .Method<&Player::Shoot>("Shoot");
    registry.Register<PlayerAnimation>("PlayerAnimation")
        .Method<&PlayerAnimation::Attack1>("Attack1")
        .Method<&PlayerAnimation::Check4Hit>("Check4Hit")
        .Method<&PlayerAnimation::Check5Hit>("Check5Hit")
        .Method<&PlayerAnimation::AttackedDamage>("AttackedDamage")
        .Method<&PlayerAnimation::AddForce>("AddForce")
        .Method<&PlayerAnimation::ForceBack>("ForceBack")
        .Method<&PlayerAnimation::Skill1>("Skill1")
        .Method<&PlayerAnimation::Skill2>("Skill2")
        .Method<&PlayerAnimation::SkillSound>("SkillSound")
        .Method<&PlayerAnimation::ShowSkill1Effect>("ShowSkill1Effect")
        .Method<&PlayerAnimation::HideSkill1Effect>("HideSkill1Effect")
        .Method<&PlayerAnimation::ShowSkill2Effect>("ShowSkill2Effect")
        .Method<&PlayerAnimation::HideSkill2Effect>("HideSkill2Effect")
        .Method<&PlayerAnimation::ShowHandEffect>("ShowHandEffect")
        .Method<&PlayerAnimation::HideHandEffect>("HideHandEffect")
        .Method<&PlayerAnimation::PlayRunSound>("PlayRunSound")
        .Method<&PlayerAnimation::PlayJumpSound>("PlayJumpSound")
        .Method<&PlayerAnimation::PlayGroundedSound>("PlayGroundedSound")
        .Method<&PlayerAnimation::ShowRing>("ShowRing")
        .Method<&PlayerAnimation::StartDeform>("StartDeform")
        .Method<&PlayerAnimation::EndDeform>("EndDeform")
        .Method<&PlayerAnimation::ShowBody>("ShowBody")
        .Method<&PlayerAnimation::HideBody>("HideBody")
        .Method<&PlayerAnimation::PlaySFX>("PlaySFX")
        .Method<&PlayerAnimation::Death>("Death");
    // Check4Hit, AttackedDamage and HideBody repeat names from PlayerAnimation but are bound to
    // this class's own functions, so changing one binding leaves the other alone.
    registry.Register<PlayerAircraftAnimation>("PlayerAircraftAnimation")
        .Method<&PlayerAircraftAnimation::HideRing>("HideRing")
        .Method<&PlayerAircraftAnimation::HideBody>("HideBody")
        .Method<&PlayerAircraftAnimation::Check4Hit>("Check4Hit")
        .Method<&PlayerAircraftAnimation::AttackedDamage>("AttackedDamage");
    // This type and the four after it register a name only, with no method to call by name.
    registry.Register<PlayerBody>("PlayerBody");
    registry.Register<PlayerEngine>("PlayerEngine");
    registry.Register<WeaponPoint>("WeaponPoint");
    registry.Register<WeaponEffectPoint>("WeaponEffectPoint");
    registry.Register<ParticleScale>("ParticleScale");
    // Death and PlaySFX share their names with PlayerAnimation's entries but run this class's
    // functions.
    registry.Register<FreeManAnimation>("FreeManAnimation")
        .Method<&FreeManAnimation::Death>("Death")
        .Method<&FreeManAnimation::PlaySFX>("PlaySFX");
}
} // namespace Quorvane
