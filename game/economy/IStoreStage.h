#pragma once

namespace Quorvane
{
class AbsDragObject;
class DRPlayer;
class Player;

// What the wardrobe asks of the store's stage, whose parts belong to the folders above it: the
// store form, the fighter on the turntable and the drag area that turns it. The game's setup
// installs it on the wardrobe; the wardrobe decides when (Enter, Exit).
class IStoreStage
{
  public:
    virtual ~IStoreStage() = default;

    virtual void OpenStoreForm() = 0;
    // Shows the fighter of the player row on the turntable, turned to face the lens; from then until
    // EndVisit the stage dresses it as outfits are tried on.
    virtual void ShowFighter(const DRPlayer& row) = 0;
    // Starts hearing the store's events (the fighter shown, outfits tried on).
    virtual void BeginVisit() = 0;
    // Stops hearing them, hides the fighter and forgets it.
    virtual void EndVisit() = 0;

    // The store's drag control; it turns the fighter once both exist, in either order.
    virtual void SetDragItem(AbsDragObject* target) = 0;
    virtual AbsDragObject* DragObject() const = 0;
    // The fighter shown in the store; null outside it and until it has loaded.
    virtual Player* Fighter() const = 0;
};
} // namespace Quorvane
