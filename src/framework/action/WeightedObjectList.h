/*
 * Adds an object type to the weighted list; a selection unwraps the item to its object, or gives
 * null for an empty list.
 */
#pragma once

#include "engine/scene/SceneObject.h"
#include "framework/action/WeightedList.h"

namespace hf {

struct WeightedObject {
    Ref<SceneObject> object; // a template
    std::int32_t weight = 1;

    void Reflect(FieldVisitor& v) {
        // The key differs from the member's name because template is a reserved word in C++.
        v.Field("template", object);
        v.Field("weight", weight, k_WeightRange);
    }
};

class WeightedObjectList : public WeightedList<WeightedObject> {
public:
    // A template chosen by weight, or none.
    SceneObject* WeightedSelection() {
        const WeightedObject* item = WeightedSelectionItem();
        return item ? item->object.Get() : nullptr;
    }
};

} // namespace hf
