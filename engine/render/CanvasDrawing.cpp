#include "engine/render/CanvasDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// The camera whose pass draws the graphic: null for the screen pass. World-space graphics draw in every camera that
// sees their layer (`seenBy`); camera canvases in their camera's pass, or on the screen without a camera.
// `canvas`: the graphic's own.
bool OnScreen(const Canvas* canvas) {
    if (!canvas)
        return false;
    const Canvas& root = *canvas->rootCanvas();
    return root.renderMode() == RenderMode::ScreenSpaceOverlay ||
           (root.renderMode() == RenderMode::ScreenSpaceCamera && !root.worldCamera);
}

bool DrawnBy(const Graphic& graphic, const Camera& camera) {
    const Canvas* canvas = graphic.canvas();
    if (!canvas)
        return false;
    const Canvas& root = *canvas->rootCanvas();
    if (root.renderMode() == RenderMode::ScreenSpaceCamera)
        return root.worldCamera.Get() == &camera;
    if (root.renderMode() != RenderMode::WorldSpace)
        return false;
    const int layer = graphic.gameObject().layer();
    return layer >= 0 && layer <= 31 && (static_cast<uint32_t>(camera.cullingMask()) & (1u << layer));
}

void AddQuad(FrameBuilder& builder, const Matrix4x4& m, const Rect& rect, const Rect& uv, const Color32& color) {
    const uint32_t bl =
        builder.AddVertex(m.MultiplyPoint3x4({rect.xMin(), rect.yMin(), 0}), {uv.xMin(), uv.yMin()}, color);
    const uint32_t br =
        builder.AddVertex(m.MultiplyPoint3x4({rect.xMax(), rect.yMin(), 0}), {uv.xMax(), uv.yMin()}, color);
    const uint32_t tl =
        builder.AddVertex(m.MultiplyPoint3x4({rect.xMin(), rect.yMax(), 0}), {uv.xMin(), uv.yMax()}, color);
    const uint32_t tr =
        builder.AddVertex(m.MultiplyPoint3x4({rect.xMax(), rect.yMax(), 0}), {uv.xMax(), uv.yMax()}, color);
    builder.AddQuad(bl, br, tl, tr);
}

void DrawText(FrameBuilder& builder, const Text& text, const Material& material, const Rect* clip) {
    const TextLayoutResult& layout = text.layout();
    const Matrix4x4& m = text.rectTransform().localToWorldMatrix();
    const float alpha = text.inheritedAlpha();
    const Canvas* canvas = text.canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    GlyphAtlas& atlas = GlyphAtlas::Instance();

    if (!layout.glyphs.empty() && builder.BeginGeometry(nullptr, material, &atlas.texture(), nullptr, clip)) {
        for (const GlyphQuad& glyph : layout.glyphs) {
            const int pixels = static_cast<int>(std::lround(glyph.fontSize * scale));
            const GlyphAtlas::Entry* entry = atlas.Find(glyph.codepoint, glyph.style, pixels);
            if (!entry)
                continue;
            // Place the bitmap by the pen and baseline the layout's outline box implies.
            const GlyphMetrics& metrics = Font::Get(glyph.style).Glyph(glyph.codepoint);
            const float penX = glyph.rect.x - metrics.bearingX * glyph.fontSize;
            const float baseline = glyph.rect.y - (metrics.bearingY - metrics.height) * glyph.fontSize;
            const float unit = glyph.fontSize / static_cast<float>(pixels);
            const float left = penX + static_cast<float>(entry->left) * unit;
            const float top = baseline + static_cast<float>(entry->top) * unit;
            const Rect box = Rect::MinMaxRect(left, top - static_cast<float>(entry->height) * unit,
                                              left + static_cast<float>(entry->width) * unit, top);
            Color color = glyph.color;
            color.a *= alpha;
            AddQuad(builder, m, box, entry->uv, Color32(color));
        }
        builder.EndGeometry();
    }
    for (const SpriteQuad& quad : layout.sprites) {
        if (quad.index < 0 || quad.index >= static_cast<int>(text.sprites().size()))
            continue;
        const Sprite* sprite = text.sprites()[static_cast<size_t>(quad.index)];
        if (!sprite || !builder.BeginGeometry(nullptr, material, sprite->texture(), nullptr, clip))
            continue;
        Color color = quad.color;
        color.a *= alpha;
        AddQuad(builder, m, quad.rect, sprite->uvRect(), Color32(color));
        builder.EndGeometry();
    }
}

// `clip`: the screen rectangle the graphic is cut to, or null.
void DrawGraphic(FrameBuilder& builder, const Graphic& graphic, UiMesh& mesh, const Rect* clip) {
    const Material* material = graphic.material() ? graphic.material() : DefaultMaterial(BuiltinShader::UI);
    if (clip && (clip->width <= 0 || clip->height <= 0))
        return;
    if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        DrawText(builder, *text, *material, clip);
        return;
    }
    mesh.Clear();
    graphic.PopulateMesh(mesh);
    if (mesh.indices.empty())
        return;
    if (!builder.BeginGeometry(nullptr, *material, graphic.mainTexture(), nullptr, clip))
        return;
    const Matrix4x4& m = graphic.rectTransform().localToWorldMatrix();
    const auto base = static_cast<uint32_t>(builder.frame().vertices.size());
    for (const UiVertex& vertex : mesh.vertices) {
        builder.AddVertex(m.MultiplyPoint3x4(vertex.position), vertex.uv, Color32(vertex.color));
    }
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        builder.AddTriangle(base + mesh.indices[i], base + mesh.indices[i + 1], base + mesh.indices[i + 2]);
    }
    builder.EndGeometry();
}

// A graphic of the screen pass with its mask's cut (found once per frame: the walk up to the masks is dear).
struct Clipped {
    const Graphic* graphic;
    bool clipped = false;
    Rect clip;
    Rect bounds;
};

// What a graphic draws with, and where on the screen.
struct Element {
    const Clipped* graphic;
    int key;  // graphics with the same key can share a draw call
    Rect bounds;
    int depth = 0;
    int order;
};

Rect ScreenBounds(const Graphic& graphic) {
    const std::array<Vector3, 4> corners = graphic.rectTransform().GetWorldCorners();
    Vector3 lo = corners[0];
    Vector3 hi = corners[0];
    for (const Vector3& corner : corners) {
        lo = Vector3::Min(lo, corner);
        hi = Vector3::Max(hi, corner);
    }
    if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        // Overflowing text reaches past its rectangle.
        const Matrix4x4& m = text->rectTransform().localToWorldMatrix();
        for (const GlyphQuad& glyph : text->layout().glyphs) {
            lo = Vector3::Min(lo, m.MultiplyPoint3x4({glyph.rect.xMin(), glyph.rect.yMin(), 0}));
            hi = Vector3::Max(hi, m.MultiplyPoint3x4({glyph.rect.xMax(), glyph.rect.yMax(), 0}));
        }
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// Reorders the graphics so that draw calls can be shared without changing the picture: each graphic goes one level
// above the highest earlier graphic it overlaps (the same level when that one draws the same way), and levels draw
// in turn, graphics of one kind together within a level, in their original order otherwise.
std::vector<const Clipped*> BatchOrder(const std::vector<Clipped>& graphics) {
    struct Kind {
        const Material* material;
        const Texture* texture;
        bool clipped;
        Rect clip;
    };
    std::vector<Kind> kinds;
    std::vector<Element> elements;
    elements.reserve(graphics.size());
    for (const Clipped& entry : graphics) {
        const Graphic* graphic = entry.graphic;
        Kind kind{graphic->material() ? graphic->material() : DefaultMaterial(BuiltinShader::UI),
                  graphic->mainTexture(), entry.clipped, entry.clip};
        int key = -1;
        const auto* text = dynamic_cast<const Text*>(graphic);
        if (text)
            kind.texture = &GlyphAtlas::Instance().texture();
        // Text with inline sprites draws twice; it shares with nothing.
        const bool alone = text && !text->layout().sprites.empty();
        for (size_t k = 0; k < kinds.size() && !alone; ++k) {
            const Kind& other = kinds[k];
            if (other.material == kind.material && other.texture == kind.texture && other.clipped == kind.clipped &&
                (!kind.clipped || other.clip == kind.clip)) {
                key = static_cast<int>(k);
                break;
            }
        }
        if (key < 0) {
            key = static_cast<int>(kinds.size());
            kinds.push_back(alone ? Kind{nullptr, nullptr, false, {}} : kind);
        }
        elements.push_back({&entry, key, entry.bounds, 0, static_cast<int>(elements.size())});
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        Element& element = elements[i];
        for (size_t j = 0; j < i; ++j) {
            const Element& below = elements[j];
            if (!element.bounds.Overlaps(below.bounds))
                continue;
            element.depth = std::max(element.depth, below.depth + (below.key == element.key ? 0 : 1));
        }
    }
    std::stable_sort(elements.begin(), elements.end(), [](const Element& a, const Element& b) {
        if (a.depth != b.depth)
            return a.depth < b.depth;
        return a.key < b.key;
    });
    std::vector<const Clipped*> ordered;
    ordered.reserve(elements.size());
    for (const Element& element : elements)
        ordered.push_back(element.graphic);
    return ordered;
}

}  // namespace

void DrawScreenCanvases(FrameBuilder& builder, int width, int height, bool clear) {
    // Graphics their masks cut away entirely (the rows of a long scroll list) draw nothing: they are left out.
    std::vector<Clipped> graphics;
    for (const Graphic* graphic : Canvas::DrawOrder()) {
        const Canvas* canvas = graphic->canvas();
        if (!OnScreen(canvas))
            continue;
        Clipped entry{graphic, false, {}, {}};
        entry.clipped = RectMask::ClipOf(graphic->gameObject(), canvas->eventCamera(), entry.clip);
        entry.bounds = ScreenBounds(*graphic);
        if (!entry.clipped || entry.bounds.Overlaps(entry.clip))
            graphics.push_back(entry);
    }
    if (graphics.empty() && !clear)
        return;
    CameraView view;
    view.projection = Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1000, 1000);
    view.viewProjection = view.projection;
    RenderPass& pass = builder.BeginPass(view);
    pass.width = width;
    pass.height = height;
    pass.clearColor = clear;
    pass.clearDepth = clear;
    pass.background = Color::black();
    UiMesh mesh;
    for (const Clipped* entry : BatchOrder(graphics))
        DrawGraphic(builder, *entry->graphic, mesh, entry->clipped ? &entry->clip : nullptr);
}

void DrawCameraCanvases(FrameBuilder& builder, const Camera& camera) {
    UiMesh mesh;
    for (const Graphic* graphic : Canvas::DrawOrder()) {
        // Masks clip in screen space; interfaces placed in the world draw unclipped.
        if (DrawnBy(*graphic, camera))
            DrawGraphic(builder, *graphic, mesh, nullptr);
    }
}

}  // namespace Engine
