// The UI's per-frame CPU work: layout, ray casts and building a HUD's vertices (with a counter
// that changes every frame), plus one full draw on an offscreen context (software GL on build
// machines: read the draw numbers as relative). BM_UiFrame is what a frame of a 200-element UI
// costs outside drawing (the layout check after LateUpdate and two pointer rays), when nothing
// changed and when one element moves every frame.

#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace Engine;

namespace {

// A HUD of `rows` rows: a rounded panel, an icon, a label and a fill bar each.
struct Hud {
  explicit Hud(int rows) : scene("hud") {
    GameObject& canvasObject = scene.CreateObject("canvas");
    canvasObject.AddComponent<Canvas>();
    for (int row = 0; row < rows; ++row) {
      const auto box = [&](const char* name, glm::vec2 min, glm::vec2 size) -> GameObject& {
        GameObject& object = scene.CreateObject(name + std::to_string(row), &canvasObject.GetTransform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.pivot = {0, 0};
        rect.anchoredPosition = min + glm::vec2(0, static_cast<float>(row % 16) * 110.0f);
        rect.sizeDelta = size;
        return object;
      };
      box("panel", {20, 20}, {1000, 100}).AddComponent<RoundedImage>();
      box("icon", {40, 30}, {80, 80}).AddComponent<UiImage>().sprite = "coin";
      UiText& label = box("label", {140, 30}, {400, 80}).AddComponent<UiText>();
      label.fontSize = 60;
      labels.push_back(&label);
      UiImage& bar = box("bar", {560, 40}, {400, 40}).AddComponent<UiImage>();
      bar.type = UiImageType::Filled;
      bar.fillAmount = 0.5f;
    }
  }
  Scene scene;
  std::vector<UiText*> labels;
};

void BM_UiLayout(benchmark::State& state) {
  UiScreen::SetSize({1080, 1920});
  Hud hud(static_cast<int>(state.range(0)));
  UiSystem& ui = hud.scene.Service<UiSystem>();
  for (auto _ : state) ui.Layout();
  state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_UiLayout)->Arg(5)->Arg(50);

void BM_UiRaycast(benchmark::State& state) {
  UiScreen::SetSize({1080, 1920});
  Hud hud(50);
  UiSystem& ui = hud.scene.Service<UiSystem>();
  float x = 0;
  for (auto _ : state) {
    x = x > 1000 ? 0 : x + 7;
    benchmark::DoNotOptimize(ui.IsPointerOverUi(glm::vec2(x, 900)));
  }
}
BENCHMARK(BM_UiRaycast);

void BM_UiFrame(benchmark::State& state) {
  UiScreen::SetSize({1080, 1920});
  Hud hud(50);
  UiSystem& ui = hud.scene.Service<UiSystem>();
  ui.UpdateLayout();
  RectTransform& moving = *hud.labels[0]->GetGameObject().GetComponent<RectTransform>();
  const bool changes = state.range(0) != 0;
  const std::uint64_t before = ui.LayoutCount();
  float x = 0;
  for (auto _ : state) {
    if (changes) moving.anchoredPosition.x = x = x > 500 ? 0 : x + 1;
    ui.UpdateLayout();
    benchmark::DoNotOptimize(ui.Raycast({540, 900}));
    benchmark::DoNotOptimize(ui.Raycast({100, 100}));
  }
  state.counters["layouts/frame"] =
      static_cast<double>(ui.LayoutCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiFrame)->ArgName("changes")->Arg(0)->Arg(1);

void BM_UiDrawHud(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ContextOptions options;
  options.kind = ContextKind::Offscreen;
  options.width = 270;
  options.height = 480;
  auto context = GraphicsContext::Open(options);
  if (!context) return state.SkipWithError(context.Error().c_str());
  auto renderer = Renderer::Create(**context);
  if (!renderer) return state.SkipWithError(renderer.Error().c_str());
  auto ui = UiRenderer::Create(**renderer, CROPFIRE_DATA_DIR);
  if (!ui) return state.SkipWithError(ui.Error().c_str());
  Hud hud(5);
  int frame = 0;
  UiDrawStats stats;
  for (auto _ : state) {
    for (UiText* label : hud.labels) label->SetText(std::to_string(++frame) + "$");
    stats = hud.scene.Service<UiSystem>().Draw(**ui);
  }
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["uploads"] = (*ui)->TextureUploads();
}
BENCHMARK(BM_UiDrawHud)->Unit(benchmark::kMicrosecond);

} // namespace
