/*
 * Turns a package description into live UI objects. build() first measures the tree from the
 * description alone, then node() recurses through it: a node with a `use` goes to copy(), which
 * builds the used component afresh and lays the node's overrides on it, while other nodes are made
 * by kind, sized, placed and, if they can hold children, passed to fillComponent(). Each `use`
 * must already name a component of the package and lead into no loop of copies.
 */
#include "platform/ui/UiBuilder.h"

#include <algorithm>
#include <map>

#include "platform/log/Log.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GGraph.h"
#include "platform/ui/GImage.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/Transition.h"

namespace engine::ui {
namespace {
constexpr glm::vec4 WHITE{1.0f};
constexpr glm::vec4 BAR_GREEN{0.30f, 0.85f, 0.39f, 1.0f};
constexpr Anchor STRETCH{AnchorX::Stretch, AnchorY::Stretch};

// Objects one build may make, counting every copy of a copied component. A package of a few
// kilobytes whose components each copy the next a few times describes millions of objects;
// the shipped screens make a few hundred.
constexpr long MAX_OBJECTS_PER_BUILD = 10000;
// Levels one build may nest, counting through copies: each level is a frame of the builder.
constexpr int MAX_BUILD_DEPTH = 256;

// What building a node makes: its objects (not counting the parts a kind adds) and how
// deep they nest. Counts stop growing past the budget, so a bomb cannot overflow them.
struct Extent {
  long objects = 0;
  int depth = 0;
};

// Measures a tree without making any object, for one build() call. A component's extent is stored
// only once its walk has ended, so the memo shortens repeated copies but does not end a loop of
// them.
class ExtentCounter {
 public:
  explicit ExtentCounter(const PackageDesc& package) : package_(package) {}

  // A node counts as one object on one level, or as the whole component it copies. Children add up
  // in objects, and the deepest one sets the depth. A component with two plain children is 3
  // objects and 2 levels; a node that copies it and adds one child is 4 objects, still 2 levels.
  Extent of(const NodeDesc& n) {
    Extent e{1, 1};
    if (!n.use.empty()) {
      auto it = package_.components.find(n.use);
      if (it != package_.components.end()) e = component(it->first, it->second);
    }
    for (const auto& c : n.children) {
      Extent k = of(c);
      // Capped one past the budget, not at it, so that an oversized tree still fails the test in
      // build().
      e.objects = std::min(e.objects + k.objects, MAX_OBJECTS_PER_BUILD + 1);
      e.depth = std::max(e.depth, std::min(k.depth + 1, MAX_BUILD_DEPTH + 1));
    }
    return e;
  }

 private:
  // Each component is counted once however often it is copied, so counting stays linear.
  Extent component(const std::string& name, const NodeDesc& root) {
    if (auto it = known_.find(name); it != known_.end()) return it->second;
    Extent e = of(root);
    known_[name] = e;
    return e;
  }

  const PackageDesc& package_;
  std::map<std::string, Extent> known_;
};

// The size of a node that gives none. A text is one and a half font sizes high: the default 28
// gives 42.
glm::vec2 defaultSize(const NodeDesc& n) {
  switch (n.kind) {
    case ObjectKind::Text:
      return {200.0f, n.fontSize * 1.5f};
    case ObjectKind::Image:
    case ObjectKind::Graph:
      return {100.0f, 100.0f};
    case ObjectKind::Button:
      return {160.0f, 64.0f};
    case ObjectKind::ProgressBar:
      return {200.0f, 24.0f};
    case ObjectKind::Component:
      return {0.0f, 0.0f};
  }
  return {0.0f, 0.0f};
}

// Looks at direct children only: a "title" one level further down does not keep the built one
// away.
bool hasChildNamed(const NodeDesc& n, const char* name) {
  return std::any_of(n.children.begin(), n.children.end(),
                     [&](const NodeDesc& c) { return c.name == name; });
}

// A part that covers its owner and follows its size: a background, a fill, a title.
template <class T>
std::shared_ptr<T> coverPart(const GObject& owner, const char* name) {
  auto part = std::make_shared<T>();
  part->setName(name);
  // Takes the owner's size as it is now, so the owner must be sized before its parts are made.
  part->setSize(owner.width(), owner.height());
  part->setAnchor(STRETCH);
  return part;
}

// A picture wins over a plain colour, and the colour then becomes its tint. The corner radius
// applies only to the coloured rectangle. With neither there is no background, and the caller must
// expect null.
std::shared_ptr<GObject> background(const GObject& owner, const NodeDesc& n) {
  if (!n.image.empty()) {
    auto img = coverPart<GImage>(owner, "bg");
    img->setImage(n.image);
    if (n.color) img->setColor(*n.color);
    return img;
  }
  if (!n.color) return nullptr;
  auto g = coverPart<GGraph>(owner, "bg");
  g->setColor(*n.color);
  g->setCornerRadius(n.radius);
  return g;
}

// Centred unless the node says otherwise, where a Text node falls to the left. It has a colour
// field of its own because `color` already fills the background of the same node.
std::shared_ptr<GTextField> title(const GObject& owner, const NodeDesc& n) {
  auto t = coverPart<GTextField>(owner, "title");
  t->setFontSize(n.fontSize);
  t->setAlign(n.align.value_or(TextAlign::Center));
  t->setColor(n.titleColor.value_or(WHITE));
  t->setTranslated(n.translate);
  return t;
}

// Writes only what the node sets, so a copy keeps the component's own values for the rest: alpha
// 0.5 in the component stays 0.5 unless the copying node gives one. `opaque` is a plain bool, so a
// copy can switch it on but not off.
void applyPlacement(GObject& o, const NodeDesc& n) {
  if (!n.name.empty()) o.setName(n.name);
  if (n.pos) o.setPosition(n.pos->x, n.pos->y);
  if (n.size) o.setSize(n.size->x, n.size->y);
  if (n.anchor) o.setAnchor(*n.anchor);
  if (n.visible) o.setVisible(*n.visible);
  if (n.alpha) o.setAlpha(*n.alpha);
  if (n.touchable) o.setTouchable(*n.touchable);
  if (n.opaque) o.setOpaque(true);
}
}  // namespace

std::shared_ptr<GComponent> UiBuilder::build(const std::string& component) const {
  auto it = package_.components.find(component);
  if (it == package_.components.end()) return nullptr;
  Extent extent = ExtentCounter(package_).of(it->second);
  if (extent.objects > MAX_OBJECTS_PER_BUILD || extent.depth > MAX_BUILD_DEPTH) {
    Log::error("UI package " + package_.assetPath + ": " + component + " would make more than " +
               std::to_string(MAX_OBJECTS_PER_BUILD) + " objects or nest more than " +
               std::to_string(MAX_BUILD_DEPTH) + " levels, counting its copies; not built");
    return nullptr;
  }
  auto root = std::static_pointer_cast<GComponent>(node(it->second));
  root->setResource(package_.name + "/" + component);
  return root;
}

// The used component is built complete, with its own size and children, before the overrides go
// on. The copying node's children are added after the component's own and so draw above them.
// Fields not applied here, such as color or fontSize, have no effect on a copy.
std::shared_ptr<GObject> UiBuilder::copy(const NodeDesc& n) const {
  auto it = package_.components.find(n.use);
  auto made = node(it->second);
  auto* com = made->asCom();
  com->setResource(package_.name + "/" + n.use);
  applyPlacement(*made, n);
  if (n.text) made->setText(*n.text);
  // A copy without these keeps what fillComponent() set from the component: 100 and 0 if that gave
  // none either.
  if (GProgressBar* bar = made->asProgressBar()) {
    if (n.max) bar->setMax(*n.max);
    if (n.value) bar->setValue(*n.value);
  }
  for (const auto& c : n.children) com->addChild(node(c));
  return made;
}

// With a `use` the node's own kind is not looked at; the root of the copied component decides it.
std::shared_ptr<GObject> UiBuilder::node(const NodeDesc& n) const {
  if (!n.use.empty()) return copy(n);
  std::shared_ptr<GObject> made;
  switch (n.kind) {
    case ObjectKind::Text: {
      auto t = std::make_shared<GTextField>();
      t->setText(n.text.value_or(""));
      t->setFontSize(n.fontSize);
      t->setAlign(n.align.value_or(TextAlign::Left));
      t->setColor(n.color.value_or(WHITE));
      t->setTranslated(n.translate);
      made = t;
      break;
    }
    case ObjectKind::Image: {
      auto img = std::make_shared<GImage>();
      img->setImage(n.image);
      img->setColor(n.color.value_or(WHITE));
      img->setCornerRadius(n.radius);
      made = img;
      break;
    }
    case ObjectKind::Graph: {
      auto g = std::make_shared<GGraph>();
      g->setColor(n.color.value_or(WHITE));
      g->setCornerRadius(n.radius);
      made = g;
      break;
    }
    case ObjectKind::Button:
      made = std::make_shared<GButton>();
      break;
    case ObjectKind::ProgressBar:
      made = std::make_shared<GProgressBar>();
      break;
    case ObjectKind::Component:
      made = std::make_shared<GComponent>();
      break;
  }
  // Size before children, so that they are laid out against their owner's final size.
  glm::vec2 size = n.size.value_or(defaultSize(n));
  made->setSize(size.x, size.y);
  applyPlacement(*made, n);
  if (GComponent* com = made->asCom()) fillComponent(*com, n);
  return made;
}

// The order of adding is the order of drawing: background lowest, then the bar's fill or the
// button's icon, the described children, and a built title on top. A described child named "bar",
// "icon" or "title" takes the place of the built part.
void UiBuilder::fillComponent(GComponent& com, const NodeDesc& n) const {
  if (auto bg = background(com, n)) com.addChild(std::move(bg));
  auto* button = com.asButton();
  auto* bar = com.asProgressBar();
  if (bar && !hasChildNamed(n, "bar")) {
    auto fill = coverPart<GGraph>(com, "bar");
    fill->setColor(n.barColor.value_or(BAR_GREEN));
    fill->setCornerRadius(n.radius);
    com.addChild(std::move(fill));
  }
  if (button && !n.icon.empty() && !hasChildNamed(n, "icon")) {
    com.addChild(coverPart<GImage>(com, "icon"));
  }
  for (const auto& c : n.children) com.addChild(node(c));
  // A button gets a title only if its text is set, though an empty text counts as set. A progress
  // bar gets one unless its title type is None.
  bool wantsTitle = (button && n.text) || (bar && n.titleType != TitleType::None);
  if (wantsTitle && !hasChildNamed(n, "title")) com.addChild(title(com, n));

  // Set once the children are in, so that a described title or icon is there just as a built one
  // is.
  if (button) {
    if (n.text) button->setTitle(*n.text);
    if (!n.icon.empty()) button->setIcon(n.icon);
    if (!n.pageController.empty()) button->setPageOnClick(n.pageController, n.page);
  }
  if (bar) {
    if (n.titleType == TitleType::Format)
      bar->setTitleFormat(n.titleFormat);
    else
      bar->setTitleType(n.titleType);
    bar->setMax(n.max.value_or(100.0));
    bar->setValue(n.value.value_or(0.0));
  }
  // Pages name their members by child path, so the children have to exist before a controller is
  // applied.
  for (const auto& c : n.controllers) {
    com.addController(std::make_unique<Controller>(com, c.name, c.pages, c.playOnEnter, c.selected))
        .apply();
  }
  for (const auto& t : n.transitions) {
    auto& tr = com.addTransition(std::make_unique<Transition>(com, t));
    // Starts before the component has a parent: the caller adds it to one only after this returns.
    if (t.autoPlay) tr.play({}, -1);
  }
}

}  // namespace engine::ui
