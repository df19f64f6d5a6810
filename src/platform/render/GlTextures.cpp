/*
 * Clears and copies textures by attaching them to a short-lived framebuffer, whose guard object
 * puts the caller's bindings and scissor test back. MoveToStorage builds on both operations to
 * carry a texture's content into new storage.
 */
#include "platform/render/GlTextures.h"

#include <algorithm>

namespace platform {
namespace {

// Binds a fresh framebuffer over the texture for as long as it lives.
class TextureFramebuffer {
  public:
    // Draw and read bindings are saved apart, since they may differ and binding GL_FRAMEBUFFER
    // replaces both. The scissor test goes off because it would limit a clear to its box.
    explicit TextureFramebuffer(GLuint texture) {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
        scissor_ = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~TextureFramebuffer() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw_));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read_));
        glDeleteFramebuffers(1, &fbo_);
        if (scissor_) glEnable(GL_SCISSOR_TEST);
    }
    TextureFramebuffer(const TextureFramebuffer&) = delete;
    TextureFramebuffer& operator=(const TextureFramebuffer&) = delete;
    bool complete() const { return complete_; }

  private:
    GLuint fbo_ = 0;
    GLint draw_ = 0, read_ = 0;
    GLboolean scissor_ = GL_FALSE;
    bool complete_ = false;
};

}  // namespace

void ClearTexture(GLuint texture) {
    TextureFramebuffer fb(texture);
    // The texture is left as it was; the guard still restores the bindings.
    if (!fb.complete()) return;
    GLfloat was[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, was);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(was[0], was[1], was[2], was[3]);
}

void CopyTexture(GLuint from, GLuint to, int width, int height) {
    TextureFramebuffer fb(from);
    if (!fb.complete()) return;
    // The copy reads from the bound framebuffer, which holds the source, and writes to the bound
    // texture. The destination stays bound afterwards.
    glBindTexture(GL_TEXTURE_2D, to);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
}

void MoveToStorage(GLuint& texture, int& textureWidth, int& textureHeight, GLuint fresh, int width,
                   int height) {
    // Must come before the copy, or it would wipe what was carried over.
    ClearTexture(fresh);
    if (texture) {
        // Growing from 512 x 512 to 1024 x 512 copies 512 x 512 and leaves the rest blank.
        CopyTexture(texture, fresh, std::min(textureWidth, width), std::min(textureHeight, height));
        glDeleteTextures(1, &texture);
    }
    texture = fresh;
    textureWidth = width;
    textureHeight = height;
}

}  // namespace platform
