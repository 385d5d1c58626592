/*
 * Turns one finger's drag into evenly spaced dabs and stores the walls that the drag changed.
 * Update takes hold of a finger in finger_, extends the line from last_ on later frames, and hands
 * over to EndStroke when the finger lifts or vanishes or the screen closes. Changes are found by
 * comparing each texture's version with savedVersions_, which Start fills after restoring the
 * stored paint.
 */
#include "decoration/WallBrush.h"

#include <cmath>
#include <string>

#include "decoration/painted_surface_code.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/event_system.h"

namespace rs {
namespace {

// How far the brush reaches into the view, and the gap between dabs along a
// drag, in pixels: less than the brush's mark at the distance of the walls,
// so a quick drag leaves a line and not a row of spots.
constexpr float kReach = 40;
constexpr float kDabSpacing = 6;

// The wall's position in the list is its identity in the store, so reordering the walls would put
// saved paint on the wrong ones.
std::string WallKey(size_t wall) {
    return KeyWithIndex(Keys::PaintedWallPrefix, static_cast<int>(wall));
}

// Looks the finger up by id because its place in the touch list need not stay the same; null means
// it is no longer reported.
const Touch* FindFinger(const Input& input, int id) {
    for (const Touch& touch : input.touches()) {
        if (touch.fingerId == id)
            return &touch;
    }
    return nullptr;
}

}  // namespace

void WallBrush::Awake() {
    RegisterOverwrite(instance, *this);
}

void WallBrush::Start() {
    if (brush)
        brush->setEnabled(false);
    savedVersions_.assign(walls.size(), 0);
    for (size_t wall = 0; wall < walls.size(); ++wall) {
        PaintableTexture* surface = walls[wall].get();
        if (!surface || !surface->Activate())
            continue;
        const std::string key = WallKey(wall);
        if (Prefs::HasKey(key)) {
            std::string problem;
            if (!DecodePaintedSurface(SavedText(key), *surface->texture(), problem)) {
                Log::Warning("paint: the store's \"" + key + "\" (the wall " +
                             surface->gameObject().name() + ") cannot be read: " + problem +
                             "; the wall starts clean and the entry is kept");
            }
        }
        // Read after the decode, so restored paint does not count as a change. It is also recorded
        // after a failed decode, which keeps EndStroke from overwriting the unreadable entry until
        // the wall is painted.
        savedVersions_[wall] = surface->texture()->version;
    }
}

void WallBrush::Update() {
    const bool open = paintScreen && paintScreen->activeInHierarchy() && paintCamera &&
                      paintCamera->gameObject().activeInHierarchy();
    // Closing the screen in the middle of a drag still ends the stroke, so what was painted so far
    // is saved.
    if (!open) {
        EndStroke();
        return;
    }
    const Input& input = Engine::Current().input();
    if (!finger_) {
        for (const Touch& touch : input.touches()) {
            // Only a touch that begins in this frame can start a stroke; a finger that landed on a
            // control and then slid off it never paints.
            if (touch.phase == TouchPhase::Began &&
                !EventSystem::Current().Raycast(touch.position)) {
                finger_ = touch.fingerId;
                last_ = touch.position;
                Dab(last_);
                break;
            }
        }
        return;
    }
    const Touch* touch = FindFinger(input, *finger_);
    // A finger can drop out of the list without an end phase being seen here, and its stroke must
    // still be saved.
    if (!touch) {
        EndStroke();
        return;
    }
    // Painted before the phase is checked, so the last stretch up to the lifting point is not
    // lost.
    DabAlong(last_, touch->position);
    last_ = touch->position;
    if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
        EndStroke();
}

void WallBrush::OnDisable() {
    EndStroke();
}

void WallBrush::DabAlong(Vec2 from, Vec2 to) {
    // A 20 pixel move gives 20 / 6 = 3.33, rounded up to 4 steps, with dabs at 5, 10, 15 and 20
    // pixels. Counting starts at 1 because the starting point already has its dab. A finger that
    // has not moved gives 0 steps, so nothing is painted and nothing is divided by zero.
    const int steps = static_cast<int>(std::ceil(glm::distance(from, to) / kDabSpacing));
    for (int step = 1; step <= steps; ++step)
        Dab(glm::mix(from, to, static_cast<float>(step) / static_cast<float>(steps)));
}

// Places the brush at the start of the pixel's ray, facing along it, and paints only if SprayPoint
// reports a point. The colour is copied for each dab, so a newly chosen paint applies from the
// next one.
void WallBrush::Dab(Vec2 pixel) {
    if (!brush || !paintCamera)
        return;
    const Ray ray = paintCamera->ScreenPointToRay(pixel);
    brush->transform().setPosition(ray.origin);
    brush->transform().setRotation(LookRotation(ray.direction));
    brush->reach = kReach;
    if (paint)
        brush->color = paint->color;
    Vec3 centre;
    if (brush->SprayPoint(centre))
        brush->PaintAt(centre);
}

void WallBrush::EndStroke() {
    // Makes repeated calls cheap: Update calls this on every frame the screen is closed, and
    // without a stroke nothing is compared or written.
    if (!finger_)
        return;
    finger_.reset();
    // The second bound skips walls that have no recorded version, such as any added after Start.
    for (size_t wall = 0; wall < walls.size() && wall < savedVersions_.size(); ++wall) {
        const PaintableTexture* surface = walls[wall].get();
        if (!surface || !surface->isActive() || surface->texture()->version == savedVersions_[wall])
            continue;
        Prefs::SetString(WallKey(wall),
                         EncodePaintedSurface(*surface->texture(), *surface->original()));
        // Without this, the next stroke would write the wall again even if it never touched it.
        savedVersions_[wall] = surface->texture()->version;
    }
}

float PaintedShare(const GameObject& wall, Color colour) {
    const auto* surface = wall.GetComponent<PaintableTexture>();
    if (!surface || !surface->isActive())
        return 0;
    const Texture& picture = *surface->texture();
    // Rounds to the nearest byte: 0.5 becomes 127.5 and then 128. Values outside 0 to 1 are
    // clamped first, so they cannot wrap around.
    const auto byte = [](float value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    const uint8_t wanted[4] = {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
    const size_t texels = static_cast<size_t>(picture.width) * picture.height;
    size_t wearing = 0;
    for (size_t i = 0; i < texels; ++i) {
        const uint8_t* texel = &picture.rgba[i * 4];
        // All four bytes must match exactly, so a texel that is only partly blended towards the
        // colour is not counted. With 256 matching texels out of 1024 the result is 0.25.
        wearing += texel[0] == wanted[0] && texel[1] == wanted[1] && texel[2] == wanted[2] &&
                           texel[3] == wanted[3]
                       ? 1
                       : 0;
    }
    return texels == 0 ? 0.0f : static_cast<float>(wearing) / static_cast<float>(texels);
}

}  // namespace rs
