#pragma once
// An animation curve: keys of (time, value) with in and out slopes, evaluated by cubic Hermite
// interpolation between neighbouring keys and held flat before the first and after the last key.
//
// Authored in content as a list of keys, each [time, value], [time, value, inTangent, outTangent] or
// {"time": t, "value": v, "inTangent": a, "outTangent": b}, or as an object
//     { "keys": [ ... ], "tangents": "Flat" | "Linear" | "Smooth" }
// where "tangents" fills in the slopes a key does not give (default "Flat": zero slopes). A plain
// number is a constant curve.
#include <optional>
#include <vector>

#include "engine/content/FieldTraits.h"

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

enum class CurveTangents { Flat, Linear, Smooth };

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    static Curve Constant(float value);
    // A straight line from (t0, v0) to (t1, v1), flat beyond both ends.
    static Curve Linear(float t0, float v0, float t1, float v1);
    // Keys with the slopes that `tangents` gives them; the keys' own slopes are replaced.
    static Curve FromPoints(const std::vector<Vec2>& points, CurveTangents tangents);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<CurveKey>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    // Inserts a key in time order (after any key of the same time).
    void AddKey(const CurveKey& key);

    // Computes the slopes of the keys listed in `which` (indices) by the given rule.
    void ComputeTangents(CurveTangents tangents, const std::vector<std::size_t>& which);

private:
    std::vector<CurveKey> _keys;  // ordered by time
};

template <>
struct FieldTraits<Curve> {
    static void Read(Curve& out, const nlohmann::json& value, ReadContext& context);
};

}  // namespace engine
