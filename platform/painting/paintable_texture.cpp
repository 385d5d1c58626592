/*
 * Gives a renderer its own picture and paints into it. Activate does the set-up once, and both
 * Start and PaintSphere go through it. PaintSphere lets ForEachTexelInSphere pick the texels,
 * writes their bytes straight into the picture, and calls Touch so that code comparing versions
 * notices the change.
 */
#include "platform/painting/paintable_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/log.h"
#include "platform/painting/surface_texels.h"

namespace rs {
namespace {

// The source resampled to the painted size, nearest texel.
TexturePtr CopyAt(const TexturePtr& source, int width, int height, const std::string& name) {
    // The white picture is also the result when the source has no pixels; otherwise the loops
    // overwrite every texel. For 64 rows from a 256-row source, row 1 reads source row 4.
    auto copy = Texture::Solid(name, width, height, Color::White());
    if (!HoldsPixels(source))
        return copy;
    copy->repeat = source->repeat;
    copy->smooth = source->smooth;
    for (int y = 0; y < copy->height; ++y) {
        const int sy = y * source->height / copy->height;
        for (int x = 0; x < copy->width; ++x) {
            const int sx = x * source->width / copy->width;
            copy->SetPixel(x, y, source->GetPixel(sx, sy));
        }
    }
    return copy;
}

// Clamping comes first because a value outside 0 to 1 would not fit the byte. Rounding is to
// nearest, so 0.5 becomes 128.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<PaintableTexture*> PaintableTexturesOf(const GameObject& model) {
    return model.GetComponentsInChildren<PaintableTexture>(true);
}

void PaintableTexture::Start() {
    Activate();
}

bool PaintableTexture::Activate() {
    // Later calls stop here, so the painting and the snapshot are never replaced by a fresh copy.
    if (texture_)
        return true;
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer || !IsPaintableShape(renderer->mesh)) {
        if (!refused_) {
            Log::Warning("PaintableTexture on '" + gameObject().name() +
                         "': brushes paint boxes and quads only, and this object has " +
                         (renderer ? "a " + std::string(PrimitiveName(renderer->mesh))
                                   : std::string("no MeshRenderer")) +
                         "; nothing will be painted");
            // This only silences the warning. The checks run again on each call, so activation can
            // still succeed once a suitable renderer is present.
            refused_ = true;
        }
        return false;
    }
    Material own = renderer->drawnMaterial();
    texture_ = CopyAt(own.texture, std::max(1, width), std::max(1, height),
                      gameObject().name() + " (painted)");
    // A second Texture, not another pointer to the first: strokes write into texture_ in place and
    // would otherwise alter the snapshot too.
    original_ = std::make_shared<Texture>(*texture_);
    own.texture = texture_;
    renderer->material = own;
    // Done last, since drawnMaterial() had to be read while the renderer still had its starting
    // material.
    renderer->sharedMaterial.reset();
    return true;
}

void PaintableTexture::SurfaceBox(Vec3& centre, Quat& rotation, Vec3& half) const {
    const MeshRenderer* renderer = GetComponent<MeshRenderer>();
    centre = transform().position();
    rotation = transform().rotation();
    half = renderer ? PaintableHalfSize(transform(), renderer->mesh) : Vec3(0);
}

int PaintableTexture::PaintSphere(const Vec3& centre, float radius, uint8_t channels,
                                  const std::function<Color(int x, int y)>& colourAt) {
    if (!Activate() || channels == 0)
        return 0;
    Texture& picture = *texture_;
    int changed = 0;
    const PrimitiveType shape = GetComponent<MeshRenderer>()->mesh;
    ForEachTexelInSphere(
        transform(), shape, picture.width, picture.height, centre, radius, [&](int x, int y) {
            const Color colour = colourAt(x, y);
            const uint8_t bytes[4] = {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b),
                                      ToByte(colour.a)};
            uint8_t* texel = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            bool differs = false;
            for (int c = 0; c < 4; ++c) {
                // Bit c of `channels` stands for byte c, so Red | Blue (5) writes bytes 0 and 2.
                // Comparing stored bytes means a texel visited again with the same colour, as on
                // several faces of a box, is counted once.
                if ((channels & (1 << c)) && texel[c] != bytes[c]) {
                    texel[c] = bytes[c];
                    differs = true;
                }
            }
            changed += differs ? 1 : 0;
        });
    // A brush resting on finished paint changes nothing, so the version stays put and counters can
    // skip their recount.
    if (changed > 0)
        picture.Touch();
    return changed;
}

}  // namespace rs
