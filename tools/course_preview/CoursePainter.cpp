/*
 * Paints a course into an image as strips stacked from top to bottom, each a colour band over a
 * field of cells, and saves it as PNG. WritePng works out the size, then paints background, bands,
 * pieces and coins in that order, as later paint covers earlier. Shapes are given in world units,
 * one unit to a cell with y upwards. Canvas::World turns them into pixels, clips them to the drawn
 * rows and splits them where a strip ends, so the shape methods built on it need not know about
 * strips.
 */
#include "CoursePainter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "PreviewCourse.h"
#include "course/AutoMoveControl.h"
#include "course/NxObject.h"
#include "platform/core/GameObject.h"

using platform::Transform;
using platform::Vec3;

namespace preview {
namespace {

// Rows drawn: mission 11's bridge waits on row -20, mission 14's gate reaches row 14.
constexpr int kTopRow = 16;
// The two limits are edges: y runs from -21 up to 16, which makes 37 rows and leaves one spare
// beyond each of the rows named above.
constexpr int kBottomRow = -21;
// Includes the two pixels that Band leaves free under its colour.
constexpr int kBandPx = 8;
constexpr int kGapPx = 6;

struct Rgb {
    Uint8 r, g, b;
};

constexpr Rgb kSky{205, 232, 255}, kUnder{228, 228, 236}, kGrid{188, 212, 236},
    kGround{90, 90, 100}, kMove{255, 130, 0}, kCoin{250, 196, 20}, kCoinRim{170, 120, 0},
    kRoadBand{170, 170, 170};

// One colour per mission, so the band tells them apart at a glance.
constexpr Rgb kMissionBand[16] = {{0, 0, 0},       {230, 80, 80},  {240, 150, 60},  {220, 200, 40},
                                  {140, 200, 60},  {60, 180, 110}, {40, 190, 190},  {60, 140, 230},
                                  {110, 90, 220},  {170, 80, 210}, {220, 80, 170},  {150, 100, 60},
                                  {100, 100, 100}, {30, 120, 60},  {200, 120, 150}, {80, 80, 160}};

// The rfind(..., 0) == 0 tests mean "starts with", so "SFloor2" and "WaterFloor" do not match
// "Floor". An empty kind ends in the magenta at the bottom.
Rgb ColourOf(std::string_view kind) {
    if (kind == "Spike") return {220, 40, 40};
    if (kind == "Top") return {80, 80, 105};
    if (kind == "Window") return {160, 215, 245};
    if (kind.rfind("WaterFloor", 0) == 0) return {40, 110, 220};
    if (kind.rfind("SFloor", 0) == 0) return {70, 140, 60};
    if (kind.rfind("Floor", 0) == 0) return {110, 180, 80};
    if (kind == "Wall1") return {150, 115, 90};
    if (kind == "Wall2") return {135, 105, 85};
    if (kind == "Wall3") return {160, 125, 100};
    if (kind == "Wall4") return {125, 100, 80};
    return {255, 0, 255};  // a kind this view does not know
}

// Width in cells, read from the end of the name: "Floor3" gives 3, "SFloor12" gives 1 and then 1 *
// 10 + 2 = 12. A name without digits gives 1. What follows the prefix must be digits only, since
// each character is taken as one.
int CellsOf(std::string_view kind) {
    if (kind.rfind("WaterFloor", 0) == 0) return 4;
    std::string_view digits;
    if (kind.rfind("SFloor", 0) == 0)
        digits = kind.substr(6);
    else if (kind.rfind("Floor", 0) == 0)
        digits = kind.substr(5);
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return digits.empty() ? 1 : n;
}

class Canvas {
  public:
    Canvas(SDL_Surface* s, const PaintSettings& p)
        : s_(s), cell_(p.cellPixels), strip_(p.stripCells) {}

    // Static because the surface must be sized before a Canvas can exist. With 8-pixel cells it is
    // 8 + 37 * 8 + 6 = 310. It must agree with stripHeight(), which places the strips.
    static int StripHeight(const PaintSettings& p) {
        return kBandPx + (kTopRow - kBottomRow) * p.cellPixels + kGapPx;
    }
    int stripHeight() const { return kBandPx + (kTopRow - kBottomRow) * cell_ + kGapPx; }

    void Pixels(int x, int y, int w, int h, Rgb c) {
        SDL_Rect r{x, y, w, h};
        SDL_FillRect(s_, &r, SDL_MapRGB(s_->format, c.r, c.g, c.b));
    }
    // The world rectangle [x0, x1) × [y0, y1), split over the strips it crosses.
    void World(float x0, float x1, float y0, float y1, Rgb c) {
        // Without this clipping a tall shape would run into the band or the neighbouring strip.
        y0 = std::max(y0, float(kBottomRow));
        y1 = std::min(y1, float(kTopRow));
        if (x1 <= x0 || y1 <= y0) return;
        // With 100-cell strips, x from 95 to 110 becomes 95 to 100 at the end of strip 0 and 0 to
        // 10 at the start of strip 1. Anything left of 0 is cut off.
        for (int k = std::max(0, int(std::floor(x0 / float(strip_)))); float(k * strip_) < x1;
             ++k) {
            const float a = std::max(x0, float(k * strip_)),
                        b = std::min(x1, float((k + 1) * strip_));
            if (b <= a) continue;
            // Edges are rounded, not widths, so pieces that touch in the world share a pixel edge
            // and leave no seam.
            const int px0 = int(std::lround((a - float(k * strip_)) * float(cell_)));
            const int px1 = int(std::lround((b - float(k * strip_)) * float(cell_)));
            // The y axis turns over here: with 8-pixel cells, y from 0 to 1 covers pixels 120 to
            // 128 below the strip's top.
            const int py0 = Top(k) + int(std::lround((float(kTopRow) - y1) * float(cell_)));
            const int py1 = Top(k) + int(std::lround((float(kTopRow) - y0) * float(cell_)));
            // At least one pixel each way, or thin lines would vanish at small cell sizes.
            Pixels(px0, py0, std::max(1, px1 - px0), std::max(1, py1 - py0), c);
        }
    }
    void Outline(float x, float y, float w, float h, Rgb c) {
        // One and a half pixels in world units, laid inside the rectangle so that it does not
        // spill onto neighbours.
        const float t = 1.5f / float(cell_);
        World(x, x + w, y, y + t, c);
        World(x, x + w, y + h - t, y + h, c);
        World(x, x + t, y, y + h, c);
        World(x + w - t, x + w, y, y + h, c);
    }
    void Line(Vec3 a, Vec3 b, Rgb c) {
        const float len = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        // About one dab per pixel along the longer axis: 3 cells of 8 pixels give 24 steps. The
        // minimum of 1 avoids dividing by zero when both ends meet.
        const int n = std::max(1, int(len * float(cell_)));
        const float d = 1.0f / float(cell_);
        for (int i = 0; i <= n; ++i) {
            const Vec3 p = a + (b - a) * (float(i) / float(n));
            World(p.x - d, p.x + d, p.y - d, p.y + d, c);
        }
    }
    // A spike: a triangle standing in its cell.
    void Spike(float x, float y, Rgb c) {
        const int rows = cell_;
        for (int i = 0; i < rows; ++i) {
            // Slices run from the tip down, one per pixel row. With 8 rows the half width grows
            // from about 0.03 to 0.47 of a cell.
            const float f = (float(i) + 0.5f) / float(rows);  // 0 at the tip
            const float half = 0.5f * f;
            const float yy = y + 1 - float(i + 1) / float(rows);
            World(x + 0.5f - half, x + 0.5f + half, yy, yy + 1.0f / float(rows), c);
        }
    }
    void Disc(float cx, float cy, float radius, Rgb fill, Rgb rim) {
        // A radius of 0.32 with 8-pixel cells gives 5 slices, of which the first and last take the
        // rim colour.
        const int rows = std::max(2, int(2 * radius * float(cell_)));
        for (int i = 0; i < rows; ++i) {
            const float dy = -radius + (float(i) + 0.5f) * 2 * radius / float(rows);
            // Half the chord at height dy; the max keeps a rounding error from putting a negative
            // number under the root.
            const float half = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
            const float y = cy + dy - radius / float(rows);
            World(cx - half, cx + half, y, y + 2 * radius / float(rows),
                  i == 0 || i + 1 == rows ? rim : fill);
        }
    }
    // The band over a stretch, at the top of its strips.
    void Band(float x0, float x1, Rgb c) {
        // Draws through Pixels because the band lies above the rows, where World would clip it. x0
        // must not be negative.
        for (int k = std::max(0, int(x0) / strip_); float(k * strip_) < x1; ++k) {
            const float a = std::max(x0, float(k * strip_)),
                        b = std::min(x1, float((k + 1) * strip_));
            if (b <= a) continue;
            const int px0 = int((a - float(k * strip_)) * float(cell_));
            const int px1 = int((b - float(k * strip_)) * float(cell_));
            Pixels(px0, k * stripHeight(), px1 - px0, kBandPx - 2, c);
            // A dark tick marks where a stretch starts, and again where it carries on in the next
            // strip.
            Pixels(px0, k * stripHeight(), 1, kBandPx, {40, 40, 40});
        }
    }
    void Background(int strips) {
        for (int k = 0; k < strips; ++k) {
            World(float(k * strip_), float((k + 1) * strip_), 0, float(kTopRow), kSky);
            World(float(k * strip_), float((k + 1) * strip_), float(kBottomRow), 0, kUnder);
            // A grid line every 10 cells, counted from the start of the strip.
            for (int x = k * strip_; x < (k + 1) * strip_; x += 10)
                World(float(x), float(x) + 1.0f / float(cell_), float(kBottomRow), float(kTopRow),
                      kGrid);
            World(float(k * strip_), float((k + 1) * strip_), -1.5f / float(cell_), 0, kGround);
        }
    }

  private:
    int Top(int strip) const { return strip * stripHeight() + kBandPx; }
    SDL_Surface* s_;
    int cell_, strip_;
};

void PaintPiece(Canvas& canvas, const Transform& piece) {
    const auto* tag = piece.gameObject().GetComponent<NxObject>();
    // A piece without a tag or name is still drawn, as a single magenta cell.
    const std::string kind = tag && tag->nxName ? *tag->nxName : "";
    const Vec3 p = piece.position();
    const Rgb c = ColourOf(kind);
    if (kind == "Spike") {
        canvas.Spike(p.x, p.y, c);
    } else if (kind == "Top") {
        // A top stands for the upper four cubes of its column.
        canvas.World(p.x + 0.1f, p.x + 0.9f, p.y, p.y + 4, c);
        // The cap has the full cell width over a body narrowed by 0.1 on each side.
        canvas.World(p.x, p.x + 1, p.y + 3.6f, p.y + 4, c);
    } else {
        const float w = float(CellsOf(kind));
        canvas.World(p.x, p.x + w, p.y, p.y + 1, c);
        canvas.Outline(p.x, p.y, w, 1, {60, 60, 60});
    }
    const auto* mover = piece.gameObject().GetComponent<AutoMoveControl>();
    // A moving piece is outlined where it stands and where it will go, with a line joining the two
    // centres.
    if (mover && mover->_isAvailable) {
        const Vec3 t = mover->_targetPosition;
        const float w = float(CellsOf(kind));
        canvas.Outline(p.x, p.y, w, 1, kMove);
        canvas.Outline(t.x, t.y, w, 1, kMove);
        canvas.Line(p + Vec3(w / 2, 0.5f, 0), t + Vec3(w / 2, 0.5f, 0), kMove);
    }
}

}  // namespace

bool CoursePainter::WritePng(const PreviewCourse& course, const PaintSettings& settings,
                             const std::string& path, std::string& error) {
    const int strips =
        std::max(1, (course.frontier() + settings.stripCells - 1) / settings.stripCells);
    const int width = settings.stripCells * settings.cellPixels;
    const int height = strips * Canvas::StripHeight(settings);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // This white stays visible in the gaps between strips.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    Canvas canvas(surface, settings);
    canvas.Background(strips);
    // Missions 1 to 15 have their own colour; other numbers take the road grey, which also keeps
    // the index within the table.
    for (const Stretch& s : course.stretches())
        canvas.Band(float(s.first), float(s.first + s.cells),
                    s.mission > 0 && s.mission < 16 ? kMissionBand[s.mission] : kRoadBand);
    // Pieces sit two levels down, under their stretch; anything deeper is not drawn.
    for (const Transform* stretch : course.map().children())
        for (const Transform* piece : stretch->children()) PaintPiece(canvas, *piece);
    for (const Transform* coin : course.coins().children()) {
        const Vec3 p = coin->position();
        canvas.Disc(p.x + 0.5f, p.y + 0.5f, 0.32f, kCoin, kCoinRim);
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // The message is fetched before the surface is freed, and the surface is freed whether or not
    // saving worked.
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace preview
