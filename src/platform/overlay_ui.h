#pragma once
// Small building blocks for the windows the platform draws over the game (ad cards, banners,
// the consent form, the parental gate). They live on canvases of their own above every scene
// canvas, so the headless renderer and screenshots show them and scripts can tap their buttons
// by name. Places are reference pixels of the 1080 x 1920 canvas, y up.
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace overlay {

// Drawing orders: ads over every scene canvas, and the consent form and the gate over the ads.
constexpr int kAdsOrder = 1000;
constexpr int kFormsOrder = 1100;

struct Place {
  eng::Vec2 anchor{0.5f, 0.5f};  // also the pivot
  eng::Vec2 position{};
  eng::Vec2 size{100, 100};
};

constexpr eng::Color kInk{0.35f, 0.23f, 0.16f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kDim{0, 0, 0, 0.6f};

// A root canvas object; `survivesLoads` keeps it across scene changes.
eng::GameObject& canvas(const std::string& name, int sortingOrder, bool survivesLoads);
eng::GameObject& group(eng::GameObject& parent, const std::string& name, Place place);
// A picture (an empty sprite draws a plain rectangle of `color`).
eng::Image& image(eng::GameObject& parent, const std::string& name, const std::string& sprite, Place place,
                  eng::Color color = kWhite);
// A dimmed screen over the whole parent that takes every touch, so nothing beneath is hit.
eng::Image& blocker(eng::GameObject& parent);
eng::Label& label(eng::GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                  Place place, eng::Color color = kInk);
// A button drawn with `face`, with an optional `icon` and a white `caption`.
eng::Button& button(eng::GameObject& parent, const std::string& name, const std::string& face, const std::string& icon,
                    const std::string& caption, Place place);

}  // namespace overlay
