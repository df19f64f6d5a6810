#pragma once
// Hooks the coins and the course into the game flow's calls (GameFlowLinks),
// since neither the flow nor the player links into this folder. The scene
// calls this once after building the course; a missing piece is skipped each call.
class CourseFlowLinks {
  public:
    CourseFlowLinks() = delete;
    static void Wire();
};
