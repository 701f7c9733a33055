#pragma once
// Game states: plain objects without data, identified by their exact class. Every lookup,
// subscription and rule of the state machine compares exact classes, never base classes.

#include <memory>
#include <string>
#include <typeinfo>

namespace Quarn::Core {

class GameState {
public:
  virtual ~GameState() = default;

  // The class's simple name ("WinState"), used in the machine's refusal message.
  virtual std::string ToString() const;
  // Whether the state may be pushed right after a state of its own class.
  virtual bool CanRepeat() const { return false; }
  // Called once when the state is entered, after it is recorded and before its subscribers.
  virtual void Action() {}

  template <typename T> bool Is() const { return typeid(*this) == typeid(T); }
};

class RunningState final : public GameState {};
class PauseState final : public GameState {};
class WinState final : public GameState {};
class LoseState final : public GameState {};
class SceneLoading final : public GameState {};
class CustomStateA final : public GameState {};
class CustomStateB final : public GameState {};
class CustomStateC final : public GameState {
public:
  bool CanRepeat() const override { return true; }
};

// Which state a machine pushes on its first frame.
enum class CommonGameState : int { None = 0, Running = 1, Menu = 2 };

} // namespace Quarn::Core

#include "engine/scene/FieldVisitor.h"

namespace Quarn::Core {
std::span<const Engine::EnumEntry> EnumEntries(CommonGameState);
}
