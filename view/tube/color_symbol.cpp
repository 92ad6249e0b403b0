/*
 * Turns a liquid's colour id into a small mesh, a dark outline under a light fill. SymbolShapeFor
 * picks the shape, and SymbolPieces hands out its convex pieces, built together on first use.
 * BuildSymbol fans each piece into triangles twice, first grown for the outline and then as it is.
 * ColorSymbol::Draw calls Build with the current matrix, which keeps the symbol upright on screen
 * and cuts it to the clip polygon when there is one. The pieces have to be convex, because both
 * the growing and the fans depend on it.
 */
#include "view/tube/color_symbol.h"

#include <array>
#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/render/polygon_clip.h"
#include "engine/scene/node.h"

namespace view {

namespace {

using engine::Vec2;
using Piece = std::vector<Vec2>;
using Pieces = std::vector<Piece>;

constexpr float kPi = 3.14159265358979f;
// The outline's width in unit coordinates (a tenth of the symbol's half size).
constexpr float kOutlineWidth = 0.17f;
// A sharp corner's outline reaches no further than this many widths.
constexpr float kMiterLimit = 2.2f;

// With y pointing down, -90 degrees is the top and the corners run clockwise on screen. Five
// corners from there stand at -90, -18, 54, 126 and 198 degrees.
Piece RegularPolygon(Vec2 centre, float radius, int corners, float startDegrees = -90) {
    Piece p;
    for (int i = 0; i < corners; ++i) {
        const float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * kPi / 180;
        p.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return p;
}

Piece Disc(Vec2 centre, float radius) { return RegularPolygon(centre, radius, 24, 0); }

// A bar from `a` to `b`, `halfWidth` either side.
Piece Bar(Vec2 a, Vec2 b, float halfWidth) {
    // `n` is the bar's direction turned a quarter and scaled to halfWidth. From (0, 0) to (2, 0)
    // with halfWidth 0.5, d is (2, 0) and n is (0, 0.5). The division by length means that `a` and
    // `b` must differ.
    const Vec2 d = b - a;
    const float length = d.Length();
    const Vec2 n = Vec2{-d.y, d.x} * (halfWidth / length);
    return {a + n, b + n, b - n, a - n};
}

Piece Box(float halfWidth, float halfHeight, Vec2 centre = {}) {
    return {centre + Vec2{-halfWidth, -halfHeight}, centre + Vec2{halfWidth, -halfHeight},
            centre + Vec2{halfWidth, halfHeight}, centre + Vec2{-halfWidth, halfHeight}};
}

// A star is not convex, so it is split into a pentagon and five points. The inner corners are
// turned by 36 degrees, half a step, so inner[i] lies between outer[i] and outer[i + 1]. Point i
// therefore stands on inner[i] and the inner corner before it; `(i + 4) % 5` is i - 1 wrapped, so
// point 0 uses corners 0 and 4.
Pieces Star() {
    const Piece outer = RegularPolygon({0, 0.06f}, 0.98f, 5);
    const Piece inner = RegularPolygon({0, 0.06f}, 0.42f, 5, -90 + 36);
    Pieces pieces{inner};
    for (std::size_t i = 0; i < 5; ++i) pieces.push_back({outer[i], inner[i], inner[(i + 4) % 5]});
    return pieces;
}

// The hole rules out a single convex piece, so the band is cut into quads, one per segment. `j`
// wraps to 0 on the last one to close the ring.
Pieces Ring() {
    constexpr int kSegments = 24;
    const Piece outer = RegularPolygon({}, 0.86f, kSegments, 0);
    const Piece inner = RegularPolygon({}, 0.54f, kSegments, 0);
    Pieces pieces;
    for (std::size_t i = 0; i < kSegments; ++i) {
        const std::size_t j = (i + 1) % kSegments;
        pieces.push_back({outer[i], outer[j], inner[j], inner[i]});
    }
    return pieces;
}

// What is left of a disc when a second disc, shifted right, takes its
// bite: row by row, from the outer circle's left edge to the nearer of the
// inner circle's left edge and the outer circle's right edge.
Pieces Crescent() {
    constexpr float kOuter = 0.9f, kInner = 0.78f, kShift = 0.52f, kCentre = 0.2f;
    constexpr int kRows = 20;
    // At y = 0 the outer edge is 0.9 and the bite's left edge is 0.52 - 0.78 = -0.26, so the row
    // runs from -0.9 to -0.26, and from -0.7 to -0.06 once kCentre is added. The max with 0 guards
    // the square root against rounding at the top and bottom rows.
    const auto row = [&](float y) {
        const float outer = std::sqrt(std::max(0.0f, kOuter * kOuter - y * y));
        float right = outer;
        if (std::fabs(y) < kInner) right = std::min(right, kShift - std::sqrt(kInner * kInner - y * y));
        return std::pair{-outer + kCentre, right + kCentre};
    };
    Pieces pieces;
    for (int i = 0; i < kRows; ++i) {
        const float y0 = -kOuter + 2 * kOuter * static_cast<float>(i) / kRows;
        const float y1 = -kOuter + 2 * kOuter * static_cast<float>(i + 1) / kRows;
        const auto [l0, r0] = row(y0);
        const auto [l1, r1] = row(y1);
        Piece p{{l0, y0}, {r0, y0}, {r1, y1}, {l1, y1}};
        pieces.push_back(p);
    }
    return pieces;
}

// Each piece listed must be convex on its own; a shape with a notch or a gap is put together from
// several. Pieces may overlap freely, as the heart's two discs and triangle do.
Pieces MakePieces(SymbolShape shape) {
    switch (shape) {
        case SymbolShape::Circle: return {Disc({}, 0.82f)};
        case SymbolShape::Triangle: return {{{0, -0.9f}, {0.95f, 0.75f}, {-0.95f, 0.75f}}};
        case SymbolShape::Square: return {Box(0.7f, 0.7f)};
        case SymbolShape::Diamond: return {{{0, -0.98f}, {0.75f, 0}, {0, 0.98f}, {-0.75f, 0}}};
        case SymbolShape::Star: return Star();
        case SymbolShape::Cross:
            return {Bar({-0.72f, -0.72f}, {0.72f, 0.72f}, 0.24f), Bar({0.72f, -0.72f}, {-0.72f, 0.72f}, 0.24f)};
        case SymbolShape::Heart:
            return {Disc({-0.44f, -0.34f}, 0.5f),
                    Disc({0.44f, -0.34f}, 0.5f),
                    {{-0.9f, -0.2f}, {0.9f, -0.2f}, {0, 0.88f}}};
        case SymbolShape::Ring: return Ring();
        case SymbolShape::Plus: return {Box(0.9f, 0.26f), Box(0.26f, 0.9f)};
        case SymbolShape::Crescent: return Crescent();
        // The two tips pass each other by 0.04, so the halves overlap at the waist instead of
        // meeting in a single point.
        case SymbolShape::Hourglass:
            return {{{-0.8f, -0.9f}, {0.8f, -0.9f}, {0, 0.02f}}, {{0, -0.02f}, {0.8f, 0.9f}, {-0.8f, 0.9f}}};
        case SymbolShape::Dots:
            return {Disc({0, -0.5f}, 0.36f), Disc({-0.52f, 0.42f}, 0.36f), Disc({0.52f, 0.42f}, 0.36f)};
        // The third piece is a kite laid over the upper ends of both bars, where they meet, which
        // gives the chevron a pointed tip.
        case SymbolShape::Chevron:
            return {Bar({-0.78f, 0.5f}, {0.05f, -0.42f}, 0.24f),
                    Bar({0.78f, 0.5f}, {-0.05f, -0.42f}, 0.24f),
                    {{0, -0.76f}, {0.26f, -0.5f}, {0, -0.18f}, {-0.26f, -0.5f}}};
        case SymbolShape::Bar: return {Box(0.92f, 0.3f)};
        case SymbolShape::Pause: return {Box(0.2f, 0.8f, {-0.4f, 0}), Box(0.2f, 0.8f, {0.4f, 0})};
        case SymbolShape::Arrow:
            return {{{0, -0.95f}, {0.82f, -0.08f}, {-0.82f, -0.08f}}, Box(0.26f, 0.55f, {0, 0.38f})};
    }
    return {};
}

// The convex piece grown outwards by `width` along every edge, with its
// sharp corners cut back to the miter limit.
Piece Grown(const Piece& piece, float width) {
    const std::size_t n = piece.size();
    Vec2 centroid{};
    for (const Vec2 p : piece) centroid += p;
    centroid = centroid / static_cast<float>(n);
    // The outward unit normal of the edge from corner i to the next. The pieces are listed in both
    // windings (a Bar runs the other way round from a RegularPolygon), so the side is decided by
    // the centroid, which lies inside a convex piece.
    const auto outward = [&](std::size_t i) {
        const Vec2 a = piece[i], b = piece[(i + 1) % n];
        const Vec2 d = b - a;
        const float length = d.Length();
        // Doubled corners, as in a crescent row of no width, make an edge without length; the zero
        // normal avoids the division and leaves the corner to its other edge.
        if (length < 1e-6f) return Vec2{};
        Vec2 normal{d.y / length, -d.x / length};
        if (engine::Dot(normal, a - centroid) < 0) normal = normal * -1.0f;
        return normal;
    };
    Piece grown;
    for (std::size_t i = 0; i < n; ++i) {
        // Corner i lies between edge i - 1 and edge i; adding n before the modulo keeps the
        // unsigned index from wrapping at i = 0.
        const Vec2 before = outward((i + n - 1) % n), after = outward(i);
        Vec2 sum = before + after;
        const float lengthSq = engine::Dot(sum, sum);
        // The two normals cancel, so there is no direction to grow in and the corner stays where
        // it is.
        if (lengthSq < 1e-8f) {
            grown.push_back(piece[i]);
            continue;
        }
        // The miter: where the two grown edges meet.
        const float reach = width * 2 / std::max(lengthSq, 1e-4f);
        // At a square's corner the normals (0, -1) and (1, 0) add up to (1, -1), with lengthSq 2,
        // so the reach equals width and the corner moves by (width, -width). That is about 1.41
        // widths, below the limit. Corners sharper than about 54 degrees would go past 2.2 widths
        // and are held there.
        sum = sum * std::min(reach, kMiterLimit * width / std::sqrt(lengthSq));
        grown.push_back(piece[i] + sum);
    }
    return grown;
}

// Places a piece through the frame's axes and fans it from its first corner, which covers exactly
// the piece only because it is convex.
void AppendFan(const Piece& piece, Vec2 centre, float scale, const LevelFrame& frame, engine::Color color,
               std::vector<engine::Vertex>& vertices, std::vector<int>& indices) {
    if (piece.size() < 3) return;
    // The buffers collect many pieces, so indices start from the vertices already there: a quad
    // added after 4 vertices gives 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(vertices.size());
    for (const Vec2 p : piece)
        vertices.push_back({centre + (frame.along * p.x + frame.down * p.y) * scale, color, {0, 0}});
    for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i)
        indices.insert(indices.end(), {base, base + i, base + i + 1});
}

}  // namespace

SymbolShape SymbolShapeFor(int colorId) {
    // The second modulo handles negative ids, whose remainder in C++ is negative: -1 gives -1,
    // then 15, and 15 stays. Id 17 gives 1.
    return static_cast<SymbolShape>(((colorId % kSymbolShapeCount) + kSymbolShapeCount) % kSymbolShapeCount);
}

const char* SymbolShapeName(SymbolShape shape) {
    // Indexed by the enum's value, so the names must keep the order of SymbolShape.
    static constexpr std::array<const char*, kSymbolShapeCount> kNames{"circle",  "triangle", "square",    "diamond",
                                                                       "star",    "cross",    "heart",     "ring",
                                                                       "plus",    "crescent", "hourglass", "dots",
                                                                       "chevron", "bar",      "pause",     "arrow"};
    return kNames[static_cast<std::size_t>(shape)];
}

const std::vector<std::vector<engine::Vec2>>& SymbolPieces(SymbolShape shape) {
    // Built once, on the first call; the references returned stay valid afterwards, so callers may
    // hold on to them.
    static const std::array<Pieces, kSymbolShapeCount> kAll = [] {
        std::array<Pieces, kSymbolShapeCount> all;
        for (int i = 0; i < kSymbolShapeCount; ++i)
            all[static_cast<std::size_t>(i)] = MakePieces(static_cast<SymbolShape>(i));
        return all;
    }();
    return kAll[static_cast<std::size_t>(shape)];
}

void BuildSymbol(SymbolShape shape, engine::Vec2 centre, float size, const LevelFrame& frame,
                 std::vector<engine::Vertex>& vertices, std::vector<int>& indices) {
    const Pieces& pieces = SymbolPieces(shape);
    // The outline's pieces all go under the fill's, so where pieces join
    // the fill runs on unbroken.
    const float scale = size / (2 * (1 + kOutlineWidth));
    // The scale puts an edge at unit distance 1, with its 0.17 of outline, at size / 2 from the
    // centre: size 40 gives about 17.1, and 1.17 times that is 20.
    for (const Piece& piece : pieces)
        AppendFan(Grown(piece, kOutlineWidth), centre, scale, frame, ColorSymbol::kOutline, vertices, indices);
    for (const Piece& piece : pieces) AppendFan(piece, centre, scale, frame, ColorSymbol::kFill, vertices, indices);
}

void ColorSymbol::Build(const engine::Affine& toPixels, std::vector<engine::Vertex>& vertices,
                        std::vector<int>& indices) const {
    vertices.clear();
    indices.clear();
    // The buffers are cleared before this test, so a symbol without a colour leaves an empty mesh
    // and not the previous one.
    if (colorId < 0 || size <= 0) return;
    const LevelFrame upright = ScreenLevelFrame(toPixels);
    if (clipPolygon.size() < 3) {
        BuildSymbol(SymbolShapeFor(colorId), {}, size, upright, vertices, indices);
        return;
    }
    // The uncut mesh goes into member buffers, which keep their memory from one draw to the next.
    // The caller's buffers must be different ones, which is why Draw passes m_Clipped and
    // m_ClippedIndices.
    m_Vertices.clear();
    m_Indices.clear();
    BuildSymbol(SymbolShapeFor(colorId), {}, size, upright, m_Vertices, m_Indices);
    engine::ClipTriangles(m_Vertices, m_Indices, clipPolygon, vertices, indices);
}

void ColorSymbol::Draw(engine::DrawContext& context) const {
    if (color.a <= 0) return;
    Build(context.Matrix(), m_Clipped, m_ClippedIndices);
    // A clip polygon that misses the symbol entirely leaves no triangles, and then there is
    // nothing to submit.
    if (!m_ClippedIndices.empty()) context.DrawMesh(m_Clipped, m_ClippedIndices, nullptr, color);
}

ColorSymbol& AddColorSymbol(engine::Node& parent, float size) {
    engine::Node& node = parent.AddChild("Symbol");
    // No rectangle of its own: it is drawn around its origin.
    node.transform.sizeDelta = {};
    auto& symbol = node.AddComponent<ColorSymbol>();
    symbol.size = size;
    // To show the symbol, a caller has to set colorId, which starts at -1, and also activate the
    // node.
    node.SetActive(false);
    return symbol;
}

}  // namespace view
