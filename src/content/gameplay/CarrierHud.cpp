/*
 * Creates the carrier level's HUD widgets and hands them to the handler, which gets raw pointers
 * to objects the scene tree holds. The fade, fill bar and wrong-way sign go on the gameplay
 * canvas. The money message and rating panel go on a second canvas with a lower sort order. The
 * panels start hidden, so nothing appears until other code switches it on through the handler's
 * fields.
 */
#include "content/gameplay/CarrierHud.h"

#include <string>

#include "content/gameplay/HudKit.h"
#include "content/gameplay/GameplayHud.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIBuilders.h"
#include "menu/TextTyper.h"
#include "modes/GameplayHandlerCarrier.h"

namespace content {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

namespace {

const Color kPanel{0.08f, 0.1f, 0.16f, 0.9f};
const Color kFade{0.0f, 0.0f, 0.0f, 0.85f};
const Color kGold = Color::fromHex(0xFFC93C);
const Color kBarGreen = Color::fromHex(0x4CD964);
const Color kWarning = Color::fromHex(0xE53935);
constexpr int kBelowHudSortOrder = -1;
constexpr int kStars = 5;
constexpr float kStarSize = 64.0f;   // pixels
constexpr float kStarPitch = 76.0f;  // pixels
// The rating types slowly enough to read along, quickly enough to finish
// while the panel is up.
constexpr float kRatingLetterPause = 0.03f;  // seconds

void addFadeAndBar(SceneObject& canvas, modes::GameplayHandlerCarrier& handler) {
  handler.fadein = &hidden(ui::makePanel(canvas, "Fade", ui::Layout::fill(), kFade));
  SceneObject& frame = hidden(ui::makePanel(canvas, "Fill Frame",
                                            ui::Layout::anchored({0.5f, 1.0f}, {460.0f, 40.0f}, {0.0f, -190.0f}), kPanel));
  ui::makeText(frame, "Label", ui::Layout::anchored({0.5f, 0.0f}, {460.0f, 30.0f}, {0.0f, -30.0f}), "PLEASE WAIT", 22.0f);
  // The fill starts at zero and is hidden separately from its frame. The handler receives only the
  // fill, so code that shows the bar has to switch on the frame above it as well.
  engine::UIImage& fill = ui::makeFilledImage(frame, "Fill", ui::Layout::fill(6.0f), {}, engine::FillMethod::Horizontal,
                                              0.0f, kBarGreen);
  hidden(fill.sceneObject());
  handler.fillImg = &fill;
}

void addWrongWaySign(SceneObject& canvas, modes::GameplayHandlerCarrier& handler) {
  SceneObject& wrong = hidden(ui::makePanel(canvas, "Wrong Direction", ui::Layout::centered({360.0f, 70.0f}, {0.0f, 200.0f}), kWarning));
  ui::makeText(wrong, "Text", ui::Layout::fill(), "WRONG DIRECTION", 34.0f);
  handler.wrongDir = &wrong;
}

void addMoneyMessage(SceneObject& canvas, modes::GameplayHandlerCarrier& handler) {
  SceneObject& panel = hidden(ui::makePanel(canvas, "Currency Panel",
                                            ui::Layout::anchored({0.5f, 1.0f}, {560.0f, 70.0f}, {0.0f, -150.0f}), kPanel));
  // The text is hidden as well as its panel, and the handler is given only the text. Both objects
  // must be active before the message can be seen.
  handler.currency = &ui::makeText(panel, "Currency", ui::Layout::fill(), "", 34.0f, kGold);
  hidden(handler.currency->sceneObject());
}

void addRatingPanel(SceneObject& canvas, modes::GameplayHandlerCarrier& handler) {
  SceneObject& bar = hidden(ui::makePanel(canvas, "Rating Bar", ui::Layout::centered({720.0f, 330.0f}, {0.0f, -40.0f}), kPanel));
  handler.ratingBar = &bar;
  SceneObject& stars = ui::makePanel(bar, "Stars", ui::Layout::anchored({0.5f, 1.0f}, {kStarPitch * kStars, kStarSize}, {0.0f, -24.0f}));
  handler.starParent = &stars;
  for (int i = 0; i < kStars; ++i) {
    // Centres the row on its middle star: with five stars at a 76 pixel pitch, x runs -152, -76,
    // 0, 76, 152. The 64 pixel stars leave 12 pixel gaps and stay inside the 380 pixel row.
    const float x = (static_cast<float>(i) - (kStars - 1) * 0.5f) * kStarPitch;
    // Each star is hidden on its own, so showing the bar leaves the row empty. The handler holds
    // only their parent and must reach them as its children, created left to right.
    hidden(ui::makeImage(stars, "Star " + std::to_string(i), ui::Layout::centered({kStarSize, kStarSize}, {x, 0.0f}), "star", kGold)
               .sceneObject());
  }
  handler.ratingTxt = &ui::makeText(bar, "Rating", ui::Layout::centered({680.0f, 80.0f}, {0.0f, 10.0f}), "", 24.0f);
  auto& typer = handler.ratingTxt->sceneObject().addComponent<menu::TextTyper>();
  typer.letterPause = kRatingLetterPause;
  // The typer starts disabled because the rating text is still empty here.
  typer.setEnabled(false);
  handler.driverimg = &ui::makeImage(bar, "Driver Picture", ui::Layout::anchored({0.5f, 0.0f}, {72.0f, 72.0f}, {-120.0f, 24.0f}),
                                     {}, Color::fromHex(0x5D6D7E));
  handler.driverTxt = &ui::makeText(bar, "Driver", ui::Layout::anchored({0.5f, 0.0f}, {260.0f, 72.0f}, {60.0f, 24.0f}),
                                    "DRIVER", 30.0f, kGold);
  handler.male = "male";
  handler.female = "female";
}

}  // namespace

void buildCarrierHud(engine::Scene& scene, const GameplayHud& hud, modes::GameplayHandlerCarrier& handler) {
  // The gameplay HUD must already have its canvas when this runs.
  SceneObject& canvas = *hud.canvas;
  addFadeAndBar(canvas, handler);
  addWrongWaySign(canvas, handler);
  // The money and the stars stay up under the win panel that follows them.
  SceneObject& below = ui::makeCanvas(scene, "Carrier Rating", kBelowHudSortOrder).sceneObject();
  addMoneyMessage(below, handler);
  addRatingPanel(below, handler);
  handler.mobileControl = hud.mobileControls;
}

}  // namespace content
