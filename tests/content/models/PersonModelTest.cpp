#include "content/models/PersonModel.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <tuple>

#include "EngineFixture.h"
#include "engine/render/MeshRenderer.h"

namespace {

using content::models::PersonLook;
using Figure = PersonLook::Figure;
using Head = PersonLook::Head;
using engine::Vector3;

class PersonModelTest : public testing_support::EngineFixture {
 protected:
  // Where a standing figure's hair-coloured vertices are, as a player sees
  // them: on the face below the eyes (a moustache or beard), or hanging down
  // the back below the neck (long hair, a braid).
  struct HairPlaces {
    bool onTheFace = false;
    bool downTheBack = false;
  };
  HairPlaces hairOf(const PersonLook& look) {
    engine::SceneObject* figure = nullptr;
    startScene([&figure, &look](engine::Scene& s) {
      figure = &s.createObject("Figure");
      content::models::dressPerson(*figure, look);
    });
    const auto& mesh = *figure->getComponent<engine::MeshRenderer>()->mesh();
    const float hip = look.figure == Figure::Woman ? 0.84f : 0.86f;
    HairPlaces places;
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
      if (!(mesh.colors()[i] == look.hair)) continue;
      const Vector3 p = mesh.positions()[i];
      if (p.z > 0.08f && p.y > hip + 0.66f && p.y < hip + 0.8f) places.onTheFace = true;
      if (p.z < -0.1f && p.y < hip + 0.6f) places.downTheBack = true;
    }
    return places;
  }
};

// The key table's drivers: 0 and 2 the two men, 1 the woman, each told apart
// at a glance in the driver choice.
TEST_F(PersonModelTest, TheThreeDriversAreTwoMenAndAWomanAsTheGreetingsNameThem) {
  const struct {
    int index;
    Figure figure;
    bool facialHair;
    bool hairDownTheBack;
  } drivers[] = {{0, Figure::Man, true, false}, {1, Figure::Woman, false, true}, {2, Figure::Man, true, false}};
  for (const auto& d : drivers) {
    SCOPED_TRACE(d.index);
    const PersonLook look = content::models::driverLook(d.index);
    EXPECT_EQ(look.figure, d.figure);
    const HairPlaces hair = hairOf(look);
    EXPECT_EQ(hair.onTheFace, d.facialHair);
    EXPECT_EQ(hair.downTheBack, d.hairDownTheBack);
  }
  EXPECT_NE(content::models::driverLook(1).dress, PersonLook::Dress::Shirt) << "a kurta or a sari";
  EXPECT_NE(content::models::driverLook(0).head, content::models::driverLook(2).head) << "the men differ too";
  EXPECT_EQ(content::models::driverLook(4).figure, Figure::Woman) << "out-of-table indexes wrap";
  EXPECT_EQ(content::models::driverLook(-2).figure, Figure::Woman);
}

TEST_F(PersonModelTest, PassengersAreMenAndWomenOfEveryKind) {
  std::set<std::tuple<int, int, int, float, float, float>> kinds;
  std::set<int> heads;
  int women = 0;
  for (int i = 0; i < 12; ++i) {
    const PersonLook a = content::models::passengerLook(i);
    const PersonLook b = content::models::passengerLook(i + 1);
    EXPECT_NE(a.figure, b.figure) << "neighbours in a queue differ, " << i;
    if (a.figure == Figure::Woman) ++women;
    heads.insert(static_cast<int>(a.head));
    kinds.insert({static_cast<int>(a.figure), static_cast<int>(a.dress), static_cast<int>(a.head), a.shirt.r, a.shirt.g, a.shirt.b});
  }
  EXPECT_EQ(women, 6);
  EXPECT_EQ(kinds.size(), 12u) << "no two of a dozen passengers dressed alike";
  EXPECT_GE(heads.size(), 4u);
  // Any index gives a figure, the most negative one too.
  const PersonLook far = content::models::passengerLook(std::numeric_limits<int>::min());
  EXPECT_TRUE(far.figure == Figure::Man || far.figure == Figure::Woman);
  // A braid is drawn as a braid, whoever wears it.
  for (int i = 1; i < 8; i += 2) {
    const PersonLook woman = content::models::passengerLook(i);
    if (woman.head == Head::Braid) {
      EXPECT_TRUE(hairOf(woman).downTheBack) << i;
    }
  }
}

}  // namespace
