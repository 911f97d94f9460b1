// Cameras look along their forward axis (+z). Screen positions are pixels
// of the game's screen with y counted from the bottom; viewport positions
// run 0..1 over the camera's rectangle; a screen or viewport point's z is
// the distance in front of the camera.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace zen {

class Camera : public Behaviour {
 public:
  bool orthographic = true;
  float orthographicSize = 5;   // half the view height in world units
  float fieldOfView = 60;       // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Rect rect{0, 0, 1, 1};        // normalised viewport on the screen
  float depth = 0;              // cameras draw in increasing depth
  Color backgroundColor = Color::FromBytes(25, 10, 40);
  bool clearColor = true;       // fill the viewport before drawing

  // The aspect is the viewport's unless set.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_.reset(); }

  Rect PixelRect() const;
  float PixelWidth() const { return PixelRect().width; }
  float PixelHeight() const { return PixelRect().height; }

  Mat4 WorldToCameraMatrix() const;
  Mat4 ProjectionMatrix() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Ray ScreenPointToRay(Vec3 screen) const;
  Ray ViewportPointToRay(Vec3 viewport) const;

  // The first enabled, active camera tagged "MainCamera", or null.
  static Camera* Main();
  // Every enabled, active camera in drawing order.
  static std::vector<Camera*> AllCameras();

 private:
  std::optional<float> aspect_;
};

}  // namespace zen
