/*
 * Builds UI object trees for scene code. makeCanvas starts a tree, and makeRect is the step the
 * other elements share: it creates a child object and places its UIRect from a Layout. Panels,
 * texts and images extend it, and the button, slider, toggle and scroll view are put together from
 * those. The slider and toggle create their children first, then the control that refers to them,
 * and set its value last.
 */
#include "engine/ui/UIBuilders.h"

#include <utility>

#include "engine/scene/Scene.h"

namespace engine::ui {

Layout Layout::fill(float margin) {
  return stretch({0.0f, 0.0f}, {1.0f, 1.0f}, margin, margin, margin, margin);
}

Layout Layout::centered(Vector2 size, Vector2 offset) { return anchored({0.5f, 0.5f}, size, offset); }

Layout Layout::anchored(Vector2 point, Vector2 size, Vector2 offset) {
  Layout l;
  // With both anchors on one point the anchor span is zero, so the size is the element's full
  // size. anchored({1, 1}, {100, 40}, {-10, -10}) ends 10 units short of the parent's top and
  // right edges.
  l.anchorMin = l.anchorMax = l.pivot = point;
  l.position = offset;
  l.size = size;
  return l;
}

Layout Layout::stretch(Vector2 anchorMin, Vector2 anchorMax, float left, float right, float top, float bottom) {
  Layout l;
  l.anchorMin = anchorMin;
  l.anchorMax = anchorMax;
  l.pivot = {0.5f, 0.5f};
  // Insets shrink the span; the centre moves by half the difference of opposite sides.
  l.size = {-(left + right), -(top + bottom)};
  // In a parent 200 wide, a left inset of 50 alone gives size -50 and position 25: the element is
  // 150 wide, centred at 125, and spans 50 to 200.
  l.position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  return l;
}

void Layout::applyTo(UIRect& rect) const {
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
}

UIEventSystem& ensureEventSystem(Scene& scene) {
  // Reusing the one found lets makeCanvas call this for each canvas without adding a second event
  // system.
  if (UIEventSystem* found = scene.findObjectOfType<UIEventSystem>(true)) return *found;
  return scene.createObject("EventSystem").addComponent<UIEventSystem>();
}

Canvas& makeCanvas(Scene& scene, std::string name, int sortOrder) {
  ensureEventSystem(scene);
  SceneObject& object = scene.createObject(std::move(name));
  Canvas& canvas = object.addComponent<Canvas>();
  canvas.sortOrder = sortOrder;
  return canvas;
}

UIRect& makeRect(SceneObject& parent, std::string name, const Layout& layout) {
  SceneObject& object = parent.scene().createObject(std::move(name), &parent.transform());
  UIRect& rect = object.addComponent<UIRect>();
  layout.applyTo(rect);
  return rect;
}

SceneObject& makePanel(SceneObject& parent, std::string name, const Layout& layout) {
  return makeRect(parent, std::move(name), layout).sceneObject();
}

SceneObject& makePanel(SceneObject& parent, std::string name, const Layout& layout, Color background,
                       std::string sprite) {
  SceneObject& object = makePanel(parent, std::move(name), layout);
  // The image sits on the panel's own object, which is drawn before its children, so it stays
  // behind them.
  UIImage& image = object.addComponent<UIImage>();
  image.color = background;
  image.sprite = std::move(sprite);
  return object;
}

UIText& makeText(SceneObject& parent, std::string name, const Layout& layout, std::string text, float fontSize,
                 Color color, TextAlignment alignment) {
  UIText& label = makeRect(parent, std::move(name), layout).sceneObject().addComponent<UIText>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = alignment;
  return label;
}

UIImage& makeImage(SceneObject& parent, std::string name, const Layout& layout, std::string sprite, Color color) {
  UIImage& image = makeRect(parent, std::move(name), layout).sceneObject().addComponent<UIImage>();
  image.sprite = std::move(sprite);
  image.color = color;
  return image;
}

UIImage& makeFilledImage(SceneObject& parent, std::string name, const Layout& layout, std::string sprite,
                         FillMethod method, float amount, Color color) {
  UIImage& image = makeImage(parent, std::move(name), layout, std::move(sprite), color);
  image.type = ImageType::Filled;
  image.fillMethod = method;
  image.setFillAmount(amount);
  return image;
}

UIButton& makeButton(SceneObject& parent, std::string name, const Layout& layout, std::string label,
                     std::function<void()> onClick, std::string sprite, Color color) {
  UIImage& image = makeImage(parent, std::move(name), layout, std::move(sprite), color);
  SceneObject& object = image.sceneObject();
  UIButton& button = object.addComponent<UIButton>();
  button.targetGraphic = image;
  if (!label.empty())
    makeText(object, "Text", Layout::fill(), std::move(label), 24.0f, Color::black(), TextAlignment::MiddleCenter);
  // An empty function is not registered, because calling an empty std::function throws.
  if (onClick) button.onClick.addListener(std::move(onClick));
  return button;
}

UISlider& makeSlider(SceneObject& parent, std::string name, const Layout& layout, float min, float max, float value) {
  SceneObject& object = makePanel(parent, std::move(name), layout);
  makeImage(object, "Background", Layout::stretch({0.0f, 0.25f}, {1.0f, 0.75f}), {}, Color::gray());
  // The same band as the background, the middle half of the height: a slider 40 high gets a bar
  // from 10 to 30.
  SceneObject& fillArea = makePanel(object, "Fill Area", Layout::stretch({0.0f, 0.25f}, {1.0f, 0.75f}));
  UIImage& fill = makeImage(fillArea, "Fill", Layout::fill(), {}, Color::fromHex(0xF2B705));
  // The fill draws over the background; with its raycast target off, the hit test passes over it
  // to what lies beneath.
  fill.raycastTarget = false;
  SceneObject& handleArea = makePanel(object, "Handle Slide Area", Layout::fill());
  // The slider moves the handle's anchors to the value: its height then follows
  // the slider and its width stays 20.
  UIImage& handle = makeImage(handleArea, "Handle", Layout::centered({20.0f, 0.0f}), "knob", Color::white());
  UISlider& slider = object.addComponent<UISlider>();
  slider.targetGraphic = handle;
  slider.fillRect = fill.sceneObject().getComponent<UIRect>();
  slider.handleRect = handle.sceneObject().getComponent<UIRect>();
  slider.setRange(min, max);
  // The value comes last, when the range and the rectangles that show it are set, and building the
  // slider notifies no listener.
  slider.setValueWithoutNotify(value);
  return slider;
}

UIToggle& makeToggle(SceneObject& parent, std::string name, const Layout& layout, std::string label, bool isOn) {
  SceneObject& object = makePanel(parent, std::move(name), layout);
  UIImage& box = makeImage(object, "Background", Layout::anchored({0.0f, 0.5f}, {40.0f, 40.0f}), "box");
  // A margin of 6 on each side leaves a mark 28 units square in the 40-unit box.
  UIImage& check = makeImage(box.sceneObject(), "Checkmark", Layout::fill(6.0f), "check", Color::fromHex(0x2E7D32));
  check.raycastTarget = false;
  // The left inset of 50 clears the 40-unit box and leaves a gap of 10 before the text.
  makeText(object, "Label", Layout::stretch({0.0f, 0.0f}, {1.0f, 1.0f}, 50.0f), std::move(label), 24.0f,
           Color::white(), TextAlignment::MiddleLeft);
  UIToggle& toggle = object.addComponent<UIToggle>();
  toggle.targetGraphic = box;
  toggle.graphic = check;
  toggle.setIsOnWithoutNotify(isOn);
  return toggle;
}

UIScrollView& makeScrollView(SceneObject& parent, std::string name, const Layout& layout, Vector2 contentSize,
                             bool horizontal, bool vertical) {
  SceneObject& object = makePanel(parent, std::move(name), layout);
  UIRect& viewport = makeRect(object, "Viewport", Layout::fill());
  UIRect& content = makeRect(viewport.sceneObject(), "Content", Layout::anchored({0.0f, 1.0f}, contentSize));
  UIScrollView& scroll = object.addComponent<UIScrollView>();
  scroll.horizontal = horizontal;
  scroll.vertical = vertical;
  scroll.viewport = viewport;
  scroll.content = content;
  // Drags that start between the items still reach the scroll view.
  UIImage& catcher = viewport.sceneObject().addComponent<UIImage>();
  // The hit test looks at the raycast target, not the colour, so a clear image can still take the
  // pointer. Content is a child, drawn later, so its items are hit before this image.
  catcher.color = Color::clear();
  return scroll;
}

}  // namespace engine::ui
