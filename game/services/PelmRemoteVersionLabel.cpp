/*
 * Writes the version and feature states into the label on its own object at creation, then listens
 * for a change of the forced test group. A group name replaces the list of states, and an empty
 * name builds it afresh from the table.
 */
#include "game/services/PelmRemoteVersionLabel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/config/PelmRemoteConfig.h"
#include "game/core/events/DebugControlPanelEvents.h"

namespace game {

void PelmRemoteVersionLabel::OnCreate() {
    _label = GetGameObject().GetComponent<engine::Label>();
    if (engine::Label* label = _label.Get())
        label->text = GenerateConfigString();
    else
        engine::Log::Error("PelmRemoteVersionLabel " + GetGameObject().Path() + ": no Label on its object");
    DebugControlPanelEvents::ABTestGroupOverriden.Add(this, &PelmRemoteVersionLabel::OnABTestGroupOverriden);
}

// One digit per feature in table order, so a digit is identified only by its position. Without a
// table the text ends after the dash.
std::string PelmRemoteVersionLabel::GenerateConfigString() const {
    std::string text = "v." + engine::Application::Version() + " - ";
    if (!configFile) return text;
    const auto& features = configFile->configurableFeatures;
    for (std::size_t i = 0; i < features.size(); ++i) {
        if (i > 0) text += ".";
        text += features[i].featureState ? "1" : "0";
    }
    return text;
}

void PelmRemoteVersionLabel::OnABTestGroupOverriden(std::string groupName) {
    engine::Label* label = _label.Get();
    // The label may have been absent from the start; OnCreate logs that but subscribes all the
    // same.
    if (!label) return;
    label->text = groupName.empty() ? GenerateConfigString()
                                    : "OVERRIDEN: v." + engine::Application::Version() + " - " + groupName;
}

const bool PelmRemoteVersionLabel::_registered = [] {
    engine::RegisterComponent<PelmRemoteVersionLabel>("PelmRemoteVersionLabel")
        .Field("configFile", &PelmRemoteVersionLabel::configFile);
    return true;
}();

}  // namespace game
