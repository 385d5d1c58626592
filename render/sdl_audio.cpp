#include "render/sdl_audio.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/log.h"

namespace rs {
namespace {

constexpr int kWantedRate = 48000;
// About 21 ms at 48 kHz: short enough that a click follows the button press.
constexpr Uint16 kBufferFrames = 1024;

bool IsDummy(const char* driver) {
    return driver && SDL_strcasecmp(driver, "dummy") == 0;
}

class SdlAudioDevice final : public AudioDevice {
  public:
    SdlAudioDevice() = default;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    ~SdlAudioDevice() override {
        if (device_ != 0) {
            Stop();
            SDL_CloseAudioDevice(device_);
        }
        if (subsystemStarted_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Starts SDL's audio and opens the default output, paused. Returns why
    // there is no sound, or an empty text when the device is open.
    std::string Open() {
        if (IsDummy(SDL_getenv("SDL_AUDIODRIVER"))) {
            return "SDL_AUDIODRIVER=dummy asks for no audio device";
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return std::string("SDL audio could not start (") + SDL_GetError() + ")";
        }
        subsystemStarted_ = true;
        if (IsDummy(SDL_GetCurrentAudioDriver()))
            return "SDL found only its dummy audio driver";

        SDL_AudioSpec wanted{};
        wanted.freq = kWantedRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        wanted.samples = kBufferFrames;
        wanted.callback = &SdlAudioDevice::Fill;
        wanted.userdata = this;
        SDL_AudioSpec got{};
        // Format and channels stay as asked (SDL converts); any rate is fine, the mixer resamples.
        device_ =
            SDL_OpenAudioDevice(nullptr, 0, &wanted, &got,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (device_ == 0) {
            return std::string("no audio device could be opened (") + SDL_GetError() + ")";
        }
        rate_ = got.freq;
        Log::Info("sound: SDL driver " + std::string(SDL_GetCurrentAudioDriver()) + " at " +
                  std::to_string(rate_) + " Hz");
        return {};
    }

    void Start(AudioStream& stream) override {
        SDL_LockAudioDevice(device_);
        stream_ = &stream;
        SDL_UnlockAudioDevice(device_);
        SDL_PauseAudioDevice(device_, 0);
    }

    void Stop() override {
        // Once the lock is ours no callback is running, and the next one finds no stream.
        SDL_LockAudioDevice(device_);
        stream_ = nullptr;
        SDL_UnlockAudioDevice(device_);
        SDL_PauseAudioDevice(device_, 1);
    }

    int sampleRate() const override { return rate_; }

  private:
    // Runs on SDL's audio thread; `self` is the device, given to SDL as userdata.
    static void SDLCALL Fill(void* self, Uint8* bytes, int length) {
        auto& device = *static_cast<SdlAudioDevice*>(self);
        if (!device.stream_) {
            std::memset(bytes, 0, static_cast<size_t>(length));
            return;
        }
        device.stream_->Render(
            {reinterpret_cast<float*>(bytes), static_cast<size_t>(length) / sizeof(float)},
            device.rate_);
    }

    SDL_AudioDeviceID device_ = 0;
    int rate_ = kWantedRate;
    bool subsystemStarted_ = false;
    AudioStream* stream_ = nullptr;  // changed only while holding SDL's device lock
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice() {
    auto device = std::make_unique<SdlAudioDevice>();
    if (std::string why = device->Open(); !why.empty()) {
        Log::Warning("no sound: " + why + "; the game runs silently");
        return nullptr;
    }
    return device;
}

}  // namespace rs
