/*
 * Counts how many texels of a model's painted pictures differ from a reference. The getters go
 * through Recount, which activates the faces, lists their pictures with versions, and walks the
 * texels only when that list or the threshold differs from the last count. Asking for a count can
 * therefore be what activates a picture and fixes its starting snapshot.
 */
#include "platform/painting/change_counter.h"

#include <cmath>
#include <cstdlib>

#include "platform/game_object.h"

namespace rs {

int ChangeCounter::total() {
    Recount();
    return total_;
}

int ChangeCounter::changed() {
    Recount();
    return changed_;
}

float ChangeCounter::ratio() {
    Recount();
    return total_ > 0 ? static_cast<float>(changed_) / static_cast<float>(total_) : 0.0f;
}

void ChangeCounter::Recount() {
    std::vector<PaintableTexture*> faces;
    for (PaintableTexture* face : PaintableTexturesOf(gameObject())) {
        // Faces that cannot activate are dropped here, so texture() and original() are set for
        // every face in the loops below.
        if (face->Activate())
            faces.push_back(face);
    }
    const bool ownReference = HoldsPixels(reference);
    std::vector<std::pair<TexturePtr, uint64_t>> now;
    for (const PaintableTexture* face : faces)
        now.emplace_back(face->texture(), face->texture()->version);
    if (ownReference)
        now.emplace_back(reference, reference->version);
    if (now == counted_ && countedThreshold_ == threshold)
        return;
    counted_ = std::move(now);
    countedThreshold_ = threshold;

    total_ = changed_ = 0;
    for (const PaintableTexture* face : faces) {
        const Texture& picture = *face->texture();
        total_ += picture.width * picture.height;
        changed_ += CountChanged(picture, ownReference ? *reference : *face->original());
    }
}

// With threshold 0.05 the product is 12.75, so `allowed` is 12 and a channel must differ by 13 to
// count. The small addition keeps a product that should be whole from rounding just below it and
// flooring one step too low.
int ChangeCounter::CountChanged(const Texture& picture, const Texture& against) const {
    // Bytes differ by more than the threshold when they are more than this many steps apart.
    const int allowed = static_cast<int>(std::floor(threshold * 255.0f + 1e-4f));
    int changed = 0;
    for (int y = 0; y < picture.height; ++y) {
        const int ry = y * against.height / picture.height;
        for (int x = 0; x < picture.width; ++x) {
            const int rx = x * against.width / picture.width;
            const uint8_t* mine = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            const uint8_t* theirs =
                &against.rgba[(static_cast<size_t>(ry) * against.width + rx) * 4];
            for (int c = 0; c < 4; ++c) {
                if (std::abs(static_cast<int>(mine[c]) - static_cast<int>(theirs[c])) > allowed) {
                    ++changed;
                    // One differing channel settles the texel; going on could count it up to four
                    // times and push ratio() above 1.
                    break;
                }
            }
        }
    }
    return changed;
}

}  // namespace rs
