/*
 * Checks for and wraps glCopyImageSubData; epoxy reports versions as ten times major plus minor,
 * so 43 means 4.3.
 */
#include "render/gl_picture_copy.h"

namespace rs {

bool GlCopiesPictures() {
    return epoxy_gl_version() >= (epoxy_is_desktop_gl() ? 43 : 32) ||
           epoxy_has_gl_extension("GL_ARB_copy_image");
}

void GlCopyPicture(GLuint from, GLuint to, int x, int y, int width, int height) {
    glCopyImageSubData(from, GL_TEXTURE_2D, 0, x, y, 0, to, GL_TEXTURE_2D, 0, x, y, 0, width,
                       height, 1);
}

}  // namespace rs
