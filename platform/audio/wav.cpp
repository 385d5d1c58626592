/*
 * Converts between WAV bytes and audio clips. LoadWav reads a whole file into memory and passes it
 * to DecodeWav, which walks the chunks, checks the format and turns the samples into floats;
 * EncodeWav builds the bytes for a clip and SaveWav writes them out. DecodeWav reports a problem
 * as a phrase in its error string, worded to follow the file's name, and LoadWav logs it and
 * returns null. The small byte readers do no bounds checks, so sizes are checked before they are
 * called.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/log.h"

namespace rs {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 768000;
// Far beyond any sound the game ships; a bigger file is a mistake, not a sound.
constexpr uintmax_t kMaxFileBytes = 256u << 20;

// Puts the value together byte by byte, low byte first, so it works on any host byte order and at
// any alignment. The bytes 0x44 0xAC give 0xAC44, which is 44100. Both bytes must lie inside the
// span.
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Each byte is widened to unsigned before the shift; a top byte of 0x80 or more shifted as an int
// would run into the sign bit.
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

bool HasTag(std::span<const uint8_t> bytes, size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// Gives a tag that can go into a message whatever the file holds. DecodeWav also compares chunk
// names in this form, which is sound because neither 'fmt ' nor 'data' contains the '?' put in for
// unprintable bytes.
std::string TagText(std::span<const uint8_t> bytes, size_t at) {
    std::string tag;
    for (size_t i = 0; i < 4; ++i) {
        char c = static_cast<char>(bytes[at + i]);
        tag += (c >= 32 && c < 127) ? c : '?';
    }
    return tag;
}

// The fields as the file declares them, not yet checked; CheckFormat decides whether they can be
// used.
struct WavFormat {
    uint16_t encoding = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

// The format chunk's fields, or an error in `error`.
std::optional<WavFormat> ParseFormat(std::span<const uint8_t> chunk, std::string& error) {
    // Sixteen bytes reach to the end of the bits-per-sample field at offset 14, the last one read
    // from a plain chunk.
    if (chunk.size() < 16) {
        error = "its 'fmt ' chunk is " + std::to_string(chunk.size()) +
                " bytes long; it needs at least 16";
        return std::nullopt;
    }
    WavFormat format;
    format.encoding = ReadU16(chunk, 0);
    format.channels = ReadU16(chunk, 2);
    // The field is unsigned 32-bit, so it is capped before the cast to keep it from turning
    // negative. A capped rate is still far above kMaxSampleRate and CheckFormat refuses it.
    format.sampleRate = static_cast<int>(std::min<uint32_t>(ReadU32(chunk, 4), 0x7fffffff));
    format.blockAlign = ReadU16(chunk, 12);
    format.bitsPerSample = ReadU16(chunk, 14);
    if (format.encoding == kFormatExtensible) {
        // The sub-format GUID starts at offset 24 and is 16 bytes long, hence 40.
        if (chunk.size() < 40) {
            error = "its extensible 'fmt ' chunk is " + std::to_string(chunk.size()) +
                    " bytes long; it needs 40";
            return std::nullopt;
        }
        // The real encoding is the first two bytes of the sub-format GUID.
        format.encoding = ReadU16(chunk, 24);
    }
    return format;
}

// Returns the problem, or an empty string when the format can be decoded. DecodeSample handles
// just the combinations let through here, so a new encoding or bit depth has to be added in both.
std::string CheckFormat(const WavFormat& format) {
    if (format.encoding != kFormatPcm && format.encoding != kFormatFloat) {
        return "it uses WAV encoding " + std::to_string(format.encoding) +
               " (compressed); only PCM and 32-bit float samples can be read";
    }
    if (format.encoding == kFormatPcm && format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        return "it has " + std::to_string(format.bitsPerSample) +
               "-bit PCM samples; only 8 and 16-bit PCM can be read";
    }
    if (format.encoding == kFormatFloat && format.bitsPerSample != 32) {
        return "it has " + std::to_string(format.bitsPerSample) +
               "-bit float samples; only 32-bit float can be read";
    }
    if (format.channels != 1 && format.channels != 2) {
        return "it has " + std::to_string(format.channels) +
               " channels; only mono and stereo can be read";
    }
    if (format.sampleRate <= 0 || format.sampleRate > kMaxSampleRate) {
        return "its sample rate " + std::to_string(format.sampleRate) +
               " Hz is not between 1 and " + std::to_string(kMaxSampleRate) + " Hz";
    }
    // For 16-bit stereo this expects 2 * 16 / 8 = 4 bytes. Passing it also means blockAlign is not
    // zero, which DecodeWav needs when it takes a remainder by it.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
        return "its frame size of " + std::to_string(format.blockAlign) + " bytes does not match " +
               std::to_string(format.channels) + " channels of " +
               std::to_string(format.bitsPerSample) + " bits";
    }
    return {};
}

float DecodeSample(std::span<const uint8_t> data, size_t at, const WavFormat& format) {
    if (format.encoding == kFormatFloat) {
        // The bits are copied into the float because reading them through a cast pointer would
        // break the aliasing rules.
        uint32_t bits = ReadU32(data, at);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // A NaN would poison every voice mixed with this one.
        return std::isfinite(value) ? value : 0.0f;
    }
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
    // becomes about 0.992. The 16-bit ones are signed, so the cast below restores the sign before
    // dividing.
    if (format.bitsPerSample == 8)
        return (static_cast<int>(data[at]) - 128) / 128.0f;
    return static_cast<int16_t>(ReadU16(data, at)) / 32768.0f;
}

// Writes the low 16 bits, low byte first, and drops anything above them.
void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xffff);
    PutU16(out, value >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

AudioClipPtr DecodeWav(std::span<const uint8_t> bytes, std::string clipName, std::string& error) {
    error.clear();
    // Twelve bytes hold 'RIFF', a size and the kind. The size is never read; the length of the
    // span sets the limits instead.
    if (bytes.size() < 12) {
        error = "it is " + std::to_string(bytes.size()) + " bytes long, too short for a WAV file";
        return nullptr;
    }
    if (!HasTag(bytes, 0, "RIFF")) {
        error = "it is not a WAV file (it does not start with 'RIFF')";
        return nullptr;
    }
    if (!HasTag(bytes, 8, "WAVE")) {
        error = "it is a RIFF file of kind '" + TagText(bytes, 8) + "', not WAVE audio";
        return nullptr;
    }

    // Both chunks are only noted during the walk and examined after it, so they may come in either
    // order. The first of each kind counts; later ones and unknown chunks are stepped over.
    std::optional<WavFormat> format;
    std::optional<std::span<const uint8_t>> data;
    size_t at = 12;
    // A few stray bytes after the last chunk are tolerated, as players do.
    while (at + 8 <= bytes.size()) {
        std::string tag = TagText(bytes, at);
        uint32_t size = ReadU32(bytes, at + 4);
        size_t body = at + 8;
        // Compares with the bytes that remain rather than adding size to body, so a huge declared
        // size cannot overflow. The loop condition guarantees that body is not past the end, so
        // the subtraction cannot wrap.
        if (size > bytes.size() - body) {
            error = "it is truncated: its '" + tag + "' chunk declares " + std::to_string(size) +
                    " bytes but only " + std::to_string(bytes.size() - body) + " follow";
            return nullptr;
        }
        // A view into the caller's bytes, not a copy; the samples are not copied until they are
        // decoded.
        std::span<const uint8_t> chunk = bytes.subspan(body, size);
        if (tag == "fmt " && !format) {
            format = ParseFormat(chunk, error);
            if (!format)
                return nullptr;
        } else if (tag == "data" && !data) {
            data = chunk;
        }
        // Chunks start on even offsets; an odd-sized one is followed by a pad byte.
        at = body + size + (size & 1u);
    }
    if (!format) {
        error = "it has no 'fmt ' chunk, so its sample format is unknown";
        return nullptr;
    }
    if (!data) {
        error = "it has no 'data' chunk";
        return nullptr;
    }
    if (std::string problem = CheckFormat(*format); !problem.empty()) {
        error = std::move(problem);
        return nullptr;
    }
    if (data->empty()) {
        error = "its 'data' chunk holds no samples";
        return nullptr;
    }
    // For 16-bit stereo a frame is 4 bytes, so 10 bytes of data would leave half a frame and are
    // refused.
    if (data->size() % static_cast<size_t>(format->blockAlign) != 0) {
        error = "it is truncated: its " + std::to_string(data->size()) +
                " bytes of samples end partway through a frame of " +
                std::to_string(format->blockAlign) + " bytes";
        return nullptr;
    }

    size_t bytesPerSample = static_cast<size_t>(format->bitsPerSample / 8);
    // Counts single samples, not frames: stereo keeps the file's order of left and right
    // alternating.
    std::vector<float> samples(data->size() / bytesPerSample);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = DecodeSample(*data, i * bytesPerSample, *format);
    }
    return std::make_shared<const AudioClip>(std::move(clipName), format->sampleRate,
                                             format->channels, std::move(samples));
}

AudioClipPtr LoadWav(const std::filesystem::path& path) {
    auto fail = [&path](const std::string& problem) -> AudioClipPtr {
        Log::Error("sound file '" + path.string() + "' cannot be used: " + problem);
        return nullptr;
    };
    // The overloads that take an error code do not throw, so trouble with the path ends in a log
    // line and a null clip rather than an exception.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return fail("there is no such file");
    if (std::filesystem::is_directory(path, ec))
        return fail("it is a folder, not a file");
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return fail("its size cannot be read (" + ec.message() + ")");
    // Checked before the buffer is allocated, so an oversized file costs no memory. The shift
    // turns bytes into whole megabytes for the message.
    if (size > kMaxFileBytes) {
        return fail("it is " + std::to_string(size >> 20) + " MB, larger than any game sound");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return fail(std::string("it cannot be opened (") + std::strerror(errno) + ")");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a file that became shorter after its size was taken. An empty file passes here with
    // zero bytes and is refused by DecodeWav as too short.
    if (static_cast<size_t>(file.gcount()) != bytes.size())
        return fail("it could not be read");

    std::string error;
    // The clip is named after the file without its folder or extension.
    AudioClipPtr clip = DecodeWav(bytes, path.stem().string(), error);
    if (!clip)
        return fail(error);
    return clip;
}

std::vector<uint8_t> EncodeWav(const AudioClip& clip, WavSampleFormat format) {
    const bool asFloat = format == WavSampleFormat::Float32;
    const uint32_t bytesPerSample = asFloat ? 4 : 2;
    const uint32_t blockAlign = bytesPerSample * static_cast<uint32_t>(clip.channels());
    const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * bytesPerSample);

    std::vector<uint8_t> out;
    // The header is 44 bytes: 12 for the RIFF part, 8 + 16 for the format chunk and 8 for the data
    // chunk's tag and size. The RIFF size leaves out its own first 8 bytes, hence 36 below.
    // Samples take 2 or 4 bytes, so the data is always even and needs no pad byte.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, asFloat ? kFormatFloat : kFormatPcm);
    PutU16(out, static_cast<uint32_t>(clip.channels()));
    PutU32(out, static_cast<uint32_t>(clip.sampleRate()));
    // Bytes per second: 16-bit stereo at 44100 Hz gives 44100 * 4 = 176400.
    PutU32(out, static_cast<uint32_t>(clip.sampleRate()) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, bytesPerSample * 8);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // Float samples keep their exact bits. For 16-bit, 1.0 scales to 32768, one more than fits,
    // and is clamped to 32767; NaN and infinity are written as 0 because lround has no defined
    // result for them.
    for (float sample : clip.samples()) {
        if (asFloat) {
            uint32_t bits;
            std::memcpy(&bits, &sample, sizeof bits);
            PutU32(out, bits);
        } else {
            // The reader's scale (÷ 32768), so a clip survives a save unchanged to the last bit.
            long value = std::isfinite(sample)
                             ? std::clamp(std::lround(sample * 32768.0f), -32768L, 32767L)
                             : 0L;
            PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(value)));
        }
    }
    return out;
}

bool SaveWav(const AudioClip& clip, const std::filesystem::path& path, WavSampleFormat format) {
    std::vector<uint8_t> bytes = EncodeWav(clip, format);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // A file that could not be opened skips the write and ends up here too, so both cases log the
    // same error.
    if (!file) {
        Log::Error("sound file '" + path.string() + "' could not be written (" +
                   std::strerror(errno) + ")");
        return false;
    }
    return true;
}

}  // namespace rs
