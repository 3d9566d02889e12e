// The main camera as both scenes place it: a parent that the follow routines move, and the
// camera itself tagged "MainCamera", with its animator and its component.
#pragma once

class GameObject;

namespace CameraContent {

// The rig's object, which the camera and the backdrop's gradients hang under.
constexpr const char* kCameraParent = "CameraParent";

// Adds the camera rig to the scene being built; returns the camera's object.
GameObject* AddMainCamera();

}  // namespace CameraContent
