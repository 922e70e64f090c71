#include "platform/overlay_ui.h"

#include <algorithm>

namespace overlay {

namespace {

eng::GameObject& element(eng::GameObject& parent, const std::string& name, Place place) {
  auto object = eng::CreateUIObject(name, &parent);
  auto* rect = object->GetComponent<eng::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = place.anchor;
  rect->setAnchoredPosition(place.position);
  rect->setSizeDelta(place.size);
  return *object;
}

}  // namespace

eng::GameObject& canvas(const std::string& name, int sortingOrder, bool survivesLoads) {
  auto root = eng::CreateUIObject(name, nullptr);
  root->AddComponent<eng::Canvas>().sortingOrder = sortingOrder;
  if (survivesLoads) root->DontDestroyOnLoad();
  return *root;
}

eng::GameObject& group(eng::GameObject& parent, const std::string& name, Place place) {
  return element(parent, name, place);
}

eng::Image& image(eng::GameObject& parent, const std::string& name, const std::string& sprite, Place place,
                  eng::Color color) {
  auto& picture = element(parent, name, place).AddComponent<eng::Image>();
  picture.sprite = sprite;
  picture.color = color;
  picture.preserveAspect = !sprite.empty();
  return picture;
}

eng::Image& blocker(eng::GameObject& parent) {
  auto& dim = element(parent, "Blocker", {}).AddComponent<eng::Image>();
  dim.gameObject().GetComponent<eng::RectTransform>()->stretchToParent();
  dim.color = kDim;
  return dim;
}

eng::Label& label(eng::GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                  Place place, eng::Color color) {
  auto& words = element(parent, name, place).AddComponent<eng::Label>();
  words.text = text;
  words.fontSize = fontSize;
  words.color = color;
  words.bold = true;
  return words;
}

eng::Button& button(eng::GameObject& parent, const std::string& name, const std::string& face, const std::string& icon,
                    const std::string& caption, Place place) {
  auto& object = element(parent, name, place);
  object.AddComponent<eng::Image>().sprite = face;
  auto& pressable = object.AddComponent<eng::Button>();
  const float inner = std::min(place.size.x, place.size.y) * 0.7f;
  if (!icon.empty()) {
    const Place iconPlace = caption.empty() ? Place{{0.5f, 0.5f}, {}, {inner, inner}}
                                            : Place{{0, 0.5f}, {place.size.y * 0.2f, 0}, {inner, inner}};
    image(object, "Icon", icon, iconPlace).raycastTarget = false;
  }
  if (!caption.empty()) {
    const float iconRoom = icon.empty() ? 0 : inner;
    label(object, "Caption", caption, place.size.y * 0.42f,
          {{0.5f, 0.5f}, {iconRoom / 2, 0}, {place.size.x - iconRoom, place.size.y}}, kWhite);
  }
  return pressable;
}

}  // namespace overlay
