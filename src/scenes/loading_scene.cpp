/*
 * Builds the loading screen on one canvas: a display-only bar and two texts, the second hidden at
 * first. Both texts are given to the voice, then the LoadingController gets references to the bar
 * and to the two text objects, so the widgets must exist before it is wired.
 */
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"
#include "shell/loading_controller.h"
#include "toolkit/voice.h"

namespace scenes {

void buildLoadingScene() {
  addSceneServices();
  makeMainCamera();
  makeBackground("bg_loading");
  auto& canvas = makeCanvas();

  // The bar only shows progress: a child must not be able to drag it.
  auto& bar = makeSlider(canvas, {.name = "LoadingBar", .back = "bar_back", .fill = "bar_fill", .place = {.size = {880, 66}},
                                  .display = true});
  // Both texts use this one place, so they would overlap if shown together.
  const UIPlace textPlace{kCentre, {0, -150}, {1000, 140}};
  auto& plain = makeLabel(canvas, {.name = "Loading_Text", .text = "Cooking up something yummy...", .fontSize = 64,
                                   .place = textPlace});
  auto& ad = makeLabel(canvas, {.name = "Loading_AdText", .text = "A short video is coming, then we play!", .fontSize = 58,
                                .place = textPlace, .hidden = true});

  Larkspur::speak(plain);
  Larkspur::speak(ad);

  auto& loading = eng::GameObject::Create("LoadingController")->AddComponent<LoadingController>();
  loading.LoadingBar = eng::Ref<eng::Slider>(&bar);
  loading.Loading_Text = eng::Ref<eng::GameObject>(&plain.gameObject());
  loading.Loading_AdText = eng::Ref<eng::GameObject>(&ad.gameObject());
}

}  // namespace scenes
