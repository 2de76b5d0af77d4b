/*
 * Collects broken rules as ContentError entries instead of stopping at the first, so one run
 * reports all it finds. The board check reads two views of the same board side by side: the
 * expanded template gives values as written and the place to blame, while the spawned model gives
 * colours, cables and floor routes. NodeOf links the two, leading from a spawned object back to
 * its template node. The tuning check stands apart: it needs no board and reads the config assets
 * straight from the content database.
 */
#include "game/debug/BoardRules.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/content/ContentDatabase.h"
#include "engine/content/NodeSpec.h"
#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipAutoAttachOnStart.h"
#include "game/cables/CableTipView.h"
#include "game/cables/CableView.h"
#include "game/colors/ColorGlyphRules.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/CableConfig.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/debug/BoardModel.h"
#include "game/debug/BoardReasons.h"
#include "game/levels/SegmentView.h"

namespace game {
namespace {

// %g keeps six significant digits and drops trailing zeros, so 2.0 reads "2" and 0.25 reads
// "0.25". Its longest output, such as -1.23457e+308, fits well within the buffer.
std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// A field as written (after template overrides), or nothing when the default holds.
const engine::FieldSpec* FieldOf(const engine::ComponentSpec& component, const std::string& name) {
    for (const engine::FieldSpec& field : component.fields)
        if (field.name == name) return &field;
    return nullptr;
}

// Folds an absent field and a non-numeric value into one "nothing", so a caller skips the rule or
// supplies the default. A value of the wrong type is not reported here.
std::optional<double> NumberOf(const engine::FieldSpec* field) {
    if (!field || !field->value.is_number()) return std::nullopt;
    return field->value.get<double>();
}

// Visits a parent before its children, so faults come out in the order of the template tree.
void Walk(const engine::NodeSpec& node, const std::function<void(const engine::NodeSpec&)>& visit) {
    visit(node);
    for (const engine::NodeSpec& child : node.children) Walk(child, visit);
}

// The template node of a spawned object beneath the board's root, by its path of names.
const engine::NodeSpec* NodeOf(const engine::TemplateSpec& expanded, const engine::GameObject& root,
                               const engine::GameObject& object) {
    const std::string rootPath = root.Path();
    std::string path = object.Path();
    if (path == rootPath) return &expanded.root;
    // The slash is part of the prefix so that a sibling whose name merely starts like the root's,
    // "Board2" beside "Board", is not taken for a descendant.
    if (path.rfind(rootPath + "/", 0) != 0) return nullptr;
    path = path.substr(rootPath.size() + 1);
    const engine::NodeSpec* node = &expanded.root;
    std::size_t start = 0;
    // Takes one name per round. For "Box/Tip" the first round ends at 3 and the second at 7, the
    // length, which sets start to 8 and stops the loop. A name without a matching child makes node
    // null, which ends the walk and is returned as "not found".
    while (node && start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        const engine::NodeSpec* next = nullptr;
        for (const engine::NodeSpec& child : node->children)
            if (child.name == name) next = &child;
        node = next;
        start = end + 1;
    }
    return node;
}

}  // namespace

// Runs three passes in turn: field values over the template, then target colours, then cables
// plugged in at both ends. The model must hold a segment, since its object is the root from which
// the paths are resolved. An empty result means that no rule was broken.
std::vector<engine::ContentError> CheckBoardRules(const engine::TemplateSpec& expanded,
                                                  const BoardModel& model, const ElectroColorsConfig& colors,
                                                  const SegmentsConfig* segments) {
    std::vector<engine::ContentError> faults;
    const std::string board = "board " + expanded.path + ": ";
    auto fault = [&](const engine::Origin& where, const std::string& message) {
        faults.emplace_back(where, board + message);
    };

    // Fields whose value must be above zero (or at least zero), by component. Speed multipliers and
    // stretchiness are the loader's: a value of 0 or less there is a content fault before any board runs.
    struct Bound {
        const char* component;
        const char* field;
        // With true, 0 passes and -0.5 is a fault; with false, 0 is a fault too. The wording of
        // the message follows the same flag.
        bool zeroAllowed;
        const char* why;
    };
    // The names are compared as text with the component type and field name in the template, so a
    // renamed field silently drops out of the check until its row is changed as well.
    static const Bound kBounds[] = {
        {"AttachementPointMover", "moveDistance", true, "a slide cannot be negative"},
        {"PoweredObstacleMoving", "moveDistance", true, "a move cannot be negative"},
    };
    // Without a segments config the switcher rule below assumes a delay of one second.
    const float checkDelay = segments ? segments->segmentCheckDelay : 1.0f;
    Walk(expanded.root, [&](const engine::NodeSpec& node) {
        for (const engine::ComponentSpec& component : node.components) {
            for (const Bound& bound : kBounds) {
                if (component.type != bound.component) continue;
                const engine::FieldSpec* field = FieldOf(component, bound.field);
                const auto value = NumberOf(field);
                // Past this point the field is known to exist, which is why its origin can be read
                // without another test.
                if (!value) continue;
                if (*value < 0.0 || (*value == 0.0 && !bound.zeroAllowed))
                    fault(field->origin, std::string(bound.component) + "." + bound.field + " of " +
                                             node.name + " is " + Number(*value) + "; it must be " +
                                             (bound.zeroAllowed ? "0 or more" : "above 0") + " (" +
                                             bound.why + ")");
            }
            // Every switch restarts the board's target check; a switcher that switches at least as
            // often as the check waits keeps the board from ever finishing while it cycles.
            if (component.type == "ElectroColorSourceSwitcher") {
                const engine::FieldSpec* colours = FieldOf(component, "colors");
                // With fewer than two colours there is nothing to cycle through, so the rule does
                // not apply.
                if (!colours || !colours->value.is_array() || colours->value.size() < 2) continue;
                const engine::FieldSpec* speedField = FieldOf(component, "speedMultiplier");
                const double speed = NumberOf(speedField).value_or(1.0);
                // Besides leaving such a speed to the loader, this keeps the division below from
                // dividing by zero.
                if (speed <= 0.0) continue;
                // With a switchTime of 2 and a delay of 1, speed 1 gives 2 s and passes, speed 2
                // gives 1 s and is already a fault because equality counts, and speed 4 gives 0.5
                // s. The fault points at the written speed, or at the component when the default
                // holds.
                const double period = colors.switchTime / speed;
                if (period <= checkDelay)
                    fault(speedField ? speedField->origin : component.origin,
                          "ElectroColorSourceSwitcher of " + node.name + " shows each colour for " +
                              Number(period) + " s (switchTime " + Number(colors.switchTime) +
                              " / speedMultiplier " + Number(speed) +
                              "), not longer than the board's check delay of " + Number(checkDelay) +
                              " s: while it cycles the board can never finish");
            }
        }
    });

    engine::GameObject& root = model.segment->GetGameObject();
    const std::vector<ElectroColorConfig*> reachable = ReachableColours(model);
    for (const BoardModel::Target& target : model.targets) {
        ElectroColorConfig* wanted = target.target->expectedColor;
        // Compares pointers, not ids, so the reachable list and the targets must refer to the same
        // colour assets. A target with no colour set gets past this only if the list itself holds
        // a null.
        if (std::find(reachable.begin(), reachable.end(), wanted) != reachable.end()) continue;
        const engine::NodeSpec* node = NodeOf(expanded, root, target.target->GetGameObject());
        // Starts with the broadest place and narrows it: the board's root, then the target's node,
        // then the expectedColor field if it is written there.
        engine::Origin where = node ? node->origin : expanded.root.origin;
        if (node)
            for (const engine::ComponentSpec& component : node->components)
                if (const engine::FieldSpec* field = component.type == "ElectroColorTarget"
                                                         ? FieldOf(component, "expectedColor")
                                                         : nullptr)
                    where = field->origin;
        // Serves the message alone and lists the sources' own colours without their mixes. The
        // verdict has already been reached from the reachable list.
        std::string have;
        for (const BoardModel::Source& source : model.sources)
            for (ElectroColorConfig* colour : source.choices)
                if (colour && have.find(colour->Id()) == std::string::npos)
                    have += (have.empty() ? "" : ", ") + colour->Id();
        fault(where, "ElectroColorTarget.expectedColor of " + target.target->GetGameObject().Name() + " is " +
                         (wanted ? wanted->Id() : std::string("(none)")) +
                         ", which no source and no mix of the board's colours (" +
                         (have.empty() ? std::string("none") : have) + ") gives");
    }

    // Cables that start plugged in at both ends must reach between them along the floor.
    for (CableView* cable : model.cables) {
        std::vector<AttachementPoint*> ends;
        for (CableTipView* tip : cable->GetTips())
            if (auto* autoAttach =
                    tip ? tip->GetGameObject().GetComponent<CableTipAutoAttachOnStart>() : nullptr)
                if (autoAttach->targetPoint) ends.push_back(autoAttach->targetPoint.Get());
        if (ends.size() < 2) continue;
        // The way combines the floor route with the height difference: 3 along the floor and 4 up
        // make 5. If no route exists the length is infinite, which exceeds a finite limit and is
        // reported as "inf".
        const float way = model.route.Length(ends[0]->GetConnectPosition(), ends[1]->GetConnectPosition());
        // A cable that is exactly long enough passes.
        if (way <= cable->GetStretchLimit()) continue;
        const engine::NodeSpec* node = NodeOf(expanded, root, cable->GetGameObject());
        fault(node ? node->origin : expanded.root.origin,
              "cable " + cable->GetGameObject().Name() + " starts plugged into " + PathOf(ends[0]) + " and " +
                  PathOf(ends[1]) + ", " + Number(way) +
                  " apart along the floor around the boxes, but stretches only " +
                  Number(cable->GetStretchLimit()));
    }
    return faults;
}

// These faults name the asset and the field but no board, since the values are shared. Each rule
// goes over all assets of its type, so several configs of one type are each checked.
std::vector<engine::ContentError> CheckTuningRules(const engine::ContentDatabase& content) {
    std::vector<engine::ContentError> faults;
    for (const CableConfig* cable : content.AssetsOfType<CableConfig>()) {
        // Each name is used twice, as the JSON child that the fault points to and as the text of
        // the message, so it has to match the field's name in the content.
        const std::pair<const char*, float> lengths[] = {
            {"strechDistanceMicro", cable->strechDistanceMicro},
            {"strechDistanceTiny", cable->strechDistanceTiny},
            {"strechDistanceSmall", cable->strechDistanceSmall},
            {"strechDistanceMedium", cable->strechDistanceMedium},
            {"strechDistanceLong", cable->strechDistanceLong}};
        for (const auto& [field, value] : lengths)
            if (value <= 0.0f)
                faults.emplace_back(cable->Where().Child(field), std::string(field) + " is " + Number(value) +
                                                                     "; a length must be above 0");
    }
    // A switchTime of 0 would also make the period 0 at any speed, so the board check would blame
    // each cycling switcher for a mistake made here.
    for (const ElectroColorsConfig* colors : content.AssetsOfType<ElectroColorsConfig>())
        if (colors->switchTime <= 0.0f)
            faults.emplace_back(
                colors->Where().Child("switchTime"),
                "switchTime is " + Number(colors->switchTime) + "; switching sources need a time above 0");
    // The loop variable is a non-const reference so that the glyph faults can be moved into the
    // list instead of copied.
    for (const ElectroColorsConfig* colors : content.AssetsOfType<ElectroColorsConfig>())
        for (auto& fault : CheckColorGlyphs(*colors)) faults.push_back(std::move(fault));
    // A delay of 0 is accepted. A positive switch period is always longer than that, so the
    // switcher rule then has nothing to report.
    for (const SegmentsConfig* segments : content.AssetsOfType<SegmentsConfig>())
        if (segments->segmentCheckDelay < 0.0f)
            faults.emplace_back(segments->Where().Child("segmentCheckDelay"),
                                "segmentCheckDelay is " + Number(segments->segmentCheckDelay) +
                                    "; a delay cannot be negative");
    return faults;
}

}  // namespace game
