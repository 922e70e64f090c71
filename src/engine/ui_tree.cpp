/*
 * Turns a tree of definitions into live UI objects and a lookup of them by path. instantiate()
 * hands the tree to a Builder, which picks a build function by definition type, records the new
 * object and then recurses into the children. That record, with the root first under the empty
 * path, becomes the Subtree that later resolves paths and bare names. Looks that a definition
 * leaves open come from one shared theme, read while building, so a theme set later does not reach
 * elements already made.
 */
#include "engine/ui_tree.h"

#include <algorithm>
#include <set>

#include "engine/art_catalogue.h"
#include "engine/check.h"
#include "engine/rect_mask.h"
#include "engine/scroll_view.h"

namespace eng {


namespace {

// Built on first use, so the theme can be set or read even while other files' statics are being
// initialised.
UiTheme& theme() {
  static UiTheme current;
  return current;
}

// Returns a reference to one of its arguments, so the result lasts no longer than the strings
// passed in; the callers pass fields of a definition and of the theme.
const std::string& orTheme(const std::string& given, const std::string& themed) { return given.empty() ? themed : given; }

RectTransform& place(GameObject& object, UIPlace where) {
  auto& rect = *object.GetComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = where.anchor;
  // An unset pivot takes the anchor: a place at kTopLeft hangs by its own top left corner, so
  // position {0, 0} puts it flush into the parent's corner.
  rect.pivot = where.pivot.value_or(where.anchor);
  rect.setAnchoredPosition(where.position);
  rect.setSizeDelta(where.size);
  rect.minTouchSize = where.touchSize;
  return rect;
}

GameObject& element(GameObject& parent, const std::string& name, UIPlace where) {
  ENG_CHECK(!name.empty(), "a UI element needs a name (under \"" + parent.name + "\")");
  auto object = CreateUIObject(name, &parent);
  place(*object, where);
  return *object;
}

// An empty name passes, since an image may be a plain coloured rectangle.
void checkArt(const std::string& art, const std::string& owner) {
  if (art.empty()) return;
  ENG_CHECK(art::exists(art), "no art \"" + art + "\" for \"" + owner + "\"");
}

// The component is returned so that callers can set its colour, turn off its raycast target or
// refer to it from a slider.
Image& addImage(GameObject& object, const std::string& art, bool preserveAspect) {
  checkArt(art, object.name);
  auto& image = object.AddComponent<Image>();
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
  auto& label = object.AddComponent<Label>();
  label.text = def.text;
  label.fontSize = def.fontSize;
  label.color = def.color.value_or(uiTheme().text);
  label.horizontalAlign = def.align;
  label.bold = true;
  return object;
}

GameObject& buildButton(GameObject& parent, const ButtonDef& def) {
  auto& object = element(parent, def.name, def.place);
  const std::string& face = orTheme(def.face, uiTheme().buttonFace);
  ENG_CHECK(!face.empty(), "button \"" + def.name + "\" has no face and the theme none either");
  addImage(object, face, false);
  object.AddComponent<Button>();
  const Vec2 size = def.place.size;
  // The icon is a square of 0.7 times the shorter side: 70 x 70 on a 300 x 100 button.
  const float inner = std::min(size.x, size.y) * 0.7f;
  if (!def.icon.empty()) {
    // With a caption the icon moves to the left end, else it fills the middle.
    const UIPlace iconPlace = def.caption.empty() ? UIPlace{kCentre, {}, {inner, inner}}
                                                  : UIPlace{kLeft, {size.y * 0.2f, 0}, {inner, inner}};
    // Calling the build functions directly records nothing; Builder::build() picks up the icon and
    // the caption from the object's child list afterwards.
    buildImage(object, {.name = "Icon", .art = def.icon, .place = iconPlace, .touchable = false});
  }
  if (!def.caption.empty()) {
    // The caption gives up the icon's width and moves right by half of it, which keeps its right
    // edge on the button's. On a 300 x 100 button with a 70 wide icon it is 230 wide, centred 35
    // right of the middle, and spans 70 to 300.
    const float iconRoom = def.icon.empty() ? 0 : inner;
    buildLabel(object, {.name = "Caption",
                        .text = def.caption,
                        .fontSize = size.y * 0.42f,
                        .place = {kCentre, {iconRoom / 2, 0}, {size.x - iconRoom, size.y}},
                        .color = uiTheme().caption});
  }
  return object;
}

GameObject& buildSlider(GameObject& parent, const SliderDef& def) {
  auto& object = element(parent, def.name, def.place);
  auto& track = addImage(object, orTheme(def.back, uiTheme().sliderBack), false);
  auto fillArea = CreateUIObject("Fill", &object);
  fillArea->GetComponent<RectTransform>()->stretchToParent();
  auto& fill = addImage(*fillArea, orTheme(def.fill, uiTheme().sliderFill), false);
  // With raycastTarget off, takesHits() does not count the fill's image, so a touch on the bar
  // goes to the object that holds the Slider.
  fill.raycastTarget = false;

  auto& slider = object.AddComponent<Slider>();
  slider.fillImage = Ref<Image>(&fill);
  slider.targetGraphic = Ref<Graphic>(&track);
  if (!def.knob.empty()) {
    auto handle = CreateUIObject("Handle", &object);
    auto& handleRect = *handle->GetComponent<RectTransform>();
    handleRect.anchorMin = handleRect.anchorMax = {0, 0.5f};
    // The knob is a square of five thirds of the bar's height: 50 pixels on a bar 30 high.
    const float knob = def.place.size.y * 5 / 3;
    handleRect.setSizeDelta({knob, knob});
    addImage(*handle, def.knob, false).raycastTarget = false;
    slider.handleRect = Ref<RectTransform>(&handleRect);
  }
  slider.minValue = 0;
  slider.maxValue = def.maxValue;
  if (def.display) {
    slider.interactable = false;
    // White is the neutral tint, so a bar that is switched off on purpose keeps the colours of its
    // art.
    slider.disabledColor = {1, 1, 1, 1};
  }
  // Comes last, when the range and the parts are in place.
  slider.SetValueWithoutNotify(0);
  return object;
}

GameObject& buildGrid(GameObject& parent, const GridDef& def) {
  auto& object = element(parent, def.name, def.place);
  auto& grid = object.AddComponent<GridLayout>();
  grid.grid = def.grid;
  grid.fitHeight = def.fitHeight;
  return object;
}

// The content is not attached here because it does not exist yet; Builder::build() calls
// setContent() once the child is made.
GameObject& buildScroll(GameObject& parent, const ScrollDef& def) {
  auto& object = element(parent, def.name, def.place);
  object.AddComponent<RectMask>();
  auto& view = object.AddComponent<ScrollView>();
  view.vertical = def.vertical;
  view.horizontal = def.horizontal;
  view.snap = def.snap;
  return object;
}

// Builds a node and its children, recording every element's path.
class Builder {
 public:
  // Keeps a reference to the caller's vector, which has to outlive the Builder; instantiate()
  // reads it after the build.
  explicit Builder(std::vector<std::pair<std::string, Ref<GameObject>>>& entries) : entries_(entries) {}

  GameObject& build(GameObject& parent, const UiNode& node, const std::string& path) {
    GameObject& object = std::visit([&](const auto& def) -> GameObject& { return make(parent, def); }, node.def);
    // Recording before the recursion puts the root at the front of the list, where
    // Subtree::missing() and operator[] look for it.
    entries_.emplace_back(path, Ref<GameObject>(&object));
    // The parts an element makes itself (a button's icon and caption, a slider's fill).
    for (auto& part : object.children()) entries_.emplace_back(join(path, part->name), Ref<GameObject>(part.get()));
    // Null means that the type has no child list, as with a slider; a type that has one but no
    // entries gives a pointer to an empty vector.
    const std::vector<UiNode>* children = std::visit([](const auto& def) { return childrenOf(def); }, node.def);
    if (children) {
      checkSiblingNames(*children, object.name);
      for (const UiNode& child : *children) build(object, child, join(path, nameOf(child)));
    }
    // Has to follow the recursion, which makes the content. buildScroll() creates no child
    // objects, so the first child is that content.
    if (const auto* scroll = std::get_if<ScrollDef>(&node.def)) {
      ENG_CHECK(!scroll->content.empty() && !object.children().empty(),
                "scroll view \"" + scroll->name + "\" needs exactly one content element");
      // Release builds go on past a failed check, so an empty scroll view is tested for again
      // here.
      if (!object.children().empty())
        if (auto* content = object.children().front()->GetComponent<RectTransform>())
          object.GetComponent<ScrollView>()->setContent(*content);
    }
    // Hiding comes after the children are built. The entries stay recorded, so a hidden element
    // can be looked up and shown later.
    if (std::visit([](const auto& def) { return def.hidden; }, node.def)) object.SetActive(false);
    return object;
  }

 private:
  // One overload for each type in UiNode::Def; a type added to the variant without one does not
  // compile in build()'s visit.
  static GameObject& make(GameObject& parent, const GroupDef& def) { return buildGroup(parent, def); }
  static GameObject& make(GameObject& parent, const ImageDef& def) { return buildImage(parent, def); }
  static GameObject& make(GameObject& parent, const LabelDef& def) { return buildLabel(parent, def); }
  static GameObject& make(GameObject& parent, const ButtonDef& def) { return buildButton(parent, def); }
  static GameObject& make(GameObject& parent, const SliderDef& def) { return buildSlider(parent, def); }
  static GameObject& make(GameObject& parent, const GridDef& def) { return buildGrid(parent, def); }
  static GameObject& make(GameObject& parent, const ScrollDef& def) { return buildScroll(parent, def); }

  // The pointers returned by these overloads lead into the definition tree, which must stay alive
  // through the build.
  static const std::vector<UiNode>* childrenOf(const SliderDef&) { return nullptr; }
  static const std::vector<UiNode>* childrenOf(const GridDef& def) { return &def.items; }
  static const std::vector<UiNode>* childrenOf(const ScrollDef& def) {
    ENG_CHECK(def.content.size() <= 1, "scroll view \"" + def.name + "\" takes one content element");
    return &def.content;
  }
  // Serves the types whose list is called `children`. The plain overloads above win over a
  // template on an equal match, so the slider, grid and scroll view keep their own rules.
  template <class D>
  static const std::vector<UiNode>* childrenOf(const D& def) {
    return &def.children;
  }

  // The lambda's explicit return type matters: without it the name would be returned as a copy and
  // the reference would dangle.
  static const std::string& nameOf(const UiNode& node) {
    return std::visit([](const auto& def) -> const std::string& { return def.name; }, node.def);
  }
  // The root's path is empty, so its children get bare names: "" and "Day3" give "Day3", while
  // "Day3" and "Collected" give "Day3/Collected".
  static std::string join(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "/" + name;
  }
  static void checkSiblingNames(const std::vector<UiNode>& children, const std::string& parentName) {
    std::set<std::string_view> seen;
    for (const UiNode& child : children)
      ENG_CHECK(seen.insert(nameOf(child)).second,
                "two elements named \"" + nameOf(child) + "\" under \"" + parentName + "\"");
  }

  std::vector<std::pair<std::string, Ref<GameObject>>>& entries_;
};

}  // namespace

const UiTheme& uiTheme() { return theme(); }
// Replaces the whole theme: a field left at its default in `next` resets that part of the look.
void setUiTheme(UiTheme next) { theme() = std::move(next); }

// ---- Subtree ----

const Subtree::Entry* Subtree::find(std::string_view path) const {
  // An exact path wins over a bare name: "Title" finds the root's own child even if "Panel/Title"
  // exists too. The empty path matches the root here.
  for (const auto& entry : entries_)
    if (entry.path == path) return &entry;
  if (path.find('/') != std::string_view::npos) return nullptr;
  const Entry* only = nullptr;
  // Compares the objects' current names and skips those already gone. The root can be found by its
  // own name this way.
  for (const auto& entry : entries_) {
    auto* object = entry.object.get();
    if (!object || object->name != path) continue;
    if (only) {
      // Release builds go on with the first match.
      ENG_CHECK(false, "\"" + std::string(path) + "\" names more than one element; give its path");
      return only;
    }
    only = &entry;
  }
  return only;
}

// The message names the subtree by its root, or "?" if the root is gone or nothing was recorded.
void Subtree::missing(std::string_view path, std::string_view what) const {
  auto* top = entries_.empty() ? nullptr : entries_.front().object.get();
  ENG_CHECK(false, "\"" + (top ? top->name : std::string("?")) + "\" has no \"" + std::string(path) + "\" (" +
                       std::string(what) + ")");
}

GameObject& Subtree::root() const { return (*this)[{}]; }

// Also false for an element that was recorded but has since been destroyed. An absent name is not
// reported, but an ambiguous one still trips the check in find().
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
  auto standIn = CreateUIObject(std::string(path), top);
  standIn->SetActive(false);
  return *standIn;
}

Subtree Subtree::scope(std::string_view path) const {
  Subtree inner;
  const Entry* at = find(path);
  if (!at) {
    missing(path, "a subtree");
    inner.entries_.push_back({{}, Ref<GameObject>(&(*this)[path])});
    return inner;
  }
  // The slash keeps similar names apart: a scope on "Day1" takes "Day1/Caption" as "Caption" but
  // leaves out "Day10/Caption".
  const std::string prefix = at->path.empty() ? std::string() : at->path + "/";
  // The element itself goes to the front with the empty path, which keeps the root-first rule. For
  // a scope on the root the prefix is empty and the other paths are copied unchanged.
  for (const auto& entry : entries_) {
    if (&entry == at)
      inner.entries_.insert(inner.entries_.begin(), {{}, entry.object});
    else if (!prefix.empty() ? entry.path.starts_with(prefix) : !entry.path.empty())
      inner.entries_.push_back({entry.path.substr(prefix.size()), entry.object});
  }
  return inner;
}

// Collects into plain pairs because Entry is private to Subtree; this function, as a friend,
// converts them at the end.
Subtree instantiate(GameObject& parent, const UiNode& tree) {
  std::vector<std::pair<std::string, Ref<GameObject>>> made;
  Builder(made).build(parent, tree, {});
  Subtree result;  // the root was recorded first
  result.entries_.reserve(made.size());
  for (auto& [path, object] : made) result.entries_.push_back({std::move(path), std::move(object)});
  return result;
}

// ---- single elements ----

GameObject& makeUIGroup(GameObject& parent, const GroupDef& def) { return instantiate(parent, def).root(); }
// The definition converts implicitly to a UiNode, and get() without a path asks the root, which is
// the element just made. The Subtree is a temporary, but the component lives on with its object.
Image& makeImage(GameObject& parent, const ImageDef& def) { return instantiate(parent, def).get<Image>(); }
Label& makeLabel(GameObject& parent, const LabelDef& def) { return instantiate(parent, def).get<Label>(); }
Button& makeButton(GameObject& parent, const ButtonDef& def) {
  return instantiate(parent, def).get<Button>();
}
Slider& makeSlider(GameObject& parent, const SliderDef& def) {
  return instantiate(parent, def).get<Slider>();
}

}  // namespace eng
