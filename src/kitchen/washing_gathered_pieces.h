#pragma once
// The pieces the washing basin and the cooking tray show, from the gathered counts.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/object.h"

// Makes one piece of a food kind as a child of `parent`.
using PieceTemplate = std::function<std::shared_ptr<eng::GameObject>(eng::GameObject& parent)>;

// One food identifier per piece, kind by kind in order. Counts beyond the scene's kinds (a list
// longer than `templates`), negative counts and kinds without a template are skipped with an
// error line, so bad stored data never indexes out of range.
std::vector<int> GatheredPieces(const std::vector<int>& counts, const std::vector<PieceTemplate>& templates,
                                std::string_view who);
