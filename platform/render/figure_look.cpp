/*
 * Registers a person's height, build and colours as named fields, which keep the defaults set in
 * the class until something writes them.
 */
#include "platform/render/figure_look.hpp"

#include "platform/core/component_registry.hpp"

namespace sw {

SW_REGISTER_COMPONENT(FigureLook) {
    t.Field("height", &FigureLook::height)
        .Field("build", &FigureLook::build)
        .Field("shirt", &FigureLook::shirt)
        .Field("trousers", &FigureLook::trousers)
        .Field("skin", &FigureLook::skin)
        .Field("hair", &FigureLook::hair);
}

}  // namespace sw
