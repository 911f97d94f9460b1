/*
 * Mixes the game's voices into float samples and pushes them to SDL's audio queue. Render turns
 * the game step into a whole number of output frames with FrameCounter, has MixVoices add each
 * voice into a silent buffer, clamps the sum and queues it. How much sound is still queued decides
 * whether a slice is dropped or preceded by silence.
 */
#include "engine/sdl/audio_device.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace zen {

namespace {
// Queued sound ahead of the game: enough to ride out a slow frame, little
// enough that a click is heard with the tap.
constexpr double kLeadSeconds = 0.05;
constexpr double kMaxQueuedSeconds = 0.2;
}  // namespace

// At 44100 Hz, steps of 0.0167 s cover 736.47 frames each, so successive calls return 736, 736 and
// 737. A negative dt counts as zero.
int FrameCounter::Take(double dt) {
  carry_ += std::max(0.0, dt) * rate_;
  // The tiny margin lets a sum such as 734.9999999999 count as 735; the carry may then dip just
  // below zero and is reset.
  double whole = std::floor(carry_ + 1e-9);
  carry_ -= whole;
  if (carry_ < 0) carry_ = 0;
  return static_cast<int>(whole);
}

// Adds to what `out` already holds, so the caller clears it first and clamps afterwards. Voices
// are read only; their positions are not advanced here.
void MixVoices(const std::vector<AudioVoice>& voices, const AudioMix& mix, int rate, int channels, int frames,
               float* out) {
  if (rate <= 0 || channels <= 0 || frames <= 0) return;
  for (const AudioVoice& v : voices) {
    const AudioSource* s = v.source.get();
    const AudioClip* clip = v.clip.get();
    if (!s || !clip || clip->samples.empty() || clip->sampleRate <= 0 || clip->channels <= 0) continue;
    float gain = (s->mute ? 0.0f : s->volume) * v.volumeScale * mix.Of(s->group);
    if (gain == 0) continue;
    const int cc = clip->channels;
    const size_t clipFrames = clip->samples.size() / cc;
    if (clipFrames == 0) continue;
    const bool loop = s->loop && !v.oneShot;
    // A 22050 Hz clip at pitch 1 moves 0.5 clip frames per output frame at 44100 Hz.
    const double step = static_cast<double>(s->pitch) * clip->sampleRate / rate;  // clip frames per output frame
    double pos = v.position * clip->sampleRate;
    for (int f = 0; f < frames; ++f, pos += step) {
      double p = pos;
      if (loop) {
        // fmod keeps the sign, so a position of -1 in a 100-frame clip becomes 99 after the
        // correction.
        p = std::fmod(p, static_cast<double>(clipFrames));
        if (p < 0) p += clipFrames;
      } else if (p >= clipFrames || p < 0) {
        // Playing forward past the end is final. In the other cases a later frame may still come
        // into range, as with a negative pitch.
        if (step > 0 && p >= clipFrames) break;
        continue;
      }
      size_t i0 = static_cast<size_t>(p);
      double frac = p - static_cast<double>(i0);
      size_t i1 = i0 + 1;
      // The last frame blends into the first when looping, and otherwise into itself.
      if (i1 >= clipFrames) i1 = loop ? 0 : i0;
      for (int ch = 0; ch < channels; ++ch) {
        // A mono clip feeds every output channel.
        int src = std::min(ch, cc - 1);
        float a = clip->samples[i0 * cc + src], b = clip->samples[i1 * cc + src];
        out[static_cast<size_t>(f) * channels + ch] += gain * static_cast<float>(a + (b - a) * frac);
      }
    }
  }
}

SdlAudioDevice::SdlAudioDevice() {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(Str("No sound: ", SDL_GetError()));
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  // No changes are allowed, so SDL converts from this format if the hardware differs. The null
  // callback selects the queue.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Info(Str("No sound device: ", SDL_GetError()));
    return;
  }
  rate_ = have.freq;
  channels_ = have.channels;
  frames_ = FrameCounter(rate_);
  // SDL opens devices paused.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioDevice::Render(const std::vector<AudioVoice>& voices, float dt, const AudioMix& mix) {
  if (!device_) return;
  // Taken before the drop below, so the carried fraction advances even for a dropped slice.
  int frames = frames_.Take(dt);
  if (frames <= 0) return;
  const size_t bytesPerFrame = sizeof(float) * channels_;
  Uint32 queued = SDL_GetQueuedAudioSize(device_);
  double queuedSeconds = static_cast<double>(queued) / bytesPerFrame / rate_;
  if (queuedSeconds > kMaxQueuedSeconds) {
    // The game ran ahead of the sound card (a stall, then catch-up steps):
    // drop this slice rather than let the delay grow.
    return;
  }
  // At 44100 Hz the cushion is 2205 frames of silence in front of the mixed sound.
  int lead = queued == 0 ? static_cast<int>(kLeadSeconds * rate_) : 0;  // after an underrun, rebuild the cushion
  buffer_.assign(static_cast<size_t>(lead + frames) * channels_, 0.0f);
  MixVoices(voices, mix, rate_, channels_, frames, buffer_.data() + static_cast<size_t>(lead) * channels_);
  for (float& s : buffer_) s = std::clamp(s, -1.0f, 1.0f);
  // SDL copies the samples, so the buffer can be reused at once.
  SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

}  // namespace zen
