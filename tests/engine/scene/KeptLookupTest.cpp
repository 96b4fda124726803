#include <functional>
#include <string>

#include "EngineFixture.h"
#include "engine/scene/KeptLookup.h"

namespace {

using engine::Behaviour;
using engine::SceneObject;

struct Marker : Behaviour {};

// Keeps the first enabled Marker on its object or above it, as a wheel keeps its body.
struct Asker : Behaviour {
  engine::KeptLookup<Marker> kept;
  static Marker* freshLookup(const SceneObject& from) {
    for (const engine::Transform* t = &from.transform(); t; t = t->parent())
      for (Marker* m : t->sceneObject().getComponents<Marker>())
        if (m->enabled()) return m;
    return nullptr;
  }
  Marker* keptLookup() const {
    return kept.get([this] { return freshLookup(sceneObject()); });
  }
};

struct StructureChange {
  std::string name;
  std::function<void(engine::Scene&, SceneObject& holder, SceneObject& wheel, SceneObject& elsewhere)> apply;
};

class KeptLookupTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override { startScene([](engine::Scene&) {}); }
};

// After every kind of change that can alter what the lookup finds, the kept
// answer is the fresh one; a kept answer never outlives what it points at.
TEST_F(KeptLookupTest, EveryStructureChangeIsSeenByTheNextAsk) {
  const StructureChange changes[] = {
      {"a marker attached beside the asker", [](engine::Scene&, SceneObject&, SceneObject& wheel, SceneObject&) {
         wheel.addComponent<Marker>();
       }},
      {"the marker found is switched off", [](engine::Scene&, SceneObject& holder, SceneObject&, SceneObject&) {
         holder.getComponent<Marker>()->setEnabled(false);
       }},
      {"the marker found is destroyed", [](engine::Scene& scene, SceneObject& holder, SceneObject&, SceneObject&) {
         scene.destroy(*holder.getComponent<Marker>());
       }},
      {"the asker is moved under another parent",
       [](engine::Scene&, SceneObject&, SceneObject& wheel, SceneObject& elsewhere) {
         wheel.transform().setParent(&elsewhere.transform());
       }},
  };
  for (const StructureChange& change : changes) {
    SCOPED_TRACE(change.name);
    SceneObject& holder = scene().createObject("holder");
    holder.addComponent<Marker>();
    SceneObject& wheel = scene().createObject("wheel", &holder.transform());
    SceneObject& elsewhere = scene().createObject("elsewhere");
    elsewhere.addComponent<Marker>();
    auto& asker = wheel.addComponent<Asker>();
    ASSERT_EQ(asker.keptLookup(), holder.getComponent<Marker>());

    change.apply(scene(), holder, wheel, elsewhere);
    EXPECT_EQ(asker.keptLookup(), Asker::freshLookup(wheel));
    frames(1);  // destroyed parts are gone now
    EXPECT_EQ(asker.keptLookup(), Asker::freshLookup(wheel));
    scene().destroy(holder);
    scene().destroy(elsewhere);
    frames(1);
  }
}

// A copy of a behaviour sits on another object, so it must look for itself.
TEST_F(KeptLookupTest, ACopyLooksAgainOnItsOwnObject) {
  SceneObject& first = scene().createObject("first");
  auto& firstMarker = first.addComponent<Marker>();
  auto& asker = first.addComponent<Asker>();
  ASSERT_EQ(asker.keptLookup(), &firstMarker);

  Asker copy(asker);
  int asked = 0;
  EXPECT_EQ(copy.kept.get([&]() -> Marker* {
    ++asked;
    return nullptr;
  }),
            nullptr);
  EXPECT_EQ(asked, 1);
}

// An answer about one object is asked again for another object, even with
// the structure as it was, and kept while the same object is asked about.
TEST_F(KeptLookupTest, AnAnswerAboutAnObjectIsAskedAgainForAnother) {
  SceneObject& first = scene().createObject("first");
  auto& firstMarker = first.addComponent<Marker>();
  SceneObject& second = scene().createObject("second");
  auto& secondMarker = second.addComponent<Marker>();
  engine::KeptAnswerAbout<SceneObject, Marker*> kept;
  int asked = 0;
  const auto ask = [&](SceneObject& o) {
    return kept.get(&o, [&] {
      ++asked;
      return o.getComponent<Marker>();
    });
  };
  EXPECT_EQ(ask(first), &firstMarker);
  EXPECT_EQ(ask(first), &firstMarker);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ask(second), &secondMarker);
  EXPECT_EQ(asked, 2);
  first.addComponent<Marker>();  // the structure moves: the same object is asked again
  EXPECT_EQ(ask(second), &secondMarker);
  EXPECT_EQ(asked, 3);
}

}  // namespace
