#pragma once
// RoomProgress: what the room bar reads of the room it shows. Room implements it, so the bar
// (levels/RoomBar.h) needs no Room: the room hands itself to the bar when it is entered.

class RoomProgress {
public:
  virtual float SpawnedEnemies() const = 0; // enemies counted in the room so far
  virtual float EnemiesCount() const = 0;   // of those, the ones still alive

protected:
  ~RoomProgress() = default;
};
