#pragma once
// A renderer of a tube laid through a chain of bone transforms: how a cable (a chain of small rigid
// bodies) is drawn over its bodies, and how a neon tube follows its markers. The tube is rebuilt only
// when a bone moved.
//
//   { "type": "TubeRenderer", "bones": ["Joint0", "Joint1", "Joint2"], "radius": 0.04,
//     "materials": ["Cable_Red"] }
//
// `breaks` splits the chain into strokes: each listed bone index starts a new stroke, and stroke i is
// drawn with material slot i (the last slot when there are fewer), so one renderer can draw a sign of
// several parts with one material per part.
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class TubeRenderer : public Renderer {
public:
    std::vector<Transform*> bones;  // the chain it is drawn over: parts of its own template, gone with it
    float radius = 0.04f;
    int sides = 10;
    // Curve samples per span between two bones (1 draws straight spans).
    int subdivisions = 4;
    bool caps = true;
    std::vector<int> breaks;

    // The tube in world space for the bones' current poses.
    MeshData BuildWorldMesh() const;
    // Changes whenever a bone moved or the bones were replaced; the GPU side rebuilds on a change.
    std::uint64_t PoseStamp() const;
    int StrokeCount() const;
    // Length of the centre line through the bones (before smoothing), in world units.
    float Length() const;
};

}  // namespace engine
