#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"
#include "shell/loading_controller.h"

namespace scenes {

void buildLoadingScene() {
  addSceneServices();
  makeMainCamera();
  makeBackground("bg_loading");
  auto& canvas = makeCanvas();

  auto& bar = makeSlider(canvas, "LoadingBar", "bar_back", "bar_fill", {{0.5f, 0.5f}, {0, 0}, {880, 66}});
  // The bar only shows progress: a child must not be able to drag it.
  bar.interactable = false;
  bar.disabledColor = {1, 1, 1, 1};

  const UIPlace textPlace{{0.5f, 0.5f}, {0, -150}, {1000, 140}};
  auto& plain = makeLabel(canvas, "Loading_Text", "Cooking up something yummy...", 64, textPlace);
  auto& ad = makeLabel(canvas, "Loading_AdText", "A short video is coming, then we play!", 58, textPlace);
  ad.gameObject().SetActive(false);

  auto& loading = eng::GameObject::Create("LoadingController")->AddComponent<LoadingController>();
  loading.LoadingBar = eng::Ref<eng::Slider>(&bar);
  loading.Loading_Text = eng::Ref<eng::GameObject>(&plain.gameObject());
  loading.Loading_AdText = eng::Ref<eng::GameObject>(&ad.gameObject());
}

}  // namespace scenes
