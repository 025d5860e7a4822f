/*
 * Solves a small linear program over velocities, where a velocity v breaks a Line when
 * det(direction, point - v) is positive. solve first runs program, which takes the lines in order
 * and calls onLine whenever the result so far breaks the next one. If a line cannot be met,
 * leastBad carries on from that line and that result. Hard lines must come first in the list, as
 * leastBad tells them from soft ones by index alone.
 */
#include "platform/nav/NavDodge.h"

#include <algorithm>
#include <cmath>

namespace engine::nav {
namespace {
constexpr float EPSILON = 1e-5f;

float det(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}
float abs2(glm::vec2 v) {
  return glm::dot(v, v);
}

// The best point on line `no` within the speed circle and the lines before it.
bool onLine(const std::vector<Line>& lines, std::size_t no, float radius, glm::vec2 preferred,
            bool direction, glm::vec2& result) {
  const Line& l = lines[no];
  float along = glm::dot(l.point, l.direction);
  // Solves |point + t * direction| = radius for t: with point (0, 3), direction (1, 0) and radius
  // 5, disc is 16 and t runs from -4 to 4.
  float disc = along * along + radius * radius - abs2(l.point);
  if (disc < 0) return false;  // the line misses the speed circle
  float root = std::sqrt(disc);
  float lo = -along - root, hi = -along + root;
  for (std::size_t i = 0; i < no; ++i) {
    float den = det(l.direction, lines[i].direction);
    float num = det(lines[i].direction, l.point - lines[i].point);
    if (std::abs(den) <= EPSILON) {
      if (num < 0) return false;  // parallel and on the wrong side
      continue;
    }
    // Line i crosses this one at t, and the sign of den tells which side of the crossing it
    // allows, so it trims one end of the interval.
    float t = num / den;
    if (den >= 0)
      hi = std::min(hi, t);
    else
      lo = std::max(lo, t);
    if (lo > hi) return false;
  }
  float t;
  if (direction)
    t = glm::dot(preferred, l.direction) > 0 ? hi : lo;
  else
    t = std::clamp(glm::dot(l.direction, preferred - l.point), lo, hi);
  result = l.point + t * l.direction;
  return true;
}

// Incremental 2D linear program; returns the first line it could not meet, or the count.
std::size_t program(const std::vector<Line>& lines, float radius, glm::vec2 preferred,
                    bool direction, glm::vec2& result) {
  if (direction)
    result = preferred * radius;
  else if (abs2(preferred) > radius * radius)
    result = glm::normalize(preferred) * radius;
  else
    result = preferred;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A result that meets line i stays the best; otherwise the new best lies on line i itself, so
    // searching along it is enough.
    if (det(lines[i].direction, lines[i].point - result) > 0) {
      glm::vec2 kept = result;
      if (!onLine(lines, i, radius, preferred, direction, result)) {
        result = kept;
        return i;
      }
    }
  }
  return lines.size();
}

// When the lines leave no room: the velocity that breaks the soft lines least, keeping the
// hard ones.
void leastBad(const std::vector<Line>& lines, std::size_t hard, std::size_t from, float radius,
              glm::vec2& result, std::vector<Line>& projected) {
  float distance = 0;
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (det(lines[i].direction, lines[i].point - result) <= distance) continue;
    projected.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(hard));
    // Each earlier soft line is replaced by the line on which it and line i are broken equally;
    // the allowed side is where line i is broken at least as much.
    for (std::size_t j = hard; j < i; ++j) {
      Line l;
      float d = det(lines[i].direction, lines[j].direction);
      if (std::abs(d) <= EPSILON) {
        if (glm::dot(lines[i].direction, lines[j].direction) > 0) continue;
        // Opposite lines balance halfway: x >= 1 against x <= -1 gives x = 0, which breaks each by
        // 1.
        l.point = 0.5f * (lines[i].point + lines[j].point);
      } else {
        l.point = lines[i].point + (det(lines[j].direction, lines[i].point - lines[j].point) / d) *
                                       lines[i].direction;
      }
      glm::vec2 dir = lines[j].direction - lines[i].direction;
      if (abs2(dir) < EPSILON * EPSILON) continue;
      l.direction = glm::normalize(dir);
      projected.push_back(l);
    }
    glm::vec2 kept = result;
    glm::vec2 out(-lines[i].direction.y, lines[i].direction.x);
    if (program(projected, radius, out, true, result) < projected.size()) result = kept;
    distance = det(lines[i].direction, lines[i].point - result);
  }
}
}  // namespace

Line wall(glm::vec2 normal, float clear, float horizon) {
  // Allowed: v . normal >= -clear / horizon.
  Line line;
  // Overlap counts as no clearance, which forbids approach but demands no retreat. With 0.5 clear
  // and a horizon of 0.25, the approach may reach 2 units per second.
  line.point = normal * (-std::max(clear, 0.0f) / horizon);
  line.direction = {normal.y, -normal.x};
  return line;
}

glm::vec2 solve(const std::vector<Line>& lines, std::size_t hard, float maxSpeed,
                glm::vec2 preferred, std::vector<Line>& scratch) {
  glm::vec2 result(0.0f);
  std::size_t failed = program(lines, maxSpeed, preferred, false, result);
  if (failed < lines.size()) leastBad(lines, hard, failed, maxSpeed, result, scratch);
  return result;
}

}  // namespace engine::nav
