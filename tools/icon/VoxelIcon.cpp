/*
 * Each filled voxel gives up its exposed sides as quads, which a fixed view turns, a fit scales to
 * the tile and a depth-buffered raster fills as two triangles each. The raster's alpha then serves
 * as the silhouette from which the dark rim is grown. Compositing runs back to front at each
 * pixel: tile, ground shadow, rim, model. All of this happens at four times the output size with
 * premultiplied colours; only the last step averages the samples and divides the alpha back out.
 */
#include "tools/icon/VoxelIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "scene/VoxelModel.h"

namespace {

struct V3 {
    float x = 0, y = 0, z = 0;
};
V3 operator*(V3 a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Needs a non-zero vector, since it divides by the length.
V3 Normalised(V3 a) {
    return a * (1.0f / std::sqrt(Dot(a, a)));
}

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

// Works only on premultiplied colours: black at alpha 0.5 over opaque white gives 0 + 1 * 0.5 =
// 0.5 in each channel and alpha 1.
Rgba Over(Rgba top, Rgba under) {
    const float k = 1 - top.a;
    return {top.r + under.r * k, top.g + under.g * k, top.b + under.b * k, top.a + under.a * k};
}

float Smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// One visible voxel face: four corners in model space, counter-clockwise seen
// from outside, its normal and its colour.
struct Face {
    // The order matters beyond the winding: DrawVoxelIcon gives these corners the face positions
    // (0,0), (1,0), (1,1) and (0,1).
    std::array<V3, 4> p;
    V3 n;
    platform::Color color;
};

// Anything outside the grid counts as empty, so outer voxels get their faces and callers may ask
// for index -1. Rows and layers may differ in length, hence the check against each one's own size.
bool Filled(const VoxelModel& m, int layer, int row, int col) {
    if (layer < 0 || layer >= int(m.layers.size())) return false;
    const auto& rows = m.layers[size_t(layer)];
    if (row < 0 || row >= int(rows.size())) return false;
    const std::string& line = rows[size_t(row)];
    return col >= 0 && col < int(line.size()) && line[size_t(col)] != '.';
}

// The first palette entry with the key wins; a key without an entry shows up as magenta.
platform::Color ColourOf(const VoxelModel& m, char key) {
    for (const auto& e : m.palette)
        if (e.key == key) return e.color;
    return {1, 0, 1, 1};
}

// Faces between a voxel and empty space. x runs with the columns (the way the
// character looks), y up, z towards the viewer (layer 0 is the front).
std::vector<Face> VisibleFaces(const VoxelModel& m, int& width, int& height) {
    width = 0;
    height = 0;
    for (const auto& rows : m.layers) {
        height = std::max(height, int(rows.size()));
        for (const auto& line : rows) width = std::max(width, int(line.size()));
    }
    // Centres the model on the origin, so the view turns it about its middle. With 2 layers cz is
    // -1: layer 0 spans z 0 to 1 and layer 1 spans -1 to 0.
    const float cx = float(width) / 2, cy = float(height) / 2, cz = -float(m.layers.size()) / 2;
    std::vector<Face> faces;
    for (int l = 0; l < int(m.layers.size()); ++l)
        for (int r = 0; r < int(m.layers[size_t(l)].size()); ++r)
            for (int c = 0; c < int(m.layers[size_t(l)][size_t(r)].size()); ++c) {
                if (!Filled(m, l, r, c)) continue;
                const platform::Color col = ColourOf(m, m.layers[size_t(l)][size_t(r)][size_t(c)]);
                const float x0 = float(c) - cx, x1 = x0 + 1;
                // Row 0 is the top. With height 4, row 0 spans y 1 to 2 and row 3 spans -2 to -1;
                // a layer with fewer rows lines up at the top.
                const float y1 = float(height - r) - cy, y0 = y1 - 1;
                const float z1 = -float(l) - cz, z0 = z1 - 1;
                auto add = [&](bool open, V3 n, V3 a, V3 b, V3 cc, V3 d) {
                    if (open) faces.push_back({{a, b, cc, d}, n, col});
                };
                add(!Filled(m, l - 1, r, c), {0, 0, 1}, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1},
                    {x0, y1, z1});
                add(!Filled(m, l + 1, r, c), {0, 0, -1}, {x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0},
                    {x1, y1, z0});
                add(!Filled(m, l, r, c + 1), {1, 0, 0}, {x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0},
                    {x1, y1, z1});
                add(!Filled(m, l, r, c - 1), {-1, 0, 0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1},
                    {x0, y1, z0});
                add(!Filled(m, l, r - 1, c), {0, 1, 0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0},
                    {x0, y1, z0});
                add(!Filled(m, l, r + 1, c), {0, -1, 0}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1},
                    {x0, y0, z1});
            }
    return faces;
}

// Turned a third towards its running side and seen a little from above, so the
// front, the side it looks to and the top all show.
V3 View(V3 p) {
    // With these angles the front, +x and top normals get a view z of about 0.77, 0.49 and 0.41,
    // all positive and so facing the viewer.
    constexpr float kYaw = 0.56f, kPitch = 0.42f;
    const float cy = std::cos(kYaw), sy = std::sin(kYaw), cp = std::cos(kPitch),
                sp = std::sin(kPitch);
    // Yaw about the vertical axis comes first, then pitch about the screen's horizontal one. There
    // is no perspective: x and y are used as they are, and a larger z is nearer.
    const V3 a{p.x * cy - p.z * sy, p.y, p.x * sy + p.z * cy};
    return {a.x, a.y * cp - a.z * sp, a.y * sp + a.z * cp};
}

// Keeps the nearest colour at each pixel, so faces can come in any order. Pixels no triangle
// reaches keep alpha 0, which is what marks the silhouette later.
class Raster {
  public:
    Raster(int size)
        : size_(size), colour_(size_t(size) * size), depth_(size_t(size) * size, -1e9f) {}

    // A triangle with a per-corner face position (u, v) for the voxel's edges.
    void Triangle(const std::array<V3, 3>& s, const std::array<float, 6>& uv, platform::Color c,
                  float shade) {
        const float area = Edge(s[0], s[1], s[2]);
        if (area == 0) return;  // edge-on; either winding fills, the depth test sorts
        // Clamping the bounding box to the raster keeps the buffer indices in range for triangles
        // that reach outside it.
        const int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        const int x1 = std::min(size_ - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        const int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        const int y1 = std::min(size_ - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const V3 p{float(x) + 0.5f, float(y) + 0.5f, 0};
                // Each weight is 1 at its own corner and 0 on the opposite side. Dividing by the
                // signed area makes all three positive inside for either winding.
                const float w0 = Edge(s[1], s[2], p) / area, w1 = Edge(s[2], s[0], p) / area,
                            w2 = Edge(s[0], s[1], p) / area;
                // A weight of exactly 0 is kept, so a pixel centre on the diagonal shared by a
                // face's two triangles is not left as a hole.
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
                float& d = depth_[size_t(y) * size_ + x];
                // At equal depth the triangle drawn first stays.
                if (z <= d) continue;
                d = z;
                const float u = w0 * uv[0] + w1 * uv[2] + w2 * uv[4];
                const float v = w0 * uv[1] + w1 * uv[3] + w2 * uv[5];
                // A soft seam where two voxels meet keeps the model readable as cubes.
                const float edge = std::min({u, 1 - u, v, 1 - v});
                // The distance is to the quad's own sides, so its diagonal shows no seam. The
                // shade is 0.9 of full at a side, 0.95 at 0.05 of a voxel inwards and full from
                // 0.1 on.
                const float k = shade * (0.9f + 0.1f * Smoothstep(0.0f, 0.1f, edge));
                colour_[size_t(y) * size_ + x] = {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k),
                                                  std::min(1.0f, c.b * k), 1};
            }
    }

    const std::vector<Rgba>& colour() const { return colour_; }

  private:
    // Screen y grows downwards, so a counter-clockwise face has a positive area here.
    static float Edge(V3 a, V3 b, V3 p) {
        // Twice the signed area of a, b and p, and 0 when they lie on one line.
        return (p.x - a.x) * (a.y - b.y) - (p.y - a.y) * (a.x - b.x);
    }

    int size_;
    std::vector<Rgba> colour_;
    std::vector<float> depth_;
};

// The character's silhouette grown by radius pixels (a square reach, done in
// two passes), for a dark rim that keeps it readable on any panel.
std::vector<float> Grown(const std::vector<Rgba>& c, int size, int radius) {
    // The second pass must read the first one's result, not the source: that is how one opaque
    // pixel becomes a full square of 2 * radius + 1 a side instead of a cross.
    std::vector<float> row(c.size()), out(c.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float m = 0;
            for (int k = std::max(0, x - radius); k <= std::min(size - 1, x + radius) && m < 1; ++k)
                m = std::max(m, c[size_t(y) * size + k].a);
            row[size_t(y) * size + x] = m;
        }
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            float m = 0;
            for (int k = std::max(0, y - radius); k <= std::min(size - 1, y + radius) && m < 1; ++k)
                m = std::max(m, row[size_t(k) * size + x]);
            out[size_t(y) * size + x] = m;
        }
    return out;
}

// The tile: a rounded square, the game's sky fading down to a green ground.
Rgba Tile(float x, float y, float size) {
    const float margin = size * 0.04f, radius = size * 0.2f;
    const float half = size / 2 - margin;
    // How far the point lies beyond the straight part of the sides, 0 within it. For size 100 the
    // straight part reaches 26 from the centre and the radius is 20: (10,10) gives 14 and 14,
    // length 19.8, inside; (9,9) gives 21.2, outside.
    const float qx = std::max(std::abs(x - size / 2) - (half - radius), 0.0f);
    const float qy = std::max(std::abs(y - size / 2) - (half - radius), 0.0f);
    if (std::sqrt(qx * qx + qy * qy) > radius) return {};
    // Runs from 0 at the tile's top edge to 1 at its bottom, not over the whole image.
    const float t = (y - margin) / (2 * half);
    const float ground = 0.8f;
    Rgba c;
    if (t < ground) {
        const float k = t / ground;
        c = {0.33f + (0.80f - 0.33f) * k, 0.64f + (0.92f - 0.64f) * k, 0.97f + (1.0f - 0.97f) * k,
             1};
    } else {
        c = t < ground + 0.025f ? Rgba{0.55f, 0.85f, 0.36f, 1} : Rgba{0.42f, 0.73f, 0.27f, 1};
    }
    return c;
}

}  // namespace

// The model needs at least one filled voxel, or there are no bounds to fit; main turns away an
// empty one. Working buffers hold 16 samples for each output pixel.
std::vector<uint8_t> DrawVoxelIcon(const VoxelModel& model, int size) {
    constexpr int kSuper = 4;
    const int big = size * kSuper;
    int w = 0, h = 0;
    const std::vector<Face> faces = VisibleFaces(model, w, h);

    // Fit the turned model into the tile, standing on its ground.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Face& f : faces)
        for (const V3& p : f.p) {
            const V3 v = View(p);
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        }
    // One scale for both axes keeps the cubes undistorted; the longer side takes 64% of the image.
    // A view 10 wide and 20 high at big = 2048 gets 1310.72 / 20, about 65.5 samples per voxel.
    const float scale = float(big) * 0.64f / std::max(maxX - minX, maxY - minY);
    const float ox = float(big) / 2 - (minX + maxX) / 2 * scale;
    // Repeats Tile's margin, inner height and ground level, so a change there has to be made here
    // too.
    const float groundY = float(big) * (0.04f + 0.92f * 0.8f);
    // Its lowest corner stands a little into the grass.
    const float oy = groundY + float(big) * 0.02f + minY * scale;

    const V3 light = Normalised({0.25f, 0.9f, 0.55f});
    Raster raster(big);
    for (const Face& f : faces) {
        std::array<V3, 4> s;
        for (int i = 0; i < 4; ++i) {
            const V3 v = View(f.p[size_t(i)]);
            // Screen y grows downwards, hence the minus. Depth stays unscaled because only its
            // order counts.
            s[size_t(i)] = {ox + v.x * scale, oy - v.y * scale, v.z};
        }
        // The light is fixed to the model, as the normals are not turned by View. The top gets
        // about 0.99, the front 0.85, the +x side 0.72, and faces turned away 0.62.
        const float shade = 0.62f + 0.45f * std::max(0.0f, Dot(f.n, light));
        raster.Triangle({s[0], s[1], s[2]}, {0, 0, 1, 0, 1, 1}, f.color, shade);
        raster.Triangle({s[0], s[2], s[3]}, {0, 0, 1, 1, 0, 1}, f.color, shade);
    }
    const std::vector<Rgba>& model_ = raster.colour();
    const std::vector<float> rim = Grown(model_, big, std::max(1, big / 90));

    std::vector<Rgba> pixels(model_.size());
    // The half-width is 0.55 of the model's width, so the shadow shows a little past both sides.
    const float shadowX = float(big) / 2, shadowRx = (maxX - minX) * scale * 0.55f,
                shadowRy = float(big) * 0.035f;
    for (int y = 0; y < big; ++y)
        for (int x = 0; x < big; ++x) {
            const size_t i = size_t(y) * big + x;
            Rgba c = Tile(float(x) + 0.5f, float(y) + 0.5f, float(big));
            if (c.a > 0) {
                // A soft shadow on the ground under the character.
                const float dx = (float(x) - shadowX) / shadowRx,
                            dy = (float(y) - groundY - float(big) * 0.02f) / shadowRy;
                // Full strength of 0.3 up to 0.4 of the ellipse's radius, fading to nothing at its
                // rim.
                const float s = 0.3f * (1 - Smoothstep(0.4f, 1.0f, std::sqrt(dx * dx + dy * dy)));
                c = Over({0, 0, 0, s}, c);
            }
            // The colour is multiplied by r because Over expects it premultiplied. The rim is not
            // limited to the tile, and the model drawn next covers its inner part.
            const float r = rim[i] * 0.9f;
            c = Over({0.1f * r, 0.16f * r, 0.27f * r, r}, c);
            pixels[i] = Over(model_[i], c);
        }

    std::vector<uint8_t> out(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgba sum;
            for (int j = 0; j < kSuper; ++j)
                for (int i = 0; i < kSuper; ++i) {
                    const Rgba& p = pixels[size_t(y * kSuper + j) * big + size_t(x * kSuper + i)];
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
            const float n = float(kSuper * kSuper);
            const float a = sum.a / n;
            uint8_t* o = &out[(size_t(y) * size + x) * 4];
            auto byte = [](float v) {
                return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            // Output alpha is straight, so the average is divided by it: 8 of 16 samples opaque at
            // 0.5 give 0.25 / 0.5 = 0.5, and clear samples don't darken the edge. The test avoids
            // dividing by zero.
            o[0] = byte(a > 0 ? sum.r / n / a : 0);
            o[1] = byte(a > 0 ? sum.g / n / a : 0);
            o[2] = byte(a > 0 ? sum.b / n / a : 0);
            o[3] = byte(a);
        }
    return out;
}
