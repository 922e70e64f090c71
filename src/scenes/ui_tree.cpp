#include "scenes/ui_tree.h"

#include <algorithm>
#include <set>

#include "engine/art_catalogue.h"
#include "engine/check.h"
#include "engine/rect_mask.h"
#include "engine/scroll_view.h"

namespace scenes {

using eng::GameObject;

namespace {

// Both anchors share one point, so `size` is the real size and `position` an offset from that
// point. The pivot defaults to the anchor: at the right edge, x = -90 with a width of 240 covers
// 330 to 90 left of that edge.
eng::RectTransform& place(GameObject& object, UIPlace where) {
  auto& rect = *object.GetComponent<eng::RectTransform>();
  rect.anchorMin = rect.anchorMax = where.anchor;
  rect.pivot = where.pivot.value_or(where.anchor);
  rect.setAnchoredPosition(where.position);
  rect.setSizeDelta(where.size);
  return rect;
}

GameObject& element(GameObject& parent, const std::string& name, UIPlace where) {
  ENG_CHECK(!name.empty(), "a UI element needs a name (under \"" + parent.name + "\")");
  auto object = eng::CreateUIObject(name, &parent);
  place(*object, where);
  return *object;
}

// An empty name is allowed and gives an image without a sprite; the touch blocker is made that
// way.
void checkArt(const std::string& art, const std::string& owner) {
  if (art.empty()) return;
  ENG_CHECK(eng::art::exists(art), "no art \"" + art + "\" for \"" + owner + "\"");
}

eng::Image& addImage(GameObject& object, const std::string& art, bool preserveAspect) {
  checkArt(art, object.name);
  auto& image = object.AddComponent<eng::Image>();
  image.sprite = art;
  image.preserveAspect = preserveAspect;
  return image;
}

GameObject& buildGroup(GameObject& parent, const GroupDef& def) { return element(parent, def.name, def.place); }

GameObject& buildImage(GameObject& parent, const ImageDef& def) {
  auto& object = element(parent, def.name, def.place);
  auto& image = addImage(object, def.art, def.preserveAspect);
  image.color = def.color;
  image.raycastTarget = def.touchable;
  return object;
}

GameObject& buildLabel(GameObject& parent, const LabelDef& def) {
  auto& object = element(parent, def.name, def.place);
  auto& label = object.AddComponent<eng::Label>();
  label.text = def.text;
  label.fontSize = def.fontSize;
  label.color = def.color;
  label.horizontalAlign = def.align;
  label.bold = true;
  return object;
}

// Icon and caption are built directly, not as nodes, so a Subtree does not list them. For a 620 ×
// 210 button with both, `inner` is 147, the icon starts 42 from the left, and the caption is 473
// wide and shifted right by 73.5, so its right edge meets the button's.
GameObject& buildButton(GameObject& parent, const ButtonDef& def) {
  auto& object = element(parent, def.name, def.place);
  addImage(object, def.face, false);
  object.AddComponent<eng::Button>();
  const eng::Vec2 size = def.place.size;
  const float inner = std::min(size.x, size.y) * 0.7f;
  if (!def.icon.empty()) {
    // With a caption the icon moves to the left end, else it fills the middle.
    const UIPlace iconPlace = def.caption.empty() ? UIPlace{kCentre, {}, {inner, inner}}
                                                  : UIPlace{kLeft, {size.y * 0.2f, 0}, {inner, inner}};
    buildImage(object, {.name = "Icon", .art = def.icon, .place = iconPlace, .touchable = false});
  }
  if (!def.caption.empty()) {
    const float iconRoom = def.icon.empty() ? 0 : inner;
    buildLabel(object, {.name = "Caption",
                        .text = def.caption,
                        .fontSize = size.y * 0.42f,
                        .place = {kCentre, {iconRoom / 2, 0}, {size.x - iconRoom, size.y}},
                        .color = kWhite});
  }
  return object;
}

GameObject& buildSlider(GameObject& parent, const SliderDef& def) {
  auto& object = element(parent, def.name, def.place);
  auto& track = addImage(object, def.back, false);
  auto fillArea = eng::CreateUIObject("Fill", &object);
  auto& fillRect = *fillArea->GetComponent<eng::RectTransform>();
  fillRect.stretchToParent();
  fillRect.pivot = {0, 0.5f};
  // Fill and knob are not raycast targets, which leaves touches to the track, the slider's target
  // graphic.
  addImage(*fillArea, def.fill, false).raycastTarget = false;

  auto& slider = object.AddComponent<eng::Slider>();
  slider.fillRect = eng::Ref<eng::RectTransform>(&fillRect);
  slider.targetGraphic = eng::Ref<eng::Graphic>(&track);
  if (!def.knob.empty()) {
    auto handle = eng::CreateUIObject("Handle", &object);
    auto& handleRect = *handle->GetComponent<eng::RectTransform>();
    handleRect.anchorMin = handleRect.anchorMax = {0, 0.5f};
    // The knob is larger than the track: a 60-high slider gets a knob of 100, standing out 20
    // above and below.
    const float knob = def.place.size.y * 5 / 3;
    handleRect.setSizeDelta({knob, knob});
    addImage(*handle, def.knob, false).raycastTarget = false;
    slider.handleRect = eng::Ref<eng::RectTransform>(&handleRect);
  }
  slider.minValue = 0;
  slider.maxValue = def.maxValue;
  slider.SetValueWithoutNotify(0);
  return object;
}

GameObject& buildGrid(GameObject& parent, const GridDef& def) {
  auto& object = element(parent, def.name, def.place);
  auto& grid = object.AddComponent<eng::GridLayout>();
  grid.grid = def.grid;
  grid.fitHeight = def.fitHeight;
  return object;
}

// The view's content is not set here, because the child does not exist yet; Builder::build sets it
// after building the children.
GameObject& buildScroll(GameObject& parent, const ScrollDef& def) {
  auto& object = element(parent, def.name, def.place);
  object.AddComponent<eng::RectMask>();
  auto& view = object.AddComponent<eng::ScrollView>();
  view.vertical = def.vertical;
  view.horizontal = def.horizontal;
  view.snap = def.snap;
  return object;
}

// Builds a node and its children, recording every element's path.
class Builder {
 public:
  explicit Builder(std::vector<std::pair<std::string, eng::Ref<GameObject>>>& entries) : entries_(entries) {}

  // An element is recorded before its children, which puts the root first in the list. The root's
  // path is empty, its child gets "A" and a grandchild "A/B".
  GameObject& build(GameObject& parent, const Node& node, const std::string& path) {
    GameObject& object = std::visit([&](const auto& def) -> GameObject& { return make(parent, def); }, node.def);
    entries_.emplace_back(path, eng::Ref<GameObject>(&object));
    const std::vector<Node>* children = std::visit([](const auto& def) { return childrenOf(def); }, node.def);
    if (children) {
      checkSiblingNames(*children, object.name);
      for (const Node& child : *children) build(object, child, join(path, nameOf(child)));
    }
    if (const auto* scroll = std::get_if<ScrollDef>(&node.def)) {
      ENG_CHECK(!scroll->content.empty() && !object.children().empty(),
                "scroll view \"" + scroll->name + "\" needs exactly one content element");
      // Repeats the emptiness test for builds that carry on after a failed check, since front()
      // needs a child. buildScroll adds no children of its own, so the first child is the content.
      if (!object.children().empty())
        if (auto* content = object.children().front()->GetComponent<eng::RectTransform>())
          object.GetComponent<eng::ScrollView>()->setContent(*content);
    }
    if (std::visit([](const auto& def) { return def.hidden; }, node.def)) object.SetActive(false);
    return object;
  }

 private:
  // std::visit picks the overload by definition type. A new type needs one here, a name, a hidden
  // flag, and either a children member or its own childrenOf.
  static GameObject& make(GameObject& parent, const GroupDef& def) { return buildGroup(parent, def); }
  static GameObject& make(GameObject& parent, const ImageDef& def) { return buildImage(parent, def); }
  static GameObject& make(GameObject& parent, const LabelDef& def) { return buildLabel(parent, def); }
  static GameObject& make(GameObject& parent, const ButtonDef& def) { return buildButton(parent, def); }
  static GameObject& make(GameObject& parent, const SliderDef& def) { return buildSlider(parent, def); }
  static GameObject& make(GameObject& parent, const GridDef& def) { return buildGrid(parent, def); }
  static GameObject& make(GameObject& parent, const ScrollDef& def) { return buildScroll(parent, def); }

  static const std::vector<Node>* childrenOf(const SliderDef&) { return nullptr; }
  static const std::vector<Node>* childrenOf(const GridDef& def) { return &def.items; }
  static const std::vector<Node>* childrenOf(const ScrollDef& def) {
    ENG_CHECK(def.content.size() <= 1, "scroll view \"" + def.name + "\" takes one content element");
    return &def.content;
  }
  template <class D>
  static const std::vector<Node>* childrenOf(const D& def) {
    return &def.children;
  }

  // The explicit return type keeps this a reference; without it the lambda would return a copy and
  // the result would dangle.
  static const std::string& nameOf(const Node& node) {
    return std::visit([](const auto& def) -> const std::string& { return def.name; }, node.def);
  }
  static std::string join(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "/" + name;
  }
  // Siblings of the same name would share a path, and find() would reach just the first.
  static void checkSiblingNames(const std::vector<Node>& children, const std::string& parentName) {
    std::set<std::string_view> seen;
    for (const Node& child : children)
      ENG_CHECK(seen.insert(nameOf(child)).second,
                "two elements named \"" + nameOf(child) + "\" under \"" + parentName + "\"");
  }

  std::vector<std::pair<std::string, eng::Ref<GameObject>>>& entries_;
};

}  // namespace

// ---- Subtree ----

const Subtree::Entry* Subtree::find(std::string_view path) const {
  // An exact path wins over a bare name: "Text" gives the root's direct child of that name even if
  // "A/Text" exists too.
  for (const auto& entry : entries_)
    if (entry.path == path) return &entry;
  // A path with a slash gets no second try. A bare name is compared with the objects' current
  // names at any depth and has to match a single one.
  if (path.find('/') != std::string_view::npos) return nullptr;
  const Entry* only = nullptr;
  for (const auto& entry : entries_) {
    auto* object = entry.object.get();
    if (!object || object->name != path) continue;
    if (only) {
      ENG_CHECK(false, "\"" + std::string(path) + "\" names more than one element; give its path");
      return only;
    }
    only = &entry;
  }
  return only;
}

// This can return in builds that carry on after a failed check, so callers still have to produce a
// result.
void Subtree::missing(std::string_view path, std::string_view what) const {
  auto* top = entries_.empty() ? nullptr : entries_.front().object.get();
  ENG_CHECK(false, "\"" + (top ? top->name : std::string("?")) + "\" has no \"" + std::string(path) + "\" (" +
                       std::string(what) + ")");
}

GameObject& Subtree::root() const { return (*this)[{}]; }

// Also false when the entry's object is gone. An absent path is not reported, but an ambiguous
// bare name still fails the check in find().
bool Subtree::has(std::string_view path) const {
  const Entry* entry = find(path);
  return entry && entry->object;
}

GameObject& Subtree::operator[](std::string_view path) const {
  if (const Entry* entry = find(path))
    if (auto* object = entry->object.get()) return *object;
  missing(path, "an element");
  // Release builds go on with a hidden stand-in under the root (or at the scene root).
  auto* top = entries_.empty() ? nullptr : entries_.front().object.get();
  auto standIn = eng::CreateUIObject(std::string(path), top);
  standIn->SetActive(false);
  return *standIn;
}

Subtree Subtree::scope(std::string_view path) const {
  Subtree inner;
  const Entry* at = find(path);
  if (!at) {
    missing(path, "a subtree");
    inner.entries_.push_back({{}, eng::Ref<GameObject>(&(*this)[path])});
    return inner;
  }
  // The trailing slash keeps "Panel2" out of the scope of "Panel", where "Panel/Row/Text" becomes
  // "Row/Text". Scoping the root leaves the prefix empty and copies the paths unchanged.
  const std::string prefix = at->path.empty() ? std::string() : at->path + "/";
  for (const auto& entry : entries_) {
    if (&entry == at)
      inner.entries_.insert(inner.entries_.begin(), {{}, entry.object});
    else if (!prefix.empty() ? entry.path.starts_with(prefix) : !entry.path.empty())
      inner.entries_.push_back({entry.path.substr(prefix.size()), entry.object});
  }
  return inner;
}

// The definitions are read and not changed, so one tree can be instantiated several times.
Subtree instantiate(GameObject& parent, const Node& tree) {
  std::vector<std::pair<std::string, eng::Ref<GameObject>>> made;
  Builder(made).build(parent, tree, {});
  Subtree result;  // the root was recorded first
  result.entries_.reserve(made.size());
  for (auto& [path, object] : made) result.entries_.push_back({std::move(path), std::move(object)});
  return result;
}

// ---- single elements ----

GameObject& makeUIGroup(GameObject& parent, const GroupDef& def) { return instantiate(parent, def).root(); }
// The Subtree is a temporary, but the component belongs to its game object, so the returned
// reference outlasts it. Children in the definition are built too.
eng::Image& makeImage(GameObject& parent, const ImageDef& def) { return instantiate(parent, def).get<eng::Image>(); }
eng::Label& makeLabel(GameObject& parent, const LabelDef& def) { return instantiate(parent, def).get<eng::Label>(); }
eng::Button& makeButton(GameObject& parent, const ButtonDef& def) {
  return instantiate(parent, def).get<eng::Button>();
}
eng::Slider& makeSlider(GameObject& parent, const SliderDef& def) {
  return instantiate(parent, def).get<eng::Slider>();
}

}  // namespace scenes
