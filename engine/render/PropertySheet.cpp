/*
 * Stores shader values as a flat list of id and value pairs, searched in order while short and
 * through a hash index once it reaches 16 entries. Setters go through Slot, which finds or appends
 * an entry; an index that isn't empty must cover all entries, since IndexOf then trusts it alone.
 */
#include "engine/render/PropertySheet.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace Engine {

int PropertySheet::IndexOf(int id) const {
    if (!index_.empty()) {
        const auto found = index_.find(id);
        return found == index_.end() ? -1 : static_cast<int>(found->second);
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first == id)
            return static_cast<int>(i);
    }
    return -1;
}

// The reference lasts only until the next append, which may move the entries.
PropertyValue& PropertySheet::Slot(int id) {
    if (const int at = IndexOf(id); at >= 0)
        return entries_[static_cast<size_t>(at)].second;
    entries_.emplace_back(id, PropertyValue{});
    if (!index_.empty()) {
        index_.emplace(id, entries_.size() - 1);
    } else if (entries_.size() >= kIndexedFrom) {
        // The 16th entry indexes all 16 at once; the 17th adds just itself, at position 16.
        for (size_t i = 0; i < entries_.size(); ++i)
            index_.emplace(entries_[i].first, i);
    }
    return entries_.back().second;
}

void PropertySheet::Put(int id, PropertyType type, const Vector4& value) {
    PropertyValue& slot = Slot(id);
    slot.type = type;
    slot.value = value;
    // Lets go of the texture a reused slot may still hold.
    slot.texture.Reset();
}

// A null texture still makes an entry, so Has returns true for it.
void PropertySheet::SetTexture(int id, Texture* texture) {
    PropertyValue& slot = Slot(id);
    slot.type = PropertyType::Texture;
    slot.value = Vector4::zero();
    slot.texture = Handle<Texture>(texture);
}

const PropertyValue* PropertySheet::Find(int id) const {
    const int at = IndexOf(id);
    return at < 0 ? nullptr : &entries_[static_cast<size_t>(at)].second;
}

void PropertySheet::Remove(int id) {
    const int at = IndexOf(id);
    if (at < 0)
        return;
    entries_.erase(entries_.begin() + at);
    if (index_.empty())
        return;
    index_.erase(id);
    // Erasing position 3 of 20 moves the old 4 to 19 down by one, so their stored positions are
    // rewritten.
    for (size_t i = static_cast<size_t>(at); i < entries_.size(); ++i)
        index_[entries_[i].first] = i;
}

}  // namespace Engine
