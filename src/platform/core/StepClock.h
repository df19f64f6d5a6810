#pragma once
// Real time turned into fixed steps of game time. Each display frame adds the
// real time that went by and learns how many 1/60 s steps it owes; a stall (a
// debugger, a dragged window, a phone waking up) owes at most a few, the rest
// is let go rather than played as a burst. What is left over tells how far
// the drawing is between the last two steps.
namespace platform {

class StepClock {
  public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxSteps = 4;

    // Adds realSeconds (a negative or absurd value counts as none) and returns
    // the steps owed now, 0 to kMaxSteps.
    int Advance(double realSeconds);
    // 0 .. 1: the time left over, in steps; where the drawing stands.
    float blend() const { return float(owed_ / kStep); }

  private:
    double owed_ = 0;
};

}  // namespace platform
