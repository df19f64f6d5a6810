/*
 * Draws small pictures on the CPU. Paint looks a name up in a table of functions; the one found
 * fills layers, each a signed distance function with a colour, onto a float canvas from back to
 * front, and the canvas is then turned into the 8-bit pixels of a Sprite. Shapes are combined by
 * arithmetic on distances: min joins two, max keeps what they share, max with a negated distance
 * cuts a hole, and subtracting a number grows a shape by that much and rounds its corners.
 */
#include "platform/render/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

#include "platform/core/Mathf.h"

namespace platform {
namespace {

using V = glm::vec2;

// Signed distances in icon units (the icon spans -1 .. 1, y up); negative inside.
float Circle(V p, V c, float r) {
    return glm::length(p - c) - r;
}
// The half size is shrunk by radius and the result grown by it again, so a rounded box still
// reaches exactly half from c. With half 0.5 and radius 0.1, a point 0.7 to the right has q.x =
// 0.3 and distance 0.3 - 0.1 = 0.2. Keep radius within the smaller half, or that extent no longer
// holds.
float Box(V p, V c, V half, float radius = 0) {
    const V q = glm::abs(p - c) - half + V(radius);
    return glm::length(glm::max(q, V(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// h is how far along a to b the nearest point lies; clamping it to the ends gives round caps.
// width is half the stroke's thickness, and a and b must differ because their squared distance
// divides.
float Segment(V p, V a, V b, float width) {
    const V pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - width;
}
// Any simple polygon, points in order.
float Polygon(V p, const V* v, int n) {
    // d holds the least squared distance to an edge, so one square root at the end is enough.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        const V e = v[j] - v[i], w = p - v[i];
        const V b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // The sign flips for each edge that spans p's height and passes on one side of p; an odd
        // number of flips means inside. All three true is an edge going up, all three false one
        // going down, so the corners may run either way round. Pairing >= with < counts a corner
        // level with p only once.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float Star(V p, V c, float outer, float inner) {
    V v[10];
    for (int i = 0; i < 10; ++i) {
        // Starts straight up (pi / 2) and turns 36 degrees a step, so even corners are the points
        // and odd ones the notches.
        const float a = 1.5707963f + float(i) * 0.62831853f;
        const float r = i % 2 ? inner : outer;
        v[i] = c + V(std::cos(a), std::sin(a)) * r;
    }
    return Polygon(p, v, 10);
}
float Triangle(V p, V a, V b, V c) {
    const V v[3] = {a, b, c};
    return Polygon(p, v, 3);
}

// Paints layers over each other, each the inside of a distance function, with
// edges smoothed over one pixel.
class Canvas {
  public:
    explicit Canvas(int size) : size_(size), px_(size_t(size) * size * 4, 0.0f) {}
    void Fill(const std::function<float(V)>& sdf, Color c, bool mirror = false) {
        const float pixel = 2.0f / float(size_);
        for (int j = 0; j < size_; ++j)
            for (int i = 0; i < size_; ++i) {
                // Samples at pixel centres with row 0 at the top: at size 256 a pixel is 0.0078
                // wide and the first centre is about (-0.996, 0.996).
                V p(-1 + (float(i) + 0.5f) * pixel, 1 - (float(j) + 0.5f) * pixel);
                if (mirror) p.x = -p.x;
                // An edge through the pixel's centre covers half of it, and half a pixel further
                // in or out gives 1 or 0. This relies on sdf returning distances in icon units;
                // one that rises faster or slower gives a harder or softer edge.
                const float cover = std::clamp(0.5f - sdf(p) / pixel, 0.0f, 1.0f) * c.a;
                if (cover <= 0) continue;
                float* d = &px_[(size_t(j) * size_ + i) * 4];
                // "Over" in premultiplied form, turned back to straight alpha at the end.
                d[0] = c.r * cover + d[0] * (1 - cover);
                d[1] = c.g * cover + d[1] * (1 - cover);
                d[2] = c.b * cover + d[2] * (1 - cover);
                d[3] = cover + d[3] * (1 - cover);
            }
    }
    // Replaces the size and pixels of out but leaves its other fields as they were.
    void Into(Sprite& out) const {
        out.width = out.height = size_;
        out.rgba.resize(px_.size());
        for (size_t k = 0; k < px_.size(); k += 4) {
            // Pixels no layer touched have zero alpha; they become transparent black instead of
            // dividing by zero.
            const float a = px_[k + 3];
            for (int ch = 0; ch < 3; ++ch)
                out.rgba[k + ch] = uint8_t(
                    std::lround(std::clamp(a > 0 ? px_[k + ch] / a : 0.0f, 0.0f, 1.0f) * 255));
            out.rgba[k + 3] = uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
        }
    }

  private:
    int size_;
    // Premultiplied RGBA, four floats a pixel, rows from the top; all zero is a transparent
    // canvas.
    std::vector<float> px_;
};

const Color kWhite{1, 1, 1, 1};
const Color kGold{1.0f, 0.80f, 0.18f, 1};
const Color kGoldDark{0.86f, 0.55f, 0.08f, 1};
// Lets the colour below through: over kGold, blue becomes 0.55 + 0.18 * 0.45 = 0.63.
const Color kShine{1, 1, 1, 0.55f};

// Later fills cover earlier ones, so the dark disc shows only as a rim 0.16 wide around the
// lighter one.
void Coin(Canvas& c) {
    c.Fill([](V p) { return Circle(p, {0, 0}, 0.94f); }, kGoldDark);
    c.Fill([](V p) { return Circle(p, {0, 0}, 0.78f); }, kGold);
    c.Fill([](V p) { return Box(p, {0, 0}, {0.13f, 0.44f}, 0.12f); }, kGoldDark);
    c.Fill([](V p) { return Circle(p, {-0.38f, 0.4f}, 0.13f); }, kShine);
}
// A five-pointed star reaches further above its centre than below, so the centre sits 0.06 down:
// the outline then runs from about -0.82 to 0.88.
void StarIcon(Canvas& c) {
    c.Fill([](V p) { return Star(p, {0, -0.06f}, 0.92f, 0.42f) - 0.02f; }, {0.96f, 0.6f, 0.1f, 1});
    c.Fill([](V p) { return Star(p, {0, -0.06f}, 0.75f, 0.34f); }, {1.0f, 0.86f, 0.22f, 1});
}
void Pause(Canvas& c) {
    c.Fill(
        [](V p) {
            return std::min(Box(p, {-0.33f, 0}, {0.17f, 0.66f}, 0.08f),
                            Box(p, {0.33f, 0}, {0.17f, 0.66f}, 0.08f));
        },
        kWhite);
}
void Play(Canvas& c) {
    c.Fill(
        [](V p) {
            // Subtracting 0.1 rounds the corners and also moves each side out, the left one to x =
            // -0.52.
            return Triangle(p, {-0.42f, 0.62f}, {-0.42f, -0.62f}, {0.66f, 0}) - 0.1f;
        },
        kWhite);
}
void Lock(Canvas& c) {
    c.Fill(
        [](V p) {
            // The shackle: a half ring over two legs.
            const float ring = p.y > 0.2f
                                   ? std::abs(Circle(p, {0, 0.2f}, 0.38f)) - 0.1f
                                   : std::max(std::abs(std::abs(p.x) - 0.38f) - 0.1f, -0.1f - p.y);
            return ring;
        },
        {0.62f, 0.65f, 0.72f, 1});
    // Must follow the shackle: its legs run down to y = -0.1 and the body's top is at 0.15, so the
    // body hides their feet.
    c.Fill([](V p) { return Box(p, {0, -0.35f}, {0.64f, 0.5f}, 0.14f); }, kGold);
    c.Fill(
        [](V p) {
            return std::min(Circle(p, {0, -0.25f}, 0.13f),
                            Box(p, {0, -0.45f}, {0.05f, 0.16f}, 0.03f));
        },
        {0.45f, 0.28f, 0.05f, 1});
}
void Gift(Canvas& c) {
    const Color red{0.92f, 0.22f, 0.28f, 1}, lid{0.8f, 0.14f, 0.22f, 1},
        ribbon{1.0f, 0.84f, 0.25f, 1};
    // The bow first, so the lid sits over its foot.
    c.Fill(
        [](V p) {
            return std::min(std::abs(Circle(p, {-0.24f, 0.62f}, 0.2f)) - 0.08f,
                            std::abs(Circle(p, {0.24f, 0.62f}, 0.2f)) - 0.08f);
        },
        ribbon);
    c.Fill([](V p) { return Box(p, {0, -0.32f}, {0.72f, 0.56f}, 0.08f); }, red);
    c.Fill([](V p) { return Box(p, {0, 0.3f}, {0.86f, 0.17f}, 0.08f); }, lid);
    // Last, as it crosses both box and lid: it runs from the box's foot at -0.88 to 0.48, just
    // past the lid's top at 0.47.
    c.Fill([](V p) { return Box(p, {0, -0.2f}, {0.13f, 0.68f}); }, ribbon);
}
// Points right; both arrows are painted from it. The shaft ends at x = 0.22, inside the head that
// starts at 0.12, so no gap shows between them.
float ArrowShape(V p) {
    return std::min(Box(p, {-0.28f, 0}, {0.5f, 0.15f}, 0.07f),
                    Triangle(p, {0.12f, 0.6f}, {0.12f, -0.6f}, {0.86f, 0}) - 0.04f);
}
void Close(Canvas& c) {
    c.Fill(
        [](V p) {
            return std::min(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.15f),
                            Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.15f));
        },
        kWhite);
}
void Check(Canvas& c) {
    c.Fill(
        [](V p) {
            // The strokes share the point (-0.18, -0.44), where their round caps form a smooth
            // bend.
            return std::min(Segment(p, {-0.62f, 0.02f}, {-0.18f, -0.44f}, 0.14f),
                            Segment(p, {-0.18f, -0.44f}, {0.66f, 0.52f}, 0.14f));
        },
        kWhite);
}
void Retry(Canvas& c) {
    c.Fill(
        [](V p) {
            // A ring open in its top right quarter, the arrow head pointing into the gap.
            const float ring =
                std::max(std::abs(Circle(p, {0, 0}, 0.6f)) - 0.13f, std::min(p.x, p.y));
            // min(p.x, p.y) is above zero only where both are, so the max above removes just that
            // quarter. The head's base is centred near the ring's radius of 0.6.
            return std::min(ring, Triangle(p, {-0.05f, 0.95f}, {-0.05f, 0.25f}, {0.4f, 0.6f}));
        },
        kWhite);
}
void Home(Canvas& c) {
    c.Fill(
        [](V p) {
            const float roof = Triangle(p, {-0.9f, 0.05f}, {0.9f, 0.05f}, {0, 0.85f}) - 0.04f;
            const float body = Box(p, {0, -0.42f}, {0.6f, 0.48f}, 0.06f);
            const float door = Box(p, {0, -0.6f}, {0.17f, 0.3f}, 0.05f);
            // The door is cut out, not painted, so whatever lies behind the icon shows through it.
            return std::max(std::min(roof, body), -door);
        },
        kWhite);
}
void Video(Canvas& c) {
    c.Fill(
        [](V p) {
            return std::min(Box(p, {-0.18f, 0}, {0.62f, 0.46f}, 0.14f),
                            Triangle(p, {0.42f, 0}, {0.92f, 0.42f}, {0.92f, -0.42f}) - 0.04f);
        },
        kWhite);
    c.Fill(
        [](V p) {
            return Triangle(p, {-0.36f, 0.24f}, {-0.36f, -0.24f}, {0.06f, 0}) - 0.03f;
        },
        {0.2f, 0.6f, 0.95f, 1});
}

struct Entry {
    std::string_view name;
    void (*paint)(Canvas&);
};
void ArrowRight(Canvas& c) {
    c.Fill(ArrowShape, kWhite);
}
void ArrowLeft(Canvas& c) {
    c.Fill(ArrowShape, kWhite, true);
}
void Disc(Canvas& c) {
    // The 0.02 left free is about 2.5 pixels at size 256, room for the smoothed edge.
    c.Fill([](V p) { return Circle(p, {0, 0}, 0.98f); }, kWhite);
}

void Rounded(Canvas& c) {
    c.Fill([](V p) { return Box(p, {0, 0}, {0.98f, 0.98f}, 0.6f); }, kWhite);
}

// To add an icon, write its painter and list it here; Paint and Names both read this table.
const Entry kIcons[] = {
    {"coin", Coin},   {"star", StarIcon}, {"pause", Pause},      {"play", Play},
    {"lock", Lock},   {"gift", Gift},     {"arrow", ArrowRight}, {"arrow_left", ArrowLeft},
    {"close", Close}, {"check", Check},   {"circle", Disc},      {"retry", Retry},
    {"home", Home},   {"video", Video},   {"rounded", Rounded},
};

}  // namespace

// An unknown name leaves out untouched. Sizes below 8 are raised to 8, so read the size from out.
// The border is set for "rounded" alone; for other icons it stays as the caller had it.
bool IconPainter::Paint(std::string_view name, Sprite& out, int size) {
    for (const Entry& e : kIcons) {
        if (e.name != name) continue;
        Canvas c(std::max(8, size));
        e.paint(c);
        c.Into(out);
        if (name == "rounded") {
            // The corner's radius and its smoothed rim stay whole when stretched.
            const int b = int(std::ceil(0.62f * float(out.width) * 0.5f)) + 1;
            for (int& edge : out.border) edge = b;
        }
        return true;
    }
    return false;
}

// Built on the first call and kept; the names view string literals, so they stay valid.
const std::vector<std::string_view>& IconPainter::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const Entry& e : kIcons) n.push_back(e.name);
        return n;
    }();
    return names;
}

}  // namespace platform
