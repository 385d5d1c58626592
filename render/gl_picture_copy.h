#pragma once
// Texel-for-texel copies between GL pictures of the same size and format,
// where the GL offers them (desktop 4.3, ES 3.2, or the copy extension).
//
// A software GL (Mesa's llvmpipe) rasterises what it has queued, and waits
// for it, whenever a draw samples a picture that was drawn into lately: a
// picture drawn off screen and then sampled on screen (the minimap) splits
// the frame in two, each half with the cost of starting and finishing every
// rasteriser thread. A copy of the picture that was never drawn into samples
// without that.

#include <epoxy/gl.h>

namespace rs {

bool GlCopiesPictures();
// Copies the `width` x `height` texels at (x, y) of level 0 from `from` to the
// same place in `to`, both 2D textures; only where GlCopiesPictures().
void GlCopyPicture(GLuint from, GLuint to, int x, int y, int width, int height);

}  // namespace rs
