/*
 * Creates coloured primitives placed in their parent's space, and assigns layers by name.
 */
#include "scenes/templates/template_kit.h"

#include "platform/physics/layers.h"

namespace rs::templates {

GameObject& Part(PrimitiveType type, const char* name, Transform& parent, Color color, Vec3 at,
                 Vec3 scale) {
    GameObject& part = CreatePrimitive(type, name, &parent, color);
    part.transform().setLocalPosition(at);
    part.transform().setLocalScale(scale);
    return part;
}

void SetLayer(GameObject& object, std::string_view layer) {
    // A negative index means the layer is undefined, so the object's current layer stays.
    const int index = LayerMask::NameToLayer(layer);
    if (index >= 0)
        object.setLayer(index);
}

}  // namespace rs::templates
