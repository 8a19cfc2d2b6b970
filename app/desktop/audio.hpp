#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/parts.hpp"

namespace ts {

/// Synthesises sound objects: each plays as a short tone (or noise filtered at its tone) that fades out over
/// its length, once or, for a looping sound, again and again until it is stopped.
class Synth {
public:
    explicit Synth(int sample_rate) : rate_(sample_rate) {}

    /// Starts (or restarts) the voice of `key`.
    void start(const void* key, const Sound& sound);
    void stop(const void* key);
    void stop_all() { voices_.clear(); }
    void set_muted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    std::size_t playing() const { return voices_.size(); }

    /// Writes `n` mono samples in [-1, 1]; finished voices are dropped.
    void mix(float* out, int n);

private:
    struct Voice {
        const void* key = nullptr;
        Sound sound;
        std::int64_t cycle = 1; // samples in one pass of the sound
        std::int64_t t = 0;     // samples into the current pass
        double phase = 0;
        float filtered = 0;
        std::uint32_t noise = 0x9e3779b9u;
    };
    float sample(Voice& v);

    int rate_;
    bool muted_ = false;
    std::vector<Voice> voices_;
};

/// The synth behind an SDL audio device; without a device (no audio driver) it stays silent.
class AudioOut {
public:
    AudioOut();
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    bool open() const { return device_ != 0; }
    void start(const void* key, const Sound& sound);
    void stop(const void* key);
    void stop_all();
    /// Flips the mute switch; returns whether it is now muted.
    bool toggle_mute();

private:
    static void callback(void* self, Uint8* stream, int len);

    SDL_AudioDeviceID device_ = 0;
    Synth synth_{48000};
};

} // namespace ts
