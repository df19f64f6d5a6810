#pragma once
// Hooks the player and the camera into the game flow's calls (GameFlowLinks),
// since the flow and the course cannot link back into this folder. The scene calls this once
// after building the player and the camera; a missing one is skipped each call.
class PlayerFlowLinks {
  public:
    PlayerFlowLinks() = delete;
    static void Wire();
};
