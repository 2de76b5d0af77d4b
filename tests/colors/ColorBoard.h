/*
 * Builds a palette whose colours and materials are made in code, so colour tests run without the
 * shipped content. The constructor fills the palette from the ids and mixes below, registers it
 * with the world's content, binds it and then creates the controller. A test adds sources, targets
 * and bare connectors, joins them with Plug, hands the connectors to the controller through
 * StartSegment and steps the world with Frame. Meanwhile the board counts the controller's two
 * kinds of request, and a ColorLog can record what one connector reports.
 */
#pragma once
// A small board for colour-network tests: a world with a palette bound in the container, the colour
// controller, and helpers to build connectors, sources and targets and plug them together.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/MaterialAsset.h"
#include "engine/render/Renderer.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/colors/ElectroColorSource.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/colors/ElectroColorsController.h"
#include "game/colors/SkinPowerBoxView.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/core/events/ElectroColorsControllerEvents.h"
#include "tests/support/TestWorld.h"

namespace colors_test {

using game::ElectroColorConfig;
using game::ElectroColorConnector;
using game::ElectroColorsConfig;

// Holds ids instead of pointers, because the colours don't exist until a Board has made them.
struct Mix {
    std::string a, b, out;
};

// An id named in a mix has to be in this list too, since the constructor looks mixes up among
// these colours.
inline const std::vector<std::string> kPaletteIds = {"Black",  "White",  "Red",  "Green", "Blue",
                                                     "Yellow", "Purple", "Cyan", "Orange"};
// Blue+Red comes again later with another output: the first match must win in either order.
inline const std::vector<Mix> kMixes = {{"Red", "Blue", "Purple"},
                                        {"Blue", "Green", "Cyan"},
                                        {"Red", "Green", "Yellow"},
                                        {"Blue", "Red", "Orange"}};

class Board {
public:
    // The order matters: colours are made first because the mixes find theirs through Color(),
    // which searches the palette filled so far.
    explicit Board(const std::vector<Mix>& mixes = kMixes) {
        auto palette = std::make_unique<ElectroColorsConfig>();
        // Taken before the unique_ptr is moved into the content below, which leaves the local one
        // empty.
        _palette = palette.get();
        _palette->switchTime = 1.0f;
        for (const std::string& id : kPaletteIds) _palette->colors.push_back(MakeColor(id));
        for (const Mix& mix : mixes)
            _palette->combinations.push_back({{Color(mix.a), Color(mix.b)}, Color(mix.out)});
        _world.Content().AddAsset(std::move(palette), "Palette");
        _world.Container().Bind<ElectroColorsConfig>(_palette);

        _controller = _world.World().CreateObject("Colors")->AddComponent<game::ElectroColorsController>();
        // The events are shared by the whole program, so the listeners are registered under this
        // board's address and the destructor can take off exactly these.
        game::ElectroColorsControllerEvents::RequestElectroColorsCalculation.Add(this, [this] { ++passes; });
        game::ElectroColorsControllerEvents::RequestTargetsCheck.Add(this, [this] { ++targetChecks; });
    }
    // The events outlive the board. Without the removal, the next raise in a later test would
    // count into a destroyed object.
    ~Board() {
        game::ElectroColorsControllerEvents::RequestElectroColorsCalculation.RemoveObject(this);
        game::ElectroColorsControllerEvents::RequestTargetsCheck.RemoveObject(this);
    }
    // The listeners captured this address; a copy would have none of its own, and its destructor
    // would find nothing to remove.
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    testing_support::TestWorld& World() { return _world; }
    ElectroColorsConfig& Palette() { return *_palette; }
    game::ElectroColorsController& Controller() { return *_controller; }
    ElectroColorConfig* Color(const std::string& id) { return _palette->GetColorById(id); }
    engine::MaterialAsset* Material(const std::string& id) {
        return _world.Content().Find<engine::MaterialAsset>(id);
    }

    ElectroColorConnector* Connector(const std::string& name, engine::Transform* parent = nullptr) {
        return _world.World().CreateObject(name, parent)->AddComponent<ElectroColorConnector>();
    }
    // A box with its connector on a child object, as content builds them.
    ElectroColorConnector* Box(const std::string& name, engine::GameObject*& root) {
        // The root goes back through the reference because the caller still has to put a source or
        // target on it.
        root = _world.World().CreateObject(name);
        return Connector(name + "Connector", &root->GetTransform());
    }
    game::ElectroColorSource* Source(const std::string& colorId, const std::string& name = "") {
        engine::GameObject* root = nullptr;
        // The counter keeps unnamed sources apart: the first red one is "RedSource1", a blue one
        // after it "BlueSource2". A given name leaves the counter alone.
        Box(name.empty() ? colorId + "Source" + std::to_string(++_count) : name, root);
        auto* source = root->AddComponent<game::ElectroColorSource>();
        // An empty id makes a source with no output colour, for tests of that case.
        source->output = colorId.empty() ? nullptr : Color(colorId);
        return source;
    }
    // A target box with a skin model child whose renderer has one slot.
    game::ElectroColorTarget* Target(const std::string& colorId, const std::string& name = "Target") {
        engine::GameObject* root = nullptr;
        Box(name, root);
        engine::GameObject* model = _world.World().CreateObject("Model", &root->GetTransform());
        auto* renderer = model->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials({std::make_shared<engine::Material>("PowerBox")});
        model->AddComponent<game::SkinPowerBoxView>();
        auto* target = root->AddComponent<game::ElectroColorTarget>();
        target->expectedColor = Color(colorId);
        return target;
    }

    // A plug in a socket: links both ways, as the socket layer does.
    static void Plug(ElectroColorConnector* a, ElectroColorConnector* b) {
        a->AttachConnector(b);
        b->AttachConnector(a);
    }
    // Both directions have to go, or one connector would still count the other as attached.
    static void Unplug(ElectroColorConnector* a, ElectroColorConnector* b) {
        a->DetachConnector(b);
        b->DetachConnector(a);
    }

    std::shared_ptr<game::ElectroColorConnectorList> StartSegment(
        const std::vector<ElectroColorConnector*>& connectors) {
        auto list = std::make_shared<game::ElectroColorConnectorList>();
        // The caller shares ownership of the list with whoever keeps it, and gets the same object
        // the controller was given.
        for (ElectroColorConnector* c : connectors) list->emplace_back(c);
        _controller->SetConnectorsOnStage(list);
        return list;
    }

    void Frame() { _world.Frames(1); }

    // Running totals since construction, which the board doesn't reset; to measure one step,
    // compare the values before and after it.
    int passes = 0;
    int targetChecks = 0;

private:
    // Makes ten materials per colour, named after it: "Red" gives "Red_cable0", "Red_box1_0",
    // "Red_neonFlat" and so on. The glyph fields stay unset here.
    ElectroColorConfig* MakeColor(const std::string& id) {
        auto material = [this](const std::string& name) {
            auto asset = std::make_unique<engine::MaterialAsset>();
            asset->shader = "Test";
            return static_cast<engine::MaterialAsset*>(_world.Content().AddAsset(std::move(asset), name));
        };
        auto color = std::make_unique<ElectroColorConfig>();
        color->cableSkins = {material(id + "_cable0"), material(id + "_cable1")};
        // Two box skins of two materials each: the first number in the name is the skin, the
        // second the material within it.
        for (int skin = 0; skin < 2; ++skin)
            color->powerBoxesSkins.push_back({{material(id + "_box" + std::to_string(skin) + "_0"),
                                               material(id + "_box" + std::to_string(skin) + "_1")}});
        color->neonCable = material(id + "_neonCable");
        color->output = material(id + "_output");
        color->neonSpatial = material(id + "_neonSpatial");
        color->neonFlat = material(id + "_neonFlat");
        return static_cast<ElectroColorConfig*>(_world.Content().AddAsset(std::move(color), id));
    }

    // Declared first so that it is destroyed last; the pointers below refer to objects living
    // inside it.
    testing_support::TestWorld _world;
    ElectroColorsConfig* _palette = nullptr;
    game::ElectroColorsController* _controller = nullptr;
    int _count = 0;
};

// Counts a connector's ColorChanged raises and remembers the last colour.
struct ColorLog {
    explicit ColorLog(ElectroColorConnector* connector) {
        connector->ColorChanged.Add(this, [this](ElectroColorConfig* color) {
            ++count;
            last = color;
        });
    }
    // The listener writes through this object's address, so a copy would stay at its old count.
    ColorLog(const ColorLog&) = delete;
    ColorLog& operator=(const ColorLog&) = delete;
    int count = 0;
    ElectroColorConfig* last = nullptr;
};

// Accepts null, so a comparison with a missing colour fails with readable text instead of
// crashing.
inline std::string IdOf(const ElectroColorConfig* color) {
    return color ? color->Id() : "(none)";
}

}  // namespace colors_test
