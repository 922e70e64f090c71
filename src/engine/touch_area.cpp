/*
 * Answers whether a world point lies on an object's shape and how far along a world segment the
 * shape is first met. Box and polygon queries carry the points into local space through the
 * inverse of the node's transform, while circles are measured in world space with a scaled radius.
 * segmentEntry asks contains about its start point first, so the later steps only look for a
 * crossing from outside.
 */
#include "engine/touch_area.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A node scaled to (nearly) nothing covers nothing: a piece shrunk away must not be picked.
constexpr float kDegenerate = 1e-9f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 apply(const WorldTransform& t, Vec2 p) { return t.apply({p.x, p.y, 0}).xy(); }
// The determinant is the factor by which the transform scales area. Near zero there is no usable
// inverse, so both queries test this before inverting.
bool degenerate(const WorldTransform& t) { return std::fabs(t.a * t.d - t.b * t.c) < kDegenerate; }

// Even-odd rule.
bool insidePolygon(Vec2 p, const std::vector<Vec2>& poly) {
  if (poly.size() < 3) return false;
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    // The y tests differ only when the edge spans the point's height, which also keeps the divisor
    // from being zero. A vertex level with the point counts as not above it, so a corner is not
    // counted twice.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace

std::vector<Vec2> TouchArea::outline() const {
  if (shape == Shape::Polygon) {
    std::vector<Vec2> moved;
    moved.reserve(points.size());
    for (Vec2 p : points) moved.push_back(p + offset);
    return moved;
  }
  const Vec2 h = size * 0.5f;
  return {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y}, offset + Vec2{-h.x, h.y}};
}

bool TouchArea::contains(Vec2 world) const {
  const WorldTransform t = gameObject().worldTransform();
  if (degenerate(t)) return false;
  if (shape == Shape::Circle) {
    const float scale = std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
    return (world - apply(t, offset)).length() <= radius * scale;
  }
  const Vec2 local = apply(t.inverse(), world);
  if (shape == Shape::Box) {
    const Vec2 d = local - offset;
    return std::fabs(d.x) <= size.x / 2 && std::fabs(d.y) <= size.y / 2;
  }
  return insidePolygon(local, outline());
}

std::optional<float> TouchArea::segmentEntry(Vec2 a, Vec2 b) const {
  if (contains(a)) return 0.f;
  const WorldTransform t = gameObject().worldTransform();
  if (a == b || degenerate(t)) return std::nullopt;
  if (shape == Shape::Circle) {
    const float r = radius * std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
    const Vec2 d = b - a, f = a - apply(t, offset);
    // Solves |f + s*d| = r for s. From (-2,0) to (2,0) past a unit circle at the origin, qa = 16,
    // qb = -16 and qc = 3, so disc = 64 and s = (16 - 8) / 32 = 0.25, the point (-1,0).
    const float qa = dot(d, d), qb = 2 * dot(f, d), qc = dot(f, f) - r * r;
    const float disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return std::nullopt;
    const float s = (-qb - std::sqrt(disc)) / (2 * qa);
    if (s < 0 || s > 1) return std::nullopt;
    return s;
  }
  // An affine map keeps fractions along a segment, so the test runs in local space.
  const WorldTransform inv = t.inverse();
  const Vec2 la = apply(inv, a), r = apply(inv, b) - la;
  const auto poly = outline();
  if (poly.size() < 3) return std::nullopt;
  std::optional<float> best;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 p = poly[j], s = poly[i] - poly[j];
    const float denom = cross(r, s);
    if (std::fabs(denom) < kDegenerate) continue;  // parallel: the neighbouring edges catch it
    const float along = cross(p - la, s) / denom;
    const float onEdge = cross(p - la, r) / denom;
    if (along < 0 || along > 1 || onEdge < 0 || onEdge > 1) continue;
    if (!best || along < *best) best = along;
  }
  return best;
}

void SetTouchable(GameObject* object, bool on) {
  if (!object) return;
  if (auto* area = object->GetComponent<TouchArea>()) area->setEnabled(on);
}

}  // namespace eng
