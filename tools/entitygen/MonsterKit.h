#pragma once

#include "tools/entitygen/Art.h"

#include <string>
#include <vector>

namespace Tools::EntityGen
{
// Everything that makes one ground monster or boss entity: its size, its model (joints with
// meshes, pivot at the feet, facing +z), its clips at natural speed (one per state, named as the
// state) and its minimap icon.
struct MonsterBody
{
    std::string Name;
    int Row = 0;
    bool Boss = false;
    // MoveSpeed / 10 of its Monster or Boss row: the animator plays that much faster, so clips
    // are stored that much slower.
    double PlaybackSpeed = 1.0;
    double Height = 2.0;
    double Radius = 0.5;
    double Mass = 100.0;
    double MoveSpeed = 3.0; // metres per second, for the navigation agent
    SceneNode Model{"Model"};
    std::vector<ClipBuilder> Clips;
    std::vector<Part> MapIcon;
    std::string Look;
};

// The states every monster controller has on layer 1, in the order the manifest lists them.
const std::vector<std::string>& MonsterActionStates();

// Writes the controller ("Base": Idle/Walk by "MoveSpeed"; "Action": the combat states), the
// stretched clips and the template: root capsule, rigid body with rotation frozen, navigation
// agent, "Model" with its Animator, and the "MonsterMap" marker.
void AddMonster(AssetSet& set, MonsterBody body);

// A two-legged model's joints, all with rest rotation zero: "Hips" (HipY above the feet) carrying
// "Hips/Torso" with "Head" (NeckY above the hips), "ArmL" and "ArmR" (at ±ShoulderX,
// ShoulderY), and the legs "Hips/LegL" and "Hips/LegR" (at ±HipX) hanging LegLength down.
struct Biped
{
    double HipY = 1.0;
    double HipX = 0.2;
    double LegLength = 1.0;
    double ShoulderX = 0.4;
    double ShoulderY = 0.7;
    double NeckY = 0.9;
    double LieY = 0.25;     // hips height when lying on its back
    double Stride = 30.0;   // leg swing of the walk, degrees
    double WalkSpeed = 3.0; // metres per second the walk cycle is made for
    double Heft = 0.0;      // 0 nimble .. 1 ponderous: slower, smaller reactions
};

// Idle, Walk, Attacked1, Attacked2, the knock-down states, StandUp and Die for a biped.
std::vector<ClipBuilder> BipedClips(const Biped& b);

// Joint paths of a biped.
namespace BipedPath
{
inline constexpr const char* Hips = "Hips";
inline constexpr const char* Torso = "Hips/Torso";
inline constexpr const char* Head = "Hips/Torso/Head";
inline constexpr const char* ArmL = "Hips/Torso/ArmL";
inline constexpr const char* ArmR = "Hips/Torso/ArmR";
inline constexpr const char* LegL = "Hips/LegL";
inline constexpr const char* LegR = "Hips/LegR";
} // namespace BipedPath

// A four-legged model's joints, rest rotation zero: "Body" (BodyY above the feet) carrying
// "Body/Head" (when HasHead), "Body/Tail" and the legs "Body/LegFL", "LegFR", "LegBL", "LegBR".
// Knocked down or dead it lies on its side with its body SideY high.
struct Quadruped
{
    double BodyY = 0.9;
    double SideY = 0.45;
    double Period = 0.5; // seconds of one walk cycle
    double Stride = 30.0;
    double Bob = 0.05;
    bool HasHead = true;
};

namespace QuadrupedPath
{
inline constexpr const char* Body = "Body";
inline constexpr const char* Head = "Body/Head";
inline constexpr const char* Tail = "Body/Tail";
inline constexpr const char* LegFL = "Body/LegFL";
inline constexpr const char* LegFR = "Body/LegFR";
inline constexpr const char* LegBL = "Body/LegBL";
inline constexpr const char* LegBR = "Body/LegBR";
} // namespace QuadrupedPath

// Idle, Walk (a trot: diagonal legs together), Attacked1, Attacked2, the knock-down states,
// StandUp and Die for a four-legged body.
std::vector<ClipBuilder> QuadrupedClips(const Quadruped& q);
// The clip of that name in a list (to add a kind's own tracks to a shared clip).
ClipBuilder& Named(std::vector<ClipBuilder>& clips, const std::string& name);

// A biped's joint objects, each with its mesh parts; `torsoExtras` etc. are added below them.
struct BipedLook
{
    Json Material;
    std::vector<Part> Hips, Torso, Head, ArmL, ArmR, LegL, LegR;
    std::vector<SceneNode> HeadExtras, TorsoExtras, ArmLExtras, ArmRExtras;
};
SceneNode BipedModel(const Biped& b, BipedLook look);
} // namespace Tools::EntityGen
