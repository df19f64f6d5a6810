/*
 * Keeps the shared list of enabled texts: enabling adds an object once, and disabling or
 * destroying it removes it, so no entry outlives its text.
 */
#include "platform/ui/TextMesh.h"

#include <algorithm>

namespace platform {
namespace {
std::vector<TextMesh*>& Active() {
    static std::vector<TextMesh*> list;
    return list;
}
}  // namespace

TextMesh::~TextMesh() {
    std::erase(Active(), this);
}

const std::vector<TextMesh*>& TextMesh::active() {
    return Active();
}

void TextMesh::OnEnable() {
    if (std::find(Active().begin(), Active().end(), this) == Active().end())
        Active().push_back(this);
}

void TextMesh::OnDisable() {
    std::erase(Active(), this);
}

}  // namespace platform
