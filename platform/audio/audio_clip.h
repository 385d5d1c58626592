#pragma once
// A sound held in memory: the pump's gurgle, the scanner's beep, the music.
// Clips are made once (from a WAV file or synthesised at start) and never
// change afterwards, so voices, sources and the audio device's thread can all
// share one through an AudioClipPtr without copying or locking its samples.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rs {

class AudioClip {
  public:
    // `samples` are interleaved, `channels` (1 or 2) per frame, nominally in
    // -1..1. Throws std::invalid_argument for a channel count other than 1 or
    // 2, a rate that is not positive or a sample count that does not fill
    // whole frames: those are mistakes in the code that makes the clip.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    // The same from 16-bit samples (full scale is -32768..32767).
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, int sampleRate,
                                                      int channels,
                                                      std::span<const int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Frames: one sample per channel.
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    double length() const { return static_cast<double>(frames()) / sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }

    // The sample of `channel` at `frame`; a mono clip answers the same for both channels.
    float Sample(int64_t frame, int channel) const {
        return samples_[static_cast<size_t>(frame * channels_ + (channels_ == 2 ? channel : 0))];
    }

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace rs
