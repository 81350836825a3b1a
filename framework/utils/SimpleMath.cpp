#include "framework/utils/SimpleMath.h"

#include <cmath>

namespace Kelvane::Utils {

namespace {
constexpr float kFullTurn = 6.2831855f;
}

bool SimpleMath::InRange(const Engine::Vector3& p, const Engine::Vector3& c, float r, bool compareY) {
    float sqrDst = 0.0f;
    return InRange(p, c, r, sqrDst, compareY);
}

bool SimpleMath::InRange(const Engine::Vector3& p, const Engine::Vector3& c, float r, float& sqrDst, bool compareY) {
    const float dx = p.x - c.x;
    const float dy = compareY ? p.y - c.y : 0.0f;
    const float dz = p.z - c.z;
    sqrDst = dx * dx + dy * dy + dz * dz;
    return sqrDst <= r * r;
}

std::vector<Engine::Vector3> SimpleMath::GetCirclePoint(const Engine::Vector3& center, float radius, float step) {
    std::vector<Engine::Vector3> points;
    if (!(step > 0.0f))
        return points;
    // Counted by index, not by summing the angle: the sum drifts below a full turn and would repeat the first point.
    // The tolerance absorbs the rounding of a step computed as a full turn divided by n.
    const double turns = static_cast<double>(kFullTurn) / step;
    const int count = static_cast<int>(std::ceil(turns * (1.0 - 1e-6)));
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * step;
        points.emplace_back(center.x + radius * std::cos(angle), center.y, center.z + radius * std::sin(angle));
    }
    return points;
}

Engine::Quaternion SimpleMath::RandomRotation(bool onlyY) {
    if (onlyY)
        return Engine::Quaternion::Euler(0.0f, Engine::Random::Range(0.0f, 360.0f), 0.0f);
    return Engine::Quaternion::Euler(Engine::Random::insideUnitSphere() * 180.0f);
}

}  // namespace Kelvane::Utils
