#pragma once
// Makes the game's sounds from nothing when they are first needed, so the game ships no audio files: short interface
// blips and chimes, workshop noises (bolts, spray, scraping, polishing, footsteps, a loopable engine
// idle), cricket sounds, customer murmur and a loopable music phrase. Mono float PCM at 44100 Hz.
// The same name always gives the same samples.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace fw {

class ClipSynth {
public:
    static constexpr int kSampleRate = AudioClip::kDefaultSampleRate;

    // Every clip it can make: click, woosh, murmur, objective_start, objective_complete,
    // utility_bought, bolt, spray, scraping, polishing, engine, footstep, bat, bowled, match_won,
    // match_lost, music.
    static const std::vector<std::string>& Names();
    // Clips meant to be played with loop on; they join end to start without a click.
    static bool IsLoopable(const std::string& name);
    // The named clip, or an empty silent clip of that name (with a warning) for a name it does not know.
    static AudioClip Generate(const std::string& name);
    // How many samples Generate(name) gives, known without making them (0 for a name it does not know), so
    // a clip's length is there before, or without, its samples.
    static size_t SampleCount(const std::string& name);
};

}  // namespace fw
