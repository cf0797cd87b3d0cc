#pragma once
// The default audio backend: hears every snapshot and plays nothing, for headless runs.
#include "platform/audio/audio_backend.h"

namespace fw {

class SilentAudioBackend final : public AudioBackend {
public:
    void Publish(const AudioSnapshot& /*snapshot*/) override {}
};

}  // namespace fw
