/*
 * Turns a vehicle's live state into positioned text lines and pedal bars, then paints them over
 * the game. labels and bars only compute what to show for a given screen width, and vehicleGui
 * draws their results, so the contents can be had without a window. Values are read afresh on each
 * call and nothing is kept between frames. Small formatters turn non-finite numbers into zero, and
 * Wheel lets a missing wheel read as zeros.
 */
#include "vehicle/TelemetryOverlay.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelHit.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/VehicleWheel.h"
#include "vehicle/VehicleAudio.h"

namespace vehicle {
namespace {

// Rounds towards positive infinity, so 12.1 shows as 13 and -0.5 as 0. The finite check comes
// first because converting NaN or infinity to an integer is undefined.
std::string up(float v) {
  if (!std::isfinite(v)) return "0";
  return std::to_string(static_cast<long long>(std::ceil(v)));
}

std::string fixed(float v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::isfinite(v) ? static_cast<double>(v) : 0.0);
  return buf;
}

// Prints up to six significant digits without trailing zeros, so 1.5 stays "1.5".
std::string plain(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", std::isfinite(v) ? static_cast<double>(v) : 0.0);
  return buf;
}

std::string yes(bool b) { return b ? "True" : "False"; }

// A reading of one wheel for the length of a labels call. The ground hit is taken once in the
// constructor, so the force and both grip lines describe the same contact. w is borrowed from the
// controller's reference and may be null.
struct Wheel {
  packages::VehicleWheel* w = nullptr;
  engine::WheelHit hit;
  bool grounded = false;
  explicit Wheel(const engine::Ref<packages::VehicleWheel>& ref) : w(ref.get()) {
    if (w) grounded = w->groundHit(hit);
  }
  float rpm() const { return w ? w->rpm() : 0.0f; }
  float torque() const { return w ? w->motorTorque() : 0.0f; }
  float brake() const { return w ? w->brakeTorque() : 0.0f; }
  float force() const { return grounded ? hit.force : 0.0f; }
  // Grip is what slip leaves of 1: a slip of -0.25 gives 0.75, and a slip of 1.5 gives -0.5, since
  // nothing is clamped. A wheel in the air counts as having no slip and reads 1.
  float sideways() const { return 1.0f - std::fabs(grounded ? hit.sidewaysSlip : 0.0f); }
  float forward() const { return 1.0f - std::fabs(grounded ? hit.forwardSlip : 0.0f); }
};

}  // namespace

bool TelemetryOverlay::shown(CarControllerCore& car) { return car.KestroSettings().useTelemetry && car.canControl; }

std::vector<TelemetryLabel> TelemetryOverlay::labels(CarControllerCore& car, float W) {
  // Left edges of the four text columns, set from the screen centre. On a screen 1920 wide they
  // are 570, 760, 960 and 1160, and the first lies 10 pixels inside the panel, which starts at
  // 560.
  const float A = W / 2.0f - 390.0f, B = W / 2.0f - 200.0f, C = W / 2.0f, D = W / 2.0f + 200.0f;
  std::vector<TelemetryLabel> out;
  auto add = [&out](float x, float y, std::string text) { out.push_back({std::move(text), x, y}); };
  const packages::VehicleSettings& s = car.KestroSettings();
  // The audio component and either of its sources may be missing; the four sound lines then show
  // 0.0.
  const auto* audio = car.sceneObject().getComponent<VehicleAudio>();
  const engine::AudioSource* on = audio ? audio->onLoadSource() : nullptr;
  const engine::AudioSource* off = audio ? audio->offLoadSource() : nullptr;
  const Wheel fl(car.FrontLeftWheelCollider), fr(car.FrontRightWheelCollider);
  const Wheel rl(car.RearLeftWheelCollider), rr(car.RearRightWheelCollider);

  add(A, 10, "Engine RPM : " + up(car.engineRPM));
  add(B, 10, std::string("Engine Running : ") + (car.engineRunning ? "Running" : "Stopped"));
  add(B, 90, "Engine Sound On Volume: " + fixed(on ? on->volume : 0.0f, 1));
  add(B, 110, "Engine Sound On Pitch: " + fixed(on ? on->pitch : 0.0f, 1));
  add(B, 130, "Engine Sound Off Volume: " + fixed(off ? off->volume : 0.0f, 1));
  add(B, 150, "Engine Sound Off Pitch: " + fixed(off ? off->pitch : 0.0f, 1));
  add(A, 30, std::string("Speed ") + (s.units == packages::SpeedUnits::KMH ? "(KM/H)" : "(MP/H)") + up(car.speed));
  add(A, 50, "Steer Angle : " + up(fl.w ? fl.w->steerAngle() : 0.0f));
  add(A, 70, std::string("Automatic Shifting : ") + (s.useAutomaticGear ? "Automatic" : "Manual"));
  // A shift in progress takes precedence over the gear. Otherwise any direction but 1 shows R, and
  // currentGear counts from zero, so 0 is shown as 1.
  if (car.changingGear) add(A, 90, "Gear No : N");
  else add(A, 90, "Gear No : " + (car.direction != 1 ? std::string("R") : std::to_string(car.currentGear + 1)));
  const engine::Vector3 tilt = car.input().acceleration();
  add(A, 230, "Mobile Horizontal Tilt : " + plain(tilt.x));
  add(A, 250, "Mobile Vertical Tilt : " + plain(tilt.y));
  add(C, 10, "Front Left Wheel RPM : " + up(fl.rpm()));
  add(D, 10, "Front Right Wheel RPM : " + up(fr.rpm()));
  add(C, 30, "Front Left Wheel Torque : " + up(fl.torque()));
  add(D, 30, "Front Right Wheel Torque : " + up(fr.torque()));
  add(C, 50, "Front Left Wheel brake : " + up(fl.brake()));
  add(D, 50, "Front Right Wheel brake : " + up(fr.brake()));
  add(B, 210, "WCSpeed: " + plain(rl.w ? rl.w->wheelSpeed() : 0.0f));
  add(B, 230, "UnderSteer: " + yes(car.overSteering));
  add(B, 250, "OverSteer: " + yes(car.underSteering));
  // grounded is set only when w is not null, so testing it first also covers the pointer. With the
  // front left wheel off the ground this line is left out altogether.
  if (fl.grounded && fl.w->wheelCollider())
    add(B, 70, "Ground Grip : " + plain(fl.w->wheelCollider()->forwardFriction.stiffness));
  add(C, 70, "Front Left Wheel Force : " + up(fl.force()));
  add(D, 70, "Front Right Wheel Force : " + up(fr.force()));
  add(C, 90, "Front Left Wheel Sideways Grip : " + fixed(fl.sideways(), 2));
  add(D, 90, "Front Right Wheel Sideways Grip : " + fixed(fr.sideways(), 2));
  add(C, 110, "Front Left Wheel Forward Grip : " + fixed(fl.forward(), 2));
  add(D, 110, "Front Right Wheel Forward Grip : " + fixed(fr.forward(), 2));
  auto aid = [](bool fitted, bool act) { return yes(fitted) + ". Current State: " + (act ? "Engaged" : "Safe"); };
  add(A, 170, "ABS: " + aid(car.ABS, car.ABSAct));
  add(A, 190, "TCS: " + aid(car.TCS, car.TCSAct));
  add(A, 210, "ESP: " + aid(car.ESP, car.ESPAct));
  add(C, 150, "Rear Left Wheel RPM : " + up(rl.rpm()));
  add(D, 150, "Rear Right Wheel RPM : " + up(rr.rpm()));
  add(C, 170, "Rear Left Wheel Torque : " + up(rl.torque()));
  add(D, 170, "Rear Right Wheel Torque : " + up(rr.torque()));
  add(C, 190, "Rear Left Wheel brake : " + up(rl.brake()));
  add(D, 190, "Rear Right Wheel brake : " + up(rr.brake()));
  add(C, 210, "Rear Left Wheel Force : " + up(rl.force()));
  add(D, 210, "Rear Right Wheel Force : " + up(rr.force()));
  add(C, 230, "Rear Left Wheel Sideways Grip : " + fixed(rl.sideways(), 2));
  add(D, 230, "Rear Right Wheel Sideways Grip : " + fixed(rr.sideways(), 2));
  add(C, 250, "Rear Left Wheel Forward Grip : " + fixed(rl.forward(), 2));
  add(D, 250, "Rear Right Wheel Forward Grip : " + fixed(rr.forward(), 2));
  return out;
}

std::vector<TelemetryBar> TelemetryOverlay::bars(CarControllerCore& car, float W) {
  auto bar = [](float x, float value, engine::Color color) {
    const float h = engine::clamp01(std::isfinite(value) ? value : 0.0f) * 100.0f;
    return TelemetryBar{x, 260.0f - h, 260.0f, color};
  };
  return {bar(W / 2.0f - 20.0f, car._gasInput(), engine::Color::green()),
          bar(W / 2.0f - 35.0f, car._brakeInput(), engine::Color::red()),
          bar(W / 2.0f - 50.0f, car.clutchInput, engine::Color::blue())};
}

void TelemetryOverlay::vehicleGui(CarControllerCore& car) {
  // No GUI pass without a window (headless runs).
  if (!ImGui::GetCurrentContext() || !shown(car)) return;
  // Everything is placed from the current display width, so the panel stays centred after a
  // resize.
  const float W = ImGui::GetIO().DisplaySize.x;
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  const ImU32 grey = IM_COL32(90, 90, 90, 200);
  // The draw list paints in the order of the calls, so the panel must come before the text and
  // bars. It reaches from y 10 to 280, which leaves room for the last text row at 250 and the foot
  // of the bars at 260.
  draw->AddRectFilled(ImVec2(W / 2.0f - kWidth / 2.0f, 10.0f), ImVec2(W / 2.0f + kWidth / 2.0f, 10.0f + kHeight), grey,
                      4.0f);
  ImFont* font = ImGui::GetFont();
  for (const TelemetryLabel& l : labels(car, W))
    draw->AddText(font, kTextSize, ImVec2(l.x, l.y), IM_COL32_WHITE, l.text.c_str());
  for (const TelemetryBar& b : bars(car, W)) {
    // Colour channels run from 0 to 1 and are scaled to the 0 to 255 that ImGui packs into a
    // colour.
    const ImU32 c = IM_COL32(static_cast<int>(b.color.r * 255.0f), static_cast<int>(b.color.g * 255.0f),
                             static_cast<int>(b.color.b * 255.0f), 255);
    draw->AddRectFilled(ImVec2(b.x, b.top), ImVec2(b.x + 10.0f, b.bottom), c);
  }
}

}  // namespace vehicle
