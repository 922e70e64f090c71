#include "engine/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/rect_mask.h"

namespace eng {
namespace {

int clampedColumns(const GridSpec& grid) { return std::max(1, grid.columns); }

// Anchors and pivot at the grid's top-left corner and the cell's centre, sized to the cell.
void placeCell(RectTransform& rect, const GridSpec& grid, int index) {
  rect.anchorMin = rect.anchorMax = {0, 1};
  rect.pivot = {0.5f, 0.5f};
  rect.setAnchoredPosition(grid.cellCentre(index));
  rect.setSizeDelta(grid.cell);
}

void fitHeightOf(RectTransform& rect, float height) {
  const Vec2 size = rect.sizeDelta();
  rect.setSizeDelta({size.x, height});
}

}  // namespace

// ---- GridSpec ----

Vec2 GridSpec::cellCentre(int index) const {
  const int columnCount = clampedColumns(*this);
  const int column = index % columnCount, row = index / columnCount;
  return {padding.left + static_cast<float>(column) * (cell.x + spacing.x) + cell.x / 2,
          -(padding.top + static_cast<float>(row) * (cell.y + spacing.y) + cell.y / 2)};
}

int GridSpec::rows(int count) const {
  const int columnCount = clampedColumns(*this);
  return count <= 0 ? 0 : (count + columnCount - 1) / columnCount;
}

float GridSpec::height(int count) const {
  const int rowCount = rows(count);
  const float cells = rowCount == 0 ? 0 : static_cast<float>(rowCount) * cell.y + static_cast<float>(rowCount - 1) * spacing.y;
  return padding.top + cells + padding.bottom;
}

std::pair<int, int> GridSpec::rowsIn(float fromTop, float toTop, int count) const {
  const int rowCount = rows(count);
  const float step = cell.y + spacing.y;
  if (rowCount == 0 || !(step > 0) || !(toTop >= fromTop)) return {0, 0};
  // Row r covers [padding.top + r * step, padding.top + r * step + cell.y]; a row that only
  // touches the band's edge is not in it.
  const float first = std::floor((fromTop - padding.top - cell.y) / step) + 1;
  const float last = std::ceil((toTop - padding.top) / step);
  const int begin = static_cast<int>(std::clamp(first, 0.0f, static_cast<float>(rowCount)));
  const int end = static_cast<int>(std::clamp(last, 0.0f, static_cast<float>(rowCount)));
  return {begin, std::max(begin, end)};
}

// ---- GridLayout ----

void GridLayout::layout() {
  int index = 0;
  for (auto& child : gameObject().children()) {
    if (!child->activeSelf()) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) placeCell(*rect, grid, index++);
  }
  if (fitHeight)
    if (auto* own = gameObject().GetComponent<RectTransform>()) fitHeightOf(*own, grid.height(index));
}

// ---- VirtualGrid ----

int VirtualGrid::boundIndex(const GameObject& cell) const {
  for (const auto& slot : cells_)
    if (slot.cell.get() == &cell) return slot.index;
  return -1;
}

void VirtualGrid::rebindAll() {
  for (auto& slot : cells_) slot.index = -1;
  refresh();
}

void VirtualGrid::refresh() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const int items = std::max(0, count);
  fitHeightOf(*rect, grid.height(items));

  // The band of the grid that shows: the nearest mask's rectangle in the grid's own space.
  const float topEdge = rect->localRectMin().y + rect->rectSize().y;
  float fromTop = 0, toTop = grid.height(items);
  if (const auto clip = ClipRectOf(gameObject())) {
    const Vec2 a = rect->screenToLocal({clip->x, clip->y});
    const Vec2 b = rect->screenToLocal({clip->x + clip->width, clip->y + clip->height});
    fromTop = topEdge - std::max(a.y, b.y);
    toTop = topEdge - std::min(a.y, b.y);
  }
  const auto [firstRow, endRow] = grid.rowsIn(fromTop, toTop, items);
  const int columns = clampedColumns(grid);
  const int first = firstRow * columns, end = std::min(items, endRow * columns);
  const std::size_t needed = static_cast<std::size_t>(end - first);

  if (needed > cells_.size() && makeCell) {
    while (cells_.size() < needed) cells_.push_back({Ref<GameObject>(&makeCell(gameObject())), -1});
    for (auto& slot : cells_) slot.index = -1;  // the slot of an item depends on the pool's size
  }
  if (cells_.empty()) return;

  // Item i lives in slot i % pool size: a run of visible items never shares a slot, and a
  // cell that stays in view keeps its binding while the list scrolls.
  std::vector<bool> used(cells_.size(), false);
  for (int i = first; i < end; ++i) {
    const std::size_t s = static_cast<std::size_t>(i) % cells_.size();
    Slot& slot = cells_[s];
    GameObject* cell = slot.cell.get();
    if (!cell) continue;
    used[s] = true;
    if (auto* cellRect = cell->GetComponent<RectTransform>()) placeCell(*cellRect, grid, i);
    if (!cell->activeSelf()) cell->SetActive(true);
    if (slot.index != i) {
      slot.index = i;
      if (bindCell) bindCell(*cell, i);
    }
  }
  for (std::size_t s = 0; s < cells_.size(); ++s) {
    if (used[s]) continue;
    cells_[s].index = -1;
    if (auto* cell = cells_[s].cell.get(); cell && cell->activeSelf()) cell->SetActive(false);
  }
}

}  // namespace eng
