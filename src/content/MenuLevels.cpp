/*
 * Builds the level list and the environment list, whose entries carry their own index into the
 * handler's calls. The level list makes its pages first, since every level button looks up its
 * page in lvlgrp, then the buttons, the arrows and Play. PlayWaitsForALevel links the level
 * buttons to Play. The environment list fills the handler's highlight, lock and price lists side
 * by side, so one index fits all three, and then adds the play modes, marked by MenuChoiceMarks.
 */
#include <memory>
#include <string>

#include "content/GameRecords.h"
#include "content/MenuBuilder.h"
#include "content/MenuChoiceMarks.h"
#include "engine/scene/Behaviour.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Animator.h"
#include "progress/ProgressKeys.h"

namespace content::main_menu {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::ui::Layout;

namespace {

constexpr Vector2 kEnvironmentSize{220.0f, 200.0f};
constexpr Vector2 kPlayModeSize{180.0f, 60.0f};

// The level list's Play waits for a level picked on this visit: the level
// kept from an earlier visit, or from the other mode, may be locked now.
class PlayWaitsForALevel : public engine::Behaviour {
 public:
  engine::Ref<engine::UIButton> play;
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { play.remap(map); }
  // Runs each time the panel is enabled, so a pick made on an earlier visit doesn't keep Play
  // enabled. It sits on the panel rather than on a page, so turning pages leaves Play as it is.
  void onEnabled() override {
    if (play) play->setInteractable(false);
  }
};

// Level 17, labelled 18, goes to page 1 as the eighth button: onPage 7 is column 2, row 1, so x =
// 240 + 2 * 200 = 640 and y = 250 + 190 = 440.
void buildLevelButton(MenuBuilder& b, int level, const engine::Ref<PlayWaitsForALevel>& waits) {
  Handler& m = b.menu_;
  // The page index isn't checked, so level must stay below kLevelPages * kLevelsPerPage, which is
  // 20.
  SceneObject& group = *m.lvlgrp[static_cast<std::size_t>(level / layout::kLevelsPerPage)];
  const int onPage = level % layout::kLevelsPerPage;
  const float x = layout::kLevelFirstX + layout::kLevelStepX * static_cast<float>(onPage % layout::kLevelsPerRow);
  const float y = layout::kLevelFirstRowY + layout::kLevelRowStepY * static_cast<float>(onPage / layout::kLevelsPerRow);
  // Play doesn't exist yet when the level buttons are made. The press goes through the component
  // and finds Play there later.
  auto& button = b.button(group, "Level " + std::to_string(level + 1), {x, y}, {layout::kLevelSize, layout::kLevelSize},
                          "", [level, waits](Handler& h) {
                            h.LevelSelection(level);
                            if (waits && waits->play) waits->play->setInteractable(true);
                          });
  SceneObject& object = button.sceneObject();
  // Child 0 the lock (with the watch button on it), child 1 the selection marker.
  SceneObject& lock = b.image(object, "Lock", Layout::fill(), "lock", Color{0.0f, 0.0f, 0.0f, 0.55f});
  // Spots are screen positions with 640, 360 as the parent's centre, so this button sits 45 below
  // the middle of the lock.
  b.button(lock, "Watch", {640.0f, 360.0f + layout::kLevelWatchBelow}, {130.0f, 44.0f}, "Watch",
           [level](Handler& h) { h.LevelWtachVideo_Button(level); }, kButtonBlue);
  SceneObject& marker = b.image(object, "Selected", Layout::fill(-6.0f), "frame", kGold);
  marker.setActive(false);
  // On a plate of its own over the lock, so a locked level's number reads as clearly as an open one's.
  SceneObject& plate = b.image(object, "Number Plate", Layout::anchored({0.5f, 1.0f}, {70.0f, 42.0f}, {0.0f, -6.0f}),
                               "rounded", kCard);
  engine::ui::makeText(plate, "Number", Layout::fill(), std::to_string(level + 1), 30.0f, kDark).bold = true;
  object.addComponent<engine::Animator>().addParameter("unlock", engine::AnimatorParameterType::Bool);
  // Both lists grow by one per level, so a level's number finds its button and its animator.
  m.btns.push_back(&object);
  m.rewardBtn_anim.push_back(object.getComponent<engine::Animator>());
}

void buildEnvironmentEntry(MenuBuilder& b, SceneObject& p, const MenuSettings::Environment& env, int n) {
  Handler& m = b.menu_;
  const float x = layout::kEnvironmentFirstX + layout::kEnvironmentStepX * static_cast<float>(n);
  auto& entry = b.button(p, "Environment " + env.name, {x, layout::kEnvironmentRowY}, kEnvironmentSize, "",
                         [n](Handler& h) {
                           h.SelectSceneEnv(n);
                           h.SelectScene(n);
                         }, kButtonBlue);
  SceneObject& object = entry.sceneObject();
  SceneObject& highlight = b.image(object, "Highlight", Layout::fill(-8.0f), "frame", kGold);
  highlight.setActive(false);
  m.selectscn.push_back(&highlight);
  engine::ui::makeText(object, "Name", Layout::anchored({0.5f, 1.0f}, {200.0f, 50.0f}, {0.0f, -10.0f}), env.name, 30.0f);
  // The lock takes every press on the entry except its buy button's.
  SceneObject& lock = engine::ui::makePanel(object, "Lock", Layout::fill(), Color{0.0f, 0.0f, 0.0f, 0.6f}, "lock");
  // The price rides on the buy button, clear of the padlock.
  b.button(lock, "Buy", {640.0f, 360.0f + layout::kEnvironmentBuyY - layout::kEnvironmentRowY}, {180.0f, 48.0f},
           "Buy " + std::to_string(env.price), [n, from = b.coinsOpenedFrom](Handler& h) {
             // If the coins panel is open after the purchase call, its Back is told to return
             // here.
             h.BuyLevel(n);
             if (h.coinsMenu && h.coinsMenu->activeSelf()) *from = h.sceneSelectionMenu;
           }, kButtonGreen);
  m.LevelLock.push_back(&lock);
  m.LevelsPrice.push_back(env.price);
}

// The highway's play modes, the one in force marked.
void buildPlayModes(MenuBuilder& b, SceneObject& p) {
  auto& marks = p.addComponent<MenuChoiceMarks>();
  // This stored index counts from 0, as SelectMode's argument does, so it is the mark's index
  // unchanged.
  marks.chosen = [](const MenuChoiceMarks& self) { return self.store().getInt(progress::keys::kSelectedModeIndex); };
  for (int k = 0; k < kPlayModeCount; ++k) {
    auto& button = b.button(p, kPlayModeNames[k],
                            {layout::kPlayModeFirstX + layout::kPlayModeStepX * static_cast<float>(k), layout::kPlayModeRowY},
                            kPlayModeSize, kPlayModeNames[k], [k](Handler& h) { h.SelectMode(k); }, kDark);
    // Left active here, unlike the environment highlights: MenuChoiceMarks sets it when the panel
    // is enabled.
    marks.marks.push_back(&b.image(button.sceneObject(), "Highlight", Layout::fill(-6.0f), "frame", kGold));
  }
}

}  // namespace

void buildLevels(MenuBuilder& b, int levelCount) {
  Handler& m = b.menu_;
  SceneObject& p = b.panel("Level Panel", "Level list");
  m.levelSelection = &p;
  b.title(p, "Choose a level");
  for (int page = 0; page < layout::kLevelPages; ++page) {
    SceneObject& group = engine::ui::makePanel(p, "Page " + std::to_string(page + 1), Layout::fill());
    group.setActive(page == 0);
    m.lvlgrp.push_back(&group);
  }
  auto& waits = p.addComponent<PlayWaitsForALevel>();
  const engine::Ref<PlayWaitsForALevel> waitsRef(&waits);
  for (int level = 0; level < levelCount; ++level) buildLevelButton(b, level, waitsRef);
  auto& previous = b.methodButton(p, "Previous Page", layout::kLevelPreviousPage, kArrowSize, "<", "PreviousBtnLvl", kDark);
  auto& next = b.methodButton(p, "Next Page", layout::kLevelNextPage, kArrowSize, ">", "NxtbtnLvl", kDark);
  // The first page is the one shown at the start, so there is nothing to go back to.
  previous.sceneObject().setActive(false);
  m.btnslvl = {&previous.sceneObject(), &next.sceneObject()};
  // Completes the link the level buttons already hold; without it their presses would never enable
  // Play.
  waits.play = &b.methodButton(p, "Play", layout::kPrimary, kPrimarySize, "PLAY", "LoadingBtn", kButtonGreen);
  b.back(p, [](Handler& h) {
    h.BackLvlTO();
    h.EnableMenu(h.charcterselection.get());
  });
}

void buildEnvironments(MenuBuilder& b, const MenuSettings& settings) {
  SceneObject& p = b.panel("Environment Panel", "Environment list");
  b.menu_.sceneSelectionMenu = &p;
  b.title(p, "Choose where to drive");
  for (std::size_t i = 0; i < settings.environments.size(); ++i)
    buildEnvironmentEntry(b, p, settings.environments[i], static_cast<int>(i));
  buildPlayModes(b, p);
  b.methodButton(p, "Play", layout::kPrimary, kPrimarySize, "PLAY", "Play", kButtonGreen);
  b.back(p, [](Handler& h) { h.EnableMenu(h.charcterselection.get()); });
}

}  // namespace content::main_menu
