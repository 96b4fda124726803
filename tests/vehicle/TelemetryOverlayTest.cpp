/*
 * Checks the telemetry panel as plain data: text labels with positions, and pedal bars, both
 * worked out from a car and a screen width. Labels are mostly looked up by their opening words, so
 * apart from the last one their order in the list is not tested. The gear and bar tests stop the
 * controller's routines, write its fields by hand and read the result with no frame in between, so
 * nothing can change the values on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VehicleTestScene.h"
#include "vehicle/NewCar.h"
#include "vehicle/TelemetryOverlay.h"
#include "vehicle/VehicleAddOns.h"

namespace {

using vehicle::Kestro_CarControllerV3;
using vehicle::TelemetryLabel;
using vehicle::TelemetryOverlay;

class TelemetryOverlayTest : public vehicle_testing::VehicleFixture {
 protected:
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. The first match wins, and the pointer is good only as long as the caller's list
  // is.
  static const TelemetryLabel* find(const std::vector<TelemetryLabel>& labels, const std::string& literal) {
    for (const auto& l : labels)
      if (l.text.rfind(literal, 0) == 0) return &l;
    return nullptr;
  }
  // Returns a copy of the text because the list it comes from ends with this call. A missing label
  // gives a marker, so it cannot be mistaken for an empty one.
  static std::string text(vehicle::CarControllerCore& car, const std::string& literal) {
    const auto labels = TelemetryOverlay::labels(car, 1280.0f);
    const TelemetryLabel* l = find(labels, literal);
    return l ? l->text : "<missing>";
  }
};

TEST_F(TelemetryOverlayTest, ShownOnlyWithTheSwitchOnAndUnderControl) {
  Kestro_CarControllerV3& car = rickshawOnGround(0);
  EXPECT_FALSE(TelemetryOverlay::shown(car)) << "the switch is off by default";
  settings().useTelemetry = true;
  EXPECT_TRUE(TelemetryOverlay::shown(car));
  car.canControl = false;
  EXPECT_FALSE(TelemetryOverlay::shown(car));
}

TEST_F(TelemetryOverlayTest, LabelsSitInTheirColumnsAndRows) {
  Kestro_CarControllerV3& car = rickshawOnGround(0);
  holdGas(1.0f);
  runFor(2.0f);
  const auto labels = TelemetryOverlay::labels(car, 1280.0f);
  struct Place {
    const char* literal;
    float x, y;
  };
  // The columns are offsets from the middle of the screen: at 1280 they start at 250, 440, 640 and
  // 840. The rows tested begin at 10 and lie multiples of 20 further down.
  const float W = 1280.0f;
  for (const Place& p : {Place{"Engine RPM : ", W / 2 - 390, 10}, Place{"Engine Running : ", W / 2 - 200, 10},
                         Place{"Engine Sound On Volume: ", W / 2 - 200, 90}, Place{"Speed ", W / 2 - 390, 30},
                         Place{"Gear No : ", W / 2 - 390, 90}, Place{"Front Right Wheel RPM : ", W / 2 + 200, 10},
                         Place{"Ground Grip : ", W / 2 - 200, 70}, Place{"ESP: ", W / 2 - 390, 210},
                         Place{"Rear Left Wheel Forward Grip : ", W / 2, 250},
                         Place{"Mobile Vertical Tilt : ", W / 2 - 390, 250}}) {
    const TelemetryLabel* l = find(labels, p.literal);
    // Ends the test on a missing label, since the next lines read through the pointer.
    ASSERT_NE(l, nullptr) << p.literal;
    EXPECT_FLOAT_EQ(l->x, p.x) << p.literal;
    EXPECT_FLOAT_EQ(l->y, p.y) << p.literal;
  }
  // The rear wheels come last.
  EXPECT_EQ(labels.back().text.rfind("Rear Right Wheel Forward Grip : ", 0), 0u);
  EXPECT_EQ(text(car, "Engine Running : "), "Engine Running : Running");
  // Numbers are rounded up, so 812.2 rpm would read 813.
  EXPECT_EQ(text(car, "Engine RPM : "), "Engine RPM : " + std::to_string(static_cast<int>(std::ceil(car.engineRPM))));
  EXPECT_EQ(text(car, "Speed "), "Speed (KM/H)" + std::to_string(static_cast<int>(std::ceil(car.speed))));
  // The unit is read from the shared settings each time the labels are built. Only the opening
  // words are compared, because the number after them may change with the unit.
  settings().units = packages::SpeedUnits::MPH;
  EXPECT_EQ(text(car, "Speed ").rfind("Speed (MP/H)", 0), 0u);
  EXPECT_EQ(text(car, "Automatic Shifting : "), "Automatic Shifting : Automatic");
  const std::string grip = text(car, "Front Left Wheel Sideways Grip : ");
  // From the point to the end there are three characters, the point and two digits, as in 0.25.
  EXPECT_EQ(grip.size() - grip.find('.'), 3u) << grip << " has two decimals";
}

TEST_F(TelemetryOverlayTest, GearReadsRInReverseAndNWhileShifting) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>(
      [](Kestro_CarControllerV3& k) { vehicle::fitVehicleAddOns(k.sceneObject()); });
  frames(1);
  // Ends a shift that may still be running; its flag is then cleared by hand, as a stopped routine
  // no longer does that.
  car.stopAllRoutines();
  car.changingGear = false;
  car.direction = 1;
  car.currentGear = 2;
  // The label counts gears from 1, so index 2 reads as 3.
  EXPECT_EQ(text(car, "Gear No : "), "Gear No : 3");
  car.direction = -1;
  car.currentGear = 0;
  EXPECT_EQ(text(car, "Gear No : "), "Gear No : R");
  // The direction is still -1 here, so a shift in progress takes precedence over reverse.
  car.changingGear = true;
  EXPECT_EQ(text(car, "Gear No : "), "Gear No : N");
  // The plain controller never sets ABSAct or TCSAct: they always read safe.
  auto& plain = bareController<vehicle::NewCar>([](vehicle::NewCar& c) { vehicle::fitVehicleAddOns(c.sceneObject()); });
  frames(1);
  plain.ABS = true;
  EXPECT_EQ(text(plain, "ABS: "), "ABS: True. Current State: Safe");
  EXPECT_EQ(text(plain, "TCS: "), "TCS: False. Current State: Safe");
  // The two halves of the line come from separate fields: the aid can read False while its state
  // reads Engaged.
  plain.ESPAct = true;
  EXPECT_EQ(text(plain, "ESP: "), "ESP: False. Current State: Engaged");
  // No ground under it: no grip line.
  EXPECT_EQ(text(plain, "Ground Grip : "), "<missing>");
}

TEST_F(TelemetryOverlayTest, PedalBarsGrowUpFromTheBaseline) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>(
      [](Kestro_CarControllerV3& k) { vehicle::fitVehicleAddOns(k.sceneObject()); });
  frames(1);
  car.stopAllRoutines();
  car.changingGear = false;
  car.canControl = false;
  car.engineRunning = true;
  car.fuelInput = 1.0f;
  car.gasInput = 0.5f;
  car.brakeInput = 2.0f;
  car.clutchInput = 0.0f;
  const auto bars = TelemetryOverlay::bars(car, 1000.0f);
  ASSERT_EQ(bars.size(), 3u);
  // The bars stand 20, 35 and 50 left of the middle, and a full pedal is 100 high. Half gas
  // therefore reaches 260 - 50 = 210, a brake of 2.0 is cut to 1 and reaches 160, and an unused
  // clutch has no height.
  EXPECT_FLOAT_EQ(bars[0].x, 480.0f);
  EXPECT_FLOAT_EQ(bars[0].top, 210.0f) << "gas half way";
  EXPECT_FLOAT_EQ(bars[1].x, 465.0f);
  EXPECT_FLOAT_EQ(bars[1].top, 160.0f) << "brake clamped to full";
  EXPECT_FLOAT_EQ(bars[2].x, 450.0f);
  EXPECT_FLOAT_EQ(bars[2].top, 260.0f);
  for (const auto& b : bars) EXPECT_FLOAT_EQ(b.bottom, 260.0f);
}

}  // namespace
