#include "render/shadow_maps.h"

#include "platform/log.h"

namespace rs {

ShadowMaps::~ShadowMaps() {
    Release(kept_);
    Release(frame_);
}

void ShadowMaps::Release(Target& target) {
    if (target.framebuffer)
        glDeleteFramebuffers(1, &target.framebuffer);
    if (target.texture)
        glDeleteTextures(1, &target.texture);
    target = {};
}

bool ShadowMaps::Make(Target& target) {
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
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
    copyImage_ = epoxy_gl_version() >= (epoxy_is_desktop_gl() ? 43 : 32) ||
                 epoxy_has_gl_extension("GL_ARB_copy_image");
    if (!Make(kept_) || !Make(frame_)) {
        Log::Warning("the shadow map cannot be made on this GL; the sun casts no shadows");
        Release(kept_);
        Release(frame_);
        return false;
    }
    return true;
}

void ShadowMaps::BeginKept() {
    glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMaps::BeginFrame() {
    if (copyImage_) {
        // A straight copy of the texels: on a software GL a blit of depth is
        // drawn as a full-screen pass, a copy is one memory move.
        glCopyImageSubData(kept_.texture, GL_TEXTURE_2D, 0, 0, 0, 0, frame_.texture, GL_TEXTURE_2D,
                           0, 0, 0, 0, size_, size_, 1);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.framebuffer);
        glDepthMask(GL_TRUE);
        glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer);
    glViewport(0, 0, size_, size_);
}

}  // namespace rs
