#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISelectable.h"
#include "engine/ui/UIText.h"

namespace engine {

namespace {

// A canvas's scale and height, worked out once per walk rather than per
// element: the same sums, in the same order, as Canvas::canvasToScreen.
struct ScreenMapping {
  float scale = 1.0f;
  float canvasHeight = 0.0f;
  ScreenMapping() = default;
  explicit ScreenMapping(const Canvas& canvas) : scale(canvas.scaleFactor()), canvasHeight(canvas.size().y) {}
  Rect toScreen(const Rect& r) const {
    return {r.x * scale, (canvasHeight - r.yMax()) * scale, r.width * scale, r.height * scale};
  }
  Vector2 toScreen(Vector2 p) const { return {p.x * scale, (canvasHeight - p.y) * scale}; }
};

// One walk over the canvases: either the draw list, or (with a point) only the
// topmost element a pointer there would hit, without building the list.
struct Walk {
  std::vector<UIDrawItem>& out;
  std::unordered_map<const UIGraphic*, Color> tints;
  std::optional<Vector2> point;
  SceneObject* hit = nullptr;
  ScreenMapping mapping;
};

UIPointerHandler* firstHandler(const SceneObject& object) {
  for (const auto& c : object.components()) {
    if (c->destroyPending()) continue;
    if (auto* h = componentAs<UIPointerHandler>(c.get())) {
      if (auto* b = componentAs<const Behaviour>(c.get()); b && !b->enabled()) continue;
      if (h->handledEvents() != UIPointerEvents::None) return h;
    }
  }
  return nullptr;
}

std::vector<const Canvas*> canvasesInOrder(const Scene& scene) {
  std::vector<const Canvas*> canvases;
  for (const Canvas* c : scene.findObjectsOfType<Canvas>()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

// A canvas is hidden when it or any canvas above it is switched off.
bool canvasShown(const Canvas& canvas) {
  for (const Transform* t = &canvas.sceneObject().transform(); t; t = t->parent())
    if (const Canvas* c = t->sceneObject().getComponent<Canvas>(); c && !c->enabled) return false;
  return true;
}

// scrollAbove: the nearest scroll view on the parent or above it, handed down
// so that no element looks up its whole parent chain.
void visit(Walk& walk, const SceneObject& object, const Canvas& canvas, const UIFrame& parentFrame,
           std::optional<Rect> clip, const UIScrollView* scrollAbove, bool isRoot) {
  if (object.destroyPending() || !object.activeSelf()) return;
  // A canvas below this one is drawn as a root of its own, in its sort order.
  if (!isRoot && object.getComponent<Canvas>()) return;

  UIFrame frame = parentFrame;
  if (!isRoot)
    if (const UIRect* rect = object.getComponent<UIRect>()) frame = resolveUIFrameWithin(parentFrame, *rect);
  const Rect screen = walk.mapping.toScreen(frame.canvasRect());

  const UIImage* image = object.getComponent<UIImage>();
  if (image && !image->enabled()) image = nullptr;
  const UIText* text = object.getComponent<UIText>();
  if (text && !text->enabled()) text = nullptr;
  const UISelectable* selectable = object.getComponent<UISelectable>();
  if (selectable && !selectable->enabled()) selectable = nullptr;

  const UIPointerHandler* handler = firstHandler(object);
  if ((image || text || selectable || handler) && walk.point) {
    // Later elements draw over earlier ones: the last one under the point wins.
    const bool target = (image && image->raycastTarget) || (text && text->raycastTarget) || handler;
    if (target && (!clip || clip->contains(*walk.point)) && screen.contains(*walk.point))
      walk.hit = const_cast<SceneObject*>(&object);
  } else if (image || text || selectable || handler) {
    UIDrawItem item;
    item.object = const_cast<SceneObject*>(&object);
    item.canvas = &canvas;
    item.screenRect = screen;
    item.clip = clip;
    item.pixelsPerUnit = walk.mapping.scale * std::fabs(frame.scale.y);
    item.rotationDegrees = object.transform().localEulerAngles().z;
    if (item.rotationDegrees > 180.0f) item.rotationDegrees -= 360.0f;
    item.pivotScreen = walk.mapping.toScreen(frame.origin);
    auto tinted = [&walk](const UIGraphic* g) {
      auto it = walk.tints.find(g);
      return it == walk.tints.end() ? g->color : g->color * it->second;
    };
    item.image = image;
    if (image) item.imageColor = tinted(image);
    item.text = text;
    if (text) item.textColor = tinted(text);
    item.selectable = selectable;
    item.order = static_cast<int>(walk.out.size());
    walk.out.push_back(item);
  }

  // A scroll view's viewport clips everything inside it.
  bool clips = false;
  const UIScrollView* own = object.getComponent<UIScrollView>();
  if (own && own->clipContent) {
    const UIRect* view = own->viewportRect();
    clips = view && &view->sceneObject() == &object;
  }
  if (!clips && scrollAbove)
    clips = scrollAbove->clipContent && scrollAbove->viewport.get() && &scrollAbove->viewport->sceneObject() == &object;
  if (clips) clip = clip ? clip->intersection(screen) : screen;

  const UIScrollView* scrollForChildren = own ? own : scrollAbove;
  for (const Transform* child : object.transform().children())
    visit(walk, child->sceneObject(), canvas, frame, clip, scrollForChildren, false);
}

void walkCanvases(Walk& walk, const Scene& scene) {
  for (const Canvas* canvas : canvasesInOrder(scene)) {
    if (!canvasShown(*canvas)) continue;
    const SceneObject& root = canvas->sceneObject();
    if (!root.activeInHierarchy()) continue;
    const Transform* parent = root.transform().parent();
    const UIScrollView* scrollAbove = parent ? parent->sceneObject().getComponentInParent<UIScrollView>() : nullptr;
    walk.mapping = ScreenMapping(*canvas);
    visit(walk, root, *canvas, resolveUIFrame(root), std::nullopt, scrollAbove, true);
  }
}

}  // namespace

std::vector<UIDrawItem> collectDrawItems(const Scene& scene) {
  std::vector<UIDrawItem> out;
  Walk walk{out, {}, std::nullopt, nullptr, {}};
  // Tints first: a selectable may tint a graphic on another object.
  for (const UISelectable* s : scene.findObjectsOfType<UISelectable>())
    if (s->enabled())
      if (const UIGraphic* g = s->tintedGraphic()) walk.tints[g] = s->currentTint();
  walkCanvases(walk, scene);
  return out;
}

std::vector<UIHit> raycastAll(const Scene& scene, Vector2 screenPixels) {
  std::vector<UIHit> hits;
  const std::vector<UIDrawItem> items = collectDrawItems(scene);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const UIDrawItem& item = *it;
    if (item.clip && !item.clip->contains(screenPixels)) continue;
    if (!item.screenRect.contains(screenPixels)) continue;
    const bool graphicTarget = (item.image && item.image->raycastTarget) || (item.text && item.text->raycastTarget);
    const bool handlerTarget = firstHandler(*item.object) != nullptr;
    if (graphicTarget || handlerTarget) hits.push_back({item.object, item.screenRect});
  }
  return hits;
}

SceneObject* hitTest(const Scene& scene, Vector2 screenPixels) {
  // The first of raycastAll's hits, found without building the draw list.
  std::vector<UIDrawItem> unused;
  Walk walk{unused, {}, screenPixels, nullptr, {}};
  walkCanvases(walk, scene);
  return walk.hit;
}

}  // namespace engine
