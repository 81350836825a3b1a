/*
 * Builds the triangles of a sprite image and derives its preferred size. PopulateMesh picks a
 * plain quad, nine slices or a partial fill from the type. Linear fills trim one quad, while
 * radial fills choose a centre, a start angle and a sweep and leave the fan to AddSector. Texture
 * coordinates of cut shapes come from MapUv, so a fill uncovers the sprite without stretching it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vector2 MapUv(Vector2 point, const Rect& rect, const Rect& uv) {
    // A rectangle without width or height maps to the start of the texture range instead of
    // dividing by zero.
    const float u = rect.width != 0.0f ? (point.x - rect.x) / rect.width : 0.0f;
    const float v = rect.height != 0.0f ? (point.y - rect.y) / rect.height : 0.0f;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

// Where the ray from `from` (inside the rectangle) at `angle` leaves the rectangle.
Vector2 BoundaryPoint(const Rect& rect, Vector2 from, float angle) {
    // The distances to the vertical and horizontal sides ahead are worked out apart, and the
    // nearer one is where the ray leaves.
    const Vector2 direction(std::cos(angle), std::sin(angle));
    // Cosine and sine of right angles come out as tiny values, not zero. From a centre lying on an
    // edge, such a value would count as heading out through that edge and give distance 0, so it
    // is treated as parallel.
    constexpr float kTiny = 1e-6f;
    const float infinity = std::numeric_limits<float>::infinity();
    const float tx = direction.x > kTiny    ? (rect.xMax() - from.x) / direction.x
                     : direction.x < -kTiny ? (rect.xMin() - from.x) / direction.x
                                            : infinity;
    const float ty = direction.y > kTiny    ? (rect.yMax() - from.y) / direction.y
                     : direction.y < -kTiny ? (rect.yMin() - from.y) / direction.y
                                            : infinity;
    const float t = std::min(tx, ty);
    return from + direction * (t == infinity ? 0.0f : t);
}

// The part of the rectangle swept from `start` by `sweep` radians around `centre` (clockwise when `direction` is -1),
// as a fan around the centre.
void AddSector(UiMesh& mesh, const Rect& rect, const Rect& uv, Vector2 centre, float start, float sweep,
               float direction, const Color& color) {
    struct Point {
        float along;
        Vector2 at;
    };
    // Outline points carry their angle travelled from the start, so they can be sorted in sweep
    // order whichever way the fan turns. The two ends of the sweep come first; corners in between
    // are added below.
    std::vector<Point> points{{0.0f, BoundaryPoint(rect, centre, start)},
                              {sweep, BoundaryPoint(rect, centre, start + direction * sweep)}};
    const Vector2 corners[] = {
        {rect.xMin(), rect.yMin()}, {rect.xMin(), rect.yMax()}, {rect.xMax(), rect.yMax()}, {rect.xMax(), rect.yMin()}};
    for (const Vector2& corner : corners) {
        const Vector2 offset = corner - centre;
        // A corner that is the centre itself, as in a 90 degree fill, has no angle and is already
        // the fan's hub.
        if (offset.sqrMagnitude() < 1e-12f) {
            continue;
        }
        const float angle = std::atan2(offset.y, offset.x);
        // Turns the corner's angle into the distance travelled in the sweep direction, brought
        // into 0 to 2 pi. Clockwise from -pi/2, a corner at -3pi/4 gives -1 * (-pi/4) = pi/4.
        float along = std::fmod(direction * (angle - start), 2.0f * kPi);
        if (along < 0.0f) {
            along += 2.0f * kPi;
        }
        // Corners on either end ray are left out, since BoundaryPoint already supplied those
        // points and a duplicate would add an empty triangle.
        if (along > 1e-5f && along < sweep - 1e-5f) {
            points.push_back({along, corner});
        }
    }
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.along < b.along; });

    // Indices count from the vertices already in the mesh, so the fan can be appended to other
    // geometry.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({Vector3(centre.x, centre.y, 0.0f), MapUv(centre, rect, uv), color});
    for (const Point& point : points) {
        mesh.vertices.push_back({Vector3(point.at.x, point.at.y, 0.0f), MapUv(point.at, rect, uv), color});
    }
    // Each neighbouring pair of outline points forms a triangle with the hub. A clockwise quarter
    // of a square from the bottom has three points (bottom middle, lower left corner, left middle)
    // and so two triangles.
    for (uint32_t i = 1; i < points.size(); ++i) {
        mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
    }
}

}  // namespace

void Image::SetSprite(Sprite* sprite) {
    // Setting the same sprite again does not cause a layout rebuild.
    if (sprite != sprite_) {
        sprite_ = sprite;
        MarkLayoutDirty();
    }
}

void Image::SetFillAmount(float amount) {
    // The fill leaves the preferred size alone, so no layout is marked. PopulateFilled relies on
    // this range to stay within the rectangle.
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

const Texture* Image::mainTexture() const {
    return sprite_ != nullptr ? sprite_->texture() : nullptr;
}

float Image::PixelsPerUnit() const {
    const Canvas* owner = canvas();
    const float reference = owner != nullptr ? owner->referencePixelsPerUnit() : 100.0f;
    // A sprite at 200 pixels per unit on a canvas with reference 100 gives 2, so 64 pixels prefer
    // 32 units. Without a sprite or a positive reference the ratio is 1.
    return sprite_ != nullptr && reference > 0.0f ? sprite_->pixelsPerUnit() / reference : 1.0f;
}

float Image::preferredWidth() const {
    return sprite_ != nullptr ? sprite_->rect().width / PixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const {
    return sprite_ != nullptr ? sprite_->rect().height / PixelsPerUnit() : 0.0f;
}

void Image::SetNativeSize() {
    if (sprite_ == nullptr) {
        return;
    }
    RectTransform& rect = rectTransform();
    // Bringing the anchors together removes stretching with the parent, so the size delta alone
    // gives the size.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(Vector2(preferredWidth(), preferredHeight()));
}

void Image::PopulateMesh(UiMesh& mesh) const {
    // A sliced image without a sprite falls through to the flat quad, so PopulateSliced can use
    // the sprite unchecked.
    if (sprite_ != nullptr && type_ == ImageType::Sliced) {
        PopulateSliced(mesh);
    } else if (type_ == ImageType::Filled) {
        PopulateFilled(mesh);
    } else {
        const Rect r = rectTransform().rect();
        const Rect uv = sprite_ != nullptr ? sprite_->uvRect() : Rect(0, 0, 1, 1);
        mesh.AddQuad(Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMax()), uv.position(), uv.position() + uv.size(),
                     drawColor());
    }
}

void Image::PopulateSliced(UiMesh& mesh) const {
    const Rect r = rectTransform().rect();
    const Rect uv = sprite_->uvRect();
    const Rect pixels = sprite_->rect();
    const Vector4& border = sprite_->border();  // left, bottom, right, top in sprite pixels
    const float ppu = PixelsPerUnit();
    float left = border.x / ppu;
    float bottom = border.y / ppu;
    float right = border.z / ppu;
    float top = border.w / ppu;
    // Borders wider than the rectangle shrink together.
    if (left + right > r.width && left + right > 0.0f) {
        // Borders of 20 and 20 in a width of 30 scale by 0.75 to 15 each, which leaves no middle
        // column.
        const float scale = r.width / (left + right);
        left *= scale;
        right *= scale;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        const float scale = r.height / (bottom + top);
        bottom *= scale;
        top *= scale;
    }
    const float uPerPixel = pixels.width > 0.0f ? uv.width / pixels.width : 0.0f;
    const float vPerPixel = pixels.height > 0.0f ? uv.height / pixels.height : 0.0f;
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Texture cuts use the unshrunk borders, so a shrunken border still shows its whole strip of
    // the sprite, only smaller.
    const float us[4] = {uv.x, uv.x + border.x * uPerPixel, uv.x + uv.width - border.z * uPerPixel, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + border.y * vPerPixel, uv.y + uv.height - border.w * vPerPixel, uv.y + uv.height};
    const Color color = drawColor();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Skips the centre when it is not filled, and any slice with no area, such as those of
            // a zero border.
            if ((row == 1 && column == 1 && !fillCenter_) || xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            mesh.AddQuad(Vector2(xs[column], ys[row]), Vector2(xs[column + 1], ys[row + 1]),
                         Vector2(us[column], vs[row]), Vector2(us[column + 1], vs[row + 1]), color);
        }
    }
}

void Image::PopulateFilled(UiMesh& mesh) const {
    if (fillAmount_ <= 0.0f) {
        return;
    }
    const Rect r = rectTransform().rect();
    const Rect uv = sprite_ != nullptr ? sprite_->uvRect() : Rect(0, 0, 1, 1);
    const Color color = drawColor();
    const float amount = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        const bool horizontal = fillMethod_ == FillMethod::Horizontal;
        Vector2 min(r.xMin(), r.yMin());
        Vector2 max(r.xMax(), r.yMax());
        // Origin 1 moves the lower side and keeps the far one; other values move the upper side. A
        // width of 200 from 0 at amount 0.25 covers 150 to 200 for origin 1 and 0 to 50 otherwise.
        if (horizontal) {
            (fillOrigin_ == 1 ? min.x : max.x) =
                fillOrigin_ == 1 ? r.xMax() - r.width * amount : r.xMin() + r.width * amount;
        } else {
            (fillOrigin_ == 1 ? min.y : max.y) =
                fillOrigin_ == 1 ? r.yMax() - r.height * amount : r.yMin() + r.height * amount;
        }
        // Mapping the trimmed corners through the full rectangle keeps the visible part of the
        // sprite in place.
        mesh.AddQuad(min, max, MapUv(min, r, uv), MapUv(max, r, uv), color);
        return;
    }

    // Wraps the origin into 0 to 3 for the tables below, negatives included: 5 becomes 1 and -1
    // becomes 3.
    const int origin = ((fillOrigin_ % 4) + 4) % 4;
    // Angles grow counter-clockwise with y up, so a clockwise sweep runs negative.
    const float direction = fillClockwise_ ? -1.0f : 1.0f;
    Vector2 centre = r.center();
    float start = 0.0f;
    float total = 2.0f * kPi;
    if (fillMethod_ == FillMethod::Radial360) {
        const float starts[4] = {-kPi / 2.0f, kPi, kPi / 2.0f, 0.0f};  // bottom, left, top, right
        start = starts[origin];
    } else if (fillMethod_ == FillMethod::Radial180) {
        total = kPi;
        const Vector2 centres[4] = {
            {r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        const float inward[4] = {kPi / 2.0f, 0.0f, -kPi / 2.0f, kPi};
        centre = centres[origin];
        // The start lies half the total sweep back from the inward direction, so a full fill is
        // centred on it. Clockwise from the bottom: pi/2 + pi/2 = pi, sweeping over the top to 0.
        start = inward[origin] - direction * kPi / 2.0f;
    } else {
        total = kPi / 2.0f;
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const float inward[4] = {kPi / 4.0f, -kPi / 4.0f, -3.0f * kPi / 4.0f, 3.0f * kPi / 4.0f};
        centre = corners[origin];
        // The same rule with a quarter turn: clockwise from the lower left starts at pi/4 + pi/4 =
        // pi/2, along the left edge.
        start = inward[origin] - direction * kPi / 4.0f;
    }
    AddSector(mesh, r, uv, centre, start, total * amount, direction, color);
}

}  // namespace Engine
