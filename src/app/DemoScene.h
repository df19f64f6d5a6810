#pragma once
// A scene that shows every piece the renderer draws (rows of course cubes of
// several looks, spikes, coins, floating blocks, a voxel character) until the
// Game scene takes its place in the program.
namespace platform {
class Scene;
}

namespace app {

void BuildDemoScene(platform::Scene& scene);

}  // namespace app
