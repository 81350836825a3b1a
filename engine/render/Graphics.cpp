/*
 * Keeps the lists of enabled renderers, cameras and lights and turns them into one frame per
 * Render hook. RenderFrame first simulates the renderers, then resets the shared FrameData, and
 * for each camera in depth order DrawCamera culls, sorts and draws into a pass of its own. Screen
 * canvases follow the cameras, and the backend receives the finished frame. Everything lives in
 * one State, whose frame stays readable through lastFrame until the next RenderFrame or Clear.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasDrawing.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Engine {

namespace {

struct State {
    // Holds a backend from the start, and SetBackend swaps null for a NullRenderBackend, so the
    // other methods dereference it without a check.
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    FrameData frame;
};

// Never destroyed: meshes and textures released during static destruction still find it.
State& state() {
    static auto* s = new State();
    return *s;
}

// True unless all eight corners lie outside one clip plane.
bool InView(const Bounds& bounds, const Matrix4x4& viewProjection) {
    const Vector3 lo = bounds.min();
    const Vector3 hi = bounds.max();
    int outside[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner choose min or max per axis: corner 5 (binary 101) is (hi.x, lo.y,
        // hi.z).
        const Vector4 p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z, 1.0f);
        const Vector4 c = viewProjection * p;
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int count : outside) {
        if (count == 8)
            return false;
    }
    return true;
}

CameraView ViewOf(const Camera& camera) {
    CameraView view;
    view.camera = &camera;
    const Transform& t = camera.transform();
    view.position = t.position();
    view.forward = t.forward();
    view.right = t.right();
    view.up = t.up();
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    // View is applied first, then projection, so a world point multiplied by this lands in the
    // clip space InView tests.
    view.viewProjection = view.projection * view.view;
    return view;
}

}  // namespace

// One material slot of a visible renderer, as sorted for drawing.
struct Graphics::Item {
    const Renderer* renderer;
    int slot;
    int queue;
    int sortingOrder;
    float depth;
    int order;
};

void Graphics::DrawCamera(FrameBuilder& builder, const Camera& camera, std::vector<Item>& items) {
    const CameraView view = ViewOf(camera);
    RenderPass& pass = builder.BeginPass(view);
    pass.target = camera.targetTexture();
    pass.width = camera.pixelWidth();
    pass.height = camera.pixelHeight();
    pass.clearColor = camera.clearFlags() == CameraClearFlags::SolidColor;
    pass.clearDepth = camera.clearFlags() != CameraClearFlags::Nothing;
    pass.background = camera.backgroundColor();

    items.clear();
    const auto mask = static_cast<uint32_t>(camera.cullingMask());
    int order = 0;
    for (Renderer* renderer : state().renderers) {
        const int layer = renderer->gameObject().layer();
        // The mask has one bit per layer: 0x21 shows layers 0 and 5. The range check comes first
        // because shifting a 32-bit value by a negative count or by 32 and more is undefined.
        if (layer < 0 || layer > 31 || !(mask & (1u << layer)))
            continue;
        const Bounds bounds = renderer->bounds();
        if (!InView(bounds, view.viewProjection))
            continue;
        // Stays set if any camera sees the renderer, as RenderFrame resets it once per frame and
        // not per camera.
        renderer->visible_ = true;
        // Distance along the view direction, not straight-line distance: with the camera at z = 2
        // looking along +z, a centre at z = 10 gives 8 wherever it lies in x and y.
        const float depth = Vector3::Dot(bounds.center - view.position, view.forward);
        const int slots = renderer->slotCount();
        for (int slot = 0; slot < slots; ++slot) {
            // A renderer may have fewer materials than slots; missing or null ones use its
            // fallback, and a slot without either is not drawn.
            const Material* material = slot < static_cast<int>(renderer->materials_.size())
                                           ? renderer->materials_[static_cast<size_t>(slot)]
                                           : nullptr;
            if (!material)
                material = renderer->fallbackMaterial();
            if (!material)
                continue;
            // The running order is unique per item. It settles ties in the sort below, because
            // std::sort does not keep equal elements in place.
            items.push_back({renderer, slot, material->renderQueue(), renderer->sortingOrder(), depth, order++});
        }
    }
    // Opaque front to back; from the alpha-test band on, by sorting order and then back to front.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const bool aOpaque = a.queue < RenderQueue::AlphaTest;
        const bool bOpaque = b.queue < RenderQueue::AlphaTest;
        if (aOpaque != bOpaque)
            return aOpaque;
        if (aOpaque) {
            if (a.queue != b.queue)
                return a.queue < b.queue;
            if (a.depth != b.depth)
                return a.depth < b.depth;
            return a.order < b.order;
        }
        // Here sorting order outranks the queue, and larger depths come first so that nearer
        // surfaces blend over farther ones: at equal order and queue, depth 9 is drawn before
        // depth 4.
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.depth != b.depth)
            return a.depth > b.depth;
        return a.order < b.order;
    });
    for (const Item& item : items)
        item.renderer->Draw(builder, item.slot);
    DrawCameraCanvases(builder, camera);
}

void Graphics::Install() {
    static bool installed = false;
    // A second call would add both hooks again, and each frame would be rendered twice.
    if (installed)
        return;
    installed = true;
    Runtime::AddHook(FramePhase::Render, [] { RenderFrame(); });
    Runtime::AddHook(FramePhase::Reset, [] { Clear(); });
}

void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend) {
    state().backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

RenderBackend& Graphics::backend() {
    return *state().backend;
}

void Graphics::RenderFrame() {
    State& s = state();
    // A trail or particle system may switch objects off or destroy them when it stops: walk a copy.
    const std::vector<Renderer*> simulated = s.renderers;
    for (Renderer* renderer : simulated) {
        // The copy still lists renderers that an earlier Simulate in this loop has unregistered;
        // registered_ filters them out.
        if (renderer->IsAlive() && renderer->registered_)
            renderer->Simulate();
    }
    // Reset after the simulation, so during Simulate the flag still tells whether the previous
    // frame showed the renderer.
    for (Renderer* renderer : s.renderers)
        renderer->visible_ = false;

    FrameData& frame = s.frame;
    frame.Clear();
    frame.screenWidth = Screen::width();
    frame.screenHeight = Screen::height();
    // FrameData::Clear leaves the light alone; without this reset a light switched off since would
    // go on lighting the frame.
    frame.light = FrameLight();
    if (const Light* light = Light::main()) {
        frame.light.present = true;
        frame.light.direction = light->transform().forward();
        frame.light.color = light->color();
        frame.light.intensity = light->intensity();
    }

    std::vector<Camera*> cameras = s.cameras;
    // Sorts a copy, so the registry keeps its order, and stably, so cameras of equal depth draw in
    // the order they registered.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    // Must precede every glyph lookup of the frame: a later wipe would leave geometry already
    // built with uv coordinates of glyphs that are gone.
    GlyphAtlas::Instance().BeginFrame();
    FrameBuilder builder(frame);
    std::vector<Item> items;
    bool screenDrawn = false;
    for (const Camera* camera : cameras) {
        DrawCamera(builder, *camera, items);
        screenDrawn = screenDrawn || !camera->targetTexture();
    }
    // The last argument is true when no camera has drawn to the screen, because there are none or
    // they all have target textures.
    DrawScreenCanvases(builder, frame.screenWidth, frame.screenHeight, !screenDrawn);
    s.backend->Render(frame);
}

const FrameData& Graphics::lastFrame() {
    return state().frame;
}

const std::vector<Camera*>& Graphics::cameras() {
    return state().cameras;
}
const std::vector<Light*>& Graphics::lights() {
    return state().lights;
}
void Graphics::ReleaseMesh(int instanceId) {
    state().backend->ReleaseMesh(instanceId);
}
void Graphics::ReleaseTexture(int instanceId) {
    state().backend->ReleaseTexture(instanceId);
}

void Graphics::Register(Renderer& renderer) {
    if (renderer.registered_)
        return;
    std::vector<Renderer*>& list = state().renderers;
    renderer.registered_ = true;
    renderer.registryIndex_ = static_cast<int>(list.size());
    list.push_back(&renderer);
}

// Removes in constant time by moving the last renderer into the gap, so registry order is not
// kept. In a list A, B, C, removing A leaves C, B, with C's index set to 0.
void Graphics::Unregister(Renderer& renderer) {
    renderer.visible_ = false;
    if (!renderer.registered_)
        return;
    std::vector<Renderer*>& list = state().renderers;
    const auto index = static_cast<size_t>(renderer.registryIndex_);
    list[index] = list.back();
    list[index]->registryIndex_ = static_cast<int>(index);
    list.pop_back();
    renderer.registered_ = false;
    // Set last on purpose: when the renderer is itself the last entry, the move above has just
    // written its old index back.
    renderer.registryIndex_ = -1;
}

void Graphics::Register(Camera& camera) {
    auto& list = state().cameras;
    if (std::find(list.begin(), list.end(), &camera) == list.end())
        list.push_back(&camera);
}

void Graphics::Unregister(Camera& camera) {
    // Unlike the renderer list this keeps the order of the rest, which equal-depth cameras and
    // Light::main depend on.
    std::erase(state().cameras, &camera);
}

void Graphics::Register(Light& light) {
    auto& list = state().lights;
    if (std::find(list.begin(), list.end(), &light) == list.end())
        list.push_back(&light);
}

void Graphics::Unregister(Light& light) {
    std::erase(state().lights, &light);
}

void Graphics::Clear() {
    State& s = state();
    // The objects are gone already; forget them without touching them.
    s.renderers.clear();
    s.cameras.clear();
    s.lights.clear();
    // The last frame's draw commands hold pointers to the destroyed objects, so they go as well.
    // The backend stays installed.
    s.frame.Clear();
    Shader::ClearGlobals();
}

}  // namespace Engine
