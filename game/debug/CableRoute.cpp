#include "game/debug/CableRoute.h"

#include <algorithm>
#include <limits>

namespace game {
namespace {

// Whether segment pq passes through the open rectangle r (touching its edges or corners is fine).
bool Crosses(engine::Vec2 p, engine::Vec2 q, const FloorRect& r) {
    // Clip the segment to the rectangle (Liang-Barsky) and look at what is left strictly inside.
    float t0 = 0.0f, t1 = 1.0f;
    const engine::Vec2 d = q - p;
    const float eps = 1e-5f;
    auto clip = [&](float denom, float num) {
        if (std::abs(denom) < 1e-12f) return num > -eps;  // parallel: inside the slab unless outside
        const float t = num / denom;
        if (denom > 0.0f)
            t1 = std::min(t1, t);
        else
            t0 = std::max(t0, t);
        return t0 < t1;
    };
    if (!clip(-d.x, p.x - r.min.x - eps) || !clip(d.x, r.max.x - eps - p.x) ||
        !clip(-d.y, p.y - r.min.y - eps) || !clip(d.y, r.max.y - eps - p.y))
        return false;
    return t1 - t0 > 1e-6f;
}

}  // namespace

CableRoute::CableRoute(std::vector<FloorRect> obstacles, float thickness) : _rects(std::move(obstacles)) {
    for (FloorRect& r : _rects) {
        r.min -= engine::Vec2(thickness);
        r.max += engine::Vec2(thickness);
    }
}

bool CableRoute::Clear(engine::Vec2 p, engine::Vec2 q, engine::Vec2 a, engine::Vec2 b) const {
    for (const FloorRect& r : _rects) {
        // The obstacle an end sits in does not stop the way out of it.
        if (r.Contains(a) || r.Contains(b)) continue;
        if (Crosses(p, q, r)) return false;
    }
    return true;
}

float CableRoute::Length(engine::Vec2 a, engine::Vec2 b) const {
    if (Clear(a, b, a, b)) return glm::distance(a, b);
    std::vector<engine::Vec2> nodes{a, b};
    const float out = 1e-3f;  // corners just outside, so that a way along an edge counts as clear
    for (const FloorRect& r : _rects) {
        if (r.Contains(a) || r.Contains(b)) continue;
        nodes.push_back({r.min.x - out, r.min.y - out});
        nodes.push_back({r.max.x + out, r.min.y - out});
        nodes.push_back({r.min.x - out, r.max.y + out});
        nodes.push_back({r.max.x + out, r.max.y + out});
    }
    // Dijkstra over the corners (a board has a handful of boxes).
    const std::size_t n = nodes.size();
    std::vector<float> best(n, std::numeric_limits<float>::infinity());
    std::vector<bool> done(n, false);
    best[0] = 0.0f;
    for (std::size_t round = 0; round < n; ++round) {
        std::size_t u = n;
        for (std::size_t i = 0; i < n; ++i)
            if (!done[i] && (u == n || best[i] < best[u])) u = i;
        if (u == n || best[u] == std::numeric_limits<float>::infinity()) break;
        if (u == 1) return best[1];
        done[u] = true;
        for (std::size_t v = 0; v < n; ++v) {
            if (done[v]) continue;
            const float w = glm::distance(nodes[u], nodes[v]);
            if (best[u] + w < best[v] && Clear(nodes[u], nodes[v], a, b)) best[v] = best[u] + w;
        }
    }
    return best[1];
}

float CableRoute::Length(const engine::Vec3& a, const engine::Vec3& b) const {
    // Height: a plug sits up in a socket, its cable lies on the floor; the climb is part of the way.
    const float flat = Length(engine::Vec2(a.x, a.z), engine::Vec2(b.x, b.z));
    const float rise = std::abs(a.y - b.y);
    return std::sqrt(flat * flat + rise * rise);
}

}  // namespace game
