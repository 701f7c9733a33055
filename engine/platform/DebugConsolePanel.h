#pragma once
// The debug console's panel in the window: a Dear ImGui window over the game showing the device,
// the frame-time graph, the console's buttons, its option containers (each described field as a
// widget, edited live) and the log in its colours. Windowed runs only: a headless run makes none,
// so it has no ImGui context at all.
//
// Made by the window loop once the window's context and the runtime exist, destroyed before
// either (it owns the process's one ImGui context and the SDL event filter that feeds it). Each
// frame, after the game and its UI are drawn and before Present, Draw paints the panel while the
// console is open. While the panel wants the pointer or the keyboard (it is under the pointer, or a
// text field has focus), those input events do not reach the game; releases always do, and the
// console's toggle key is never taken. A widget's change that the field's own range check refuses
// (FieldVisitor::Reject) is taken back at once and tells nobody. Main thread only.

#include "engine/core/Result.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class DebugConsole;
class GraphicsContext;

class DebugConsolePanel {
public:
  // `fontFile` (a TrueType file; empty for ImGui's own font) sets the panel's text. Fails with one
  // line when the font cannot be read or ImGui's SDL or OpenGL backend does not start.
  static Result<std::unique_ptr<DebugConsolePanel>> Create(GraphicsContext& context, DebugConsole& console,
                                                           const std::string& fontFile = {});
  ~DebugConsolePanel();
  DebugConsolePanel(const DebugConsolePanel&) = delete;
  DebugConsolePanel& operator=(const DebugConsolePanel&) = delete;

  // Paints the panel into the current back buffer when the console is open; nothing when closed.
  void Draw();

  // The pointer as the next Draw sees it, in window points from the top-left, for runs where SDL
  // reports no mouse (the offscreen driver): tests click the panel's widgets with it. nullopt
  // gives the pointer back to SDL.
  void SetScriptedPointer(std::optional<glm::vec2> position, bool down);

  // Where the last Draw put the panel, in window points from the top-left: x, y, width, height
  // (all 0 before the first Draw with the console open).
  glm::vec4 PanelRect() const { return _rect; }
  // Where the last Draw put the console button with this label, as PanelRect; nullopt if not drawn.
  std::optional<glm::vec4> ButtonRect(const std::string& label) const;
  // Where the last Draw put the widget of a container's top-level field (bool, number, text,
  // vector or colour), as PanelRect; nullopt if not drawn.
  std::optional<glm::vec4> FieldRect(const std::string& container, const std::string& field) const;

private:
  DebugConsolePanel(GraphicsContext& context, DebugConsole& console) : _context(context), _console(console) {}
  void DrawContents();

  GraphicsContext& _context;
  DebugConsole& _console;
  bool _started = false;
  std::optional<glm::vec2> _pointer;
  bool _pointerDown = false;
  glm::vec4 _rect{0};
  std::vector<std::pair<std::string, glm::vec4>> _buttonRects;
  std::vector<std::pair<std::string, glm::vec4>> _fieldRects; // keyed container/field
};

} // namespace Engine
