#pragma once
// The game's look for UI described once (engine/ui_tree.h): its text colours and the art that
// buttons and bars get unless a definition names its own. The scene kit installs it for every
// scene (addSceneServices).
#include "engine/ui_tree.h"

namespace scenes {

using eng::ButtonDef;
using eng::GridDef;
using eng::GroupDef;
using eng::ImageDef;
using eng::LabelDef;
using Node = eng::UiNode;
using eng::ScrollDef;
using eng::SliderDef;
using eng::Subtree;
using eng::UIPlace;
using eng::instantiate;
using eng::kBottom, eng::kBottomLeft, eng::kBottomRight, eng::kCentre, eng::kFullScreen, eng::kLeft, eng::kRight,
    eng::kTop, eng::kTopLeft, eng::kTopRight;
using eng::makeButton, eng::makeImage, eng::makeLabel, eng::makeSlider, eng::makeUIGroup, eng::repeat;

inline constexpr eng::Color kInk{0.35f, 0.23f, 0.16f, 1};  // the art's warm outline colour
inline constexpr eng::Color kWhite{1, 1, 1, 1};

inline eng::UiTheme gameUiTheme() {
  return {.text = kInk, .caption = kWhite, .buttonFace = "button_round", .sliderBack = "slider_back",
          .sliderFill = "slider_fill"};
}

}  // namespace scenes
