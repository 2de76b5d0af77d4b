/*
 * Waits for the remote values with a polling coroutine started in OnStart, then writes them into
 * the feature table. Both ways out, fetch complete or time used up, mark the controller resolved,
 * run ApplyRemoteConfiguration and only then raise RemoteConfigLoaded, so listeners find the table
 * already updated. GetBool turns each remote text into a state and falls back to the one the table
 * holds.
 */
#include "game/services/PelmRemoteConfigController.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/config/PelmRemoteConfig.h"
#include "game/platform/AdvertisingService.h"

namespace game {
namespace {

// The reverse search's base() is one past the last non-blank: "  true " gives 2 and 6, hence
// "true". For all-blank text begin lands at the end and end at the start, so the comparison fails
// and the result is empty.
std::string Trimmed(const std::string& text) {
    // Taken as unsigned char because isspace is undefined for negative values other than EOF.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    auto end = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return begin < end ? std::string(begin, end) : std::string();
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

std::string SecondsText(float seconds) {
    // A stream prints 3 as "3", where std::to_string would give "3.000000".
    std::ostringstream out;
    out << seconds;
    return out.str();
}

}  // namespace

void PelmRemoteConfigController::OnStart() {
    StartRoutine(TimeoutRoutine(_timeoutInSeconds));
}

engine::Routine PelmRemoteConfigController::TimeoutRoutine(float remainingSeconds) {
    for (;;) {
        // Checked before the time, so a fetch that completes during the last wait still counts as
        // ready. From 4 seconds the checks fall at 4, 3, 2, 1 and 0 remaining, and the last one
        // may time out.
        if (AdvertisingService::Current().IsRemoteFetchComplete("")) {
            engine::Log::Info(std::string("RemoteConfig: Remote ready : ") + "True" +
                              " remaining time: " + SecondsText(remainingSeconds));
            OnRemoteConfigReady(true);
            co_return;
        }
        if (remainingSeconds <= 0.0f) {
            engine::Log::Info("RemoteConfig: OnRemoteConfigTimeout");
            _resolved = true;
            ApplyRemoteConfiguration();
            engine::Log::Info("RemoteConfig: Remote Configuration applied on timeout!");
            RemoteConfigLoaded.Raise(false);
            co_return;
        }
        co_await engine::WaitForSeconds{1.0f};
        remainingSeconds -= 1.0f;
    }
}

void PelmRemoteConfigController::OnRemoteConfigReady(bool isReady) {
    // The first resolution wins; a later call neither rewrites the table nor raises the event
    // again.
    if (_resolved) return;
    engine::Log::Info(std::string("RemoteConfig: OnRemoteConfigReady - ") + BoolText(isReady));
    _resolved = true;
    ApplyRemoteConfiguration();
    engine::Log::Info("RemoteConfig: Remote Configuration applied succesfully!");
    RemoteConfigLoaded.Raise(true);
}

void PelmRemoteConfigController::ApplyRemoteConfiguration() {
    if (!remoteConfigFile) {
        engine::Log::Warning(
            "RemoteConfig: Remote Config File is missing. Please create and provide remote config file to "
            "the controller.");
        return;
    }
    // Copies: SetFeatureState rewrites the entries being walked.
    const std::vector<PelmConfigurableFeature> features = remoteConfigFile->configurableFeatures;
    // The present state is passed as the default, so a feature without a usable remote value keeps
    // it.
    for (const PelmConfigurableFeature& feature : features)
        remoteConfigFile->SetFeatureState(feature.featureId,
                                          GetBool(feature.featureId, feature.featureState));
}

bool PelmRemoteConfigController::GetBool(const std::string& key, bool defaultVal) {
    engine::Log::Info("SetDefaultConfig:: Enter");
    const std::string value = AdvertisingService::Current().GetRemoteValue(key);
    if (value.empty()) {
        engine::Log::Warning("Can't find firebase value for key " + key + ", returning default value (" +
                             BoolText(defaultVal) + ")");
        return defaultVal;
    }
    // Words are matched without regard to case or surrounding blanks, so " TRUE " is true; the
    // digits below are compared with the raw value.
    const std::string word = Lower(Trimmed(value));
    if (word == "true" || word == "false") {
        const bool parsed = word == "true";
        engine::Log::Info("Returning remote bool value : " + key + " , " + BoolText(parsed));
        return parsed;
    }
    if (value == "1" || value == "0") {
        engine::Log::Info("Returning remote string value : " + key + " , " + value);
        return value == "1";
    }
    engine::Log::Warning("Can't parse firebase value " + value + " for key " + key +
                         ", returning default value (" + BoolText(defaultVal) + ")");
    engine::Log::Info("SetDefaultConfig:: Exit: Key = " + key + " Value =" + BoolText(defaultVal));
    return defaultVal;
}

const bool PelmRemoteConfigController::_registered = [] {
    engine::RegisterComponent<PelmRemoteConfigController>("PelmRemoteConfigController")
        .Field("remoteConfigFile", &PelmRemoteConfigController::remoteConfigFile);
    return true;
}();

}  // namespace game
