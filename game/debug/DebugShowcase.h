#pragma once
// For screenshots of screens that take several taps to reach: after `delaySeconds` it opens the neon
// collection or shows a neon set on display, and a moment later starts recolouring one of its signs. Not
// placed in the shipped scenes; scripts/debug-screenshots.sh adds it to a copy of the content.
#include "engine/scene/Component.h"

namespace game {

class NeonSetConfig;

class DebugShowcase : public engine::Component {
public:
    bool openNeonCollection = false;
    NeonSetConfig* showNeonSet = nullptr;
    int editNeonIndex = -1;  // -1: no edit
    float delaySeconds = 0.2f;

    void OnUpdate() override;

private:
    float _elapsed = 0.0f;
    int _step = 0;

    static const bool _registered;
};

}  // namespace game
