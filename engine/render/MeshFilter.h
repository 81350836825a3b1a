#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"

namespace Engine {

// Holds the mesh its object's mesh renderer draws. The mesh is not owned; one destroyed reads as none.
class MeshFilter : public Component {
public:
    Mesh* mesh() const { return mesh_.Get(); }
    void SetMesh(Mesh* mesh) { mesh_ = Handle<Mesh>(mesh); }

private:
    Handle<Mesh> mesh_;
};

}  // namespace Engine
