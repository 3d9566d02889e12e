/*
 * Counts a renderer without an object as not visible.
 */
#include "platform/render/Renderer.h"

#include "platform/GameObject.h"

bool Renderer::isVisible() const { return enabled() && gameObject() && gameObject()->activeInHierarchy(); }
