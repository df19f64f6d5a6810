#pragma once
// Clearing and copying texture storage on the GPU, through a framebuffer of
// the moment: no CPU buffer as large as the texture is needed, and whatever
// the caller had bound (framebuffers, scissor, clear colour) stays as it was.
#include <GLES3/gl3.h>

namespace platform {

// Level 0 of a colour-renderable 2D texture set to transparent black.
void ClearTexture(GLuint texture);
// The rectangle from (0, 0) of level 0 of one texture into level 0 of another,
// at the same place; both of the same colour-renderable format.
void CopyTexture(GLuint from, GLuint to, int width, int height);

}  // namespace platform
