#include "render/shadow_maps.h"

#include <algorithm>

#include "platform/log.h"
#include "render/gl_picture_copy.h"

namespace rs {

void TexelRects::Add(TexelRect rect) {
    // Merging may make a rectangle that meets others it did not before.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            const TexelRect& other = rects_[i];
            if (rect.x0 > other.x1 || other.x0 > rect.x1 || rect.y0 > other.y1 ||
                other.y0 > rect.y1) {
                continue;
            }
            rect = {std::min(rect.x0, other.x0), std::min(rect.y0, other.y0),
                    std::max(rect.x1, other.x1), std::max(rect.y1, other.y1)};
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    if (rect.x1 > rect.x0 && rect.y1 > rect.y0)
        rects_.push_back(rect);
}

void TexelRects::Add(const TexelRects& other) {
    for (const TexelRect& rect : other.rects_)
        Add(rect);
}

ShadowMaps::~ShadowMaps() {
    Release(kept_);
    Release(frame_);
    if (sampled_)
        glDeleteTextures(1, &sampled_);
}

void ShadowMaps::Release(Target& target) {
    if (target.framebuffer)
        glDeleteFramebuffers(1, &target.framebuffer);
    if (target.texture)
        glDeleteTextures(1, &target.texture);
    target = {};
}

GLuint ShadowMaps::MakePicture() const {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Sixteen bits hold the sun's 200 m of depth to a few millimetres, far
    // finer than the bias the lookups compare with; half the bytes of 24 bits
    // to fetch at every lookup and to copy when the moving casters are drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // Compared depths filter linearly: each lookup is a smooth 2 x 2 average
    // of lit and shadowed, so an edge up close is a soft ramp, not steps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return texture;
}

bool ShadowMaps::MakeTarget(Target& target) const {
    target.texture = MakePicture();
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.texture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

bool ShadowMaps::Init(int size) {
    size_ = size;
    copyImage_ = GlCopiesPictures();
    if (!MakeTarget(kept_) || !MakeTarget(frame_)) {
        Log::Warning("the shadow map cannot be made on this GL; the sun casts no shadows");
        Release(kept_);
        Release(frame_);
        return false;
    }
    if (copyImage_)
        sampled_ = MakePicture();
    return true;
}

void ShadowMaps::BeginKept() {
    glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    frameIsKept_ = false;
    sampledHolds_ = Holds::Nothing;
}

void ShadowMaps::Copy(const Target& from, GLuint to, const TexelRects* only) const {
    if (!only) {
        GlCopyPicture(from.texture, to, 0, 0, size_, size_);
        return;
    }
    for (const TexelRect& rect : only->rects())
        GlCopyPicture(from.texture, to, rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
}

void ShadowMaps::BeginFrame(const TexelRects& covered) {
    if (copyImage_) {
        // A straight copy of the texels: on a software GL a blit of depth is
        // drawn as a full-screen pass, a copy is one memory move.
        Copy(kept_, frame_.texture, frameIsKept_ ? &frameCovered_ : nullptr);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.framebuffer);
        glDepthMask(GL_TRUE);
        glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer);
    glViewport(0, 0, size_, size_);
    if (!frameIsKept_) {
        // The whole frame's picture is new: a sampled copy of it is stale all over.
        if (sampledHolds_ == Holds::Frame)
            sampledHolds_ = Holds::Nothing;
    } else {
        sampledStale_.Add(frameCovered_);
        sampledStale_.Add(covered);
    }
    frameIsKept_ = true;
    frameCovered_ = covered;
}

GLuint ShadowMaps::Sampled(bool withMoving) {
    const Target& target = withMoving ? frame_ : kept_;
    if (!sampled_)
        return target.texture;
    const Holds wanted = withMoving ? Holds::Frame : Holds::Kept;
    if (sampledHolds_ != wanted) {
        Copy(target, sampled_, nullptr);
        sampledHolds_ = wanted;
    } else if (withMoving) {
        Copy(frame_, sampled_, &sampledStale_);
    }
    sampledStale_.Clear();
    return sampled_;
}

}  // namespace rs
