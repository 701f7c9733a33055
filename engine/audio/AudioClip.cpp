/*
 * Turns WAV bytes into clips of interleaved 16-bit samples. Load reads a whole file and passes it
 * to Decode, which walks the RIFF chunks, checks the format and converts sample by sample;
 * FromSamples then builds the clip. Bad input comes back as a Failure that starts with the clip's
 * name. The constructor only asserts its arguments, so Decode has to reject bad channel counts and
 * rates before it gets there.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// The counter is atomic, so clips made on several threads still get different ids. Ids are not
// reused, which keeps a cache keyed by id from taking a new clip for a dead one.
std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// WAV numbers are little-endian; building them from bytes works at any alignment and host byte
// order. Bytes 0x44 0xAC give 0xAC44, which is 44100.
std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

Failure Fail(const std::string& name, const std::string& what) {
  return Failure{name + ": not a readable WAV file: " + what};
}

// Reduces one sample to 16 bits. Decode has already limited `bits` to 8, 16, 24 or 32, so the
// default case means 32-bit integers. Wider integers keep just their top two bytes, without
// rounding: 24-bit 0x123456 becomes 0x1234.
std::int16_t ConvertSample(const std::uint8_t* p, std::uint16_t format, int bits) {
  if (format == FormatFloat) {
    float f;
    std::memcpy(&f, p, sizeof f);
    // A NaN would pass through clamp unchanged and leave lround without a defined result, so it
    // becomes silence, as do infinities. Otherwise 0.5 gives 16384 and 2.0 is held to 32767.
    if (!std::isfinite(f)) f = 0.0f;
    return static_cast<std::int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
  }
  switch (bits) {
  case 8:
    // 8-bit WAV samples are unsigned around 128: 128 gives 0, 0 gives -32768 and 255 gives 32512.
    return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8);
  case 16:
    return static_cast<std::int16_t>(ReadU16(p));
  case 24:
    return static_cast<std::int16_t>(ReadU16(p + 1));
  default:
    return static_cast<std::int16_t>(ReadU16(p + 2));
  }
}

} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)),
      _id(NextClipId()) {
  assert((channels == 1 || channels == 2) && "AudioClip: channels must be 1 (mono) or 2 (stereo)");
  assert(sampleRate > 0 && "AudioClip: sample rate must be positive");
  assert(_samples.size() % static_cast<std::size_t>(channels) == 0 &&
         "AudioClip: stereo samples must come in interleaved pairs");
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<std::int16_t> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

Result<std::shared_ptr<const AudioClip>> AudioClip::Load(const std::filesystem::path& path,
                                                         const std::string& givenName) {
  const std::string name = givenName.empty() ? path.string() : givenName;
  // A folder opens as a stream on some systems and then throws on the first read.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return Failure{name + ": cannot open sound file"};
  std::ifstream file(path, std::ios::binary);
  if (!file) return Failure{name + ": cannot open sound file"};
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return Failure{name + ": cannot read sound file"};
  return Decode(bytes, name);
}

Result<std::shared_ptr<const AudioClip>> AudioClip::Decode(std::span<const std::uint8_t> bytes,
                                                           const std::string& name) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(name, "expected a RIFF/WAVE header");

  bool haveFormat = false;
  std::uint16_t format = 0;
  int channels = 0;
  std::uint32_t sampleRate = 0;
  int bits = 0;
  int blockAlign = 0;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;

  std::size_t offset = 12;
  while (offset + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + offset;
    const std::uint32_t size = ReadU32(chunk + 4);
    const std::size_t bodyStart = offset + 8;
    const std::size_t available = bytes.size() - bodyStart;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || available < 16) return Fail(name, "format chunk is truncated");
      const std::uint8_t* f = chunk + 8;
      format = ReadU16(f);
      channels = ReadU16(f + 2);
      sampleRate = ReadU32(f + 4);
      blockAlign = ReadU16(f + 12);
      bits = ReadU16(f + 14);
      if (format == FormatExtensible) {
        if (size < 40 || available < 40) return Fail(name, "extensible format chunk is truncated");
        format = ReadU16(f + 24); // first two bytes of the sub-format GUID carry the plain format code
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      // Some writers leave the size at 0 or 0xFFFFFFFF when streaming; take what the file holds.
      dataSize = (size == 0 || size > available) ? available : size;
      if (size > available && size != 0xFFFFFFFFu) return Fail(name, "sample data is truncated");
      // The walk stops at the first data chunk, so a format chunk placed after it is not seen and
      // the file fails with "no format chunk".
      break;
    }
    if (size > available) return Fail(name, "chunk size runs past the end of the file");
    // Chunks are padded to an even length without counting the pad byte: a size of 5 moves on by
    // 6.
    offset = bodyStart + size + (size & 1u);
  }

  if (!haveFormat) return Fail(name, "no format chunk");
  if (!data) return Fail(name, "no sample data");
  if (format != FormatPcm && format != FormatFloat)
    return Fail(name, "expected PCM or float samples, found format code " + std::to_string(format));
  if (channels != 1 && channels != 2) return Fail(name, "expected 1 or 2 channels, found " + std::to_string(channels));
  if (sampleRate == 0 || sampleRate > 384000)
    return Fail(name, "expected a sample rate of 1 to 384000 Hz, found " + std::to_string(sampleRate));
  const bool bitsOk = format == FormatFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!bitsOk) return Fail(name, "unsupported sample size of " + std::to_string(bits) + " bits");
  const int bytesPerSample = bits / 8;
  // The sizes must agree because the conversion steps by bytesPerSample while the frame count
  // divides by blockAlign. 24-bit stereo needs 3 * 2 = 6. Passing this also rules out a zero
  // divisor below.
  if (blockAlign != bytesPerSample * channels)
    return Fail(name, "block size " + std::to_string(blockAlign) + " does not match " + std::to_string(channels) +
                          " channels of " + std::to_string(bits) + " bits");

  // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a
  // frame, give 2 frames and 4 samples.
  const std::size_t frames = dataSize / static_cast<std::size_t>(blockAlign);
  std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = ConvertSample(data + i * static_cast<std::size_t>(bytesPerSample), format, bits);
  return AudioClip::FromSamples(name, static_cast<int>(sampleRate), channels, std::move(samples));
}

} // namespace Engine
