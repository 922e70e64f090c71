#pragma once
// The gathering popup's shelf and tray: each shelf tap sends a piece of that food hopping onto
// the next free spot of the tray, a remove control takes the last piece of a kind off again,
// and the tick stores the counts per food and whether a required food is among them before
// the washing scene.
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/sequence.h"
#include "engine/ui.h"

// A spot of the tray.
struct Targetpoint {
  eng::Ref<eng::RectTransform> point;
  bool isAv = true;  // free
};

// The pieces of one food kind on the tray.
struct FoodProperty {
  std::vector<eng::Ref<eng::GameObject>> foods;  // in the order they were added
  eng::Ref<eng::Label> txFoods;                  // the count of this kind
  int totalfood = 0;
  std::vector<int> indexoccupired;  // the spot each piece of `foods` took, same order
};

class ItemsSpawner : public eng::Component {
 public:
  static constexpr int kTraySpots = 11;
  static constexpr float kPieceScale = 0.9f;  // a piece is drawn at this scale of its template

  // Makes one piece of a food under `parent` (a UI object with an Image).
  using PieceTemplate = std::function<std::shared_ptr<eng::GameObject>(eng::GameObject& parent)>;

  // By food identifier: the piece template and its shelf button's rectangle.
  std::vector<PieceTemplate> footTemplate;
  std::vector<eng::Ref<eng::RectTransform>> startingPos;
  eng::Ref<eng::GameObject> canvas;      // holds pieces while they fly
  eng::Ref<eng::GameObject> foodHolder;  // holds the pieces lying on the tray
  std::vector<Targetpoint> target;       // the tray's spots in filling order
  int CountTotal = 0;
  std::vector<FoodProperty> foodHold;  // by food identifier
  eng::Ref<eng::GameObject> tickBtn;

  void Awake() override;
  void Start() override;
  void Update() override;

  // `foodNumber` is the food identifier plus one, as the shelf buttons are numbered.
  void GenerateFood(int foodNumber);
  void DeleteFood(int foodNumber);
  void TickBtn();
  void CheckListFound();
  void CheckItemFound(int index);
  int GetaPoint();
  void moveFood(eng::GameObject& piece, int i);
  void DoJump(eng::GameObject& piece);

  int foodKinds() const;
  // Landed: a piece in flight is not on the tray yet.
  bool onTray(const eng::GameObject& piece) const;
  int piecesOnTray(int k) const;

 private:
  // Hops above its shelf button, then flies to its spot and lies on the tray.
  eng::Sequence flyToTray(eng::Ref<eng::RectTransform> piece, eng::Vec2 aboveShelf, eng::Ref<eng::RectTransform> spot);
  bool isFoodKind(int k) const;
  void showCount(int k);
};
