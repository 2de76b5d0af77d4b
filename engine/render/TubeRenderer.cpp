#include "engine/render/TubeRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

int TubeRenderer::StrokeCount() const {
    int count = 1;
    for (int b : breaks)
        if (b > 0 && b < static_cast<int>(bones.size())) ++count;
    return count;
}

MeshData TubeRenderer::BuildWorldMesh() const {
    MeshData mesh;
    std::vector<int> starts{0};
    for (int b : breaks)
        if (b > 0 && b < static_cast<int>(bones.size())) starts.push_back(b);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    starts.push_back(static_cast<int>(bones.size()));
    for (std::size_t s = 0; s + 1 < starts.size(); ++s) {
        std::vector<TubePoint> points;
        for (int i = starts[s]; i < starts[s + 1]; ++i)
            if (bones[static_cast<std::size_t>(i)])
                points.push_back({bones[static_cast<std::size_t>(i)]->Position(), radius});
        AppendTube(mesh, SmoothPath(points, subdivisions), sides, caps);
    }
    return mesh;
}

std::uint64_t TubeRenderer::PoseStamp() const {
    // Each bone's version and identity folded together: any move, or a different bone list, changes it.
    std::uint64_t stamp = 1469598103934665603ull ^ bones.size();
    for (const Transform* bone : bones) {
        const std::uint64_t part =
            bone ? (reinterpret_cast<std::uintptr_t>(bone) * 31u + bone->Version()) : 7u;
        stamp = (stamp ^ part) * 1099511628211ull;
    }
    stamp ^= static_cast<std::uint64_t>(sides) << 48 ^ static_cast<std::uint64_t>(subdivisions) << 40;
    std::uint32_t r;
    static_assert(sizeof(r) == sizeof(radius));
    std::memcpy(&r, &radius, sizeof(r));
    return stamp ^ (static_cast<std::uint64_t>(r) << 8);
}

float TubeRenderer::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < bones.size(); ++i)
        if (bones[i - 1] && bones[i]) length += glm::distance(bones[i - 1]->Position(), bones[i]->Position());
    return length;
}

static const auto registration = RegisterComponent<TubeRenderer>("TubeRenderer")
                                     .Extends<Renderer>()
                                     .Field("bones", &TubeRenderer::bones)
                                     .Field("radius", &TubeRenderer::radius)
                                     .Field("sides", &TubeRenderer::sides)
                                     .Field("subdivisions", &TubeRenderer::subdivisions)
                                     .Field("caps", &TubeRenderer::caps)
                                     .Field("breaks", &TubeRenderer::breaks);

}  // namespace engine
