// The game's sounds, synthesised at start-up (no sound files): short
// effects and loops, registered in Resources under "Sounds/<name>".
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"

namespace zen {

inline constexpr int kSoundRate = 44100;

// A mono clip of `seconds` whose sample at time t is wave(t), clipped to -1..1:
// the short effects that are easiest written as a formula of time.
AudioClipPtr SynthWave(const std::string& name, float seconds, const std::function<float(float)>& wave);
// A pure tone of `hz` at time t.
inline float SineAt(float hz, float t) { return std::sin(2 * kPi * hz * t); }

AudioClipPtr SynthClick();      // a dry tick for buttons and rim dots
AudioClipPtr SynthWhoosh();     // filtered noise sweeping up and down
AudioClipPtr SynthReelStop();   // a low thump with a metallic clack
AudioClipPtr SynthCoinLoop();   // coins chinking, seamless when looped
AudioClipPtr SynthJingle();     // a short rising arpeggio
AudioClipPtr SynthWinFanfare(); // a brass-like major fanfare

// Registers every sound above; returns their resource paths.
std::vector<std::string> RegisterSounds(ResourceRegistry& registry);

}  // namespace zen
