/*
 * Mixes the voices of playing sounds into mono float samples and feeds them to an SDL audio
 * device. start adds a voice under a key, and mix advances the voices sample by sample and drops
 * one-shot voices that have run out. SDL calls the callback on its own audio thread, so the
 * methods that change the synth hold the device lock meanwhile.
 */
#include "audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <numbers>

namespace ts {

namespace {
constexpr float kVoiceGain = 0.18f;
constexpr double kAttack = 0.004; // seconds; a click-free start
constexpr double kShortest = 0.02;
} // namespace

void Synth::start(const void* key, const Sound& sound)
{
    // Removing the old voice first keeps at most one voice per key, so a restart replaces the
    // sound instead of layering it.
    stop(key);
    Voice v;
    v.key = key;
    v.sound = sound;
    // A length of 0 becomes 0.02 s, or 960 samples at 48000 Hz, which leaves room for the rise and
    // the fall.
    double length = std::max(static_cast<double>(sound.length), kShortest);
    v.cycle = std::max<std::int64_t>(1, std::llround(length * rate_));
    v.noise ^= static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(key));
    // Xorshift maps 0 to 0, so a zero seed would leave the noise stuck at one value.
    if (v.noise == 0)
        v.noise = 1;
    voices_.push_back(v);
}

void Synth::stop(const void* key)
{
    std::erase_if(voices_, [&](const Voice& v) { return v.key == key; });
}

float Synth::sample(Voice& v)
{
    // At 48000 Hz the rise takes 192 samples, and left pulls the last 192 down towards zero. The
    // exponential alone would end a pass at about 0.05, which could click.
    double t = static_cast<double>(v.t) / rate_;
    double left = static_cast<double>(v.cycle - v.t) / rate_;
    // Up fast, then down over the pass, and to zero at its end.
    double env = std::min({1.0, t / kAttack, left / kAttack}) *
                 std::exp(-3.0 * static_cast<double>(v.t) / static_cast<double>(v.cycle));
    float tone = std::clamp(v.sound.tone, 20.0f, 20000.0f);
    float s;
    if (v.sound.noise) {
        v.noise ^= v.noise << 13;
        v.noise ^= v.noise >> 17;
        v.noise ^= v.noise << 5;
        float white = static_cast<float>(v.noise) / 2147483648.0f - 1.0f;
        // A one-pole low-pass at the tone gives noise a pitch: low rumbles, high hisses.
        float k = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * tone / static_cast<float>(rate_));
        v.filtered += k * (white - v.filtered);
        s = v.filtered * 1.5f;
    } else {
        s = static_cast<float>(std::sin(v.phase) + 0.25 * std::sin(3 * v.phase));
        v.phase += 2 * std::numbers::pi * tone / rate_;
        if (v.phase > 2 * std::numbers::pi)
            v.phase -= 2 * std::numbers::pi;
    }
    return s * static_cast<float>(env) * kVoiceGain;
}

void Synth::mix(float* out, int n)
{
    std::fill(out, out + n, 0.0f);
    for (Voice& v : voices_) {
        for (int i = 0; i < n; ++i) {
            // Testing before sampling keeps t below cycle inside sample, and lets a loop restart
            // within the same buffer without a gap.
            if (v.t >= v.cycle) {
                if (!v.sound.loop)
                    break;
                v.t = 0;
            }
            float s = sample(v);
            ++v.t;
            // Muted voices still advance and expire, so unmuting picks up where the sounds have
            // got to.
            if (!muted_)
                out[i] += s;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.sound.loop && v.t >= v.cycle; });
    for (int i = 0; i < n; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

AudioOut::AudioOut()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "tapstage-desktop: no sound: " << SDL_GetError() << '\n';
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &AudioOut::callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // Allowing no changes makes SDL convert for the hardware itself, so the callback can count on
    // mono floats at the rate synth_ is built with.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        std::cerr << "tapstage-desktop: no sound: " << SDL_GetError() << '\n';
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioOut::~AudioOut()
{
    if (device_ != 0) {
        // Closing the device ends the callbacks, which use synth_, before the members are
        // destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOut::callback(void* self, Uint8* stream, int len)
{
    auto* a = static_cast<AudioOut*>(self);
    a->synth_.mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

void AudioOut::start(const void* key, const Sound& sound)
{
    if (!device_)
        return;
    SDL_LockAudioDevice(device_);
    synth_.start(key, sound);
    SDL_UnlockAudioDevice(device_);
}

void AudioOut::stop(const void* key)
{
    if (!device_)
        return;
    SDL_LockAudioDevice(device_);
    synth_.stop(key);
    SDL_UnlockAudioDevice(device_);
}

void AudioOut::stop_all()
{
    if (!device_)
        return;
    SDL_LockAudioDevice(device_);
    synth_.stop_all();
    SDL_UnlockAudioDevice(device_);
}

bool AudioOut::toggle_mute()
{
    if (device_)
        SDL_LockAudioDevice(device_);
    synth_.set_muted(!synth_.muted());
    bool muted = synth_.muted();
    if (device_)
        SDL_UnlockAudioDevice(device_);
    return muted;
}

} // namespace ts
