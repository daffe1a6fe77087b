#pragma once

#include "tools/entitygen/AssetSet.h"
#include "tools/entitygen/Particles.h"
#include "tools/entitygen/Shapes.h"

#include <string>
#include <vector>

namespace Tools::EntityGen
{
// The art builders, each adding its entities with their controllers and clips to the set. Called
// in this order by BuildAll, which is all the tool and its tests need.
void AddEffects(AssetSet& set);
void AddMonsters(AssetSet& set);
void AddBosses(AssetSet& set);
void AddFighter(AssetSet& set);
// Civilians, street props and the sky monster.
void AddCityLife(AssetSet& set);
AssetSet BuildAll();

// An object drawn as one mesh of parts.
SceneNode Piece(const std::string& name, V3 position, const std::vector<Part>& parts, const Json& material,
                V3 rotation = {});
// A piece that glows in one colour (emissive, unlit), as eyes, visors and cores do.
SceneNode GlowPiece(const std::string& name, V3 position, const std::vector<Part>& parts,
                    const std::string& material, Rgba color, double strength = 1.2);
// An object with a particle system; `rotation` turns a cone's +z where it should spray.
SceneNode Emitter(const std::string& name, V3 position, const Particles& particles, V3 rotation = {});
// An Animator on `node` playing `clip` for ever: a controller of one state "Loop", written as
// Animations/{folder}.controller.json with the clip below Animations/{folder}/.
void AddLoopAnimator(AssetSet& set, SceneNode& node, const std::string& folder, const ClipBuilder& clip);
// Rotation keys that turn a path `turns` times round its y axis in `seconds` (negative: the other
// way), keeping its x and z angles from `base`.
ClipBuilder::VectorKeys SpinKeys(double seconds, double turns = 1.0, V3 base = {});
// Keys of a scale that breathes between `low` and `high` times `base` over `seconds`.
ClipBuilder::VectorKeys PulseKeys(double seconds, V3 base, double low, double high);
} // namespace Tools::EntityGen
