/*
 * Exercises the life of scene objects: activation through parents, lookup by name, tag, path and
 * type, cloning, and destruction. The tests act on a scene that is already running, so component
 * hooks fire during the calls themselves, and small components count those hooks or hold handles.
 * Destruction has two stages that the tests keep apart: type lookups drop an object at once, while
 * handles to it stay valid until the frame ends.
 */
#include "EngineFixture.h"

namespace {

using engine::Behaviour;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Counts its own hook calls. The counts are plain fields, so a clone starts with the template's
// numbers: one cloned at creates 1 reads 2 after its own wake-up.
struct Counter : Behaviour {
  int enables = 0, disables = 0, creates = 0;
  void onCreated() override { ++creates; }
  void onEnabled() override { ++enables; }
  void onDisabled() override { ++disables; }
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
};

// Points at a part of its own object tree, like a rickshaw at its wheels.
struct Holder : Behaviour {
  Ref<SceneObject> part;
  Ref<Counter> counter;
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  // A cloned handle still points into the template; remapping swaps it for the matching object or
  // component of the copy. A handle field left out here would keep pointing at the original.
  void remapReferences(const engine::CloneMap& map) override {
    part.remap(map);
    counter.remap(map);
  }
};

class SceneObjectTest : public testing_support::EngineFixture {
 protected:
  // The scene starts empty and running, so objects made in the tests wake as soon as they are
  // created.
  void SetUp() override { startScene([](engine::Scene&) {}); }
};

TEST_F(SceneObjectTest, AnInactiveParentHidesItsChildrenAndTheHooksFollow) {
  SceneObject& parent = scene().createObject("parent");
  SceneObject& child = scene().createObject("child", &parent.transform());
  auto& counter = child.addComponent<Counter>();
  // Adding a component to an active object enables it within the call, with no frame run in
  // between.
  EXPECT_EQ(counter.enables, 1);

  parent.setActive(false);
  // The child's own flag and its effective state are separate: hiding the parent changes only the
  // second.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(counter.disables, 1);
  EXPECT_FALSE(counter.isActiveAndEnabled());

  child.setActive(false);  // already hidden: no second disable
  parent.setActive(true);
  // The parent is active again but the child's own flag is now off, so the child stays hidden and
  // no enable hook runs.
  EXPECT_EQ(counter.enables, 1);
  child.setActive(true);
  EXPECT_EQ(counter.enables, 2);

  counter.setEnabled(false);
  // Switching off the component alone runs the same hook as hiding its object: one disable from
  // the parent, one from here.
  EXPECT_EQ(counter.disables, 2);
  // The created hook runs once in a lifetime, however often the component is enabled again.
  EXPECT_EQ(counter.creates, 1);
}

TEST_F(SceneObjectTest, ACreatedHookWaitsUntilTheObjectIsFirstActive) {
  SceneObject& hidden = scene().createObject("hidden");
  hidden.setActive(false);
  auto& counter = hidden.addComponent<Counter>();
  EXPECT_EQ(counter.creates, 0);
  hidden.setActive(true);
  EXPECT_EQ(counter.creates, 1);
  EXPECT_EQ(counter.enables, 1);
}

TEST_F(SceneObjectTest, ChildrenByIndexNameAndPath) {
  SceneObject& car = scene().createObject("Car");
  SceneObject& wheels = scene().createObject("Wheels", &car.transform());
  scene().createObject("FL", &wheels.transform());
  SceneObject& fr = scene().createObject("FR", &wheels.transform());
  EXPECT_EQ(car.transform().childCount(), 1u);
  EXPECT_EQ(wheels.transform().child(1), &fr.transform());
  // An index past the end gives null instead of failing; this parent has two children, at 0 and 1.
  EXPECT_EQ(wheels.transform().child(5), nullptr);
  EXPECT_EQ(car.transform().find("Wheels/FR"), &fr.transform());
  // A plain name is matched against direct children only, so a grandchild needs a path or the deep
  // search below.
  EXPECT_EQ(car.transform().find("FR"), nullptr);
  EXPECT_EQ(car.transform().findDeep("FR"), &fr.transform());
  // The scene-level lookup takes a path too, beginning with the root object's own name.
  EXPECT_EQ(scene().find("Car/Wheels/FL")->name(), "FL");
}

TEST_F(SceneObjectTest, FindByTagAndNameSeeOnlyActiveObjects) {
  SceneObject& a = scene().createObject("coin");
  a.setTag("coins");
  SceneObject& b = scene().createObject("coin");
  b.setTag("coins");
  EXPECT_EQ(scene().findObjectsWithTag("coins").size(), 2u);
  a.setActive(false);
  // The older of the two matches is inactive and is skipped, so the lookup goes on to the next
  // instead of giving up.
  EXPECT_EQ(scene().findWithTag("coins"), &b);
  EXPECT_EQ(scene().find("coin"), &b);
  b.setActive(false);
  EXPECT_EQ(scene().findWithTag("coins"), nullptr);
  EXPECT_EQ(scene().find("coin"), nullptr);
}

TEST_F(SceneObjectTest, ACopyIsNamedCloneAndPointsAtItsOwnParts) {
  SceneObject& model = scene().createObject("Rickshaw3");
  model.setTag("Player");
  model.transform().setPosition({1, 2, 3});
  SceneObject& wheel = scene().createObject("Wheel", &model.transform());
  auto& counter = wheel.addComponent<Counter>();
  auto& holder = model.addComponent<Holder>();
  // Both handles point into the model's own tree, one at an object and one at a component, so the
  // copy has to remap both kinds.
  holder.part = &wheel;
  holder.counter = &counter;

  SceneObject& copy = scene().instantiate(model);
  EXPECT_EQ(copy.name(), "Rickshaw3(Clone)");
  EXPECT_EQ(copy.tag(), "Player");
  EXPECT_EQ(copy.transform().position(), (Vector3{1, 2, 3}));
  ASSERT_EQ(copy.transform().childCount(), 1u);
  EXPECT_EQ(copy.transform().child(0)->sceneObject().name(), "Wheel");  // only the root is renamed

  auto* copiedHolder = copy.getComponent<Holder>();
  ASSERT_NE(copiedHolder, nullptr);
  // The copied handle must name the copy's wheel, not the template's; comparing addresses tells
  // the two apart where names could not.
  EXPECT_EQ(copiedHolder->part.get(), &copy.transform().child(0)->sceneObject());
  EXPECT_EQ(copiedHolder->counter.get(), copy.transform().child(0)->sceneObject().getComponent<Counter>());
  // The copy keeps the template's field values and then wakes up on its own.
  EXPECT_EQ(copiedHolder->counter->creates, 2);
  EXPECT_TRUE(copiedHolder->counter->isActiveAndEnabled());
  // Remapping works on the copy alone and leaves the template's handles as they were.
  EXPECT_EQ(holder.part.get(), &wheel);

  SceneObject& second = scene().instantiate(copy);
  // The suffix is appended to whatever name the source has, so a copy of a copy carries it twice.
  EXPECT_EQ(second.name(), "Rickshaw3(Clone)(Clone)");
}

TEST_F(SceneObjectTest, HandlesReadAsGoneAfterDestroyForObjectsChildrenAndComponents) {
  SceneObject& parent = scene().createObject("panel");
  SceneObject& child = scene().createObject("button", &parent.transform());
  auto& counter = child.addComponent<Counter>();
  Ref<SceneObject> parentRef(parent), childRef(child);
  Ref<Counter> counterRef(counter);
  // A handle to a derived component converts to a base handle, and the converted one must follow
  // the same object's end.
  Ref<Behaviour> asBase = counterRef;

  scene().destroy(parent);
  EXPECT_TRUE(childRef);  // until the end of the frame
  frames(1);
  EXPECT_FALSE(parentRef);
  // Only the parent was destroyed by name; its child and the child's component go with it.
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(counterRef);
  EXPECT_FALSE(asBase);
  // Both objects are gone from the count, so nothing was left behind as a new root.
  EXPECT_EQ(scene().objectCount(), 0u);

  SceneObject& other = scene().createObject("other");
  auto& c2 = other.addComponent<Counter>();
  Ref<Counter> c2Ref(c2);
  scene().destroy(c2);
  frames(1);
  EXPECT_FALSE(c2Ref);
  // Destroying a component removes it from its object, and the object itself lives on.
  EXPECT_EQ(other.getComponent<Counter>(), nullptr);
  EXPECT_TRUE(Ref<SceneObject>(other));
}

// Type lookups are kept between frames: each step of a scene's life must show in them at once.
TEST_F(SceneObjectTest, FindObjectsOfTypeFollowsTheSceneAsItChanges) {
  // Each call asks the scene again, so the comparisons below see the current answer and not a
  // saved one.
  auto counters = [&](bool includeInactive = false) { return scene().findObjectsOfType<Counter>(includeInactive); };
  using List = std::vector<Counter*>;
  SceneObject& first = scene().createObject("first");
  SceneObject& second = scene().createObject("second");
  // Asking while there is no match matters: an empty result that was kept would hide the component
  // added next.
  EXPECT_EQ(counters(), List{});
  EXPECT_EQ(scene().findObjectOfType<Counter>(), nullptr);

  auto& late = second.addComponent<Counter>();
  EXPECT_EQ(counters(), List{&late});
  // Scene order, not the order the components came in.
  auto& early = first.addComponent<Counter>();
  // The component added last comes first because its object was created first.
  EXPECT_EQ(counters(), (List{&early, &late}));
  EXPECT_EQ(scene().findObjectOfType<Counter>(), &early);
  // A lookup of another type keeps its own list.
  auto& holder = second.addComponent<Holder>();
  EXPECT_EQ(scene().findObjectsOfType<Holder>(), std::vector<Holder*>{&holder});
  // A lookup by base type gathers every derived component, across objects and, within one object,
  // in the order they were added.
  EXPECT_EQ(scene().findObjectsOfType<Behaviour>(), (std::vector<Behaviour*>{&early, &late, &holder}));

  first.setActive(false);
  EXPECT_EQ(counters(), List{&late});
  // Hidden and visible lookups of the same type must not share one result: the same scene gives
  // one entry without the flag and two with it.
  EXPECT_EQ(counters(true), (List{&early, &late}));
  EXPECT_EQ(scene().findObjectOfType<Counter>(), &late);
  first.setActive(true);

  SceneObject& copy = scene().instantiate(first);
  Counter* copied = copy.getComponent<Counter>();
  // The clone is a new root placed after the existing ones, so its component comes last.
  EXPECT_EQ(counters(), (List{&early, &late, copied}));

  // Gone as soon as destroyed, and still gone once the frame has freed them.
  scene().destroy(late);
  // No frame has run since the destroy call, yet the component is already left out.
  EXPECT_EQ(counters(), (List{&early, copied}));
  scene().destroy(first);
  // Asking for inactive ones too shows that the destroyed object is really dropped, not just
  // treated as hidden.
  EXPECT_EQ(counters(true), List{copied});
  frames(1);
  EXPECT_EQ(counters(true), List{copied});
  EXPECT_EQ(scene().findObjectsOfType<Holder>(), std::vector<Holder*>{&holder});
  auto& again = second.addComponent<Counter>();
  // The new component sits on the second object, which precedes the copy in scene order, so it is
  // listed first although it was added last.
  EXPECT_EQ(counters(), (List{&again, copied}));
}

}  // namespace
