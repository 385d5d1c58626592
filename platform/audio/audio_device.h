#pragma once
// Where mixed sound goes. The audio system works without one (nothing is
// heard, everything else is tracked); a real device, such as the SDL one the
// window opens, pulls mixed samples from the system on a thread of its own.

#include <span>

namespace rs {

// What a device pulls from: the audio system, or a test's stand-in.
class AudioStream {
  public:
    virtual ~AudioStream() = default;
    // Fills `stereo` (interleaved left/right frames at `sampleRate`) and moves the
    // voices on by what it filled. Safe to call from the device's thread.
    virtual void Render(std::span<float> stereo, int sampleRate) = 0;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // From now until Stop, the device calls `stream.Render` from its own
    // thread whenever it needs samples. `stream` must outlive the pulling.
    virtual void Start(AudioStream& stream) = 0;
    // When this returns, no Render call is running and none will follow.
    virtual void Stop() = 0;
    virtual int sampleRate() const = 0;
};

}  // namespace rs
