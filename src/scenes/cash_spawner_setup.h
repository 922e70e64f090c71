#pragma once
// The cash flight of a scene: the spawner with its bank-note template and smoke puff.
namespace eng {
class GameObject;
}

class CashSpawner;

namespace scenes {

// Adds the scene's CashSpawner on a canvas of its own, drawn over the scene's other UI, flying
// notes into `cashIcon` (the counter's icon, which it sets to rest at a quarter scale with the
// same look). `startingPoint` (may be null) is where bursts without a start of their own begin.
CashSpawner& addCashSpawner(eng::GameObject& cashIcon, eng::GameObject* startingPoint);

// The starting tutorial's spawner: into its counter's icon, starting at the keeper's hands.
CashSpawner& setupStartingTutorialCashSpawner(eng::GameObject& cashIcon, eng::GameObject& start);

}  // namespace scenes
