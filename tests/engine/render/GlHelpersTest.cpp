// The GL helper the renderer and the UI share: a shader the driver refuses fails with one message
// naming the program, the stage and the driver's own log, on both APIs.

#include "engine/render/GlHelpers.h"

#include "RenderTestSupport.h"

using namespace Engine;

namespace {

constexpr const char* kVertex = "layout(location = 0) in vec3 aPosition;\n"
                                "void main() { gl_Position = vec4(aPosition, 1.0); }\n";
constexpr const char* kFragment = "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n";

class GlHelpersTest : public RenderTest::OffscreenTest {};

TEST_P(GlHelpersTest, ApiAndShaderHeaderMatchTheContext) {
  const bool gles = GetParam() == GraphicsApi::Gles;
  EXPECT_EQ(Gl::IsGles(), gles);
  EXPECT_EQ(std::string(Gl::ShaderHeader()).rfind(gles ? "#version 300 es\n" : "#version 330 core\n", 0), 0u);
  auto program = Gl::LinkProgram("Test", kVertex, kFragment);
  ASSERT_TRUE(program.Ok()) << program.Error();
  glDeleteProgram(*program);
}

TEST_P(GlHelpersTest, RefusedShadersSayWhichProgramStageAndWhy) {
  struct Case {
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* expected;
  };
  const Case cases[] = {
      {"vertex", "void main() { gl_Position = nothing; }\n", kFragment, "Test shader: vertex stage does not compile: "},
      {"fragment", kVertex, "out vec4 fragColor;\nvoid main() { fragColor = 1.0 +; }\n",
       "Test shader: fragment stage does not compile: "},
      // Each stage compiles alone; only linking finds that they disagree on a uniform's type.
      {"link", "uniform float uShared;\nvoid main() { gl_Position = vec4(uShared); }\n",
       "uniform vec2 uShared;\nout vec4 fragColor;\nvoid main() { fragColor = uShared.xyxy; }\n",
       "Test shader: does not link: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto program = Gl::LinkProgram("Test", c.vertex, c.fragment);
    ASSERT_FALSE(program.Ok());
    const std::string& error = program.Error();
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    EXPECT_GT(error.size(), std::string(c.expected).size() + 5) << "the driver's log follows: " << error;
    EXPECT_EQ(error.find("the driver gave no log"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n', error.size() - 1), std::string::npos) << "no trailing newline";
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Apis, GlHelpersTest, ::testing::Values(GraphicsApi::Desktop, GraphicsApi::Gles),
                         TestSupport::ApiName);

} // namespace
