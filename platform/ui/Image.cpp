/*
 * Clamps the fill: 1.5 is kept as 1, -0.2 as 0.
 */
#include "platform/ui/Image.h"

#include "platform/Mathf.h"

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp(amount, 0.0f, 1.0f); }
