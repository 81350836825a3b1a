/*
 * Moves a transform along a smooth curve at even speed. Begin puts the current position in the
 * first point and fills a table of curve lengths; ApplyEased looks up the travelled distance in
 * that table, turns it into a curve parameter and lets Evaluate compute the position. The table
 * depends on the start point, so Begin has to run before ApplyEased.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

PathTween::PathTween(Transform& transform, std::vector<Vector3> waypoints, float duration, int resolution)
    : TweenOptions<PathTween>(duration), transform_(&transform), resolution_(std::max(1, resolution)) {
    points_.reserve(waypoints.size() + 1);
    points_.push_back(Vector3::zero());  // the start, read when the tween starts
    points_.insert(points_.end(), waypoints.begin(), waypoints.end());
    // One entry per measuring step plus the leading 0: three waypoints at resolution 10 give 3 *
    // 10 + 1 = 31 entries.
    lengths_.resize(static_cast<size_t>((points_.size() - 1) * static_cast<size_t>(resolution_) + 1), 0.0f);
    Animate(&transform);
}

void PathTween::Begin() {
    points_[0] = transform_->position();
    const size_t steps = lengths_.size() - 1;
    Vector3 previous = points_[0];
    for (size_t i = 1; i <= steps; ++i) {
        const Vector3 point = Evaluate(static_cast<float>(i) / static_cast<float>(resolution_));
        lengths_[i] = lengths_[i - 1] + Vector3::Distance(previous, point);
        previous = point;
    }
}

void PathTween::ApplyEased(float eased, int /*loop*/) {
    // Without waypoints there is no segment, and both the search below and the clamp in Evaluate
    // would get an invalid range.
    if (points_.size() < 2)
        return;
    const float total = lengths_.back();
    float t = 0.0f;
    if (total > 0.0f) {
        const float distance = std::clamp(eased, 0.0f, 1.0f) * total;
        // Leaving out the first and last entries keeps step + 1 inside the table. At the full
        // distance the search returns the last entry, so step is the last step and f is 1.
        const auto next = std::upper_bound(lengths_.begin() + 1, lengths_.end() - 1, distance);
        const size_t step = static_cast<size_t>(next - lengths_.begin()) - 1;
        const float span = lengths_[step + 1] - lengths_[step];
        const float f = span > 0.0f ? (distance - lengths_[step]) / span : 0.0f;
        t = (static_cast<float>(step) + f) / static_cast<float>(resolution_);
    } else {
        // All measured points coincide, so there is no length to divide by and progress maps
        // straight to the parameter.
        t = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(points_.size() - 1);
    }
    transform_->SetPosition(Evaluate(t));
}

Vector3 PathTween::Evaluate(float t) const {
    const int last = static_cast<int>(points_.size()) - 1;
    // At t equal to the segment count, floor would name a segment past the end; the clamp picks
    // the last one and u becomes 1.
    const int segment = std::clamp(static_cast<int>(std::floor(t)), 0, last - 1);
    const float u = std::clamp(t - static_cast<float>(segment), 0.0f, 1.0f);
    // The end points stand in for the missing neighbours of the first and last segments.
    const Vector3& p0 = points_[static_cast<size_t>(std::max(segment - 1, 0))];
    const Vector3& p1 = points_[static_cast<size_t>(segment)];
    const Vector3& p2 = points_[static_cast<size_t>(segment + 1)];
    const Vector3& p3 = points_[static_cast<size_t>(std::min(segment + 2, last))];
    const float u2 = u * u;
    const float u3 = u2 * u;
    return ((p1 * 2.0f) + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

}  // namespace Engine
