/*
 * Expands counts per food kind into one entry per piece: with three templates, counts of 2, 0 and
 * 1 give the list 0, 0, 2.
 */
#include "kitchen/washing_gathered_pieces.h"

#include <string>

#include "engine/log.h"

std::vector<int> GatheredPieces(const std::vector<int>& counts, const std::vector<PieceTemplate>& templates,
                                std::string_view who) {
  const std::string prefix = std::string(who) + ": ";
  std::vector<int> pieces;
  // Stopping at the shorter list keeps both indexes in range; kinds without a count add no pieces.
  for (std::size_t kind = 0; kind < counts.size() && kind < templates.size(); ++kind) {
    const int count = counts[kind];
    // Zero is ordinary data, so it passes without an error line even when the kind has no
    // template.
    if (count == 0) continue;
    if (count < 0) {
      eng::log::error(prefix + "\"TotalfoodHold\" holds " + std::to_string(count) + " pieces of food " +
                      std::to_string(kind) + "; none shown");
      continue;
    }
    if (!templates[kind]) {
      eng::log::error(prefix + "food " + std::to_string(kind) + " has no template; its pieces are skipped");
      continue;
    }
    pieces.insert(pieces.end(), static_cast<std::size_t>(count), static_cast<int>(kind));
  }
  if (counts.size() > templates.size())
    eng::log::error(prefix + "\"TotalfoodHold\" holds " + std::to_string(counts.size()) + " counts for " +
                    std::to_string(templates.size()) + " food kinds; the foods beyond them are skipped");
  return pieces;
}
