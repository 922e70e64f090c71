#pragma once
// Grids that place UI cells so no feature computes rows by hand.
//
//   auto& grid = shelf.AddComponent<eng::GridLayout>();
//   grid.grid = {.columns = 4, .cell = {200, 200}, .spacing = {20, 20}, .padding = {.left = 30, .top = 30}};
//   // every active child is now a 200 x 200 cell, left to right, top to bottom
//
// Units are the element's own: reference pixels on a canvas. Cells are placed from the grid's
// top-left corner; each child gets the cell's size and sits at its centre (anchors and pivot
// are set by the grid), so scale animations of a cell stay centred.
#include <functional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace eng {

struct Padding {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// The shape of a grid and its arithmetic; shared by the placing grids below.
struct GridSpec {
  int columns = 1;  // at least 1
  Vec2 cell{100, 100};
  Vec2 spacing{};
  Padding padding = {};

  // Centre of cell `index`, from the grid's top-left corner (x right, y up, so y is negative).
  Vec2 cellCentre(int index) const;
  int rows(int count) const;
  // The height that holds `count` cells with the padding above and below.
  float height(int count) const;
  // The first and one-past-last row that overlap the band [fromTop, toTop] measured down from
  // the grid's top edge.
  std::pair<int, int> rowsIn(float fromTop, float toTop, int count) const;
};

// Places every active child as a cell, each frame and on `layout()`.
class GridLayout : public Component {
 public:
  GridSpec grid;
  // Sets its own height to the rows it holds (a scroll view's content); its vertical anchors
  // must be equal for that.
  bool fitHeight = false;

  void layout();
  void Awake() override { layout(); }
  void OnEnable() override { layout(); }
  void Update() override { layout(); }
};

// A grid of `count` items of which only those inside the nearest mask above exist: a cell is
// made by `makeCell` for each visible slot and bound to an item by `bindCell` as the grid
// scrolls, so a list of thirty thousand costs what its window shows. The grid's height follows
// `count`, so it can be a scroll view's content directly.
class VirtualGrid : public Component {
 public:
  GridSpec grid;
  int count = 0;
  std::function<GameObject&(GameObject& parent)> makeCell;
  std::function<void(GameObject& cell, int index)> bindCell;

  // Makes and binds the cells now in view (also each frame).
  void refresh();
  // Rebinds every cell in view, e.g. after the items changed.
  void rebindAll();
  // The item shown in each live cell, -1 for a parked one.
  int boundIndex(const GameObject& cell) const;
  std::size_t cellCount() const { return cells_.size(); }

  void Start() override { refresh(); }
  void Update() override { refresh(); }

 private:
  struct Slot {
    Ref<GameObject> cell;
    int index = -1;
  };
  std::vector<Slot> cells_;
};

}  // namespace eng
