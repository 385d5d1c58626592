/*
 * Builds clips and refuses malformed ones in the constructor, which 16-bit input passes through
 * too, so every finished clip has one or two channels, a positive rate and whole frames.
 */
#include "platform/audio/audio_clip.h"

#include <stdexcept>

namespace rs {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {
    // This must come before the division by the channel count below, where zero would be
    // undefined.
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument("audio clip '" + name_ + "' has " + std::to_string(channels_) +
                                    " channels; a clip is mono or stereo");
    }
    if (sampleRate_ <= 0) {
        throw std::invalid_argument("audio clip '" + name_ + "' has sample rate " +
                                    std::to_string(sampleRate_) + "; it must be positive");
    }
    // Only stereo can fail here, since any count divides by 1: five stereo samples leave one over.
    if (samples_.size() % static_cast<size_t>(channels_) != 0) {
        throw std::invalid_argument("audio clip '" + name_ + "' has " +
                                    std::to_string(samples_.size()) +
                                    " samples, which is not a whole number of stereo frames");
    }
}

AudioClipPtr AudioClip::FromInt16(std::string name, int sampleRate, int channels,
                                  std::span<const int16_t> samples) {
    std::vector<float> converted(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1, 16384 to 0.5 and 32767 to just under 1.
    for (size_t i = 0; i < samples.size(); ++i)
        converted[i] = samples[i] / 32768.0f;
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels,
                                             std::move(converted));
}

}  // namespace rs
