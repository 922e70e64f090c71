#pragma once
// What the windows the platform draws over the game share (ad cards, banners, the consent
// form, the parental gate): canvases of their own above every scene canvas, so the headless
// renderer and screenshots show them and scripts can tap their buttons by name. Their
// contents are engine UI trees (engine/ui_tree.h) with their colours given, not the theme's.
#include <string>

#include "engine/object.h"
#include "engine/ui_tree.h"

namespace overlay {

// Drawing orders: ads over every scene canvas, and the consent form and the gate over the ads.
constexpr int kAdsOrder = 1000;
constexpr int kFormsOrder = 1100;

constexpr eng::Color kInk{0.35f, 0.23f, 0.16f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

// A root canvas object; `survivesLoads` keeps it across scene changes.
eng::GameObject& canvas(const std::string& name, int sortingOrder, bool survivesLoads);
// A dimmed screen over the whole canvas that takes every touch, so nothing beneath is hit.
eng::ImageDef blocker();

}  // namespace overlay
