// One include for the engine's maths types: vectors, quaternions, colours, gradients and Mathf.
// Prefer the single headers in headers that only need one of them.
#pragma once
#include "platform/Color.h"
#include "platform/Gradient.h"
#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
