#pragma once
// AndroidVersion: the phone operating system's version fields, read on every access from its
// version class "android.os.Build$VERSION" through a VersionSource. The source is made on first
// use: on the phone it is the system's own; off the phone the default source fails every read
// with one error naming the class and the desktop the game runs on (DeviceInfo). Tests put a fake
// in with SetSource. Main thread only.

#include <memory>
#include <string>
#include <string_view>

namespace Quarn::Common {

// Reads static fields of the version class. A field that cannot be read throws std::runtime_error.
class VersionSource {
public:
  virtual ~VersionSource() = default;
  virtual std::string Text(std::string_view field) = 0;
  virtual int Integer(std::string_view field) = 0;
};

// The source off the phone: every read fails.
class DesktopVersionSource final : public VersionSource {
public:
  std::string Text(std::string_view field) override;
  int Integer(std::string_view field) override;
  // "android.os.Build$VERSION.<field> cannot be read: the game runs on Linux 6.1.0 (x86_64), not on Android"
  static std::string Message(std::string_view field);
};

class AndroidVersion {
public:
  static constexpr const char* VersionClass = "android.os.Build$VERSION";

  static std::string BASE_OS();
  static std::string CODENAME();
  static std::string INCREMENTAL();
  static int PREVIEW_SDK_INT();
  static std::string RELEASE();
  static std::string SDK();
  static int SDK_INT();
  static std::string SECURITY_PATCH();
  // "BASE_OS: <v>\nCODENAME: <v>\nINCREMENTAL: <v>\nPREVIEW_SDK_INT: <n>\nRELEASE: <v>\nSDK: <v>\n
  // SDK_INT: <n>\nSECURITY_PATCH: <v>", no line break at the end.
  static std::string ALL_VERSION();

  // The handle on the version class, made on first use (the platform's default source).
  static VersionSource& Source();
  // Replaces the source (tests: a fake); null goes back to the default on next use.
  static void SetSource(std::unique_ptr<VersionSource> source);
  // Lets the handle go; the next use makes it again.
  static void Release();
};

} // namespace Quarn::Common
