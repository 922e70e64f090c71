#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/sdl/sdl_handles.h"
#include "engine/ui.h"
#include "scenes/scene_test_support.h"

namespace {

using scene_test::GameObject;
using scene_test::kSceneOrder;
using scene_test::ScenesTest;

// A label's text as the renderer lays it out: wrapped to the label's width in its font size. A
// block wider than the label, or lines more than its height holds, spill out of it, past
// whatever frames it (a panel's dashed line, a card, a button).
TEST_F(ScenesTest, EveryTextFitsItsLabel) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  const std::string fontPath = (std::filesystem::path(FOODSTALL_SOURCE_ASSETS) / "font/Quicksand-Bold.ttf").string();
  int labels = 0;
  for (int position = 0; position < static_cast<int>(kSceneOrder.size()); ++position) {
    SCOPED_TRACE(kSceneOrder[position]);
    build(position);
    engine.forEachObject(
        [&](GameObject& object) {
          const auto* label = object.GetComponent<eng::Label>();
          const auto* rect = object.GetComponent<eng::RectTransform>();
          if (!label || !rect || label->text.empty()) return;
          const eng::Vec2 size = rect->rectSize();
          if (size.x <= 0 || size.y <= 0) return;
          ++labels;
          eng::sdl::FontPtr font(TTF_OpenFont(fontPath.c_str(), static_cast<int>(std::lround(label->fontSize))));
          ASSERT_NE(font, nullptr) << TTF_GetError();
          eng::sdl::SurfacePtr block(TTF_RenderUTF8_Blended_Wrapped(
              font.get(), label->text.c_str(), SDL_Color{0, 0, 0, 255}, static_cast<Uint32>(std::floor(size.x))));
          ASSERT_NE(block, nullptr) << TTF_GetError();
          // A line's box is taller than its letters: one line may fill the label's height, and
          // each line after it takes a line's skip.
          const int skip = TTF_FontLineSkip(font.get());
          const int lines = std::max(1, (block->h + skip / 2) / skip);
          const float height = static_cast<float>((lines - 1) * skip) + label->fontSize;
          EXPECT_TRUE(block->w <= size.x + 1 && (lines == 1 || height <= size.y + 1))
              << object.name << " \"" << label->text << "\": " << lines << " lines, " << block->w << " x " << height
              << " in " << size.x << " x " << size.y;
        },
        true);
  }
  EXPECT_GT(labels, 50);
  TTF_Quit();
}

}  // namespace
