#pragma once
// WAV files: the sounds a modder drops into the data folder, and the way our
// synthesised clips can be written out to listen to them in any player.
// Reads PCM 8 and 16-bit and 32-bit float, mono or stereo, at any rate (also
// in the "extensible" wrapper); other chunks (LIST, fact, cue …) are skipped.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace rs {

// The clip in the file, named after the file's stem ("horn.wav" gives "horn").
// A missing, truncated or unsupported file logs one error that names the file
// and what is wrong with it and returns nullptr.
AudioClipPtr LoadWav(const std::filesystem::path& path);

// The same from bytes in memory. On failure returns nullptr and sets `error`
// to what is wrong (without the file name, which the caller adds).
AudioClipPtr DecodeWav(std::span<const uint8_t> bytes, std::string clipName, std::string& error);

enum class WavSampleFormat { Int16, Float32 };

std::vector<uint8_t> EncodeWav(const AudioClip& clip, WavSampleFormat format);
// Returns false and logs an error naming the file when it cannot be written.
bool SaveWav(const AudioClip& clip, const std::filesystem::path& path,
             WavSampleFormat format = WavSampleFormat::Int16);

}  // namespace rs
