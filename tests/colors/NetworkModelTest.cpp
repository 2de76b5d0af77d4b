// Random boards against a plain model of the pass: every source, in the order it answers, walks
// everything reachable from its connector and adds its colour to every unlocked connector it reaches.
// Boards mix two-way plugs, one-way links, hard groups, several sources per network and dark sources,
// so any shortcut the pass takes must give the same pending colours, in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "game/colors/ElectroColorHardConnector.h"
#include "tests/colors/ColorBoard.h"

namespace colors_test {
namespace {

struct ModelSource {
    ElectroColorConnector* base;
    ElectroColorConfig* color;
};

std::vector<ElectroColorConfig*> ModelPending(ElectroColorConnector* target,
                                              const std::vector<ModelSource>& sources) {
    std::vector<ElectroColorConfig*> pending;
    for (const ModelSource& source : sources) {
        if (!source.color) continue;
        std::set<ElectroColorConnector*> seen{source.base};
        std::vector<ElectroColorConnector*> open{source.base};
        while (!open.empty()) {
            ElectroColorConnector* c = open.back();
            open.pop_back();
            for (ElectroColorConnector* next : c->GetAttachedConnectors())
                if (seen.insert(next).second) open.push_back(next);
        }
        if (seen.count(target) && !target->IsColorLocked() &&
            std::find(pending.begin(), pending.end(), source.color) == pending.end())
            pending.push_back(source.color);
    }
    return pending;
}

TEST(NetworkModelTest, RandomBoardsMatchThePlainWalk) {
    const std::vector<std::string> colors = {"Red", "Green", "Blue", "Yellow", ""};
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        Board board;

        std::vector<ElectroColorConnector*> nodes;
        const int count = 4 + pick(20);
        for (int i = 0; i < count; ++i) nodes.push_back(board.Connector("N" + std::to_string(i)));
        std::vector<ModelSource> sources;
        std::vector<game::ElectroColorSource*> boxes;
        for (int i = 0, n = pick(6); i < n; ++i) {
            game::ElectroColorSource* source = board.Source(colors[pick(static_cast<int>(colors.size()))]);
            boxes.push_back(source);
            nodes.push_back(source->GetBaseConnector());
        }
        if (pick(2)) {  // a hard group of two or three
            engine::GameObject* group = board.World().World().CreateObject("Group");
            for (int i = 0, n = 2 + pick(2); i < n; ++i)
                nodes.push_back(board.Connector("H", &group->GetTransform()));
            group->AddComponent<game::ElectroColorHardConnector>();
        }
        const int total = static_cast<int>(nodes.size());
        for (int i = 0, links = pick(total * 2); i < links; ++i) {
            ElectroColorConnector* a = nodes[pick(total)];
            ElectroColorConnector* b = nodes[pick(total)];
            if (a == b) continue;
            if (pick(4) == 0)
                a->AttachConnector(b);  // one way
            else
                Board::Plug(a, b);
        }
        board.StartSegment(nodes);
        board.Frame();

        // Unplug something and run another pass, so walks of an earlier pass cannot be mistaken for
        // this one's.
        ElectroColorConnector* cut = nodes[pick(total)];
        if (!cut->GetAttachedConnectors().empty()) Board::Unplug(cut, cut->GetAttachedConnectors().front());
        board.Controller().RefreshElectroColors();
        board.Frame();

        for (game::ElectroColorSource* box : boxes) sources.push_back({box->GetBaseConnector(), box->output});
        for (ElectroColorConnector* node : nodes) {
            const auto expected = ModelPending(node, sources);
            ASSERT_EQ(node->GetPendingColors(), expected) << node->GetGameObject().Name();
        }
    }
}

}  // namespace
}  // namespace colors_test
