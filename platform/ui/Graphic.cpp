/*
 * Ties a drawn widget to its layout and canvases: waking ensures a RectTransform, and a disabled
 * canvas above stops the drawing.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::IsDrawn() const { return enabled() && gameObject() && Canvas::IsVisible(*gameObject()); }

void Graphic::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}
