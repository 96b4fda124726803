#include "content/UnsavedProgressNoticeBuilder.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UIBuilders.h"
#include "progress/UnsavedProgressNotice.h"

namespace content {

namespace {

namespace ui = engine::ui;

// Above the menus and the race HUD, so the warning is never hidden.
constexpr int kNoticeSortOrder = 1000;
constexpr engine::Vector2 kBannerSize{760.0f, 56.0f};  // canvas units
constexpr float kBannerTopGap = 12.0f;                  // canvas units
constexpr float kTextMargin = 16.0f;                    // canvas units
constexpr float kFontSize = 24.0f;
const engine::Color kBannerFace{0.62f, 0.08f, 0.06f, 0.94f};

}  // namespace

void buildUnsavedProgressNotice(engine::Scene& scene) {
  engine::SceneObject& canvas = ui::makeCanvas(scene, "Save Notice Canvas", kNoticeSortOrder).sceneObject();
  auto& notice = canvas.addComponent<progress::UnsavedProgressNotice>();
  engine::SceneObject& banner =
      ui::makePanel(canvas, "Progress Not Saved",
                    ui::Layout::anchored({0.5f, 1.0f}, kBannerSize, {0.0f, -kBannerTopGap}), kBannerFace, "rounded");
  // The banner tells, it does not stop clicks on what lies under it.
  if (auto* face = banner.getComponent<engine::UIImage>()) face->raycastTarget = false;
  engine::UIText& reason = ui::makeText(banner, "Reason", ui::Layout::fill(kTextMargin), "Progress not saved", kFontSize);
  reason.bold = true;
  notice.banner = &banner;
  notice.reason = &reason;
  banner.setActive(false);
}

}  // namespace content
