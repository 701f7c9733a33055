/*
 * Draws a DrawList through a camera with OpenGL and owns the GL objects behind the texture and
 * render-target handles. Create builds programs, mesh buffers and vertex layouts once. Each Render
 * gathers the visible mesh instances into one array, uploads it, and the passes then draw ranges
 * of it, so collecting must finish before the upload. The opaque pass goes first because it fills
 * the depth buffer and sets state and uniforms that later passes rely on. DrawTexture, ReadPixels
 * and SaveScreenshot stand outside that sequence and deal with finished images.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/GlHelpers.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ShaderSources.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>

namespace Engine {
namespace {

// Uploaded byte for byte as five vec4s: the four matrix columns, then the tint.
// PointInstanceAttributes walks exactly this layout, so a change here needs the matching change
// there.
struct Instance {
  glm::mat4 model;
  glm::vec4 tint;
};

// One billboard: world position in xyz and size in w, then the colour. The particle vertex array
// in Create reads it by these offsets.
struct ParticleInstance {
  glm::vec4 centerSize;
  glm::vec4 color;
};

// Two consecutive vertices make one line, both with the line's colour.
struct LineVertex {
  glm::vec3 position;
  glm::vec4 color;
};

struct GpuMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
};

// `name` is the GL texture name, not the handle id that callers hold.
struct Texture {
  GLuint name = 0;
  glm::ivec2 size{0};
};

// The colour image is an entry of the texture table, so it can be used in materials and is freed
// with the other textures. The depth is a renderbuffer, which shaders cannot sample; depth for
// sampling comes from DepthTarget.
struct RenderTarget {
  GLuint framebuffer = 0;
  GLuint depth = 0;
  TextureHandle color;
  glm::ivec2 size{0};
};

// The depth of one camera's opaque pass, sampled by later passes; resized to the viewport it serves.
struct DepthTarget {
  GLuint framebuffer = 0;
  GLuint texture = 0;
  // Zero matches no viewport, since ViewportPixels yields at least 1 x 1, so the first use creates
  // the GL objects.
  glm::ivec2 size{0};
};

struct Program {
  GLuint name = 0;
  std::map<std::string, GLint, std::less<>> uniforms;

  // Asks GL for a location once per name and keeps the answer, also the -1 for a uniform the
  // program does not have. GL ignores writes to location -1, so shared code may set a uniform that
  // some program lacks.
  GLint operator[](const char* uniform) {
    auto it = uniforms.find(uniform);
    if (it == uniforms.end()) it = uniforms.emplace(uniform, glGetUniformLocation(name, uniform)).first;
    return it->second;
  }
};

// One instanced draw of a range of the frame's instance buffer.
struct MeshDraw {
  MeshKind mesh;
  // Points into the DrawList being rendered, so a draw is usable only while that list stays
  // unchanged; the draws are collected anew in each Render.
  const Material* material;
  std::size_t first;
  std::size_t count;
};

// A run of the frame's instance buffer.
struct InstanceRange {
  std::size_t first = 0;
  std::size_t count = 0;
};

// What the steps of one Render call share.
struct CameraFrame {
  // References to the caller's objects, so a frame must not outlive the Render call that made it.
  const RenderCamera& camera;
  const DrawList& list;
  const RenderTarget* target; // null: the screen
  glm::ivec4 viewport;        // pixels of the target
  glm::mat4 viewProjection;

  // The range test comes first because shifting a 32-bit mask by 32 or more is undefined; such
  // layers are not drawn. With mask 5 (binary 101), layers 0 and 2 are visible and layer 1 is not.
  bool Visible(std::uint32_t layer) const { return layer < 32 && (camera.cullingMask >> layer & 1u) != 0; }
};

// Decides whether two items may share one instanced draw, which takes its uniforms from the first
// item's material. A new Material field must be compared here, or items that differ in it would be
// drawn alike. Colours are compared exactly.
bool SameMaterial(const Material& a, const Material& b) {
  return a.baseColor == b.baseColor && a.alphaBlend == b.alphaBlend && a.emission == b.emission &&
         a.texture == b.texture;
}

Result<Program> LinkProgram(std::string_view name, const char* vertex, const char* fragment) {
  auto linked = Gl::LinkProgram(name, vertex, fragment);
  if (!linked) return Failure{linked.Error()};
  Program program;
  program.name = *linked;
  return program;
}

// Points the bound vertex array at the instances from firstInstance on, taking them from the
// buffer bound to GL_ARRAY_BUFFER. The byte offset selects the range: an Instance is 80 bytes, so
// firstInstance 3 starts at byte 240 and its tint lies at 240 + 64 = 304.
void PointInstanceAttributes(std::size_t firstInstance) {
  const auto base = firstInstance * sizeof(Instance);
  for (GLuint i = 0; i < 5; ++i) {
    // Locations 3 to 6 take the matrix columns and 7 the tint; 0 to 2 belong to the mesh vertices.
    // Divisor 1 advances them once per instance instead of once per vertex.
    glEnableVertexAttribArray(3 + i);
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + i * sizeof(glm::vec4)));
    glVertexAttribDivisor(3 + i, 1);
  }
}

glm::ivec4 ViewportPixels(glm::vec4 viewport, glm::ivec2 size) {
  const auto x = static_cast<int>(viewport.x * static_cast<float>(size.x) + 0.5f);
  const auto y = static_cast<int>(viewport.y * static_cast<float>(size.y) + 0.5f);
  const auto w = static_cast<int>(viewport.z * static_cast<float>(size.x) + 0.5f);
  const auto h = static_cast<int>(viewport.w * static_cast<float>(size.y) + 0.5f);
  // At least one pixel each way: Render divides width by height for the aspect, and the depth
  // texture needs a real size.
  return {x, y, std::max(w, 1), std::max(h, 1)};
}

} // namespace

// The GL names and the per-frame scratch. Its destructor issues GL calls, so the context must be
// current when it is destroyed.
struct Renderer::Impl {
  std::array<GpuMesh, MeshKindCount> meshes{};
  GLuint particleVao = 0;
  GLuint lineVao = 0;
  GLuint instanceBuffer = 0;
  GLuint particleBuffer = 0;
  GLuint lineBuffer = 0;
  Program meshProgram, blobProgram, particleProgram, lineProgram, quadProgram;
  std::vector<Texture> textures; // handle id - 1
  // Numbered like the textures (id - 1) but counted separately. Nothing is removed from either
  // table before the renderer goes, so an id keeps its meaning.
  std::vector<RenderTarget> targets;
  // One depth texture serves all cameras: it holds the depth of the last camera that asked for it
  // and is remade when the viewport size changes.
  DepthTarget depth;
  // Successful loads by exact path text, so a repeated LoadTexture returns the same handle.
  std::map<std::string, TextureHandle, std::less<>> texturesByPath;
  // A 1 x 1 white texture, bound where a handle finds nothing: multiplying by white leaves the
  // base colour as it is.
  TextureHandle white;

  // Scratch kept between frames so a steady scene allocates nothing.
  std::vector<Instance> instances;
  // Their first and count fields index `instances`, so they go stale once that array is cleared.
  std::vector<MeshDraw> opaque, transparent;
  // Positions in list.items. Sorting these instead of the items leaves the caller's list untouched
  // and moves little data.
  std::vector<std::size_t> order;
  std::vector<ParticleInstance> particleInstances;
  std::vector<LineVertex> lineVertices;

  // Also cleans up after a Create that failed halfway: names not yet made are 0, and GL's delete
  // calls ignore 0.
  ~Impl() {
    for (GpuMesh& mesh : meshes) {
      glDeleteVertexArrays(1, &mesh.vao);
      glDeleteBuffers(1, &mesh.vertexBuffer);
      glDeleteBuffers(1, &mesh.indexBuffer);
    }
    glDeleteVertexArrays(1, &particleVao);
    glDeleteVertexArrays(1, &lineVao);
    const GLuint buffers[] = {instanceBuffer, particleBuffer, lineBuffer};
    glDeleteBuffers(3, buffers);
    for (Program* program : {&meshProgram, &blobProgram, &particleProgram, &lineProgram, &quadProgram})
      glDeleteProgram(program->name);
    for (RenderTarget& target : targets) {
      glDeleteFramebuffers(1, &target.framebuffer);
      glDeleteRenderbuffers(1, &target.depth);
    }
    // Includes the colour images of the render targets, which is why the loop above leaves them
    // out.
    for (Texture& texture : textures) glDeleteTextures(1, &texture.name);
    glDeleteFramebuffers(1, &depth.framebuffer);
    glDeleteTextures(1, &depth.texture);
  }

  // The depth target, (re)made at `size`; leaves it bound.
  void BindDepthTarget(glm::ivec2 size) {
    // Keeps the texture and framebuffer while the size stays the same; deleting the initial zero
    // names on first use does nothing.
    if (depth.size != size) {
      glDeleteFramebuffers(1, &depth.framebuffer);
      glDeleteTextures(1, &depth.texture);
      glGenTextures(1, &depth.texture);
      glBindTexture(GL_TEXTURE_2D, depth.texture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size.x, size.y, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   nullptr);
      // The default minifying filter expects mipmaps, and without them the texture would be
      // incomplete. Nearest also keeps depths of neighbouring surfaces from being mixed.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glGenFramebuffers(1, &depth.framebuffer);
      glBindFramebuffer(GL_FRAMEBUFFER, depth.framebuffer);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth.texture, 0);
      // There is no colour attachment, so drawing and reading colour are switched off; GL may
      // otherwise call the framebuffer incomplete. The setting is stored in the framebuffer and
      // need not be repeated on later binds.
      const GLenum none = GL_NONE;
      glDrawBuffers(1, &none);
      glReadBuffer(GL_NONE);
      const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
      assert(status == GL_FRAMEBUFFER_COMPLETE && "Renderer: the driver refused the depth-texture framebuffer");
      (void)status;
      depth.size = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, depth.framebuffer);
  }

  // Null for the zero handle and for ids out of range. The pointer leads into a vector, so do not
  // keep it across a call that adds a texture.
  const Texture* Find(TextureHandle handle) const {
    return handle.id >= 1 && handle.id <= textures.size() ? &textures[handle.id - 1] : nullptr;
  }
  const RenderTarget* Find(RenderTargetHandle handle) const {
    return handle.id >= 1 && handle.id <= targets.size() ? &targets[handle.id - 1] : nullptr;
  }
  // Always uses texture unit 0, which the uTexture samplers are set to.
  void BindTexture(TextureHandle handle) {
    const Texture* texture = Find(handle);
    glActiveTexture(GL_TEXTURE0);
    // The white texture is made in Create, so this fallback lookup succeeds for a finished
    // renderer.
    glBindTexture(GL_TEXTURE_2D, texture ? texture->name : Find(white)->name);
  }
  // Replaces the buffer's whole content and leaves it bound to GL_ARRAY_BUFFER. The buffer name
  // stays the same, so vertex arrays that refer to it remain valid.
  void Upload(GLuint buffer, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    // An empty vector may hand over a null pointer, so there is no copy for zero bytes.
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  }

  // The steps of Renderer::Render, in the order it takes them (definitions below).
  static void BindAndClear(const RenderCamera& camera, const RenderTarget* target, glm::ivec4 viewport);
  void CollectOpaqueDraws(const CameraFrame& frame);
  InstanceRange CollectShadowBlobs(const CameraFrame& frame);
  void CollectTransparentDraws(const CameraFrame& frame);
  void OpaquePass(const CameraFrame& frame, RenderStats& stats);
  void ShadowBlobPass(const CameraFrame& frame, InstanceRange blobs, RenderStats& stats);
  void TransparentPass(RenderStats& stats);
  void ParticlePass(const CameraFrame& frame, RenderStats& stats);
  void DebugLinePass(const CameraFrame& frame, RenderStats& stats);
  static void RestoreDefaultState();

  // Helpers of those steps.
  void AppendItem(std::vector<MeshDraw>& draws, const DrawItem& item);
  void AppendBatches(std::vector<MeshDraw>& draws, const CameraFrame& frame, bool alphaBlend);
  static void UseWithCameraUniforms(Program& program, const CameraFrame& frame);
  void DrawMeshes(const std::vector<MeshDraw>& draws, RenderStats& stats);
};

namespace {
// Starts at 1, which leaves 0 free as the "no renderer yet" start value in RenderTexture. Ids are
// not reused, unlike the address of a deleted renderer. The counter is not atomic, so create
// renderers on one thread.
std::uint64_t nextRendererId = 1;
}

Renderer::Renderer(GraphicsContext& context)
    : _context(context), _impl(std::make_unique<Impl>()), _id(nextRendererId++) {}

// GL names mean something only in their own context, so it is made current before Impl deletes
// them.
Renderer::~Renderer() {
  _context.MakeCurrent();
  _impl.reset();
}

// Returns a complete renderer or a Failure. On an early return the local unique_ptr destroys the
// partly built one, which frees what was made so far.
Result<std::unique_ptr<Renderer>> Renderer::Create(GraphicsContext& context) {
  context.MakeCurrent();
  std::unique_ptr<Renderer> renderer(new Renderer(context));
  Impl& impl = *renderer->_impl;

  struct ProgramSource {
    Program* program;
    const char* name;
    const char* vertex;
    const char* fragment;
  };
  // The blob shadows share the mesh vertex shader, so they can be drawn from the same instance
  // buffer with the same attribute layout.
  const ProgramSource sources[] = {
      {&impl.meshProgram, "Mesh", ShaderSources::MeshVertex, ShaderSources::MeshFragment},
      {&impl.blobProgram, "Blob shadow", ShaderSources::MeshVertex, ShaderSources::BlobFragment},
      {&impl.particleProgram, "Particle", ShaderSources::ParticleVertex, ShaderSources::ParticleFragment},
      {&impl.lineProgram, "Debug line", ShaderSources::LineVertex, ShaderSources::LineFragment},
      {&impl.quadProgram, "Screen quad", ShaderSources::QuadVertex, ShaderSources::QuadFragment},
  };
  for (const ProgramSource& source : sources) {
    auto program = LinkProgram(source.name, source.vertex, source.fragment);
    if (!program) return Failure{program.Error()};
    *source.program = std::move(*program);
  }

  glGenBuffers(1, &impl.instanceBuffer);
  glGenBuffers(1, &impl.particleBuffer);
  glGenBuffers(1, &impl.lineBuffer);
  // Walks the enum by number: the kinds must run from 0 without gaps, and MeshKindCount must match
  // them.
  for (int kind = 0; kind < MeshKindCount; ++kind) {
    const MeshData data = BuildMesh(static_cast<MeshKind>(kind));
    GpuMesh& mesh = impl.meshes[kind];
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so this has to come after
    // glBindVertexArray. The GL_ARRAY_BUFFER binding is not; each glVertexAttribPointer call
    // records it instead.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // The attributes record this buffer's name now, although it gets its storage only with the
    // first Upload.
    glBindBuffer(GL_ARRAY_BUFFER, impl.instanceBuffer);
    PointInstanceAttributes(0);
  }

  // Particles reuse the quad's vertices with their own per-instance layout.
  const GpuMesh& quad = impl.meshes[static_cast<int>(MeshKind::Quad)];
  glGenVertexArrays(1, &impl.particleVao);
  glBindVertexArray(impl.particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, quad.vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad.indexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glBindBuffer(GL_ARRAY_BUFFER, impl.particleBuffer);
  // centerSize goes to location 3 and the colour to 7, where meshes have their tint; the locations
  // between stay unused.
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                        reinterpret_cast<const void*>(offsetof(ParticleInstance, centerSize)));
  glVertexAttribDivisor(3, 1);
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                        reinterpret_cast<const void*>(offsetof(ParticleInstance, color)));
  glVertexAttribDivisor(7, 1);

  glGenVertexArrays(1, &impl.lineVao);
  glBindVertexArray(impl.lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl.lineBuffer);
  // No divisor here: lines are not instanced, so both attributes advance per vertex.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<const void*>(offsetof(LineVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<const void*>(offsetof(LineVertex, color)));
  // Unbinds, so that a later index buffer bind does not land in the line vertex array.
  glBindVertexArray(0);

  const std::uint8_t white[4] = {255, 255, 255, 255};
  impl.white = renderer->CreateTexture(1, 1, white);
  // GL keeps an error until it is asked for, so one check here covers all the setup above. An
  // error still pending from before Create counts too.
  if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    return Failure{"Renderer setup failed with GL error " + std::to_string(error)};
  return renderer;
}

// Adds an entry and returns its one-based position: Create's white texture gets id 1, the next one
// id 2, which Find looks up at index 1. Null pixels reserve storage without an image, for render
// textures. The texture lives as long as the renderer.
TextureHandle Renderer::CreateTexture(int width, int height, const std::uint8_t* rgba) {
  assert(width > 0 && height > 0 && "Renderer::CreateTexture: width and height must be positive");
  _context.MakeCurrent();
  Texture texture;
  texture.size = {width, height};
  // Images repeat and are mipmapped; render-texture colour (no pixels) is drawn once, clamped.
  texture.name = Gl::CreateTexture(texture.size, rgba, {rgba != nullptr && (width > 1 || height > 1), rgba != nullptr});
  _impl->textures.push_back(texture);
  return TextureHandle{static_cast<std::uint32_t>(_impl->textures.size())};
}

// A failed load is not remembered, so a later call tries the file again. A successful one is not
// reread, even if the file changes.
Result<TextureHandle> Renderer::LoadTexture(const std::string& path) {
  if (auto it = _impl->texturesByPath.find(path); it != _impl->texturesByPath.end()) return it->second;
  // GL takes the first row of an image as its bottom, hence the row order.
  auto image = Gl::LoadImage(path, Gl::RowOrder::BottomFirst);
  if (!image) return Failure{image.Error()};
  const TextureHandle handle = CreateTexture(image->size.x, image->size.y, image->rgba.data());
  _impl->texturesByPath.emplace(path, handle);
  return handle;
}

RenderTargetHandle Renderer::CreateRenderTexture(int width, int height) {
  assert(width > 0 && height > 0 && "Renderer::CreateRenderTexture: width and height must be positive");
  RenderTarget target;
  target.size = {width, height};
  // Also makes the context current, which the GL calls below depend on.
  target.color = CreateTexture(width, height, nullptr);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _impl->Find(target.color)->name, 0);
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  assert(status == GL_FRAMEBUFFER_COMPLETE && "Renderer::CreateRenderTexture: the driver refused the framebuffer");
  (void)status;
  // Leaves the screen bound, so that later drawing does not end up in the new target.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _impl->targets.push_back(target);
  return RenderTargetHandle{static_cast<std::uint32_t>(_impl->targets.size())};
}

// The zero handle for the screen or an unknown target; drawn with, it behaves as untextured.
TextureHandle Renderer::ColorTexture(RenderTargetHandle target) const {
  const RenderTarget* found = _impl->Find(target);
  return found ? found->color : TextureHandle{};
}

// An unknown handle gives the screen's size, in step with Render, which then draws to the screen.
glm::ivec2 Renderer::TargetSize(RenderTargetHandle target) const {
  const RenderTarget* found = _impl->Find(target);
  return found ? found->size : _context.DrawableSize();
}

// glClear ignores the viewport but obeys the scissor, so the scissor keeps one camera's clear from
// wiping another's part of the target. It stays on until RestoreDefaultState.
void Renderer::Impl::BindAndClear(const RenderCamera& camera, const RenderTarget* target, glm::ivec4 viewport) {
  glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer : 0);
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
  if (camera.clear) {
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
    // The depth mask applies to clearing too: with writes off, the old depths would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
}

// Adds one instance and widens the last draw if mesh and material match and its range ends at the
// new instance. Three red boxes and a blue one give draws {first 0, count 3} and {first 3, count
// 1}. Only neighbours merge, so the order of the items is kept.
void Renderer::Impl::AppendItem(std::vector<MeshDraw>& draws, const DrawItem& item) {
  if (!draws.empty() && draws.back().mesh == item.mesh && SameMaterial(*draws.back().material, item.material) &&
      draws.back().first + draws.back().count == instances.size())
    ++draws.back().count;
  else
    draws.push_back({item.mesh, &item.material, instances.size(), 1});
  instances.push_back({item.model, glm::vec4(1)});
}

// Each visible batch of the wanted kind becomes one draw of its own. Instances without a tint are
// white: with five transforms and two tints, the last three get white.
void Renderer::Impl::AppendBatches(std::vector<MeshDraw>& draws, const CameraFrame& frame, bool alphaBlend) {
  for (const InstancedBatch& batch : frame.list.batches) {
    if (!frame.Visible(batch.layer) || batch.material.alphaBlend != alphaBlend || batch.transforms.empty()) continue;
    // Must come before the loop below: instances.size() is still the index of the batch's first
    // instance.
    draws.push_back({batch.mesh, &batch.material, instances.size(), batch.transforms.size()});
    for (std::size_t i = 0; i < batch.transforms.size(); ++i)
      instances.push_back({batch.transforms[i], i < batch.tints.size() ? batch.tints[i] : glm::vec4(1)});
  }
}

void Renderer::Impl::CollectOpaqueDraws(const CameraFrame& frame) {
  const DrawList& list = frame.list;
  opaque.clear();
  order.clear();
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (frame.Visible(list.items[i].layer) && !list.items[i].material.alphaBlend) order.push_back(i);
  // Sorted so that items with the same mesh and material are neighbours and become one instanced draw.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const DrawItem &x = list.items[a], &y = list.items[b];
    const Material &m = x.material, &n = y.material;
    // The key covers what SameMaterial compares, except alphaBlend, which is false for all items
    // here. A field missing from the key could leave equal items apart and cost extra draws.
    return std::tie(x.mesh, m.texture.id, m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a, m.emission.r,
                    m.emission.g, m.emission.b) < std::tie(y.mesh, n.texture.id, n.baseColor.r, n.baseColor.g,
                                                           n.baseColor.b, n.baseColor.a, n.emission.r, n.emission.g,
                                                           n.emission.b);
  });
  for (std::size_t i : order) AppendItem(opaque, list.items[i]);
  AppendBatches(opaque, frame, false);
}

// Adds one flat, dark disc instance on the ground per shadow caster and returns their range, which
// may be empty. Blended items cast too if castShadow is set.
InstanceRange Renderer::Impl::CollectShadowBlobs(const CameraFrame& frame) {
  const DrawList& list = frame.list;
  const std::size_t firstBlob = instances.size();
  const auto addBlob = [&](const glm::mat4& model, float radius) {
    const glm::vec3 position(model[3]);
    // Without a given radius it comes from the larger of the X and Z scales, read as column
    // lengths. A box scaled 2 in X and 1 in Z gets 0.6 * 2 = 1.2.
    if (radius <= 0) radius = 0.6f * std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
    const float height = std::max(0.f, position.y - list.shadows.groundHeight);
    // Fades with height but keeps a quarter of the strength: with fadeHeight 4, an object 1 above
    // the ground gets 0.75, and from 3 upward 0.25. The 0.01 floor prevents division by zero.
    const float fade = std::clamp(1 - height / std::max(list.shadows.fadeHeight, 0.01f), 0.25f, 1.f);
    glm::mat4 blob(1);
    // The plane mesh is 1 wide, so its scale is the diameter. The Y column keeps its identity
    // value, as the plane has no height.
    blob[0] = glm::vec4(radius * 2, 0, 0, 0);
    blob[2] = glm::vec4(0, 0, radius * 2, 0);
    // Slightly above the ground, so that the blob and a floor at that height do not fight over the
    // same depth.
    blob[3] = glm::vec4(position.x, list.shadows.groundHeight + 0.01f, position.z, 1);
    instances.push_back({blob, glm::vec4(0, 0, 0, list.shadows.opacity * fade)});
  };
  for (const DrawItem& item : list.items)
    if (item.castShadow && frame.Visible(item.layer)) addBlob(item.model, item.shadowRadius);
  for (const InstancedBatch& batch : list.batches)
    if (batch.castShadow && frame.Visible(batch.layer))
      for (const glm::mat4& model : batch.transforms) addBlob(model, 0);
  return {firstBlob, instances.size() - firstBlob};
}

void Renderer::Impl::CollectTransparentDraws(const CameraFrame& frame) {
  const DrawList& list = frame.list;
  transparent.clear();
  order.clear();
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (frame.Visible(list.items[i].layer) && list.items[i].material.alphaBlend) order.push_back(i);
  // Far to near, so nearer glass blends over farther glass.
  const auto depth = [&](const glm::mat4& model) {
    // Distance along the view direction, not straight-line distance. Looking along +Z from the
    // origin, an item at (10, 0, 2) has depth 2 and counts as nearer than one at (0, 0, 5).
    return glm::dot(glm::vec3(model[3]) - frame.camera.position, frame.camera.Forward());
  };
  // Stable, so items at equal depth keep their list order and do not swap from frame to frame.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return depth(list.items[a].model) > depth(list.items[b].model);
  });
  for (std::size_t i : order) AppendItem(transparent, list.items[i]);
  // Batches come after all single items, in list order and with their instances as given.
  AppendBatches(transparent, frame, true);
}

// Leaves the program in use, so the caller can set further uniforms directly afterwards.
void Renderer::Impl::UseWithCameraUniforms(Program& program, const CameraFrame& frame) {
  const Fog& fog = frame.list.fog;
  // The third component is a switch: 1 with fog, 0 without.
  const glm::vec3 fogRange(fog.start, fog.end, fog.enabled ? 1.f : 0.f);
  glUseProgram(program.name);
  glUniformMatrix4fv(program["uViewProjection"], 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
  glUniform3fv(program["uCameraPosition"], 1, glm::value_ptr(frame.camera.position));
  glUniform3fv(program["uFogColor"], 1, glm::value_ptr(fog.color));
  glUniform3fv(program["uFogRange"], 1, glm::value_ptr(fogRange));
}

// Expects the mesh program in use with its camera and light uniforms set; here only the material
// changes from draw to draw.
void Renderer::Impl::DrawMeshes(const std::vector<MeshDraw>& draws, RenderStats& stats) {
  Program& program = meshProgram;
  for (const MeshDraw& draw : draws) {
    const GpuMesh& mesh = meshes[static_cast<int>(draw.mesh)];
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Set again for each draw because the range starts at draw.first. It needs the instance buffer
    // bound just above, since the attribute pointers record that binding.
    PointInstanceAttributes(draw.first);
    glUniform4fv(program["uBaseColor"], 1, glm::value_ptr(draw.material->baseColor));
    glUniform3fv(program["uEmission"], 1, glm::value_ptr(draw.material->emission));
    BindTexture(draw.material->texture);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(draw.count));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(draw.count);
  }
}

// Sets all the cull, depth and blend state it needs itself, so it does not matter what was drawn
// before. It runs even without opaque draws, and TransparentPass depends on the uniforms it
// leaves.
void Renderer::Impl::OpaquePass(const CameraFrame& frame, RenderStats& stats) {
  const DrawList& list = frame.list;
  const glm::ivec4 viewport = frame.viewport;
  // Meshes are wound outward in a right-handed sense; through a left-handed view they appear clockwise.
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  UseWithCameraUniforms(meshProgram, frame);
  glUniform1i(meshProgram["uTexture"], 0);
  // The shader gets the direction toward the light: a light shining along (0, -1, 0) becomes (0,
  // 1, 0). The direction must not be zero, as normalizing it would give NaN.
  const glm::vec3 toLight = -glm::normalize(list.light.direction);
  glUniform3fv(meshProgram["uLightDirection"], 1, glm::value_ptr(toLight));
  const glm::vec3 lightColor = list.light.color * list.light.intensity;
  glUniform3fv(meshProgram["uLightColor"], 1, glm::value_ptr(lightColor));
  glUniform3fv(meshProgram["uSkyAmbient"], 1, glm::value_ptr(list.light.skyAmbient));
  glUniform3fv(meshProgram["uGroundAmbient"], 1, glm::value_ptr(list.light.groundAmbient));
  if (frame.camera.depthTexture) {
    // A depth-only pass of the opaque surfaces into the depth texture, then back to the target.
    BindDepthTarget({viewport.z, viewport.w});
    // The depth texture is only as large as the viewport, so the pass starts at its corner. For a
    // viewport of (640, 0, 640, 720) it draws to (0, 0, 640, 720). The scissor must move too, or
    // it would cut the image off.
    glViewport(0, 0, viewport.z, viewport.w);
    glScissor(0, 0, viewport.z, viewport.w);
    // Cleared even if the camera itself does not clear, because old depths here belong to an
    // earlier frame or another camera.
    glClear(GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawMeshes(opaque, stats);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, frame.target ? frame.target->framebuffer : 0);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    // Drops the depth pass from the statistics, so opaque surfaces are counted once. No other pass
    // has added anything yet.
    stats.drawCalls = 0;
    stats.instances = 0;
  }
  DrawMeshes(opaque, stats);
}

// Relies on Render having turned blending on and depth writes off, and on the blob instances being
// in the uploaded buffer.
void Renderer::Impl::ShadowBlobPass(const CameraFrame& frame, InstanceRange blobs, RenderStats& stats) {
  if (blobs.count == 0) return;
  UseWithCameraUniforms(blobProgram, frame);
  const GpuMesh& plane = meshes[static_cast<int>(MeshKind::Plane)];
  glBindVertexArray(plane.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  PointInstanceAttributes(blobs.first);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the blobs toward the viewer in depth, so they win the test against the ground also at
  // flat angles and far away.
  glPolygonOffset(-1, -4);
  glDrawElementsInstanced(GL_TRIANGLES, plane.indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(blobs.count));
  glDisable(GL_POLYGON_OFFSET_FILL);
  ++stats.drawCalls;
  // Blobs have a count of their own and are not added to stats.instances.
  stats.shadowBlobs = static_cast<int>(blobs.count);
}

void Renderer::Impl::TransparentPass(RenderStats& stats) {
  if (transparent.empty()) return;
  // The opaque pass left the light and camera uniforms on the mesh program.
  glUseProgram(meshProgram.name);
  DrawMeshes(transparent, stats);
}

// One draw per emitter, in list order; particles are not sorted by depth.
void Renderer::Impl::ParticlePass(const CameraFrame& frame, RenderStats& stats) {
  const RenderCamera& camera = frame.camera;
  const glm::ivec4 viewport = frame.viewport;
  // The quads are drawn whichever way their winding comes out. OpaquePass turns culling on again
  // for the next camera.
  glDisable(GL_CULL_FACE);
  for (const ParticleEmitter* system : frame.list.particles) {
    if (!system || system->AliveCount() == 0 || !frame.Visible(system->Settings().layer)) continue;
    particleInstances.clear();
    for (const Particle& p : system->Particles())
      particleInstances.push_back({glm::vec4(p.position, system->Size(p)), system->Color(p)});
    // One buffer serves all emitters of a frame. Upload gives it new storage each time, so draws
    // already issued keep their own data.
    Upload(particleBuffer, particleInstances.data(), particleInstances.size() * sizeof(ParticleInstance));
    Program& program = particleProgram;
    UseWithCameraUniforms(program, frame);
    const glm::vec3 right = camera.Right(), up = camera.Up();
    glUniform3fv(program["uCameraRight"], 1, glm::value_ptr(right));
    glUniform3fv(program["uCameraUp"], 1, glm::value_ptr(up));
    const bool additive = system->Settings().additive;
    glUniform1f(program["uAdditive"], additive ? 1.f : 0.f);
    // Needs depth from this very camera: without its depth pass the texture could be another
    // camera's or not exist. A distance of 0 in uSoft means hard edges.
    const bool soft = camera.depthTexture && system->Settings().softDistance > 0;
    glUniform1i(program["uDepth"], 1);
    glUniform4f(program["uSoft"], soft ? system->Settings().softDistance : 0.f, camera.nearPlane, camera.farPlane, 0.f);
    // The depth texture covers just the viewport, so the viewport's offset and size go along with
    // it.
    glUniform4f(program["uViewportPixels"], static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                static_cast<float>(viewport.z), static_cast<float>(viewport.w));
    glActiveTexture(GL_TEXTURE1);
    // With hard edges the white texture fills unit 1, so the sampler has a valid texture bound.
    glBindTexture(GL_TEXTURE_2D, soft ? depth.texture : Find(white)->name);
    // Back to unit 0, so that a later bind which does not choose a unit leaves this one alone.
    glActiveTexture(GL_TEXTURE0);
    // Into a render texture additive light also adds coverage, so the image keeps it where it is shown.
    if (additive)
      glBlendFuncSeparate(GL_ONE, GL_ONE, frame.target ? GL_ONE : GL_ZERO, GL_ONE);
    else
      Gl::AlphaBlend();
    glBindVertexArray(particleVao);
    const GpuMesh& quad = meshes[static_cast<int>(MeshKind::Quad)];
    glDrawElementsInstanced(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(particleInstances.size()));
    ++stats.drawCalls;
    stats.particles += static_cast<int>(particleInstances.size());
  }
}

// Puts both kinds of lines into one buffer and draws it in two ranges. With 3 lines and 2 overlay
// lines, vertices 0 to 5 are depth tested and 6 to 9 show over everything.
void Renderer::Impl::DebugLinePass(const CameraFrame& frame, RenderStats& stats) {
  const DrawList& list = frame.list;
  if (list.lines.empty() && list.overlayLines.empty()) return;
  lineVertices.clear();
  for (const auto* lines : {&list.lines, &list.overlayLines})
    for (const DebugLine& line : *lines) {
      lineVertices.push_back({line.from, line.color});
      lineVertices.push_back({line.to, line.color});
    }
  Upload(lineBuffer, lineVertices.data(), lineVertices.size() * sizeof(LineVertex));
  // An additive emitter may have left its own blend function behind.
  Gl::AlphaBlend();
  glUseProgram(lineProgram.name);
  glUniformMatrix4fv(lineProgram["uViewProjection"], 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
  glBindVertexArray(lineVao);
  const auto depthTested = static_cast<GLsizei>(list.lines.size() * 2);
  if (depthTested > 0) {
    glDrawArrays(GL_LINES, 0, depthTested);
    ++stats.drawCalls;
  }
  if (!list.overlayLines.empty()) {
    // Stays off afterwards, so this has to be the last pass; the next OpaquePass turns the test on
    // again.
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_LINES, depthTested, static_cast<GLsizei>(list.overlayLines.size() * 2));
    ++stats.drawCalls;
  }
}

// Resets what would disturb other drawing, such as a scissor that still cuts to this camera's
// viewport. Culling and depth testing stay as the last pass left them; OpaquePass sets them anew.
void Renderer::Impl::RestoreDefaultState() {
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Render(const RenderCamera& camera, const DrawList& list) {
  Impl& impl = *_impl;
  // The statistics cover one camera, not the sum over a frame with several.
  _stats = {};
  const RenderTarget* target = impl.Find(camera.target);
  const glm::ivec4 viewport = ViewportPixels(camera.viewport, TargetSize(camera.target));
  impl.BindAndClear(camera, target, viewport);
  const float aspect = static_cast<float>(viewport.z) / static_cast<float>(viewport.w);
  // Matrices apply from right to left: world to view first, then view to clip space.
  const CameraFrame frame{camera, list, target, viewport, camera.ProjectionMatrix(aspect) * camera.ViewMatrix()};

  // Every mesh instance of the frame goes into one buffer: opaque draws, then blobs, then transparent.
  impl.instances.clear();
  impl.CollectOpaqueDraws(frame);
  const InstanceRange blobs = impl.CollectShadowBlobs(frame);
  impl.CollectTransparentDraws(frame);
  // Must follow all three collect steps: uploading earlier would leave out the instances they
  // append.
  impl.Upload(impl.instanceBuffer, impl.instances.data(), impl.instances.size() * sizeof(Instance));

  impl.OpaquePass(frame, _stats);
  // Everything after the opaque surfaces blends over them and leaves the depth buffer as they wrote it.
  glEnable(GL_BLEND);
  Gl::AlphaBlend();
  glDepthMask(GL_FALSE);
  // Shadows before transparent surfaces, so glass above a shadow blends over it.
  impl.ShadowBlobPass(frame, blobs, _stats);
  impl.TransparentPass(_stats);
  impl.ParticlePass(frame, _stats);
  impl.DebugLinePass(frame, _stats);
  Impl::RestoreDefaultState();
}

// Draws a texture onto the screen in a rectangle given in pixels as x, y, width, height from the
// bottom left. On 1280 x 720, (320, 180, 640, 360) becomes position (-0.5, -0.5) and size (1, 1)
// in clip space.
void Renderer::DrawTexture(TextureHandle texture, glm::vec4 rect, glm::vec4 tint, bool premultiplied) {
  Impl& impl = *_impl;
  const glm::ivec2 size = _context.DrawableSize();
  Gl::ScreenOverlayState(size);
  if (premultiplied) {
    // Premultiplied colour already contains its alpha, so the source factor is one. For the same
    // reason the tint is multiplied below: (1, 1, 1, 0.5) becomes 0.5 in all four channels.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The tint's alpha fades a premultiplied image as a whole.
    tint = glm::vec4(glm::vec3(tint) * tint.a, tint.a);
  }
  const glm::vec4 ndc(rect.x / static_cast<float>(size.x) * 2 - 1, rect.y / static_cast<float>(size.y) * 2 - 1,
                      rect.z / static_cast<float>(size.x) * 2, rect.w / static_cast<float>(size.y) * 2);
  glUseProgram(impl.quadProgram.name);
  glUniform4fv(impl.quadProgram["uRect"], 1, glm::value_ptr(ndc));
  glUniform4fv(impl.quadProgram["uTint"], 1, glm::value_ptr(tint));
  glUniform1i(impl.quadProgram["uTexture"], 0);
  // An unknown handle binds white, which gives a plain rectangle in the tint's colour.
  impl.BindTexture(texture);
  const GpuMesh& quad = impl.meshes[static_cast<int>(MeshKind::Quad)];
  glBindVertexArray(quad.vao);
  glDrawElementsInstanced(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

// Returns four bytes per pixel, bottom row first, and leaves the screen bound. The zero handle or
// an unknown one reads the screen.
std::vector<std::uint8_t> Renderer::ReadPixels(RenderTargetHandle target) const {
  const RenderTarget* found = _impl->Find(target);
  const glm::ivec2 size = TargetSize(target);
  // Widened before multiplying, so a large image does not overflow int.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, found ? found->framebuffer : 0);
  // Rows follow each other without padding, whatever alignment was set before; the vector has room
  // for exactly width * 4 bytes per row.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

Result<void> Renderer::SaveScreenshot(const std::string& path) const {
  const glm::ivec2 size = TargetSize({});
  const std::vector<std::uint8_t> pixels = ReadPixels();
  // GL reads bottom row first and the back buffer's alpha means nothing on screen: flip, drop alpha.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 3);
  // Row y of the PNG comes from row height - 1 - y: at height 720, row 0 reads row 719. The source
  // steps 4 bytes per pixel, the result 3.
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      for (int c = 0; c < 3; ++c)
        rgb[(static_cast<std::size_t>(y) * size.x + x) * 3 + c] =
            pixels[(static_cast<std::size_t>(size.y - 1 - y) * size.x + x) * 4 + c];
  // The last argument is the row length in bytes. The call returns 0 if the file cannot be
  // written, which becomes a Failure naming the path.
  if (!stbi_write_png(path.c_str(), size.x, size.y, 3, rgb.data(), size.x * 3))
    return Failure{path + ": could not write the screenshot"};
  return {};
}

} // namespace Engine
