/*
 * Registers the light component's fields and the names of its light types during static
 * initialisation, so content can refer to them by name.
 */
#include "engine/render/Light.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

// The lambda returns a value only so that the call can run as a variable's initialiser.
static const bool lightTypeNames = [] {
    RegisterEnum<LightType>("LightType",
                            {{"Directional", LightType::Directional}, {"Point", LightType::Point}});
    return true;
}();

static const auto registration = RegisterComponent<Light>("Light")
                                     .Field("lightType", &Light::lightType)
                                     .Field("color", &Light::color)
                                     .Field("intensity", &Light::intensity)
                                     .Field("range", &Light::range);

}  // namespace engine
