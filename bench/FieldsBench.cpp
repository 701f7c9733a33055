// Field cost: 20 fields of 100 crops (2,000 crops, templates/fields/wheat_field_10x10.json) with a
// squad of 4 running to and fro through one of them, so it keeps cutting and the field regrows.
//   BM_FieldsFrame          one whole running frame of that scene
//   BM_FieldsBaselineFrame  the same scene without fields, detector and ground tile
// The difference is what the fields cost a frame, physics of the 2,000 crop triggers included.
//   BM_FieldsOwnWork        the fields' own per-frame code in the running scene, called directly:
//                           every field's Update and sway, the detector's check (a fifth of
//                           frames) and the ground tile (a quarter of frames)

#include "fields/FieldScene.h"

#include "fields/FieldSway.h"
#include "fields/SurfaceGenerator.h"

#include "Callgrind.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kFields = 20;
constexpr float kSpacing = 14;

struct FieldsRun : FieldsTest::FieldScene {
  explicit FieldsRun(bool withFields) : FieldScene(4, 160) {
    if (withFields) {
      // The squad starts in front of field 0, at (0, 0, 7) on the grid of 5 x 4 fields.
      for (int i = 0; i < kFields; ++i)
        fields.push_back(
            &PlaceField("templates/fields/wheat_field_10x10.json",
                        {static_cast<float>(i % 5) * kSpacing, 0, 7 + static_cast<float>(i / 5) * kSpacing}));
      tile = Engine::Instantiate(Template("templates/fields/ground_tile.json"))->GetComponent<SurfaceGenerator>();
    } else {
      detector->GetGameObject().SetActive(false);
    }
    RunGame();
    Frames(10);
  }
  // To and fro along z through field 0 (z 2.5 .. 11.5), turning every 2.4 s.
  void Step() {
    const bool forth = (frame++ / 144) % 2 == 0;
    Stick({0, forth ? 1.0f : -1.0f});
    Frames(1);
  }

  std::vector<Field*> fields;
  SurfaceGenerator* tile = nullptr;
  int frame = 0;
};

void RunFrames(benchmark::State& state, bool withFields) {
  FieldsRun run(withFields);
  CALLGRIND_TOGGLE_COLLECT;
  for (auto _ : state) run.Step();
  CALLGRIND_TOGGLE_COLLECT;
  int cut = 0;
  for (Field* field : run.fields) cut += field->CropsCut();
  state.counters["cropsCut"] = cut;
  state.counters["cratesCarried"] = run.storage ? run.storage->ProjectilesCount() : 0;
}

void BM_FieldsFrame(benchmark::State& state) { RunFrames(state, true); }
void BM_FieldsBaselineFrame(benchmark::State& state) { RunFrames(state, false); }

void BM_FieldsOwnWork(benchmark::State& state) {
  FieldsRun run(true);
  std::vector<FieldSway*> sways;
  for (Field* field : run.fields) sways.push_back(field->GetGameObject().GetComponent<FieldSway>());
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run.Step();
    state.ResumeTiming();
    for (std::size_t i = 0; i < run.fields.size(); ++i) {
      run.fields[i]->Update();
      sways[i]->LateUpdate();
    }
    if (frame % run.detector->frmeSkips == 0) run.detector->CheckField();
    run.tile->Update(); // moves on its own check frames only
    ++frame;
  }
}

BENCHMARK(BM_FieldsFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_FieldsBaselineFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_FieldsOwnWork)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace
