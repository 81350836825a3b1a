#pragma once

#include <functional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

namespace Kelvane::Utils {

// Vector, random and weighted-choice helpers.
class SimpleMath {
public:
    // A uniform integer in [min, max).
    using RandomInt = std::function<int(int min, int max)>;

    // Whether the squared distance between p and c is at most r x r; the vertical difference counts only when
    // `compareY`.
    static bool InRange(const Engine::Vector3& p, const Engine::Vector3& c, float r, bool compareY = false);
    static bool InRange(const Engine::Vector3& p, const Engine::Vector3& c, float r, float& sqrDst,
                        bool compareY = false);

    // One item drawn by weight: the first whose running weight total exceeds a uniform draw in [0, sum); the first
    // item when every weight is 0. Weights pair with items by index; items must not be empty.
    template <class T>
    static const T& GetRandomWithWeight(const std::vector<T>& items, const std::vector<int>& weights,
                                        const RandomInt& random = DefaultRandom) {
        int sum = 0;
        for (size_t i = 0; i < items.size(); ++i)
            sum += weights[i];
        const int drawn = sum > 0 ? random(0, sum) : 0;
        int total = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            total += weights[i];
            if (total > drawn)
                return items[i];
        }
        return items.front();
    }

    // Points of a horizontal circle around `center`: the first at angle 0 (center + (radius, 0, 0)), then one every
    // `step` radians below a full turn, ceil(2 pi / step) points in all (a step of 2 pi / n gives n).
    static std::vector<Engine::Vector3> GetCirclePoint(const Engine::Vector3& center, float radius, float step = 0.1f);

    // With `onlyY` a turn about the vertical axis by a uniform angle in [0, 360) degrees; otherwise Euler angles of
    // 180 times a random point inside the unit sphere.
    static Engine::Quaternion RandomRotation(bool onlyY);

private:
    static int DefaultRandom(int min, int max) { return Engine::Random::Range(min, max); }
};

}  // namespace Kelvane::Utils
