#include "engine/window/ConvexFillCuts.h"

#include <vector>

namespace engine {
namespace {

// In a smoothed fill the shape's own points are every other vertex (the
// fringe's outer points lie between them).
constexpr unsigned kPointStride = 2;
constexpr int kIndicesPerTriangle = 3;
constexpr int kFringeIndicesPerPoint = 6;
// Fewer points leave one way to cut the shape, or too little to gain.
constexpr int kFewestPointsWorthCutting = 5;

// The fan the fill starts with: (b, b + 2i, b + 2(i + 1)) for i = 1, 2, ...
// followed by the fringe's first triangle (b, b + 2(n - 1), b + 2(n - 1) + 1).
// The fill's point count, or 0 when the indices at `at` are not such a fill.
int smoothedFillPoints(const ImDrawIdx* idx, int at, int end) {
  const unsigned base = idx[at];
  int fanTriangles = 0;
  for (int i = at; i + kIndicesPerTriangle <= end; i += kIndicesPerTriangle, ++fanTriangles) {
    const unsigned step = kPointStride * static_cast<unsigned>(fanTriangles + 1);
    if (idx[i] != base || idx[i + 1] != base + step || idx[i + 2] != base + step + kPointStride) break;
  }
  const int points = fanTriangles + 2;
  const int fringe = at + fanTriangles * kIndicesPerTriangle;
  if (fanTriangles == 0 || fringe + points * kFringeIndicesPerPoint > end) return 0;
  const unsigned last = base + kPointStride * static_cast<unsigned>(points - 1);
  if (idx[fringe] != base || idx[fringe + 1] != last || idx[fringe + 2] != last + 1) return 0;
  return points;
}

float turn(const ImVec2& a, const ImVec2& b, const ImVec2& c) {
  return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

// Every corner turns the same way (or not at all), and the fill is one colour.
bool isConvexAndPlain(const std::vector<const ImDrawVert*>& p) {
  const std::size_t n = p.size();
  bool left = false, right = false;
  for (std::size_t i = 0; i < n; ++i) {
    const ImDrawVert& a = *p[i];
    const ImDrawVert& b = *p[(i + 1) % n];
    const ImDrawVert& c = *p[(i + 2) % n];
    if (b.col != a.col || b.uv.x != a.uv.x || b.uv.y != a.uv.y) return false;
    const float t = turn(a.pos, b.pos, c.pos);
    left = left || t > 0.0f;
    right = right || t < 0.0f;
  }
  return !(left && right);
}

float squaredDistance(const ImVec2& a, const ImVec2& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Cuts off, again and again, the corner whose cut is shortest: the points
// along a rounded corner go first, in small triangles, and the shape's
// middle ends in a few large ones.
class EarCutter {
 public:
  void cut(const std::vector<const ImDrawVert*>& points, const std::vector<ImDrawIdx>& indices, ImDrawIdx* out) {
    const int n = static_cast<int>(points.size());
    next_.resize(static_cast<std::size_t>(n));
    prev_.resize(static_cast<std::size_t>(n));
    cost_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      next_[static_cast<std::size_t>(i)] = (i + 1) % n;
      prev_[static_cast<std::size_t>(i)] = (i + n - 1) % n;
    }
    for (int i = 0; i < n; ++i) cost_[static_cast<std::size_t>(i)] = costOf(points, i);
    int first = 0;
    for (int left = n; left > 3; --left) {
      int ear = first;
      for (int i = next(first); i != first; i = next(i))
        if (cost_[static_cast<std::size_t>(i)] < cost_[static_cast<std::size_t>(ear)]) ear = i;
      const int a = prev(ear), b = next(ear);
      emit(indices, a, ear, b, out);
      next_[static_cast<std::size_t>(a)] = b;
      prev_[static_cast<std::size_t>(b)] = a;
      cost_[static_cast<std::size_t>(a)] = costOf(points, a);
      cost_[static_cast<std::size_t>(b)] = costOf(points, b);
      first = a;
    }
    emit(indices, prev(first), first, next(first), out);
  }

 private:
  int next(int i) const { return next_[static_cast<std::size_t>(i)]; }
  int prev(int i) const { return prev_[static_cast<std::size_t>(i)]; }
  float costOf(const std::vector<const ImDrawVert*>& p, int i) const {
    return squaredDistance(p[static_cast<std::size_t>(prev(i))]->pos, p[static_cast<std::size_t>(next(i))]->pos);
  }
  // Wound as the fan was.
  static void emit(const std::vector<ImDrawIdx>& indices, int a, int b, int c, ImDrawIdx*& out) {
    *out++ = indices[static_cast<std::size_t>(a)];
    *out++ = indices[static_cast<std::size_t>(b)];
    *out++ = indices[static_cast<std::size_t>(c)];
  }

  std::vector<int> next_, prev_;
  std::vector<float> cost_;
};

}  // namespace

int recutConvexFills(ImDrawList& list) {
  int recut = 0;
  std::vector<const ImDrawVert*> points;
  std::vector<ImDrawIdx> indices;
  EarCutter cutter;
  for (const ImDrawCmd& cmd : list.CmdBuffer) {
    if (cmd.UserCallback) continue;
    ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
    const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
    const int end = static_cast<int>(cmd.ElemCount);
    for (int at = 0; at + kIndicesPerTriangle <= end;) {
      const int n = smoothedFillPoints(idx, at, end);
      if (n == 0) {
        at += kIndicesPerTriangle;
        continue;
      }
      const unsigned base = idx[at];
      points.clear();
      indices.clear();
      for (int i = 0; i < n; ++i) {
        const unsigned index = base + kPointStride * static_cast<unsigned>(i);
        points.push_back(vtx + index);
        indices.push_back(static_cast<ImDrawIdx>(index));
      }
      if (n >= kFewestPointsWorthCutting && isConvexAndPlain(points)) {
        cutter.cut(points, indices, idx + at);
        ++recut;
      }
      at += (n - 2) * kIndicesPerTriangle + n * kFringeIndicesPerPoint;
    }
  }
  return recut;
}

}  // namespace engine
