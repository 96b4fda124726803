/*
 * Turns a race's recorded poses into checksummed text and back, and works out the pose at a given
 * moment for playback. toText writes the format line, level, finish time, sample count and
 * samples, then a checksum over all of that. fromText reads the same layout in the same order and
 * gives up at the first mismatch with a reason in the error string. Samples must stay in time
 * order, which both add and fromText check, because poseAt searches them from the front.
 */
#include "play/GhostTrack.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>

#include "engine/core/Assert.h"

namespace play {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
// More samples than a race can hold (an hour): a count past it is damage.
constexpr long kMostSamples = 36000;
constexpr float kSecondsPerMinute = 60.0f;

// FNV-1a over the bytes: mix in by exclusive or, then multiply, letting the unsigned product wrap
// at 64 bits. The cast keeps bytes above 127 from being sign-extended into the upper bits.
std::uint64_t checksumOf(const std::string& text) {
  std::uint64_t hash = kFnvOffset;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  return hash;
}

std::string sampleLine(const GhostPose& p) {
  char line[256];
  // Nine significant digits are enough to read the same float back. The field order must match
  // readSample.
  std::snprintf(line, sizeof line, "%.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", static_cast<double>(p.seconds),
                static_cast<double>(p.position.x), static_cast<double>(p.position.y),
                static_cast<double>(p.position.z), static_cast<double>(p.rotation.x),
                static_cast<double>(p.rotation.y), static_cast<double>(p.rotation.z),
                static_cast<double>(p.rotation.w));
  return line;
}

// Everything above the checksum line: the part the checksum covers.
std::string bodyOf(const GhostTrack& track) {
  std::string body = std::string(GhostTrack::kFormatLine) + "\n";
  body += "level " + std::to_string(track.level()) + "\n";
  char finish[64];
  std::snprintf(finish, sizeof finish, "finish %.9g\n", static_cast<double>(track.finishSeconds()));
  body += finish;
  body += "samples " + std::to_string(track.samples().size()) + "\n";
  for (const GhostPose& p : track.samples()) body += sampleLine(p);
  return body;
}

bool readSample(std::istringstream& in, GhostPose& p) {
  in >> p.seconds >> p.position.x >> p.position.y >> p.position.z >> p.rotation.x >> p.rotation.y >>
      p.rotation.z >> p.rotation.w;
  // One look at the stream is enough, since after a failed read the later ones do nothing.
  return static_cast<bool>(in) && std::isfinite(p.seconds) && std::isfinite(p.position.x) &&
         std::isfinite(p.position.y) && std::isfinite(p.position.z);
}

}  // namespace

void GhostTrack::add(const GhostPose& pose) {
  RICKSHAW_ASSERT(samples_.empty() || pose.seconds >= samples_.back().seconds, "ghost samples go forward in time");
  samples_.push_back(pose);
}

GhostPose GhostTrack::poseAt(float seconds) const {
  if (samples_.empty()) return {};
  // Past these two checks the time lies strictly between the first and last sample, so there are
  // at least two samples and the search below stops before the end.
  if (seconds <= samples_.front().seconds) return samples_.front();
  if (seconds >= samples_.back().seconds) return samples_.back();
  // The first sample after `seconds`; the one before it opens the span.
  auto after = samples_.begin() + 1;
  while (after->seconds <= seconds) ++after;
  const GhostPose& a = *std::prev(after);
  const GhostPose& b = *after;
  const float span = b.seconds - a.seconds;
  // For samples at 2.0 s and 2.1 s, a time of 2.05 s gives 0.5, halfway between the two poses.
  const float t = span > 0.0f ? (seconds - a.seconds) / span : 1.0f;
  return {seconds, engine::Vector3::lerp(a.position, b.position, t), engine::Quaternion::slerp(a.rotation, b.rotation, t)};
}

std::string GhostTrack::toText() const {
  const std::string body = bodyOf(*this);
  char sum[64];
  std::snprintf(sum, sizeof sum, "checksum %016" PRIx64 "\n", checksumOf(body));
  return body + sum;
}

std::optional<GhostTrack> GhostTrack::fromText(const std::string& text, std::string& error) {
  const std::string format = std::string(kFormatLine) + "\n";
  // Text shorter than the format line fails here too, so the later cut at format.size() stays
  // within the text.
  if (text.compare(0, format.size(), format) != 0) {
    error = "not a ghost of this game";
    return std::nullopt;
  }
  // The format line does not contain this word, so the position found lies past it and the length
  // of the middle part cannot go below zero.
  const std::size_t sumAt = text.rfind("checksum ");
  if (sumAt == std::string::npos) {
    error = "cut short (no checksum)";
    return std::nullopt;
  }
  std::uint64_t stored = 0;
  if (std::sscanf(text.c_str() + sumAt, "checksum %" SCNx64, &stored) != 1 ||
      stored != checksumOf(text.substr(0, sumAt))) {
    error = "damaged (checksum does not match)";
    return std::nullopt;
  }
  std::istringstream in(text.substr(format.size(), sumAt - format.size()));
  std::string levelWord, finishWord, samplesWord;
  GhostTrack track;
  long count = -1;
  in >> levelWord >> track.level_ >> finishWord >> track.finishSeconds_ >> samplesWord >> count;
  // The upper bound is an hour of samples: 36000 times 0.1 s is 3600 s.
  if (!in || levelWord != "level" || finishWord != "finish" || samplesWord != "samples" || count < 0 ||
      count > kMostSamples) {
    error = "damaged (header)";
    return std::nullopt;
  }
  for (long i = 0; i < count; ++i) {
    GhostPose p;
    // Samples are appended directly, not through add, so a time running backwards refuses the file
    // with an error instead of tripping the assertion. Equal times pass.
    if (!readSample(in, p) || (!track.samples_.empty() && p.seconds < track.samples_.back().seconds)) {
      error = "damaged (sample " + std::to_string(i + 1) + ")";
      return std::nullopt;
    }
    track.samples_.push_back(p);
  }
  std::string rest;
  if (in >> rest) {
    error = "damaged (more samples than it says)";
    return std::nullopt;
  }
  return track;
}

std::string GhostTrack::formatTime(float seconds) {
  // Rounding to tenths before splitting carries into the minutes: 59.96 s becomes 600 tenths and
  // reads 1:00.0, not 0:60.0. Negative times read 0:00.0.
  const float tenths = std::round(std::max(0.0f, seconds) * 10.0f);
  const int minutes = static_cast<int>(tenths / (kSecondsPerMinute * 10.0f));
  const float rest = (tenths - static_cast<float>(minutes) * kSecondsPerMinute * 10.0f) / 10.0f;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%04.1f", minutes, static_cast<double>(rest));
  return text;
}

}  // namespace play
