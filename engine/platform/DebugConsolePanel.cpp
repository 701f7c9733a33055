/*
 * Draws the debug console with Dear ImGui and carries edits made there back to the running game.
 * Create starts the ImGui context and its two backends, then installs an SDL event filter that
 * feeds ImGui while the console is open and decides which events the game misses. Each Draw runs
 * one whole ImGui frame: device line, frame graph, buttons, options, log. For options, a
 * FieldEditor visits a container's fields, changes them in place and gathers the names of the
 * edited ones, which are reported to the console after the visit. Widget rectangles are gathered
 * again on each Draw, so a lookup by name answers for the latest one.
 */
#include "engine/platform/DebugConsolePanel.h"

#include "engine/data/JsonFields.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/GraphicsContext.h"
#include "engine/scene/EventList.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Guard.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <glm/gtc/quaternion.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace Engine {

namespace {

// Applies to a font file passed to Create; with an empty path ImGui's built-in font keeps its own
// size.
constexpr float kFontSize = 18.0f;

ImVec4 ToImGui(const Color& color) { return {color.r, color.g, color.b, color.a}; }

// Draws each described field as a widget that edits it in place; fields ImGui has no widget for
// (references, assets, events, curves, layer masks) are shown as the text their data form has.
// Remembers the top-level fields a widget changed.
class FieldEditor final : public FieldVisitor {
public:
  // Top-level names, each once, in the order they first changed; an edit inside a record or list
  // counts for the field that holds it.
  std::vector<std::string> edited;
  std::vector<std::pair<std::string, glm::vec4>> rects; // top-level widgets drawn
  bool Any() const { return _any; }

  void Value(const char* name, bool& value) override {
    Edit(name, value, [&] { return ImGui::Checkbox(Label(name), &value); });
  }
  void Value(const char* name, int& value) override {
    Edit(name, value, [&] { return ImGui::DragInt(Label(name), &value); });
  }
  void Value(const char* name, float& value) override {
    // The drag step grows with the value: 500 moves by 5 per pixel, while 0.2 falls to the floor
    // of 0.01, so a field at zero can still be dragged. The equal limits 0, 0 mean no clamping.
    const float speed = std::max(std::abs(value) * 0.01f, 0.01f);
    Edit(name, value, [&] { return ImGui::DragFloat(Label(name), &value, speed, 0, 0, "%.3f"); });
  }
  void Value(const char* name, std::string& value) override {
    Edit(name, value, [&] { return ImGui::InputText(Label(name), &value); });
  }
  void Value(const char* name, glm::vec2& value) override {
    Edit(name, value, [&] { return ImGui::DragFloat2(Label(name), &value.x, 0.05f); });
  }
  // ImGui takes a pointer to the first float and writes the rest after it, so this relies on the
  // components lying next to each other in memory.
  void Value(const char* name, glm::vec3& value) override {
    Edit(name, value, [&] { return ImGui::DragFloat3(Label(name), &value.x, 0.05f); });
  }
  void Value(const char* name, glm::vec4& value) override {
    Edit(name, value, [&] { return ImGui::DragFloat4(Label(name), &value.x, 0.05f); });
  }
  // Shown as Euler angles in degrees, worked out from the quaternion on each visit. The quaternion
  // is written back just when a drag happens, so merely showing it adds no rounding. It bypasses
  // Edit, so it leaves no rectangle and no undo.
  void Value(const char* name, glm::quat& value) override {
    glm::vec3 degrees = glm::degrees(glm::eulerAngles(value));
    if (ImGui::DragFloat3(Label(name), &degrees.x, 0.5f)) {
      value = glm::quat(glm::radians(degrees));
      Edited(name, true);
    }
  }
  void Value(const char* name, Color& value) override {
    Edit(name, value, [&] { return ImGui::ColorEdit4(Label(name), &value.r); });
  }
  void Value(const char* name, Curve& value) override { AsText(name, value); }
  void Value(const char* name, LayerMask& value) override { AsText(name, value); }
  void Enum(const char* name, int& value, std::span<const EnumEntry> entries) override {
    // Stays "?" when the value matches no entry, so an unknown number is still shown and can be
    // replaced from the list.
    const char* current = "?";
    for (const EnumEntry& entry : entries)
      if (entry.value == value) current = entry.name;
    if (!ImGui::BeginCombo(Label(name), current)) return;
    // Picking the entry that is already current changes nothing and so reports no edit.
    for (const EnumEntry& entry : entries)
      if (ImGui::Selectable(entry.name, entry.value == value) && entry.value != value) {
        value = entry.value;
        Edited(name, true);
      }
    ImGui::EndCombo();
  }
  void ObjectRef(const char* name, const RefSlot& slot) override {
    const GameObject* target = slot.currentObject ? slot.currentObject() : nullptr;
    ReadOnly(name, target ? target->Name() : std::string("(none)"));
  }
  void Asset(const char* name, const AssetSlot& slot) override {
    ReadOnly(name, slot.path && !slot.path->empty() ? *slot.path : std::string("(none)"));
  }
  void Events(const char* name, EventList& events) override { AsText(name, events); }
  void Record(const char* name, const std::function<void(FieldVisitor&)>& body) override {
    const bool open = ImGui::TreeNode(Label(name));
    // Raised after Label has seen the record's own name, so that name becomes the top-level one
    // and the fields inside count as nested. It goes up and down whether or not the tree is open,
    // which keeps the two in balance.
    ++_depth;
    if (open) {
      body(*this);
      ImGui::TreePop();
    }
    --_depth;
  }
  // Takes back the latest change if it was made to this field. With a range of 0 to 10, dragging
  // "speed" from 5 to 12 sets 12, then the check calls this, which restores 5 and removes "speed"
  // from the edited names. With no change just before, or for an unnamed list element, it does
  // nothing.
  void Reject(const char* name, const std::string&) override {
    if (!_undo || !name || _undoName != name) return;
    _undo();
    _undo = nullptr;
    if (_depth == 0) std::erase(edited, _undoName);
  }
  void List(const char* name, std::size_t size, const std::function<void(std::size_t)>&,
            const std::function<void(std::size_t)>& element) override {
    // The resize callback is left unused, so elements can be edited but not added or removed. A
    // list "waves" of three reads "waves [3]".
    const std::string label = std::string(Label(name)) + " [" + std::to_string(size) + "]";
    const bool open = ImGui::TreeNode(label.c_str());
    ++_depth;
    if (open) {
      for (std::size_t i = 0; i < size; ++i) {
        // The index goes on ImGui's ID stack, so fields with the same name in different elements
        // remain separate widgets.
        ImGui::PushID(static_cast<int>(i));
        // Set before each element because Label reads it, and a list nested in the previous
        // element will have overwritten it.
        _element = i;
        element(i);
        ImGui::PopID();
      }
      ImGui::TreePop();
    }
    --_depth;
  }

private:
  // A list element (name null) is labelled by its index.
  const char* Label(const char* name) {
    _any = true;
    if (name) {
      if (_depth == 0) _top = name;
      return name;
    }
    // Kept in a member because the returned pointer must outlive this call; it holds until the
    // next unnamed element is labelled.
    _label = "[" + std::to_string(_element) + "]";
    return _label.c_str();
  }
  // Runs the widget; a change can be taken back by the field's own range check (Reject), which the
  // described fields call right after the field: the value goes back to what it was.
  template <typename T, typename Widget> void Edit(const char* name, T& value, Widget&& widget) {
    const T old = value;
    // Cleared before the widget runs, so an undo left by an earlier field cannot be applied to
    // this one.
    _undo = nullptr;
    const bool changed = widget();
    if (_depth == 0 && name) {
      // ImGui reports the rectangle of the last item drawn, so it must be read straight after the
      // widget.
      const ImVec2 from = ImGui::GetItemRectMin();
      const ImVec2 to = ImGui::GetItemRectMax();
      rects.emplace_back(name, glm::vec4(from.x, from.y, to.x - from.x, to.y - from.y));
    }
    if (!changed) return;
    // Holds a reference to the field itself, so it may run only while the visited object is alive;
    // the editor is made anew for each container on each Draw.
    _undo = [&value, old] { value = old; };
    _undoName = name ? name : "";
    Edited(name, true);
  }
  void Edited(const char* name, bool changed) {
    if (!changed) return;
    const std::string top = _depth == 0 && name ? std::string(name) : _top;
    if (std::find(edited.begin(), edited.end(), top) == edited.end()) edited.push_back(top);
  }
  void ReadOnly(const char* name, const std::string& text) { ImGui::TextDisabled("%s: %s", Label(name), text.c_str()); }
  // Writes the value into a scratch JSON object and shows the dumped text, so the field itself is
  // not changed.
  template <typename T> void AsText(const char* name, T& value) {
    nlohmann::json root = nlohmann::json::object();
    JsonWriter writer(root);
    writer.Field("value", value);
    ReadOnly(name, root["value"].dump());
  }

  int _depth = 0;
  bool _any = false;
  std::function<void()> _undo;
  std::string _undoName;
  std::string _top;
  std::string _label;
  std::size_t _element = 0;
};

// Whether the panel takes an input event away from the game: presses and moves while ImGui wants
// the pointer or the keyboard. Releases always reach the game, so nothing it holds stays down,
// and so does the console's own toggle key.
bool Captures(const SDL_Event& event) {
  // The flags were set by ImGui's latest frame, so the answer reflects the panel as last drawn.
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEMOTION:
  case SDL_MOUSEWHEEL:
  case SDL_FINGERDOWN:
  case SDL_FINGERMOTION:
    return io.WantCaptureMouse;
  case SDL_KEYDOWN:
    return io.WantCaptureKeyboard && event.key.keysym.scancode != SDL_SCANCODE_GRAVE;
  case SDL_TEXTINPUT:
  case SDL_TEXTEDITING:
    return io.WantCaptureKeyboard;
  // Button, finger and key releases end up here and go on to the game.
  default:
    return false;
  }
}

} // namespace

Result<std::unique_ptr<DebugConsolePanel>> DebugConsolePanel::Create(GraphicsContext& context, DebugConsole& console,
                                                                     const std::string& fontFile) {
  assert(!ImGui::GetCurrentContext() && "DebugConsolePanel::Create: one panel per process");
  // Made first with _started false, so on each failure below its destructor returns early and the
  // failing branch undoes just what has been started.
  std::unique_ptr<DebugConsolePanel> panel(new DebugConsolePanel(context, console));
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr; // the panel keeps no file of window positions
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  // Scales padding and spacing, not the text.
  ImGui::GetStyle().ScaleAllSizes(1.4f);
  if (!fontFile.empty()) {
    std::error_code error;
    // The file is checked first because ImGui raises an assertion for a font file it cannot open.
    // The error_code overload returns false on a failed lookup instead of throwing.
    if (!std::filesystem::is_regular_file(fontFile, error) ||
        !io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kFontSize)) {
      ImGui::DestroyContext();
      return Failure{"Debug console: font file " + fontFile + " could not be read"};
    }
  }
  if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(context.NativeWindow()), context.NativeGlContext())) {
    ImGui::DestroyContext();
    return Failure{"Debug console: ImGui's SDL backend did not start"};
  }
  // The shader version must suit the context: GLSL ES 3.00 on GLES, otherwise desktop GLSL 3.30
  // core.
  if (!ImGui_ImplOpenGL3_Init(context.Api() == GraphicsApi::Gles ? "#version 300 es" : "#version 330 core")) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return Failure{"Debug console: ImGui's OpenGL backend did not start on " + context.VersionString()};
  }
  panel->_started = true;
  DebugConsole* consoleOf = &console;
  // The filter holds the console's address, so the console must outlive it; the destructor takes
  // it out. ImGui sees an event even when the game gets it too, which lets it track releases. With
  // the console closed, ImGui is fed nothing.
  SdlInputBackend::SetEventFilter([consoleOf](const void* sdlEvent) {
    if (!consoleOf->IsOpen()) return false;
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    ImGui_ImplSDL2_ProcessEvent(&event);
    return Captures(event);
  });
  return panel;
}

DebugConsolePanel::~DebugConsolePanel() {
  if (!_started) return;
  // The filter goes first, so no event can reach an ImGui context that is gone. The GL context
  // must be current before the OpenGL backend deletes its objects, and both backends need the
  // ImGui context, which therefore goes last.
  SdlInputBackend::SetEventFilter({});
  _context.MakeCurrent();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// The setting holds over later Draws until changed. ImGui buttons fire on release, so a click
// takes one Draw with `down` true and another with it false at the same position.
void DebugConsolePanel::SetScriptedPointer(std::optional<glm::vec2> position, bool down) {
  _pointer = position;
  _pointerDown = down;
}

std::optional<glm::vec4> DebugConsolePanel::ButtonRect(const std::string& label) const {
  for (const auto& [name, rect] : _buttonRects)
    if (name == label) return rect;
  return std::nullopt;
}

std::optional<glm::vec4> DebugConsolePanel::FieldRect(const std::string& container, const std::string& field) const {
  for (const auto& [name, rect] : _fieldRects)
    if (name == container + "/" + field) return rect;
  return std::nullopt;
}

void DebugConsolePanel::Draw() {
  // Cleared before the open check, so a closed console reports no button or field rectangles.
  _buttonRects.clear();
  _fieldRects.clear();
  if (!_console.IsOpen()) {
    _rect = glm::vec4(0);
    return;
  }
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // Must come after the SDL backend's frame, which writes the mouse state itself, and before
  // ImGui::NewFrame, which reads it.
  if (_pointer) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(_pointer->x, _pointer->y);
    io.MouseDown[0] = _pointerDown;
  }
  ImGui::NewFrame();
  DrawContents();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugConsolePanel::DrawContents() {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // Position and size are set when the window appears, not on each frame, so the user can move and
  // resize it.
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(ImVec2(display.x, display.y * 0.62f), ImGuiCond_Appearing);
  ImGui::SetNextWindowBgAlpha(0.9f);
  bool open = true;
  // Begin returns false when the window is collapsed or fully clipped, and End is still required
  // then. The title bar's close box clears `open`, which is passed to the console after End.
  if (!ImGui::Begin("Debug console", &open)) {
    ImGui::End();
    if (!open) _console.SetOpen(false);
    return;
  }
  const ImVec2 position = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  _rect = glm::vec4(position.x, position.y, size.x, size.y);

  ImGui::TextUnformatted(DeviceInfo::Current().Describe().c_str());

  const std::deque<float>& times = _console.FrameTimes();
  std::vector<float> milliseconds;
  milliseconds.reserve(times.size());
  for (float t : times) milliseconds.push_back(t * 1000.0f);
  const float last = milliseconds.empty() ? 0.0f : milliseconds.back();
  const float highest = milliseconds.empty() ? 0.0f : *std::max_element(milliseconds.begin(), milliseconds.end());
  char overlay[64];
  // A frame of 0.02 s reads "frame 20.0 ms (50 fps)"; with no samples yet, the test on `last`
  // avoids dividing by zero.
  std::snprintf(overlay, sizeof overlay, "frame %.1f ms (%.0f fps)", last, last > 0 ? 1000.0f / last : 0.0f);
  // The graph's top is at least 33.4 ms, so a steady 16.7 ms runs at half height instead of being
  // stretched to fill it; a slower frame raises the top.
  ImGui::PlotLines("##frame times", milliseconds.data(), static_cast<int>(milliseconds.size()), 0, overlay, 0.0f,
                   std::max(highest, 33.4f), ImVec2(ImGui::GetContentRegionAvail().x, 70));

  // Pressed after the loop: an action may add or remove buttons.
  std::string pressed;
  const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
  const std::vector<DebugConsole::Button>& buttons = _console.Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Labels are unique just per owner, so the index keeps two buttons with the same text apart
    // for ImGui.
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Button(buttons[i].label.c_str())) pressed = buttons[i].label;
    ImGui::PopID();
    const ImVec2 from = ImGui::GetItemRectMin();
    const ImVec2 to = ImGui::GetItemRectMax();
    _buttonRects.emplace_back(buttons[i].label, glm::vec4(from.x, from.y, to.x - from.x, to.y - from.y));
    if (i + 1 < buttons.size()) {
      // Works out where the next button would end, to wrap the row by hand. If this one ends at
      // 700, with spacing 8, padding 4 and a limit of 800, a 60-wide label ends at 776 and stays
      // on the row, while a 90-wide one ends at 806 and starts a new row.
      const float next = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x +
                         ImGui::CalcTextSize(buttons[i + 1].label.c_str()).x + ImGui::GetStyle().FramePadding.x * 2;
      if (next < right) ImGui::SameLine();
    }
  }
  if (!pressed.empty()) _console.PressButton(pressed);

  if (ImGui::CollapsingHeader("Options", ImGuiTreeNodeFlags_DefaultOpen)) {
    // Copies of the name and visit: an edit's callback may change the containers.
    std::vector<std::pair<std::string, std::function<void(FieldVisitor&)>>> containers;
    for (const DebugConsole::OptionContainer& container : _console.Options())
      containers.emplace_back(container.name, container.visit);
    for (const auto& container : containers) {
      // Named references, not a structured binding: the lambdas below capture them (clang 14 refuses
      // to capture a binding).
      const std::string& name = container.first;
      const auto& visit = container.second;
      if (!ImGui::TreeNodeEx(name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
      FieldEditor editor;
      Guarded(
          "VisitFields", [&] { return "DebugConsole options '" + name + "'"; }, [&] { visit(editor); });
      if (!editor.Any()) ImGui::TextDisabled("(no options)");
      ImGui::TreePop();
      // Told after the visit has finished and by name, because a callback may change the
      // containers.
      for (const std::string& field : editor.edited) _console.NotifyEdited(name, field);
      for (auto& [field, rect] : editor.rects) _fieldRects.emplace_back(name + "/" + field, rect);
    }
  }

  if (ImGui::CollapsingHeader("Log", ImGuiTreeNodeFlags_DefaultOpen)) {
    ImGui::BeginChild("log", ImVec2(0, 0), true);
    // Read before the lines are drawn, so the log follows new lines if it was at its end, and
    // stays put if the user has scrolled up.
    const bool atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY();
    for (const DebugConsole::LogEntry& entry : _console.LogEntries()) {
      ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(entry.color));
      // `repeats` counts the lines after the first, so 2 is shown as "(x3)". The text goes through
      // "%s" so a percent sign in a log line is not read as a format.
      if (entry.repeats > 0)
        ImGui::TextWrapped("%s (x%d)", entry.text.c_str(), entry.repeats + 1);
      else
        ImGui::TextWrapped("%s", entry.text.c_str());
      ImGui::PopStyleColor();
    }
    if (atBottom) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
  }
  ImGui::End();
  if (!open) _console.SetOpen(false);
}

} // namespace Engine
