#pragma once
// A sound authored as a configuration asset:
//   { "type": "AudioClip", "id": "ConnectEffect", "file": "audio/connect.ogg", "volume": 0.8 }
// `file` is relative to the content folder (WAV, OGG, FLAC or MP3). The device loads it on first play.
#include <string>

#include "engine/content/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    std::string file;
    float volume = 1.0f;  // multiplies every source that plays the clip
};

}  // namespace engine
