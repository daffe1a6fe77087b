/*
 * Supplies the node, animator and key-list helpers that the art builders share, and runs those
 * builders over one set. Pieces and emitters come back as nodes by value, while a loop animator
 * writes its files into the set and changes the node it is given.
 */
#include "tools/entitygen/Art.h"

namespace Tools::EntityGen
{
SceneNode Piece(const std::string& name, V3 position, const std::vector<Part>& parts, const Json& material,
                V3 rotation)
{
    SceneNode node(name, position, rotation);
    node.With(Looks::Mesh(parts, material));
    return node;
}

SceneNode GlowPiece(const std::string& name, V3 position, const std::vector<Part>& parts,
                    const std::string& material, Rgba color, double strength)
{
    return Piece(name, position, parts, Looks::Glow(material, color, strength));
}

SceneNode Emitter(const std::string& name, V3 position, const Particles& particles, V3 rotation)
{
    SceneNode node(name, position, rotation);
    node.With(particles.ToJson());
    return node;
}

void AddLoopAnimator(AssetSet& set, SceneNode& node, const std::string& folder, const ClipBuilder& clip)
{
    ControllerBuilder controller;
    LayerDesc& layer = controller.AddLayer("Base", "Loop");
    // AddClip returns the path this state stores, so the clip goes in before the controller is
    // written. Reusing a folder throws, as both would write the same controller file.
    layer.Add("Loop", set.AddClip(folder, clip));
    node.With(Component("Animator", Json{{"controller", set.AddController(folder, controller)}}));
}

ClipBuilder::VectorKeys SpinKeys(double seconds, double turns, V3 base)
{
    // Whole turns end in the starting pose, so a loop shows no jump.
    return {{0.0, base}, {seconds, V3{base.X, base.Y + 360.0 * turns, base.Z}}};
}

ClipBuilder::VectorKeys PulseKeys(double seconds, V3 base, double low, double high)
{
    return {{0.0, base * low}, {seconds * 0.5, base * high}, {seconds, base * low}};
}

AssetSet BuildAll()
{
    AssetSet set;
    AddEffects(set);
    AddMonsters(set);
    AddBosses(set);
    AddFighter(set);
    AddCityLife(set);
    return set;
}
} // namespace Tools::EntityGen
