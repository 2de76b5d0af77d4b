// The evaluable animation curve behind a switching source's pulse, and how content writes it.
#include <gtest/gtest.h>

#include "engine/math/Curve.h"

namespace colors_test {
namespace {

using engine::Curve;
using engine::CurveTangents;

// Runs the content reader on a single value. The context places that value at /blinkAnimation in
// config/Palette.json, which is the start of the places expected in the messages below. A fault in
// the curve leaves as a ContentError.
engine::Curve Read(const std::string& json) {
    engine::Curve curve;
    engine::ReadContext context{{"config/Palette.json", "/blinkAnimation"}, {}, nullptr};
    engine::FieldTraits<engine::Curve>::Read(curve, nlohmann::json::parse(json), context);
    return curve;
}

// Turns a rejected curve into its message. Other exceptions pass through and fail the test. The
// text for a curve that was accepted matches none of the expected messages, so an overlooked fault
// fails too and is shown as such.
std::string ReadError(const std::string& json) {
    try {
        Read(json);
    } catch (const engine::ContentError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(CurveTest, Evaluates) {
    struct Case {
        std::string name;
        Curve curve;
        std::vector<std::pair<float, float>> samples;  // time, value
    };
    // Times before the first key or after the last take the value of the nearest key: the linear
    // curve gives 1 at time 9. With flat slopes the value is 3t² - 2t³, so 0.25 gives 0.1875 -
    // 0.03125 = 0.15625. In the step case two keys share time 1, and the later one decides the
    // value from exactly that time on.
    const std::vector<Case> cases = {
        {"empty", Curve(), {{0.0f, 0.0f}, {3.0f, 0.0f}}},
        {"constant", Curve::Constant(0.7f), {{-1.0f, 0.7f}, {0.0f, 0.7f}, {5.0f, 0.7f}}},
        {"linear",
         Curve::Linear(0, 0, 2, 1),
         {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.25f}, {1.0f, 0.5f}, {2.0f, 1.0f}, {9.0f, 1.0f}}},
        // Flat slopes ease in and out: symmetric about the middle, slow near the keys.
        {"flat",
         Curve::FromPoints({{0, 0}, {1, 1}}, CurveTangents::Flat),
         {{0.5f, 0.5f}, {0.25f, 0.15625f}, {0.75f, 0.84375f}}},
        {"blink",
         Curve::FromPoints({{0, 1}, {0.5f, 0}, {1, 1}}, CurveTangents::Linear),
         {{0.0f, 1.0f}, {0.25f, 0.5f}, {0.5f, 0.0f}, {0.75f, 0.5f}, {1.0f, 1.0f}}},
        {"step",
         Curve({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}}),
         {{0.99f, 0.0f}, {1.0f, 5.0f}, {1.5f, 5.0f}}},
        {"unordered keys are sorted", Curve({{1, 1, 1, 1}, {0, 0, 1, 1}}), {{0.5f, 0.5f}}},
    };
    for (const Case& c : cases) {
        for (auto [time, value] : c.samples) {
            SCOPED_TRACE(c.name + " at " + std::to_string(time));
            EXPECT_NEAR(c.curve.Evaluate(time), value, 1e-5f);
        }
    }
}

TEST(CurveTest, SmoothKeysFollowTheirNeighbours) {
    Curve curve = Curve::FromPoints({{0, 0}, {1, 1}, {2, 0}}, CurveTangents::Smooth);
    // The slope of an inner smooth key is that of the line between its neighbours: here (0 - 0) /
    // (2 - 0) = 0, and for the rising curve (2 - 0) / (2 - 0) = 1.
    EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, 0.0f);  // a peak lies flat
    Curve rising = Curve::FromPoints({{0, 0}, {1, 1}, {2, 2}}, CurveTangents::Smooth);
    EXPECT_NEAR(rising.Evaluate(0.5f), 0.5f - 0.125f, 1e-5f);  // flat start, slope 1 at the middle key
    EXPECT_NEAR(rising.Evaluate(1.0f), 1.0f, 1e-6f);
}

TEST(CurveTest, ReadsEveryAuthoredForm) {
    struct Case {
        std::string json;
        std::vector<std::pair<float, float>> samples;
    };
    // A bare number is a constant, and an empty list is an empty curve. Pairs without a tangents
    // mode get flat slopes, hence 0.15625 again, while keys of four numbers bring their own. Both
    // kinds may be mixed: in the case before last the first key takes its linear slope 1 and the
    // second states it, which gives a straight line.
    const std::vector<Case> cases = {
        {"0.4", {{0.0f, 0.4f}, {1.0f, 0.4f}}},
        {"[[0, 0], [1, 1]]", {{0.5f, 0.5f}, {0.25f, 0.15625f}}},
        {"[[0, 0, 1, 1], [1, 1, 1, 1]]", {{0.25f, 0.25f}}},
        {R"([{"time": 0, "value": 2}, {"time": 1, "value": 4, "inTangent": 2, "outTangent": 2}])",
         {{1.0f, 4.0f}}},
        {R"({"keys": [[0, 1], [0.5, 0], [1, 1]], "tangents": "Linear"})", {{0.25f, 0.5f}, {0.75f, 0.5f}}},
        {R"({"keys": [[0, 0], [1, 1, 1, 1]], "tangents": "Linear"})", {{0.5f, 0.5f}}},
        {"[]", {{0.3f, 0.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Curve curve = Read(c.json);
        for (auto [time, value] : c.samples) EXPECT_NEAR(curve.Evaluate(time), value, 1e-5f) << "at " << time;
    }
}

TEST(CurveTest, ReportsFaultsWithTheirPlace) {
    struct Case {
        std::string json, message;
    };
    // Unlike the Curve constructor, which sorts its keys, the reader rejects keys out of order and
    // points at the first that steps back, here index 2. Places go as deep as the fault: /0/1 is
    // the second number of the first key.
    const std::vector<Case> cases = {
        {"[[0, 0], [1, 1], [0.5, 2]]", "/blinkAnimation/2: curve keys must be in time order"},
        {"[[0, 0, 1]]", "/blinkAnimation/0: a curve key is [time, value]"},
        {R"([{"time": 0}])", "/blinkAnimation/0: a curve key needs a \"time\" and a \"value\""},
        {R"([{"time": 0, "value": 1, "slope": 2}])", "/blinkAnimation/0/slope: unknown field \"slope\""},
        {R"([{"time": 0, "value": 1, "inTangent": 2}])",
         "gives both \"inTangent\" and \"outTangent\" or neither"},
        {R"([[0, "a"]])", "/blinkAnimation/0/1:"},
        {R"({"keys": [[0, 0]], "tangents": "Bouncy"})",
         "/blinkAnimation/tangents: \"Bouncy\" is not a CurveTangents"},
        {R"({"points": []})", "/blinkAnimation/points: unknown field \"points\""},
        {R"({"tangents": "Flat"})", "a curve needs \"keys\""},
        {R"("fast")", "config/Palette.json at /blinkAnimation: expected a curve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string error = ReadError(c.json);
        // The expected texts are fragments, so wording around them may change without breaking the
        // test.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace colors_test
