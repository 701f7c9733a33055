// Gizmos drawn by game code land in the engine's debug overlay while it is on, for the frame they
// are drawn in; an installed drawer takes them instead.

#include "utilities/QGizmos.h"

#include "engine/platform/DebugOverlay.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

using namespace Engine;
using Quarn::Utilities::GizmoShape;
using Quarn::Utilities::QGizmos;

namespace {

TEST(QGizmos, DrawIntoTheDebugOverlayOnlyWhileItIsOn) {
  Runtime runtime(RuntimeSettings{CROPFIRE_DATA_DIR});
  Platform::Install(runtime, PlatformOptions{true});
  DebugOverlay* overlay = DebugOverlay::Current();
  ASSERT_NE(overlay, nullptr);

  QGizmos::Box({0, 1, 0}, {2, 2, 2}, Color::Red());
  EXPECT_TRUE(overlay->AddedLines().empty()) << "off: nothing gathers";

  overlay->SetEnabled(true);
  QGizmos::Box({0, 1, 0}, {2, 2, 2}, Color::Red());
  QGizmos::SphereWire({3, 0, 0}, 0.5f, Color::Green());
  ASSERT_GT(overlay->AddedLines().size(), 12u);
  EXPECT_EQ(overlay->AddedLines().front().color, Color::Red().ToVec4());
  EXPECT_EQ(overlay->AddedLines().back().color, Color::Green().ToVec4());

  runtime.Frame();
  EXPECT_TRUE(overlay->AddedLines().empty()) << "a gizmo lasts the frame it was drawn in";

  int drawn = 0;
  QGizmos::SetDrawer([&](GizmoShape, glm::vec3, glm::vec3, Color) { ++drawn; });
  QGizmos::Sphere({0, 0, 0}, 1, Color::White());
  QGizmos::SetDrawer(nullptr);
  EXPECT_EQ(drawn, 1);
  EXPECT_TRUE(overlay->AddedLines().empty()) << "the drawer took it";
}

} // namespace
