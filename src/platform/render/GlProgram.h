#pragma once
// Building GL ES shader programs from source, with their failures in the error log.
#include <GLES3/gl3.h>

#include <string_view>

namespace platform {

// A linked program, or 0 when a stage did not compile or the program did not
// link; `what` names it in the error line.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string_view what);

}  // namespace platform
