/*
 * Keeps keys sorted by time, fills in slopes from neighbouring keys, and evaluates between the two
 * keys around a time. The reading half turns a number, a list or an object from JSON into a curve,
 * noting which keys came without slopes so that the tangent rule touches only those. Slopes depend
 * on neighbours, so they are computed after all keys are in place.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"

namespace engine {

Curve::Curve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
    // Stable, so keys of equal time keep the order they were given in, which decides the value on
    // each side of a step. Evaluate's binary search needs this ordering.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Constant(float value) {
    return Curve({CurveKey{0.0f, value, 0.0f, 0.0f}});
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    return FromPoints({Vec2(t0, v0), Vec2(t1, v1)}, CurveTangents::Linear);
}

Curve Curve::FromPoints(const std::vector<Vec2>& points, CurveTangents tangents) {
    std::vector<CurveKey> keys;
    keys.reserve(points.size());
    for (const Vec2& p : points) keys.push_back({p.x, p.y, 0.0f, 0.0f});
    // The constructor sorts, so slopes are computed on the curve and not on the points as passed
    // in.
    Curve curve(std::move(keys));
    std::vector<std::size_t> all(curve._keys.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    curve.ComputeTangents(tangents, all);
    return curve;
}

void Curve::AddKey(const CurveKey& key) {
    // Neighbouring slopes are left as they were, and the indices of later keys move up by one; a
    // caller wanting fitted slopes must run ComputeTangents again.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    _keys.insert(at, key);
}

namespace {
float Slope(const CurveKey& a, const CurveKey& b) {
    const float dt = b.time - a.time;
    // Keys of equal time form a step with no finite slope; 0 avoids dividing by zero.
    return dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
}
}  // namespace

// Reads only times and values of neighbours, never their slopes, so the order of `which` does not
// matter. Indices past the end are skipped.
void Curve::ComputeTangents(CurveTangents tangents, const std::vector<std::size_t>& which) {
    const std::size_t n = _keys.size();
    for (std::size_t i : which) {
        if (i >= n) continue;
        CurveKey& key = _keys[i];
        if (tangents == CurveTangents::Flat) {
            key.inTangent = key.outTangent = 0.0f;
            continue;
        }
        const bool hasPrev = i > 0;
        const bool hasNext = i + 1 < n;
        // An end key borrows the slope of its only segment for both sides, and a lone key gets 0.
        // For keys (0,0), (1,2), (3,2) the middle key has in 2 and out 0: Linear keeps both,
        // Smooth gives it 1 on each side.
        const float in = hasPrev ? Slope(_keys[i - 1], key) : (hasNext ? Slope(key, _keys[i + 1]) : 0.0f);
        const float out = hasNext ? Slope(key, _keys[i + 1]) : in;
        if (tangents == CurveTangents::Linear) {
            key.inTangent = in;
            key.outTangent = out;
        } else {
            // The end keys of a smooth curve lie flat so that the held value joins without a kink.
            const float smooth = hasPrev && hasNext ? 0.5f * (in + out) : 0.0f;
            key.inTangent = key.outTangent = smooth;
        }
    }
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // NaN fails both range tests below, and the search would then return end(), which must not be
    // dereferenced.
    if (std::isnan(time)) return _keys.front().value;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The first key later than `time`; keys of equal time make a step, the later one wins.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    // The two range tests put `time` strictly between the first and last key, so `next` is neither
    // begin() nor end() and both neighbours exist.
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // Position within the segment, from 0 at a to 1 at b. The slopes are per unit of time, so they
    // are multiplied by dt below to match. Between (0,0) and (2,4) at time 0.5, s is 0.25: flat
    // slopes give 0.15625 * 4 = 0.625, while slopes of 2 add 0.375 and give 1, the straight line.
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

namespace {

float Number(const nlohmann::json& value, ReadContext& context) {
    return detail::ReadNumber(value, context);
}

// Reads one key; says whether it carried its own slopes.
bool ReadKey(CurveKey& key, const nlohmann::json& value, ReadContext& context) {
    if (value.is_array()) {
        if (value.size() != 2 && value.size() != 4)
            context.Fail(
                "a curve key is [time, value] or [time, value, inTangent, outTangent], found a list of " +
                std::to_string(value.size()));
        // Each number gets its own context, so that a fault is reported at its index and not at
        // the whole key.
        ReadContext t = context.At(std::size_t{0}), v = context.At(std::size_t{1});
        key.time = Number(value[0], t);
        key.value = Number(value[1], v);
        if (value.size() == 2) return false;
        ReadContext i = context.At(std::size_t{2}), o = context.At(std::size_t{3});
        key.inTangent = Number(value[2], i);
        key.outTangent = Number(value[3], o);
        return true;
    }
    if (!value.is_object()) context.Fail(std::string("expected a curve key, found ") + detail::KindOf(value));
    bool hasTime = false, hasValue = false, hasIn = false, hasOut = false;
    for (auto it = value.begin(); it != value.end(); ++it) {
        ReadContext field = context.At(it.key());
        if (it.key() == "time") {
            key.time = Number(it.value(), field);
            hasTime = true;
        } else if (it.key() == "value") {
            key.value = Number(it.value(), field);
            hasValue = true;
        } else if (it.key() == "inTangent") {
            key.inTangent = Number(it.value(), field);
            hasIn = true;
        } else if (it.key() == "outTangent") {
            key.outTangent = Number(it.value(), field);
            hasOut = true;
        } else {
            field.Fail("unknown field \"" + it.key() +
                       "\" of a curve key (time, value, inTangent, outTangent)");
        }
    }
    if (!hasTime || !hasValue) context.Fail("a curve key needs a \"time\" and a \"value\"");
    // Half a pair is refused because the caller learns only "has slopes" or "has none", and could
    // not fill in a single side.
    if (hasIn != hasOut) context.Fail("a curve key gives both \"inTangent\" and \"outTangent\" or neither");
    return hasIn;
}

void ReadKeys(Curve& out, const nlohmann::json& list, CurveTangents tangents, ReadContext& context) {
    std::vector<CurveKey> keys;
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext item = context.At(i);
        CurveKey key;
        // Index i in the list is also the key's index in the curve: the order check below means
        // the constructor's sort moves nothing. Equal times pass the check, which is how a step is
        // written.
        if (!ReadKey(key, list[i], item)) missing.push_back(i);
        if (!keys.empty() && key.time < keys.back().time)
            item.Fail("curve keys must be in time order: " + std::to_string(key.time) + " comes after " +
                      std::to_string(keys.back().time));
        keys.push_back(key);
    }
    out = Curve(std::move(keys));
    // For [[0,0], [1,2], [2,0,0,0]] `missing` holds 0 and 1; the third key keeps its written zero
    // slopes under any rule.
    out.ComputeTangents(tangents, missing);
}

}  // namespace

void FieldTraits<Curve>::Read(Curve& out, const nlohmann::json& value, ReadContext& context) {
    if (value.is_number()) {
        out = Curve::Constant(Number(value, context));
        return;
    }
    if (value.is_array()) {
        // A bare list has no place to name a rule, so keys without slopes lie flat.
        ReadKeys(out, value, CurveTangents::Flat, context);
        return;
    }
    if (!value.is_object())
        context.Fail(std::string("expected a curve (a list of keys, or {\"keys\": [...]}), found ") +
                     detail::KindOf(value));
    CurveTangents tangents = CurveTangents::Flat;
    // Looked up by name ahead of the loop, so "tangents" may stand before or after "keys".
    if (auto it = value.find("tangents"); it != value.end()) {
        ReadContext field = context.At("tangents");
        tangents = static_cast<CurveTangents>(detail::ReadEnum(typeid(CurveTangents), *it, field));
    }
    const nlohmann::json* keys = nullptr;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "keys")
            keys = &it.value();
        else if (it.key() != "tangents")
            context.At(it.key()).Fail("unknown field \"" + it.key() + "\" of a curve (keys, tangents)");
    }
    // The dereference below relies on Fail not returning.
    if (!keys) context.Fail("a curve needs \"keys\"");
    ReadContext keysContext = context.At("keys");
    if (!keys->is_array())
        keysContext.Fail(std::string("expected a list of curve keys, found ") + detail::KindOf(*keys));
    ReadKeys(out, *keys, tangents, keysContext);
}

// Runs during static initialization, giving ReadEnum the names it looks up by the enum's type; a
// new enumerator needs an entry here to be usable in content.
static const bool tangentNames = [] {
    RegisterEnum<CurveTangents>("CurveTangents", {{"Flat", CurveTangents::Flat},
                                                  {"Linear", CurveTangents::Linear},
                                                  {"Smooth", CurveTangents::Smooth}});
    return true;
}();

}  // namespace engine
