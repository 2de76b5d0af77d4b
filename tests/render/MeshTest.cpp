// The meshes built in code: their extent is what the renderer's fields say, every face winds outwards
// (the renderer culls by winding), and the tube follows its path with the texture along its length.
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/TubeRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::MeshData;
using engine::MeshShape;
using engine::Vec3;

// Triangles whose winding normal points towards the mesh's centre, for shapes that are convex.
int InwardTriangles(const MeshData& mesh, const Vec3& centre) {
    int inward = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position,
                   b = mesh.vertices[mesh.indices[i + 1]].position,
                   c = mesh.vertices[mesh.indices[i + 2]].position;
        const Vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-9f) continue;  // the poles of a sphere
        if (glm::dot(n, (a + b + c) / 3.0f - centre) < 0.0f) ++inward;
    }
    return inward;
}

TEST(MeshTest, PrimitivesHaveTheirSizeAndWindOutwards) {
    struct Case {
        MeshShape shape;
        Vec3 size;
        Vec3 extent;  // expected full extent of the bounds
    };
    const std::vector<Case> cases = {
        {MeshShape::Box, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
        {MeshShape::RoundedBox, {1.0f, 0.5f, 2.0f}, {1.0f, 0.5f, 2.0f}},
        {MeshShape::Sphere, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}},
        {MeshShape::Sphere,
         {0.5f, 2.0f, 9.0f},
         {0.5f, 2.0f, 0.5f}},  // diameter across x and z, height along y
        {MeshShape::Cylinder, {0.4f, 2.0f, 7.0f}, {0.4f, 2.0f, 0.4f}},
        {MeshShape::Capsule, {0.5f, 2.0f, 7.0f}, {0.5f, 2.0f, 0.5f}},
        {MeshShape::Capsule, {1.0f, 0.4f, 7.0f}, {1.0f, 1.0f, 1.0f}},  // never shorter than a sphere
        {MeshShape::Plane, {4.0f, 9.0f, 2.0f}, {4.0f, 0.0f, 2.0f}},
        {MeshShape::Quad, {3.0f, 2.0f, 9.0f}, {3.0f, 2.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const MeshData mesh = engine::BuildPrimitive(c.shape, c.size, 0.15f);
        Vec3 min, max;
        mesh.Bounds(min, max);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(max[axis] - min[axis], c.extent[axis], 0.02f)
                << "shape " << static_cast<int>(c.shape) << " axis " << axis;
        EXPECT_GT(mesh.TriangleCount(), 0);
        if (c.shape != MeshShape::Plane && c.shape != MeshShape::Quad) {
            EXPECT_EQ(InwardTriangles(mesh, Vec3(0.0f)), 0) << "shape " << static_cast<int>(c.shape);
        }
    }
    // Flat shapes face where the renderer expects: the plane up, the quad towards -Z.
    const MeshData plane = engine::BuildPlane({1, 1}), quad = engine::BuildQuad({1, 1});
    EXPECT_EQ(InwardTriangles(plane, Vec3(0, -1, 0)), 0);
    EXPECT_EQ(InwardTriangles(quad, Vec3(0, 0, 1)), 0);
    EXPECT_EQ(engine::BuildPrimitive(MeshShape::None, Vec3(1), 0).TriangleCount(), 0);
}

TEST(MeshTest, OffsetMovesThePrimitive) {
    const MeshData mesh = engine::BuildPrimitive(MeshShape::Box, Vec3(1.0f), 0.0f, {0.0f, 0.5f, 0.0f});
    Vec3 min, max;
    mesh.Bounds(min, max);
    EXPECT_NEAR(min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(max.y, 1.0f, 1e-5f);
}

TEST(MeshTest, TubeRunsAlongItsPathWithTheTextureAlongItsLength) {
    const std::vector<engine::TubePoint> path = {{{0, 0, 0}, 0.1f}, {{1, 0, 0}, 0.1f}, {{1, 1, 0}, 0.1f}};
    const MeshData tube = engine::BuildTube(path, 8, true);
    ASSERT_GT(tube.TriangleCount(), 0);
    float uMin = 1, uMax = 0;
    for (const auto& v : tube.vertices) {
        // Every vertex is on the tube's surface: at its radius from the nearest point of the path.
        const float d1 = glm::length(glm::vec2(v.position.y, v.position.z));  // first span along x
        const float d2 = glm::length(glm::vec2(v.position.x - 1.0f, v.position.z));
        EXPECT_LT(std::min(d1, d2), 0.1001f);
        uMin = std::min(uMin, v.uv.x);
        uMax = std::max(uMax, v.uv.x);
    }
    EXPECT_FLOAT_EQ(uMin, 0.0f);
    EXPECT_FLOAT_EQ(uMax, 1.0f);
    // The side walls wind outwards from the centre line.
    int inward = 0;
    for (std::size_t i = 0; i + 2 < tube.indices.size(); i += 3) {
        const auto& a = tube.vertices[tube.indices[i]];
        const auto& b = tube.vertices[tube.indices[i + 1]];
        const auto& c = tube.vertices[tube.indices[i + 2]];
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(n, a.normal + b.normal + c.normal) < 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0);
    EXPECT_EQ(engine::BuildTube({{{0, 0, 0}, 0.1f}, {{0, 0, 0}, 0.1f}}).TriangleCount(), 0)
        << "no length, no tube";
}

TEST(MeshTest, TubeRendererFollowsItsBonesAndSplitsIntoStrokes) {
    testing_support::TestWorld tw;
    engine::GameObject* root = tw.World().CreateObject("Sign");
    std::vector<engine::Transform*> bones;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* bone = tw.World().CreateObject("B" + std::to_string(i), &root->GetTransform());
        bone->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        bones.push_back(&bone->GetTransform());
    }
    auto* tube = root->AddComponent<engine::TubeRenderer>();
    tube->bones = bones;
    EXPECT_FLOAT_EQ(tube->Length(), 5.0f);
    EXPECT_EQ(tube->BuildWorldMesh().SubMeshCount(), 1);
    tube->breaks = {3};
    EXPECT_EQ(tube->StrokeCount(), 2);
    const MeshData strokes = tube->BuildWorldMesh();
    ASSERT_EQ(strokes.SubMeshCount(), 2);
    EXPECT_GT(strokes.GetSubMesh(0).indexCount, 0u);
    EXPECT_GT(strokes.GetSubMesh(1).indexCount, 0u);

    const auto stamp = tube->PoseStamp();
    EXPECT_EQ(tube->PoseStamp(), stamp) << "nothing moved";
    bones[2]->SetPosition({2, 1, 0});
    EXPECT_NE(tube->PoseStamp(), stamp);
}

}  // namespace

// A rounded edge is built with as few steps as keep it close to its arc: a sharp-looking small edge
// need not cost a big one's triangles, and no edge strays visibly from its curve.
TEST(MeshTest, RoundedEdgesKeepCloseToTheirArcWithFewerStepsWhenSmall) {
    const Vec3 size(0.4f);
    auto build = [&](float radius) { return engine::BuildPrimitive(MeshShape::RoundedBox, size, radius); };
    for (float radius : {0.005f, 0.01f, 0.015f, 0.03f, 0.0425f, 0.05f, 0.1f}) {
        const MeshData mesh = build(radius);
        // How far inside the true rounded surface the middle of any triangle edge lies.
        const Vec3 inner = size * 0.5f - Vec3(radius);
        float worst = 0.0f;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                const Vec3 a = mesh.vertices[mesh.indices[i + k]].position;
                const Vec3 b = mesh.vertices[mesh.indices[i + (k + 1) % 3]].position;
                const Vec3 middle = (a + b) * 0.5f;
                worst = std::max(worst, radius - glm::length(glm::max(glm::abs(middle) - inner, Vec3(0.0f))));
            }
        EXPECT_LE(worst, engine::kRoundedEdgeTolerance) << "radius " << radius;
        EXPECT_EQ(InwardTriangles(mesh, Vec3(0.0f)), 0) << "radius " << radius;
    }
    EXPECT_LT(build(0.01f).TriangleCount() * 3, build(0.15f).TriangleCount());
    // A radius past half the smallest side is clamped before the steps are chosen.
    EXPECT_EQ(build(1.0f).TriangleCount(), build(0.2f).TriangleCount());
}
