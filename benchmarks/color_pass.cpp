// One colour recalculation pass (the request, every source's network walk, and the evaluation of
// every connector of the segment) over networks of growing size:
//   Chain      a cable chain, linked both ways;
//   Mesh       a square grid where every connector is plugged into its eight neighbours;
// each fed by three sources (red at the start, blue in the middle, red at the end, so every connector
// mixes two colours), and the same shapes with a source every 100 connectors (ManySources). The
// 100,000 point shows where the cost per connector settles once the board no longer fits in cache.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/container/Container.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/StoredSettings.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/colors/ElectroColorSource.h"
#include "game/colors/ElectroColorsController.h"
#include "game/config/ElectroColorsConfig.h"

namespace {

enum class Shape { Chain, Mesh };

class Network {
public:
    Network(Shape shape, int count, int sourceEvery)
        : _content("/nonexistent-content"), _settings(":memory:") {
        engine::ContentDatabase::SetCurrent(&_content);
        engine::StoredSettings::SetCurrent(&_settings);
        _world = std::make_unique<engine::World>();
        _world->SetContainer(&_container);

        auto palette = std::make_unique<game::ElectroColorsConfig>();
        for (const char* id : {"Black", "White", "Red", "Blue", "Purple"}) {
            auto color = std::make_unique<game::ElectroColorConfig>();
            palette->colors.push_back(
                static_cast<game::ElectroColorConfig*>(_content.AddAsset(std::move(color), id)));
        }
        game::ElectroColorConfig* red = palette->GetColorById("Red");
        game::ElectroColorConfig* blue = palette->GetColorById("Blue");
        palette->combinations.push_back({{red, blue}, palette->GetColorById("Purple")});
        _container.Bind<game::ElectroColorsConfig>(
            static_cast<game::ElectroColorsConfig*>(_content.AddAsset(std::move(palette), "Palette")));

        controller = _world->CreateObject("Colors")->AddComponent<game::ElectroColorsController>();
        // One parent for the whole board, as a segment is: it is also torn down in one go.
        engine::Transform& board = _world->CreateObject("Board")->GetTransform();
        auto list = std::make_shared<game::ElectroColorConnectorList>();
        std::vector<game::ElectroColorConnector*> nodes;
        nodes.reserve(count);
        for (int i = 0; i < count; ++i) {
            nodes.push_back(
                _world->CreateObject("Connector", &board)->AddComponent<game::ElectroColorConnector>());
            list->emplace_back(nodes.back());
        }

        if (shape == Shape::Chain) {
            for (int i = 0; i + 1 < count; ++i) Plug(nodes[i], nodes[i + 1]);
        } else {
            const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
            auto at = [&](int row, int col) -> game::ElectroColorConnector* {
                const int index = row * side + col;
                return col >= 0 && col < side && index < count ? nodes[index] : nullptr;
            };
            for (int i = 0; i < count; ++i) {
                const int row = i / side, col = i % side;
                // Right, and the three below: with the links made from the other side, eight in all.
                for (auto* other :
                     {at(row, col + 1), at(row + 1, col - 1), at(row + 1, col), at(row + 1, col + 1)})
                    if (other) Plug(nodes[i], other);
            }
        }

        auto addSource = [&](game::ElectroColorConfig* color, int where) {
            engine::GameObject* box = _world->CreateObject("Source", &board);
            auto* socket = _world->CreateObject("Socket", &box->GetTransform())
                               ->AddComponent<game::ElectroColorConnector>();
            box->AddComponent<game::ElectroColorSource>()->output = color;
            Plug(socket, nodes[where]);
        };
        if (sourceEvery > 0) {
            for (int i = 0, k = 0; i < count; i += sourceEvery, ++k) addSource(k % 2 ? blue : red, i);
        } else {
            addSource(red, 0);
            addSource(blue, count / 2);
            addSource(red, count - 1);
        }

        controller->SetConnectorsOnStage(list);
        _world->Frame(1.0f / 60.0f);  // sources lock their colours; the first pass runs
        links = 0;
        for (auto* node : nodes) links += static_cast<long>(node->GetAttachedConnectors().size());
    }
    ~Network() {
        _world->Clear();
        _world.reset();
        engine::StoredSettings::SetCurrent(nullptr);
        engine::ContentDatabase::SetCurrent(nullptr);
    }

    void Pass() {
        controller->RefreshElectroColors();
        controller->OnAfterUpdate();
    }

    game::ElectroColorsController* controller = nullptr;
    long links = 0;

private:
    static void Plug(game::ElectroColorConnector* a, game::ElectroColorConnector* b) {
        a->AttachConnector(b);
        b->AttachConnector(a);
    }

    engine::ContentDatabase _content;
    engine::StoredSettings _settings;
    engine::Container _container;
    std::unique_ptr<engine::World> _world;
};

void RunPass(benchmark::State& state, Shape shape, int sourceEvery) {
    engine::Log::SetConsoleEnabled(false);
    const int count = static_cast<int>(state.range(0));
    Network network(shape, count, sourceEvery);
    for (auto _ : state) network.Pass();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["links"] = static_cast<double>(network.links);
    state.counters["ns_per_connector"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Chain(benchmark::State& state) {
    RunPass(state, Shape::Chain, 0);
}
void Mesh(benchmark::State& state) {
    RunPass(state, Shape::Mesh, 0);
}
void ChainManySources(benchmark::State& state) {
    RunPass(state, Shape::Chain, 100);
}
void MeshManySources(benchmark::State& state) {
    RunPass(state, Shape::Mesh, 100);
}

}  // namespace

BENCHMARK(Chain)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Mesh)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChainManySources)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MeshManySources)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
