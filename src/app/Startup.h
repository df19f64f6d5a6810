#pragma once
// Checks made before a session opens its window, and the quiet opening of the
// sound device.
#include <optional>
#include <string>

namespace app {

// Makes the folder for the player's data when it is missing; why the data
// cannot be kept there, or none when it can.
std::optional<std::string> DataFolderProblem(const std::string& folder);
// None when a font to draw the game's text with is there.
std::optional<std::string> FontProblem();
// Prints the one line saying why and gives the exit code of a session that cannot run.
int CannotRun(const std::string& problem);
// Opens the sound device; a machine without sound gets one warning line, not
// the sound system's own chatter (shown with verbose).
void OpenAudioQuietly(bool verbose);

}  // namespace app
