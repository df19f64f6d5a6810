#pragma once
// Draws a built course from the side: every piece as the cells it covers,
// coloured by kind; coins as gold discs; a moving piece where it waits, with a
// line to the outline of its target; a band over each stretch (grey for floor
// runs, a colour per mission). Long courses wrap into strips.
#include <string>

namespace preview {

class PreviewCourse;

struct PaintSettings {
    int cellPixels = 10;
    int stripCells = 120;
};

class CoursePainter {
  public:
    // Writes the PNG; returns false (with SDL's reason in error) when it cannot.
    static bool WritePng(const PreviewCourse& course, const PaintSettings& settings,
                         const std::string& path, std::string& error);
};

}  // namespace preview
