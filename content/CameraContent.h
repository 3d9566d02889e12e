// The main camera as both scenes place it: a parent that the follow routines move, and the
// camera itself tagged "MainCamera", with its animator and its component.
#pragma once

class GameObject;

namespace CameraContent {

// Adds the camera rig to the scene being built; returns the camera's object.
GameObject* AddMainCamera();

}  // namespace CameraContent
