#pragma once
// The stage result after the last authored stage: instead of the next level it says that every
// level has been played, and its continue button offers to play them again (the stage list starts
// over). After any other stage it leaves the result as it is.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

class EndOfContentNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> nextStageBadge;  // hidden after the last stage
    engine::Ref<engine::GameObject> notice;          // shown after the last stage
    engine::Ref<engine::GameObject> continueButton;  // reads "PLAY AGAIN" after the last stage

    void OnCreate() override;
    void OnStageFinished(int stageId, bool success);

    // Whether `stageId` is the last stage of a list of `count` (the list repeats).
    static bool IsLastStage(int stageId, std::size_t count);

private:
    static const bool _registered;
};

}  // namespace game
