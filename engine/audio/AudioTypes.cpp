#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ResourceStore.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterAudioTypes() {
  ComponentRegistry::Add<AudioSource>("AudioSource");
  ComponentRegistry::Add<AudioListener>("AudioListener");
  ResourceStore::RegisterLoader<AudioClip>([](ResourceStore& store, const std::string& relative) {
    // Named by its path under data/, so a copy of the field finds the same shared clip again.
    auto file = store.FileOf(relative);
    if (!file.Ok()) return Result<std::shared_ptr<const AudioClip>>(Failure{file.Error()});
    auto clip = AudioClip::Load(file.Value(), relative);
    if (!clip.Ok())
      return Result<std::shared_ptr<const AudioClip>>(
          Failure{store.Describe(relative) + ": " + clip.Error().substr(relative.size() + 2)});
    return clip;
  });
}

} // namespace Engine
