/*
 * Paints a scene's UI into an ImGui draw list. World labels go first, then the collected items in
 * their order, so later items cover earlier ones. Runs of flat plates nested in each other are
 * handed over together; anything else goes item by item through image, hover glow and text, and is
 * then turned about its pivot by moving the vertices just added. Image and text painting share
 * rules on plate colour: text looks up the plate it sits on to choose a readable ink, so a change
 * to how plates are coloured must be made in both.
 */
#include "engine/window/UIPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISelectable.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/WorldLabelList.h"
#include "engine/window/IconPainter.h"
#include "engine/window/PaintColour.h"
#include "engine/window/UIPainterPlate.h"
#include "engine/window/WorldLabelPainter.h"

namespace engine {
namespace {

// Used both to draw the plate under a bright icon and to judge the ink of its caption, so the two
// agree.
constexpr Color kPlateLight = Color::fromHex(0xFFF4DC);
constexpr Color kInkDark = Color::fromHex(0x2B2420);

using paint::faded;
using paint::packed;

bool isPlainRect(const std::string& sprite) { return sprite.empty(); }
// Matched exactly, unlike icon names, which are normalised first.
bool isRounded(const std::string& sprite) { return sprite == "rounded" || sprite == "panel"; }

float cornerRadius(ImVec2 mn, ImVec2 mx, float ppu) { return plateCornerRadius(mn, mx, ppu); }

// Shapes of items that are turned after drawing are not cut along screen rows.
constexpr float kTurnedDegrees = 0.01f;

// Upright uses the same limit that paintItem checks before turning, so a plate passed as upright
// is not turned afterwards.
void plate(ImDrawList& l, ImVec2 mn, ImVec2 mx, Color c, const UIDrawItem& item, bool raised) {
  paintPlate(l, mn, mx, c,
             {.pixelsPerUnit = item.pixelsPerUnit, .raised = raised, .upright = std::fabs(item.rotationDegrees) <= kTurnedDegrees});
}

// Starts at the top and, with y down, a positive sweep runs clockwise: amount 0.25 ends at the
// right.
void pie(ImDrawList& l, ImVec2 mn, ImVec2 mx, Color c, float amount, bool counterClockwise) {
  if (amount <= 0.0f) return;
  const ImVec2 centre{(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f};
  const float radius = std::min(mx.x - mn.x, mx.y - mn.y) * 0.5f;
  const float start = -kPi * 0.5f;
  const float sweep = 2.0f * kPi * amount * (counterClockwise ? -1.0f : 1.0f);
  // 48 slices make a full circle, so 0.25 gives 12 of 7.5 degrees. Tiny amounts still get 3.
  const int steps = std::max(3, static_cast<int>(48.0f * amount));
  for (int i = 0; i < steps; ++i) {
    const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
    const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
    l.AddTriangleFilled(centre, {centre.x + std::cos(a0) * radius, centre.y + std::sin(a0) * radius},
                        {centre.x + std::cos(a1) * radius, centre.y + std::sin(a1) * radius}, packed(c));
  }
}

// A button with a visible label among its children.
bool hasCaption(const SceneObject& object) {
  // Looks at direct children only; a text deeper down does not count.
  for (const Transform* t : object.transform().children()) {
    const SceneObject& c = t->sceneObject();
    if (!c.activeSelf()) continue;
    if (const UIText* text = c.getComponent<UIText>(); text && text->enabled() && !text->text.empty()) return true;
  }
  return false;
}

// Empty and rounded names are ruled out first, in the same order in which paintImage tests them.
bool isIconPlate(const UIImage& image) {
  return !image.sprite.empty() && !isRounded(image.sprite) && IconPainter::knows(image.sprite);
}

// Null for a control that can't be used now, so it neither glows under the pointer nor sinks.
const UISelectable* activeSelectable(const UIDrawItem& item) {
  return item.selectable && item.selectable->isInteractableNow() ? item.selectable : nullptr;
}

// Limits drawing to the filled part, then picks a drawing by sprite: none, rounded, known icon,
// unknown name. The early returns come before the clip is pushed, which keeps ImGui's clip stack
// balanced.
void paintImage(const UIDrawItem& item, ImDrawList& l, ImVec2 mn, ImVec2 mx) {
  const UIImage& image = *item.image;
  const Color c = item.imageColor;
  const float ppu = item.pixelsPerUnit;
  const bool button = item.selectable != nullptr;
  const std::string& sprite = image.sprite;

  // Filled bars and gauges show only their filled part.
  bool clipped = false;
  if (image.filled()) {
    if (image.fillMethod == FillMethod::Radial) {
      if (isPlainRect(sprite) || isRounded(sprite)) {
        pie(l, mn, mx, c, image.fillAmount(), image.fillFromEnd);
        return;
      }
    } else {
      const Rect full = Rect::fromMinMax({mn.x, mn.y}, {mx.x, mx.y});
      const Rect part = image.filledScreenRect(full);
      if (part.width <= 0.0f || part.height <= 0.0f) return;
      // Clipping the full shape keeps its corners and details in place; drawing it into the
      // smaller part would squeeze them. The last argument intersects with the current clip, so an
      // item's own clip still holds.
      l.PushClipRect({part.x, part.y}, {part.xMax(), part.yMax()}, true);
      clipped = true;
    }
  }

  // Alpha this small is as good as invisible: 0.0015 * 255 = 0.38 packs to 0.
  if (c.a > 0.002f) {
    if (isPlainRect(sprite)) {
      if (button) {
        plate(l, mn, mx, c, item, true);
      } else if (item.object && item.object->getComponentInParent<UISlider>()) {
        // A slider's track and fill are pills, the track with a soft rim.
        const float r = (mx.y - mn.y) * 0.5f;
        l.AddRectFilled(mn, mx, packed(c), r);
        l.AddRect(mn, mx, packed(Color{0.0f, 0.0f, 0.0f, 0.25f * c.a}), r, 0, std::max(1.0f, ppu));
      } else {
        l.AddRectFilled(mn, mx, packed(c));
      }
    } else if (isRounded(sprite)) {
      plate(l, mn, mx, c, item, button);
    } else if (IconPainter::knows(sprite)) {
      const float w = mx.x - mn.x, h = mx.y - mn.y;
      // A dark colour becomes the plate itself with a white icon on it; a brighter one colours the
      // icon on a light plate. labelPlate uses the same 0.35, so change both together.
      const bool dark = UIPainter::luma(c) < 0.35f;
      const std::string name = IconPainter::normalise(sprite);
      // These fill the rectangle with a frame or plate of their own, so a button gets no second
      // plate beneath them.
      const bool outline = name == "frame" || name == "tag" || name == "tag_star" || name == "knob";
      if (button && !outline) {
        // An icon button: a plate in the button's colour (a light one under a
        // bright icon) and the icon on it.
        const Color plateColor = dark ? c : faded(kPlateLight, c.a);
        plate(l, mn, mx, plateColor, item, true);
        // On a button of 100 by 100 the inset is 20: the icon runs from (20, 12) to (80, 80), or
        // down to 62 when there is a caption.
        const float inset = std::min(w, h) * 0.2f;
        // With a label the icon takes the top and the label the bottom.
        const float bottom = hasCaption(*item.object) ? mn.y + h * 0.62f : mx.y - inset;
        // The white icon keeps an alpha of at least 0.9, so it stays readable when the dark plate
        // is see-through.
        IconPainter::draw(l, sprite, {mn.x + inset, mn.y + inset * 0.6f}, {mx.x - inset, bottom},
                          packed(dark ? faded(Color::white(), std::max(c.a, 0.9f)) : c));
      } else if (dark && !outline && std::max(w, h) > 60.0f * ppu) {
        // A dark veil with its icon in the middle: the lock over a level.
        l.AddRectFilled(mn, mx, packed(c), cornerRadius(mn, mx, ppu));
        // On 200 by 100 the icon is 36 wide and centred at y = 44, a little above the middle.
        const float side = std::min(w, h) * 0.36f;
        const ImVec2 centre{(mn.x + mx.x) * 0.5f, mn.y + h * 0.44f};
        IconPainter::draw(l, sprite, {centre.x - side * 0.5f, centre.y - side * 0.5f},
                          {centre.x + side * 0.5f, centre.y + side * 0.5f}, packed(Color{1.0f, 1.0f, 1.0f, 0.92f}));
      } else {
        IconPainter::draw(l, sprite, mn, mx, packed(c));
      }
    } else {
      // A sprite we have no drawing for still shows where it is.
      plate(l, mn, mx, c, item, button);
    }
  }
  if (clipped) l.PopClipRect();
}

void paintHover(const UIDrawItem& item, ImDrawList& l, ImVec2 mn, ImVec2 mx) {
  const UISelectable* s = activeSelectable(item);
  // A pressed button shows its state by sinking, so it gets no glow.
  if (!s || !s->hovered() || s->pressed()) return;
  const float r = cornerRadius(mn, mx, item.pixelsPerUnit);
  // Laid over the image but under the text, because paintItem paints the text afterwards.
  l.AddRectFilled(mn, mx, packed(Color{1.0f, 1.0f, 1.0f, 0.22f}), r);
  l.AddRect(mn, mx, packed(Color{1.0f, 0.97f, 0.85f, 0.9f}), r, 0, std::max(2.0f, 3.0f * item.pixelsPerUnit));
}

// The plate a label sits on, when it is a button's caption.
const UIImage* labelPlate(const UIDrawItem& item, Color* plateColor) {
  const SceneObject* owner = item.object;
  if (!owner) return nullptr;
  const SceneObject* host = owner;
  // The text may be on the control itself or on its direct child; further ancestors are not
  // searched.
  if (!host->getComponent<UISelectable>()) {
    const Transform* parent = owner->transform().parent();
    if (!parent) return nullptr;
    host = &parent->sceneObject();
    if (!host->getComponent<UISelectable>()) return nullptr;
  }
  const UIImage* image = host->getComponent<UIImage>();
  // A disabled image gives no plate to read against, so the text is not treated as a caption.
  if (!image || !image->enabled()) return nullptr;
  *plateColor = isIconPlate(*image) && UIPainter::luma(image->color) >= 0.35f ? kPlateLight : image->color;
  // plateColor has been written only on this path; when null is returned the caller must not read
  // it.
  return image;
}

// Chooses the ink, fits the size to the box, then places the lines by the text's alignment. Only
// captions change colour or shrink; other text keeps the scene's colour and size.
void paintText(const UIDrawItem& item, ImDrawList& l, ImVec2 mn, ImVec2 mx, const UIFonts& fonts) {
  const UIText& text = *item.text;
  if (text.text.empty()) return;
  Color color = item.textColor;
  if (color.a <= 0.002f) return;
  Color plateColor;
  const UIImage* plateImage = labelPlate(item, &plateColor);
  const bool caption = plateImage != nullptr;
  bool bold = text.bold;
  if (caption) {
    // Captions read on their plates whatever colour the scene gave them.
    bold = true;
    // Plain black or white captions take the ink that suits the plate;
    // coloured ones keep their colour unless it vanishes on the plate.
    const float plateLuma = UIPainter::luma(plateColor);
    // The gap between the strongest and weakest channel tells grey from colour: (0.9, 0.9, 0.85)
    // gives 0.05 and is neutral, (1, 0.8, 0.2) gives 0.8 and is not.
    const float spread = std::max({color.r, color.g, color.b}) - std::min({color.r, color.g, color.b});
    const bool neutral = spread < 0.08f;
    // A plate at alpha 0.3 or less shows mostly what lies behind it, so the colour stays.
    // Otherwise a coloured caption of luma 0.8 on a plate of 0.9 differs by only 0.1 and is
    // replaced, here by the dark ink since 0.9 is not below 0.58.
    if (plateColor.a > 0.3f && (neutral || std::fabs(plateLuma - UIPainter::luma(color)) < 0.4f))
      color = plateLuma < 0.58f ? Color{1.0f, 1.0f, 1.0f, color.a} : Color{kInkDark.r, kInkDark.g, kInkDark.b, color.a};
  }
  if (caption && (text.text == "<" || text.text == ">")) {
    // Arrow captions are drawn as the game's arrow icon.
    const float side = std::min(mx.x - mn.x, mx.y - mn.y) * 0.5f;
    const ImVec2 c{(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f};
    IconPainter::draw(l, text.text == "<" ? "arrow_left" : "arrow_right", {c.x - side * 0.5f, c.y - side * 0.5f},
                      {c.x + side * 0.5f, c.y + side * 0.5f}, packed(color));
    return;
  }
  if (plateImage && isIconPlate(*plateImage) && std::fabs(item.screenRect.height - (mx.y - mn.y)) < 1.0f) {
    // Under the icon, in the plate's bottom third.
    mn.y = mn.y + (mx.y - mn.y) * 0.6f;
  }
  // Falls back from bold to regular, and then to ImGui's current font.
  ImFont* font = bold && fonts.bold ? fonts.bold : fonts.regular;
  if (!font) font = ImGui::GetFont();
  if (!font) return;

  // At least 1, because layoutLines takes a wrap width of zero or less to mean no wrapping.
  const float boxW = std::max(1.0f, mx.x - mn.x), boxH = std::max(1.0f, mx.y - mn.y);
  float size = std::max(1.0f, text.fontSize * item.pixelsPerUnit);
  // The lines are views into text.text, so the string must not change while they are in use.
  std::vector<std::string_view> lines = UIPainter::layoutLines(*font, size, text.text, text.wrap ? boxW : -1.0f);

  // A caption a little too long for its button shrinks rather than spill.
  if (caption) {
    // Fit the longest word (or the whole line when it may not wrap), never
    // breaking a word across lines, then fit the height.
    float longest = 0.0f;
    std::string_view all(text.text);
    std::size_t start = 0;
    while (start < all.size()) {
      std::size_t end = all.find_first_of(" \n", start);
      if (end == std::string_view::npos) end = all.size();
      // Without wrapping a line can't break at spaces, so the whole stretch up to the next newline
      // is measured.
      if (!text.wrap) end = all.find('\n', start) == std::string_view::npos ? all.size() : all.find('\n', start);
      longest = std::max(longest, font->CalcTextSizeA(size, FLT_MAX, 0.0f, all.data() + start, all.data() + end).x);
      // Steps over the separator. Since end is never before start, the loop moves on even at
      // doubled spaces, where the word is empty.
      start = end + 1;
    }
    const float room = boxW * 0.92f;
    // Width grows in step with size: with room 92 and a longest word of 115, size 40 becomes 32.
    // The floor of 45% keeps letters legible, so a very long word can still spill.
    if (longest > room) size = std::max(size * 0.45f, size * room / longest);
    // Line breaks depend on the size, so they are worked out again. Wrapping at 96% leaves slack
    // over the 92% fitted above, so rounding doesn't break the longest word.
    lines = UIPainter::layoutLines(*font, size, text.text, text.wrap ? boxW * 0.96f : -1.0f);
    const float tall = size * 1.08f * static_cast<float>(lines.size());
    if (tall > boxH && lines.size() > 1) {
      // Three lines at size 20 are 64.8 tall; in a box of 54 the size becomes about 16.7, never
      // less than 60% of what it was. Smaller letters may need fewer lines, hence another layout.
      size = std::max(size * 0.6f, size * boxH / tall);
      lines = UIPainter::layoutLines(*font, size, text.text, text.wrap ? boxW * 0.96f : -1.0f);
    }
  }
  const float lineH = size * 1.08f;
  const float totalH = lineH * static_cast<float>(lines.size());
  const int align = static_cast<int>(text.alignment);
  // The alignment's values must run left to right, then top to bottom: 5 is column 2, row 1, the
  // right edge at middle height.
  const int column = align % 3, row = align / 3;
  // Text taller than the box makes the middle offset negative, so it spills equally above and
  // below.
  float y = row == 0 ? mn.y : row == 1 ? mn.y + (boxH - totalH) * 0.5f : mx.y - totalH;

  const bool lightInk = UIPainter::luma(color) > 0.6f;
  const float shadow = std::max(1.0f, size * 0.06f);
  // A whole extra box on each side lets wrapped text spill a little without being cut at the edge.
  l.PushClipRect({mn.x - boxW, mn.y - boxH}, {mx.x + boxW, mx.y + boxH}, true);
  if (!text.wrap) {
    l.PopClipRect();
    // Unwrapped text is cut at the sides instead, with 2 pixels left for the rim. Either way one
    // clip is left on the stack for the pop at the end.
    l.PushClipRect({mn.x - 2.0f, mn.y - boxH}, {mx.x + 2.0f, mx.y + boxH}, true);
  }
  for (std::string_view line : lines) {
    const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
    const float x = column == 0 ? mn.x : column == 1 ? mn.x + (boxW - w) * 0.5f : mx.x - w;
    if (lightInk) {
      // A thin dark rim and a drop shadow keep light letters readable on a bright sky or floor.
      const ImU32 rim = packed(Color{0.08f, 0.06f, 0.05f, 0.55f * color.a});
      const float o = std::max(1.0f, size * 0.035f);
      // Four copies, each moved by o to one side, form the rim; the shadow and then the letters go
      // on top. At size 40, o is 1.4 and the shadow drops 2.4 before rounding to whole pixels.
      for (const ImVec2 d : {ImVec2{-o, 0.0f}, ImVec2{o, 0.0f}, ImVec2{0.0f, -o}, ImVec2{0.0f, o}})
        l.AddText(font, size, {std::round(x + d.x), std::round(y + d.y)}, rim, line.data(), line.data() + line.size());
      l.AddText(font, size, {std::round(x), std::round(y + shadow)}, packed(Color{0.0f, 0.0f, 0.0f, 0.4f * color.a}),
                line.data(), line.data() + line.size());
    }
    l.AddText(font, size, {std::round(x), std::round(y)}, packed(color), line.data(), line.data() + line.size());
    y += lineH;
  }
  l.PopClipRect();
}

// Turns what was just drawn about the pivot (degrees, counter-clockwise on screen).
void rotateSince(ImDrawList& l, int firstVertex, ImVec2 pivot, float degrees) {
  const float a = degrees * kPi / 180.0f;
  const float cs = std::cos(a), sn = std::sin(a);
  // Touches only vertices from firstVertex on, so earlier items stay put. With y down, 90 degrees
  // takes a point right of the pivot to straight above it, which is counter-clockwise on screen.
  for (int i = firstVertex; i < l.VtxBuffer.Size; ++i) {
    ImVec2& p = l.VtxBuffer[i].pos;
    const float dx = p.x - pivot.x, dy = p.y - pivot.y;
    p = {pivot.x + dx * cs + dy * sn, pivot.y - dx * sn + dy * cs};
  }
}

// A panel or backing that is nothing but a flat rounded plate, drawn where it lies.
bool isFlatPlate(const UIDrawItem& item) {
  // Rules out whatever paintItem would add to a plain plate: text, hover or press, a clip, a
  // partial fill, a turn.
  return item.image && !item.text && !item.selectable && !item.clip && isRounded(item.image->sprite) &&
         !item.image->filled() && item.imageColor.a > 0.002f && std::fabs(item.rotationDegrees) <= kTurnedDegrees &&
         item.screenRect.width > 0.0f && item.screenRect.height > 0.0f;
}

bool contains(const Rect& outer, const Rect& inner) {
  // Touching edges count as inside, so equal rectangles contain each other.
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// One past the last of the flat plates from `first` on that each lie inside the one before.
std::size_t endOfNestedPlates(const std::vector<UIDrawItem>& items, std::size_t first) {
  // The result is at least first + 1, so the loop in paint moves forward.
  if (!isFlatPlate(items[first])) return first + 1;
  std::size_t end = first + 1;
  while (end < items.size() && isFlatPlate(items[end]) && contains(items[end - 1].screenRect, items[end].screenRect)) ++end;
  return end;
}

}  // namespace

// Returns views into text, which must outlive them. Blank lines are kept: "a\n\nb" gives three
// lines, "a\n" two, and an empty text one empty line.
std::vector<std::string_view> UIPainter::layoutLines(ImFont& font, float pixelSize, std::string_view text,
                                                     float wrapWidth) {
  std::vector<std::string_view> out;
  // ImGui's wrap function wants the scale against the font's loaded size: 40 pixels from a face
  // loaded at 64 is 0.625.
  const float scale = pixelSize / std::max(1.0f, font.FontSize);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const char* s = text.data() + start;
    const char* e = text.data() + end;
    if (wrapWidth <= 0.0f || s == e) {
      out.emplace_back(s, static_cast<std::size_t>(e - s));
    } else {
      while (s < e) {
        const char* cut = font.CalcWordWrapPositionA(scale, s, e, wrapWidth);
        // Moving on by at least one byte is also what lets this loop end.
        if (cut <= s) cut = s + 1;  // a word wider than the box goes on a line of its own
        // Spaces at the break are dropped on both sides, so they don't shift centred or
        // right-aligned lines.
        std::string_view line(s, static_cast<std::size_t>(cut - s));
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        out.push_back(line);
        s = cut;
        while (s < e && (*s == ' ' || *s == '\r')) ++s;
      }
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return out;
}

void UIPainter::paintItem(const UIDrawItem& item, ImDrawList& l, const UIFonts& fonts) {
  if (item.screenRect.width <= 0.0f || item.screenRect.height <= 0.0f) return;
  ImVec2 mn{item.screenRect.x, item.screenRect.y};
  ImVec2 mx{item.screenRect.xMax(), item.screenRect.yMax()};
  // A held button sinks onto its lip.
  if (const UISelectable* s = activeSelectable(item); s && s->pressed()) {
    // Moves the rectangle without resizing it, so image, glow and caption sink together.
    const float sink = std::max(1.0f, 3.0f * item.pixelsPerUnit);
    mn.y += sink;
    mx.y += sink;
  }
  if (item.clip) l.PushClipRect({item.clip->x, item.clip->y}, {item.clip->xMax(), item.clip->yMax()}, true);
  // Marks where this item's vertices begin, for the turn below.
  const int first = l.VtxBuffer.Size;
  if (item.image) paintImage(item, l, mn, mx);
  if (item.image || item.text) paintHover(item, l, mn, mx);
  if (item.text) paintText(item, l, mn, mx, fonts);
  // Comes after image, glow and text, so that all three turn as one about the same pivot.
  if (std::fabs(item.rotationDegrees) > kTurnedDegrees) rotateSince(l, first, {item.pivotScreen.x, item.pivotScreen.y}, item.rotationDegrees);
  if (item.clip) l.PopClipRect();
}

void UIPainter::paint(const Scene& scene, ImDrawList& list, const UIFonts& fonts) {
  WorldLabelPainter::paint(collectWorldLabels(scene), list, fonts);
  const std::vector<UIDrawItem> items = collectDrawItems(scene);
  for (std::size_t i = 0; i < items.size();) {
    const std::size_t end = endOfNestedPlates(items, i);
    // A flat plate with none nested in it takes the ordinary path.
    if (end - i < 2) {
      paintItem(items[i], list, fonts);
      ++i;
      continue;
    }
    std::vector<FlatPlate> plates;
    for (std::size_t k = i; k < end; ++k) {
      const Rect& r = items[k].screenRect;
      // Pushed in item order, which puts the outermost plate first.
      plates.push_back({{r.x, r.y}, {r.xMax(), r.yMax()}, items[k].imageColor, items[k].pixelsPerUnit});
    }
    paintNestedPlates(list, plates);
    i = end;
  }
}

}  // namespace engine
