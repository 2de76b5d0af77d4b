#pragma once
// A box that pours one colour into its network. At its first frame it locks its own connector to its
// colour; in every recalculation pass it walks its network (through plugged and hard links alike, and
// through other sources' connectors) and adds its colour to every connector it reaches.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ElectroColorConfig;
class ElectroColorConnector;
class ElectroColorsConfig;

class ElectroColorSource : public engine::Component {
public:
    ElectroColorConfig* output = nullptr;

    void OnCreate() override;
    void OnStart() override;

    // The network walk of one pass: every connector reachable from the source's own gets its colour.
    void UpdatePoweredConnectors();

    void ChangeSourceColor(ElectroColorConfig* newColor);
    // Something is plugged into the source.
    bool IsApplyingColor() const;

    ElectroColorConnector* GetBaseConnector() const { return _baseConnector.Get(); }
    // How many connectors the last pass reached from this source (its own included).
    std::size_t PoweredConnectorCount() const;

    // The colour controller brackets its calculation request with these. Inside, a source whose
    // connector an earlier source's walk already reached, in a network where every link goes both
    // ways, reaches exactly that walk's connectors: it adds its colour to them instead of walking again,
    // which keeps a pass linear however many sources share a network.
    static void BeginCalculation();
    static void EndCalculation();

private:
    void OnCalculationRequested() { UpdatePoweredConnectors(); }
    // Depth first from `connector` through every link, each connector once per walk.
    void TryAddPoweredConnector(ElectroColorConnector* connector);
    // Adds `color` to every connector of this source's last walk, once per pass.
    void PushColorToAttachedConnectors(ElectroColorConfig* color);

    ElectroColorsConfig* _colorsConfig = nullptr;
    engine::Ref<ElectroColorConnector> _baseConnector;
    // Reached in the last pass; only read during the pass that built it (a connector destroyed later
    // may still be listed).
    std::vector<ElectroColorConnector*> _poweredConnectors;
    std::vector<std::pair<ElectroColorConnector*, std::size_t>> _walkStack;  // kept to reuse its storage
    unsigned long long _walkStamp = 0;
    // Whether the last walk covered a whole network of two-way links, and the colours already added
    // over it in this pass.
    bool _walkClosed = false;
    std::vector<ElectroColorConfig*> _walkColors;
    std::size_t _poweredCount = 0;

    static const bool _registered;
};

}  // namespace game
