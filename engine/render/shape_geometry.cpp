// SPDX-License-Identifier: MIT
#include "engine/render/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace paw {
namespace {

constexpr float kPi = 3.14159265358979f;

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Triangulates a convex polygon as a strip zig-zagging down from its top vertex,
/// so each triangle spans a thin horizontal band. SDL's software rasteriser walks
/// every triangle's bounding box: a fan from one corner makes long slivers whose
/// boxes overlap many times over (a rounded panel cost 0.75 ms that way).
void fan(const std::vector<Vec2>& poly, std::vector<Vec2>& out) {
    const std::size_t n = poly.size();
    if (n < 3) return;
    std::size_t top = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (poly[i].y > poly[top].y) top = i;
    }
    std::vector<std::size_t> order{top};
    for (std::size_t k = 1; order.size() < n; ++k) {
        order.push_back((top + k) % n);
        if (order.size() < n) order.push_back((top + n - k) % n);
    }
    for (std::size_t i = 0; i + 2 < n; ++i) {
        out.push_back(poly[order[i]]);
        out.push_back(poly[order[i + 1]]);
        out.push_back(poly[order[i + 2]]);
    }
}

/// Where a ray from the origin along `dir` leaves a convex polygon around the origin.
Vec2 rayExit(const std::vector<Vec2>& poly, Vec2 dir) {
    float best = -1;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const Vec2 e = b - a;
        const float den = cross(dir, e);
        if (std::fabs(den) < 1e-9f) continue;
        const float t = cross(a, e) / den;   // distance along dir
        const float u = cross(a, dir) / den; // position along the edge
        if (t >= 0 && u >= -1e-4f && u <= 1 + 1e-4f && (best < 0 || t < best)) best = t;
    }
    return dir * std::max(best, 0.0f);
}

// Clockwise angle from the pie's start, in 0..2pi.
float clockwiseFrom(float start, Vec2 p) {
    float a = start - std::atan2(p.y, p.x);
    while (a < 0) a += 2 * kPi;
    while (a >= 2 * kPi) a -= 2 * kPi;
    return a;
}

}  // namespace

std::vector<Vec2> shapeOutline(ShapeKind kind, Vec2 half, float cornerRadius, int segments) {
    std::vector<Vec2> out;
    half = {std::max(half.x, 0.0f), std::max(half.y, 0.0f)};
    segments = std::max(segments, 1);
    if (kind == ShapeKind::circle) {
        const int n = segments * 4;
        for (int i = 0; i < n; ++i) {
            const float a = 2 * kPi * float(i) / float(n);
            out.push_back({half.x * std::cos(a), half.y * std::sin(a)});
        }
        return out;
    }
    const float r = kind == ShapeKind::roundRect ? std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y)) : 0.0f;
    if (r <= 0) return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    // Corner centres counter-clockwise from bottom-right, each sweeping a quarter turn.
    const Vec2 centres[4] = {{half.x - r, -half.y + r}, {half.x - r, half.y - r}, {-half.x + r, half.y - r}, {-half.x + r, -half.y + r}};
    for (int c = 0; c < 4; ++c) {
        const float a0 = -kPi / 2 + float(c) * kPi / 2;
        for (int i = 0; i <= segments; ++i) {
            const float a = a0 + (kPi / 2) * float(i) / float(segments);
            out.push_back(centres[c] + Vec2{r * std::cos(a), r * std::sin(a)});
        }
    }
    return out;
}

std::vector<Vec2> clipConvex(const std::vector<Vec2>& polygon, Vec2 normal, float limit) {
    std::vector<Vec2> out;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        const float da = dot(a, normal) - limit, db = dot(b, normal) - limit;
        if (da <= 0) out.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

std::vector<Vec2> filledTriangles(const std::vector<Vec2>& outline, Vec2 half, FillMethod method, int origin,
                                  float amount) {
    std::vector<Vec2> tris;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (method == FillMethod::none || amount >= 1) {
        fan(outline, tris);
        return tris;
    }
    if (amount <= 0) return tris;
    switch (method) {
        case FillMethod::horizontal: {
            const float edge = 2 * half.x * amount;
            fan(origin == 1 ? clipConvex(outline, {-1, 0}, edge - half.x) : clipConvex(outline, {1, 0}, edge - half.x), tris);
            break;
        }
        case FillMethod::vertical: {
            const float edge = 2 * half.y * amount;
            fan(origin == 1 ? clipConvex(outline, {0, -1}, edge - half.y) : clipConvex(outline, {0, 1}, edge - half.y), tris);
            break;
        }
        case FillMethod::radial: {
            const float start = kPi / 2 - float(((origin % 4) + 4) % 4) * kPi / 2;
            const float sweep = 2 * kPi * amount;
            // Even steps over the sweep, plus the outline's own corners inside it so
            // a pie over a rectangle keeps its corners sharp.
            std::vector<float> angles;
            const int steps = std::max(2, int(std::ceil(64 * amount)));
            for (int i = 0; i <= steps; ++i) angles.push_back(sweep * float(i) / float(steps));
            for (Vec2 p : outline) {
                const float a = clockwiseFrom(start, p);
                if (a > 0 && a < sweep) angles.push_back(a);
            }
            std::sort(angles.begin(), angles.end());
            Vec2 prev = rayExit(outline, {std::cos(start), std::sin(start)});
            for (std::size_t i = 1; i < angles.size(); ++i) {
                const float a = start - angles[i];
                const Vec2 p = rayExit(outline, {std::cos(a), std::sin(a)});
                tris.push_back({0, 0});
                tris.push_back(prev);
                tris.push_back(p);
                prev = p;
            }
            break;
        }
        case FillMethod::none: break;
    }
    return tris;
}

std::vector<Vec2> outlineRing(ShapeKind kind, Vec2 half, float cornerRadius, float width, int segments) {
    std::vector<Vec2> tris;
    width = std::min(width, std::min(half.x, half.y));
    if (width <= 0) return tris;
    // The inner edge keeps the outer edge's vertex count, so the two pair up.
    if (kind == ShapeKind::rect) {
        kind = ShapeKind::roundRect;
        cornerRadius = 0;
        segments = 1;
    }
    cornerRadius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    const float innerRadius = std::max(cornerRadius - width, 0.0f);
    std::vector<Vec2> outer, inner;
    if (kind == ShapeKind::roundRect && cornerRadius <= 0) {
        // Square corners still need a vertex per corner step to pair with the inner edge.
        const Vec2 h = half, k{half.x - width, half.y - width};
        outer = {{h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}, {-h.x, -h.y}};
        inner = {{k.x, -k.y}, {k.x, k.y}, {-k.x, k.y}, {-k.x, -k.y}};
    } else {
        outer = shapeOutline(kind, half, cornerRadius, segments);
        if (kind == ShapeKind::roundRect && innerRadius <= 0) {
            // The inner corner is square: every step of a corner meets its corner point.
            const Vec2 k{half.x - width, half.y - width};
            const Vec2 corners[4] = {{k.x, -k.y}, {k.x, k.y}, {-k.x, k.y}, {-k.x, -k.y}};
            for (std::size_t i = 0; i < outer.size(); ++i) inner.push_back(corners[i / std::size_t(segments + 1)]);
        } else {
            inner = shapeOutline(kind, {half.x - width, half.y - width}, innerRadius, segments);
        }
    }
    const std::size_t n = std::min(outer.size(), inner.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        tris.insert(tris.end(), {outer[i], outer[j], inner[j]});
        tris.insert(tris.end(), {outer[i], inner[j], inner[i]});
    }
    return tris;
}

}  // namespace paw
