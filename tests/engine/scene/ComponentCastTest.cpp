/*
 * Compares engine::componentAs with dynamic_cast over a small set of component types. The list
 * mixes parts with and without the Probe base, and each wanted type is asked of each part twice,
 * through both a mutable and a const pointer. Comparing pointers rather than just success also
 * catches a wrong offset.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentCast.h"

namespace {

// A second base after the component, so it sits at an offset inside the object.
struct Probe {
  virtual ~Probe() = default;
  int reading = 7;
};
// Has no Probe and is no Behaviour, so it supplies the null answers.
class PlainPart : public engine::Component {};
class ProbedBehaviour : public engine::Behaviour, public Probe {};
class DeeperProbedBehaviour : public ProbedBehaviour {
 public:
  double extra = 1.0;
};

// The remembered answer must be dynamic_cast's, the first time and every time after.
template <class T>
void expectSameAsDynamicCast(std::vector<std::unique_ptr<engine::Component>>& parts, const char* asked) {
  // Round 0 may have to work the answer out; round 1 asks the same again, when it can come from
  // memory.
  for (int round = 0; round < 2; ++round)
    for (const auto& part : parts) {
      engine::Component* c = part.get();
      EXPECT_EQ(engine::componentAs<T>(c), dynamic_cast<T*>(c)) << asked << ", round " << round;
      const engine::Component* constant = c;
      EXPECT_EQ(engine::componentAs<T>(constant), dynamic_cast<const T*>(constant)) << asked << ", round " << round;
    }
}

TEST(ComponentCastTest, AnswersAsDynamicCastDoesForEveryTypeAndOffset) {
  std::vector<std::unique_ptr<engine::Component>> parts;
  parts.push_back(std::make_unique<PlainPart>());
  parts.push_back(std::make_unique<ProbedBehaviour>());
  parts.push_back(std::make_unique<DeeperProbedBehaviour>());
  // A second object of a type already seen: what is remembered must fit the type, not the address
  // of the first object.
  parts.push_back(std::make_unique<ProbedBehaviour>());
  expectSameAsDynamicCast<engine::Behaviour>(parts, "Behaviour");
  expectSameAsDynamicCast<Probe>(parts, "Probe");
  expectSameAsDynamicCast<ProbedBehaviour>(parts, "ProbedBehaviour");
  expectSameAsDynamicCast<DeeperProbedBehaviour>(parts, "DeeperProbedBehaviour");
  expectSameAsDynamicCast<PlainPart>(parts, "PlainPart");
  // Reading the field through the converted pointer gives 7 only if that pointer really lands on
  // the Probe part.
  EXPECT_EQ(engine::componentAs<Probe>(parts[2].get())->reading, 7);
  EXPECT_EQ(engine::componentAs<Probe>(static_cast<engine::Component*>(nullptr)), nullptr);
}

}  // namespace
