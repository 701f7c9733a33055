/*
 * Builds WAV files in memory and checks that AudioClip decodes them to 16-bit samples or rejects
 * them with a useful message. MakeWav writes the header chunks and sample bytes for a WavFormat,
 * and the table tests feed its output to Decode directly or through a temporary file to Load.
 * Other tests load the shipped sounds, and FromSamples covers the link between samples, frames and
 * length.
 */
#include "engine/audio/AudioClip.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using Engine::AudioClip;

namespace {

// WAV fields are little-endian, so the low byte goes first whatever the host's byte order. Put32
// builds on this by writing the low half first.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The defaults describe 16-bit mono PCM at 8000 Hz. Format code 1 is integer PCM and 3 is float.
// The cases fill this by position, so the order of the fields matters.
struct WavFormat {
  unsigned format = 1;
  unsigned channels = 1;
  unsigned rate = 8000;
  unsigned bits = 16;
  bool extensible = false;
};

// A WAV file with the given header and raw sample bytes.
std::vector<std::uint8_t> MakeWav(const WavFormat& format, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> fmt;
  // 0xFFFE marks the extensible layout, where the real format code moves to the sub-format field
  // written further down.
  Put16(fmt, format.extensible ? 0xFFFE : format.format);
  Put16(fmt, format.channels);
  Put32(fmt, format.rate);
  Put32(fmt, format.rate * format.channels * format.bits / 8);
  // Bytes per frame over all channels; 16-bit stereo gives 2 * 16 / 8 = 4.
  Put16(fmt, format.channels * format.bits / 8);
  Put16(fmt, format.bits);
  if (format.extensible) {
    // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
    // sub-format make 22.
    Put16(fmt, 22);
    Put16(fmt, format.bits);
    Put32(fmt, 0);
    // The format code takes the first two bytes of the 16-byte sub-format, and the loop fills the
    // other 14.
    Put16(fmt, format.format);
    for (int i = 0; i < 14; ++i) fmt.push_back(0);
  }
  std::vector<std::uint8_t> out;
  PutTag(out, "RIFF");
  Put32(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
  PutTag(out, "WAVE");
  PutTag(out, "LIST"); // an unrelated chunk the reader must skip
  Put32(out, 3);
  out.insert(out.end(), {'a', 'b', 'c', 0}); // odd size plus its pad byte
  PutTag(out, "fmt ");
  Put32(out, static_cast<std::uint32_t>(fmt.size()));
  out.insert(out.end(), fmt.begin(), fmt.end());
  PutTag(out, "data");
  Put32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<std::uint8_t> FloatBytes(std::initializer_list<float> values) {
  std::vector<std::uint8_t> out;
  for (float v : values) {
    std::uint8_t b[4];
    std::memcpy(b, &v, 4);
    out.insert(out.end(), b, b + 4);
  }
  return out;
}

} // namespace

TEST(AudioClip, LoadsAShippedSound) {
  auto clip = AudioClip::Load(CROPFIRE_DATA_DIR "/sounds/shot.wav");
  ASSERT_TRUE(clip.Ok()) << clip.Error();
  EXPECT_EQ((*clip)->Channels(), 1);
  EXPECT_EQ((*clip)->SampleRate(), 22050);
  EXPECT_NEAR((*clip)->Length(), 0.16f, 0.002f);
  // Samples and frames are equal here because the sound is mono.
  EXPECT_EQ((*clip)->Samples().size(), (*clip)->Frames());
}

TEST(AudioClip, EveryShippedSoundLoadsAndStaysSmall) {
  for (const char* name : {"shot", "pickup", "coin", "explosion", "levelup", "button", "chainsaw_loop"}) {
    const std::string path = std::string(CROPFIRE_DATA_DIR "/sounds/") + name + ".wav";
    auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip.Ok()) << clip.Error();
    EXPECT_GT((*clip)->Frames(), 0u) << name;
    EXPECT_LT(std::filesystem::file_size(path), 30u * 1024u) << name;
  }
}

struct FormatCase {
  const char* label;
  WavFormat format;
  std::vector<std::uint8_t> data;
  std::vector<std::int16_t> expected;
};

TEST(AudioClip, ConvertsSampleFormatsTo16Bit) {
  // Integer formats keep their top 16 bits: 8-bit 0xFF is (255 - 128) * 256 = 32512, and 24-bit
  // 0xBFFFFF becomes 0xBFFF, or -16385, with the low byte dropped. Floats are clamped to -1..1 and
  // scaled by 32767 with rounding, so 0.5 gives 16384, -1 gives -32767 and 2 gives 32767.
  const std::vector<FormatCase> cases = {
      {"8-bit unsigned", {1, 1, 8000, 8}, {0x80, 0xFF, 0x00, 0xC0}, {0, 32512, -32768, 16384}},
      {"16-bit stereo", {1, 2, 8000, 16}, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}, {1, -1, -32768, 32767}},
      {"24-bit", {1, 1, 8000, 24}, {0x00, 0x00, 0x40, 0xFF, 0xFF, 0xBF}, {16384, -16385}},
      {"32-bit integer", {1, 1, 8000, 32}, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x80}, {16384, -32768}},
      {"32-bit float, clamped", {3, 1, 8000, 32}, FloatBytes({0.5f, -1.0f, 2.0f}), {16384, -32767, 32767}},
      {"extensible 16-bit", {1, 1, 8000, 16, true}, {0x34, 0x12}, {0x1234}},
  };
  for (const auto& c : cases) {
    auto clip = AudioClip::Decode(MakeWav(c.format, c.data), c.label);
    ASSERT_TRUE(clip.Ok()) << c.label << ": " << clip.Error();
    EXPECT_EQ((*clip)->Samples(), c.expected) << c.label;
    EXPECT_EQ((*clip)->Channels(), static_cast<int>(c.format.channels)) << c.label;
    EXPECT_EQ((*clip)->SampleRate(), 8000) << c.label;
  }
}

TEST(AudioClip, LengthFollowsFramesAndRate) {
  // 8000 interleaved stereo samples make 4000 frames, which last 0.5 s at 8000 Hz.
  auto stereo = AudioClip::FromSamples("tone", 8000, 2, std::vector<std::int16_t>(2 * 4000));
  EXPECT_EQ(stereo->Frames(), 4000u);
  EXPECT_FLOAT_EQ(stereo->Length(), 0.5f);
  // The id belongs to the clip object, not to its name or format, so two clips named alike still
  // differ.
  EXPECT_NE(stereo->Id(), AudioClip::FromSamples("tone", 8000, 2, {})->Id());
}

TEST(AudioClip, BadFilesGiveAClearError) {
  TestSupport::TempDir dir;
  const auto good = MakeWav({1, 1, 8000, 16}, {0, 0, 1, 0});
  auto truncated = good;
  truncated.resize(truncated.size() - 1);
  // With its last byte gone the file ends in 3 sample bytes, preceded by the 4-byte data size.
  // This index is the low byte of that size, so the header now promises 16 bytes.
  truncated[truncated.size() - 3 - 4] = 0x10; // data size says 16 bytes, 1 remains
  struct BadCase {
    const char* label;
    std::vector<std::uint8_t> bytes;
    const char* fragment;
  };
  // Each case has one thing wrong and names the part of the message that must appear. The
  // header-only case keeps 12 bytes, which are the RIFF tag, the size and the WAVE tag, so no
  // chunk follows.
  const std::vector<BadCase> cases = {
      {"empty", {}, "expected a RIFF/WAVE header"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "expected a RIFF/WAVE header"},
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 12), "no format chunk"},
      {"truncated samples", truncated, "truncated"},
      {"three channels", MakeWav({1, 3, 8000, 16}, {0, 0, 0, 0, 0, 0}), "expected 1 or 2 channels, found 3"},
      {"compressed", MakeWav({2, 1, 8000, 4}, {0, 0}), "expected PCM or float samples, found format code 2"},
      {"12-bit", MakeWav({1, 1, 8000, 12}, {0, 0}), "unsupported sample size of 12 bits"},
      {"zero rate", MakeWav({1, 1, 0, 16}, {0, 0}), "sample rate"},
  };
  for (const auto& c : cases) {
    const auto path = dir / (std::string(c.label) + ".wav");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    auto clip = AudioClip::Load(path);
    ASSERT_FALSE(clip.Ok()) << c.label;
    // The message must name the file as well as the problem.
    EXPECT_NE(clip.Error().find(path.string()), std::string::npos) << clip.Error();
    EXPECT_NE(clip.Error().find(c.fragment), std::string::npos) << c.label << ": " << clip.Error();
  }
}

TEST(AudioClip, MissingFileNamesThePath) {
  auto clip = AudioClip::Load("/no/such/folder/boom.wav");
  ASSERT_FALSE(clip.Ok());
  EXPECT_EQ(clip.Error(), "/no/such/folder/boom.wav: cannot open sound file");
}
