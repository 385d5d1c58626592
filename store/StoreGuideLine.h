#pragma once
// The store's guide line: a band on the floor along the walking path from the
// player to a destination, such as the box drop point while the first order
// is handled. It finds the way on the navigation mesh itself, so it never
// shares an agent with the forecourt's guiding lines.
//
// With no destination, or no way to it, nothing is drawn. Disabling the line
// hides it too; a hidden line that is still enabled draws again on the next
// frame it has a way to draw.
//
// The way is searched again only when the player, the destination or the
// navigation mesh moved: from the same places on the same mesh it is the same.

#include "platform/behaviour.h"
#include "platform/graphics/line_renderer.h"
#include "platform/navigation/way_search_memo.h"
#include "platform/transform.h"

namespace rs {

class StoreGuideLine : public Behaviour {
  public:
    Ref<LineRenderer> line;
    // Where the way starts: the player.
    Ref<Transform> from;
    // Lifts the band off the floor.
    float lift = 0.08f;

    // A position marker to lead to, or nullptr for none.
    void SetDestination(Transform* marker);
    Transform* destination() const { return destination_.get(); }
    void Hide();

    void Update() override;
    void OnDisable() override;

  private:
    void ClearBand();

    Ref<Transform> destination_;
    // Forgotten whenever the band is hidden, so a shown band is always the last search's way.
    WaySearchMemo search_;
};

}  // namespace rs
