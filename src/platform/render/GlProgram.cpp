/*
 * Compiles a vertex and a fragment shader and links them into a program. A failed compile or link
 * is logged under the caller's name for the program, and whatever was made up to then is deleted
 * before 0 is returned.
 */
#include "platform/render/GlProgram.h"

#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

GLuint CompileStage(GLenum type, const char* src, std::string_view what) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[1024];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        Debug::LogError(std::string(what) + " shader: " + buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string_view what) {
    GLuint v = CompileStage(GL_VERTEX_SHADER, vertexSource, what);
    GLuint f = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, what);
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        Debug::LogError(std::string(what) + " shader program: " + buf);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace platform
