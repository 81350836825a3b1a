#include "engine/render/PropertySheet.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace Engine {

PropertyValue& PropertySheet::Slot(int id) {
    for (auto& entry : entries_) {
        if (entry.first == id)
            return entry.second;
    }
    return entries_.emplace_back(id, PropertyValue{}).second;
}

void PropertySheet::Put(int id, PropertyType type, const Vector4& value) {
    PropertyValue& slot = Slot(id);
    slot.type = type;
    slot.value = value;
    slot.texture.Reset();
}

void PropertySheet::SetTexture(int id, Texture* texture) {
    PropertyValue& slot = Slot(id);
    slot.type = PropertyType::Texture;
    slot.value = Vector4::zero();
    slot.texture = Handle<Texture>(texture);
}

const PropertyValue* PropertySheet::Find(int id) const {
    for (const auto& entry : entries_) {
        if (entry.first == id)
            return &entry.second;
    }
    return nullptr;
}

void PropertySheet::Remove(int id) {
    std::erase_if(entries_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace Engine
