// The shipped collection: the stages of a first play-through light every sign of every set, so each
// set can be completed; every sign has its collection picture; and no sign is a recoloured copy of
// another (each has tube paths of its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentDatabase.h"
#include "engine/core/BuildTree.h"
#include "engine/core/Log.h"
#include "game/config/NeonSetsConfig.h"
#include "game/config/NeonsConfig.h"

namespace {

// Loads the shipped content once and checks that the stage list, the collection sets, the pictures
// and the sign templates agree with each other. The fixture holds one database for the whole
// suite, and the tests only read it. One test maps the first stages to signs and compares them
// with the sets in both directions; the other walks the templates and compares tube paths. The
// stage count here is the range in which every sign of a set must turn up.
constexpr int kFirstPlayThroughStages = 40;

class ShippedCollection : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Console logging is off only during the load,
    // and the database stays alive until the suite is torn down.
    static void SetUpTestSuite() {
        engine::Log::SetConsoleEnabled(false);
        content = new engine::ContentDatabase(engine::build_tree::ContentDir());
        content->LoadAll();
        engine::Log::SetConsoleEnabled(true);
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    // Dereferences the result of the lookup, so the asset must exist; the first test asserts that
    // before using it.
    static const game::NeonsConfig& Neons() { return *content->Find<game::NeonsConfig>("Neons"); }
    static const game::NeonSetsConfig& Sets() { return *content->Find<game::NeonSetsConfig>("NeonSets"); }

    // The tube path of a sign: the bone markers under its tubes, rounded to a millimetre, in order.
    static void Bones(const engine::NodeSpec& node, const engine::Vec3& at, std::vector<std::string>& out) {
        // Only positions are added up on the way down; rotation and scale play no part in the
        // path.
        const engine::Vec3 here = at + node.position;
        // A marker is B followed by digits only: B12 counts, Base does not. The length check is
        // needed because all_of is true for an empty range, which would let a plain B through.
        const bool bone = node.name.size() > 1 && node.name[0] == 'B' &&
                          std::all_of(node.name.begin() + 1, node.name.end(), ::isdigit);
        if (bone) {
            char text[64];
            // Points are kept as text so that tiny float differences do not make two paths differ:
            // 1.2341 and 1.2344 both give 1.234. Depth is left out.
            std::snprintf(text, sizeof(text), "%.3f,%.3f", std::round(here.x * 1000) / 1000,
                          std::round(here.y * 1000) / 1000);
            out.push_back(text);
        }
        // Goes below markers too, so nested ones are found, each placed relative to its parent.
        // The order is parent first, then children as listed.
        for (const engine::NodeSpec& child : node.children) Bones(child, here, out);
    }

    static inline engine::ContentDatabase* content = nullptr;
};

TEST_F(ShippedCollection, AFirstPlayThroughLightsEverySignOfEverySet) {
    ASSERT_NE(content->Find<game::NeonsConfig>("Neons"), nullptr);
    ASSERT_NE(content->Find<game::NeonSetsConfig>("NeonSets"), nullptr);
    const auto& list = Neons().neons;
    std::map<std::string, int> firstLitAt;
    // Counts down so that the earliest stage is written last and wins. With 15 different signs,
    // the first would get 31, then 16, then 1. Stages are stored counting from one.
    for (int stage = kFirstPlayThroughStages - 1; stage >= 0; --stage)
        firstLitAt[list[static_cast<std::size_t>(stage) % list.size()]->id] = stage + 1;
    std::set<std::string> inSets;
    for (const game::NeonSetConfig* set : Sets().neonSets) {
        // An empty set would pass the loop below without checking anything.
        ASSERT_FALSE(set->neonsInSet.empty()) << set->setId;
        for (const game::NeonConfig* sign : set->neonsInSet) {
            EXPECT_TRUE(firstLitAt.count(sign->id))
                << "set " << set->setId << " can never be completed: no stage of the first "
                << kFirstPlayThroughStages << " lights " << sign->id;
            EXPECT_TRUE(inSets.insert(sign->id).second) << sign->id << " is in two sets";
        }
    }
    // The other direction: a sign lit in these stages but missing from the sets would never count
    // towards one.
    for (const auto& [id, stage] : firstLitAt)
        EXPECT_TRUE(inSets.count(id)) << id << " (first lit on stage " << stage << ") belongs to no set";
}

TEST_F(ShippedCollection, EverySignHasItsPictureAndTubesOfItsOwn) {
    const std::filesystem::path sprites = std::filesystem::path(engine::build_tree::ContentDir()) / "sprites";
    std::map<std::vector<std::string>, std::string> paths;
    std::set<std::string> seen;
    for (const game::NeonConfig* sign : Neons().neons) {
        // Without this skip, a repeated sign would collide with its own path below.
        if (!seen.insert(sign->id).second) continue;  // a sign may come back on later stages
        EXPECT_FALSE(sign->collectionSprite.empty()) << sign->id << " has no collection picture";
        EXPECT_TRUE(std::filesystem::exists(sprites / (sign->collectionSprite + ".png")))
            << sign->id << ": " << sign->collectionSprite;
        std::vector<std::string> bones;
        Bones(content->Template(sign->view.path).root, engine::Vec3{0.0f}, bones);
        EXPECT_GE(bones.size(), 8u) << sign->id << " has hardly any tube";
        // The emplace keeps the earlier entry when the path is already there, so the message can
        // name the sign that had it first.
        const auto [it, fresh] = paths.emplace(bones, sign->id);
        EXPECT_TRUE(fresh) << sign->id << " has the same tubes as " << it->second << ": a recoloured copy";
    }
}

}  // namespace
