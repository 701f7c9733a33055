/*
 * Forwards each version field by name to one shared source, which is created when first needed and
 * can be replaced or dropped at any time. Nothing is cached here, so a field asked for twice is
 * read twice.
 */
#include "device/AndroidVersion.h"

#include "engine/platform/DeviceInfo.h"

#include <stdexcept>

namespace Quarn::Common {

namespace {

// A function-local static is built on the first call, so the handle is usable even from another
// file's static initialisation.
std::unique_ptr<VersionSource>& Handle() {
  static std::unique_ptr<VersionSource> handle;
  return handle;
}

} // namespace

std::string DesktopVersionSource::Message(std::string_view field) {
  return std::string(AndroidVersion::VersionClass) + "." + std::string(field) + " cannot be read: the game runs on " +
         Engine::DeviceInfo::Current().Describe() + ", not on Android";
}

std::string DesktopVersionSource::Text(std::string_view field) { throw std::runtime_error(Message(field)); }

int DesktopVersionSource::Integer(std::string_view field) { throw std::runtime_error(Message(field)); }

// The reference stays valid only until Release or SetSource destroys the object behind it, so
// callers here use it within one expression.
VersionSource& AndroidVersion::Source() {
  // Only the desktop is built: the phone's own source joins here with the phone build.
  if (!Handle()) Handle() = std::make_unique<DesktopVersionSource>();
  return *Handle();
}

void AndroidVersion::SetSource(std::unique_ptr<VersionSource> source) { Handle() = std::move(source); }

void AndroidVersion::Release() { Handle().reset(); }

std::string AndroidVersion::BASE_OS() { return Source().Text("BASE_OS"); }
std::string AndroidVersion::CODENAME() { return Source().Text("CODENAME"); }
std::string AndroidVersion::INCREMENTAL() { return Source().Text("INCREMENTAL"); }
int AndroidVersion::PREVIEW_SDK_INT() { return Source().Integer("PREVIEW_SDK_INT"); }
std::string AndroidVersion::RELEASE() { return Source().Text("RELEASE"); }
std::string AndroidVersion::SDK() { return Source().Text("SDK"); }
int AndroidVersion::SDK_INT() { return Source().Integer("SDK_INT"); }
std::string AndroidVersion::SECURITY_PATCH() { return Source().Text("SECURITY_PATCH"); }

// Goes through the single accessors, so one unreadable field throws and no partial text is
// returned. With the desktop source it therefore throws every time.
std::string AndroidVersion::ALL_VERSION() {
  return "BASE_OS: " + BASE_OS() + "\nCODENAME: " + CODENAME() + "\nINCREMENTAL: " + INCREMENTAL() +
         "\nPREVIEW_SDK_INT: " + std::to_string(PREVIEW_SDK_INT()) + "\nRELEASE: " + RELEASE() + "\nSDK: " + SDK() +
         "\nSDK_INT: " + std::to_string(SDK_INT()) + "\nSECURITY_PATCH: " + SECURITY_PATCH();
}

} // namespace Quarn::Common
