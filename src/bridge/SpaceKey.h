#pragma once
// The bridge's one use of the keyboard: the Space key's press in this frame.
namespace bridge_input {
bool SpaceKeyDown();
}
