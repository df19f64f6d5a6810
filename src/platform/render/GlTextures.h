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
// Moves a texture that grows into fresh storage of width x height: the fresh
// one is cleared, what the old one held comes along where both reach, the old
// one (0: none yet) is deleted, and texture and its size become the fresh one's.
void MoveToStorage(GLuint& texture, int& textureWidth, int& textureHeight, GLuint fresh, int width,
                   int height);

}  // namespace platform
