/*
 * Converts points between world, viewport and screen space, and lists the active cameras. World
 * points pass through the view and projection matrices to the viewport and then through PixelRect
 * to pixels. The way back uses no matrix inverse of the projection: it scales by the view height
 * and aspect at the distance held in z, so that z has to be kept between the two directions.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace zen {

Rect Camera::PixelRect() const {
  Vec2 s = Engine::Get().ScreenSize();
  return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

float Camera::Aspect() const {
  if (aspect_) return *aspect_;
  Rect p = PixelRect();
  // An empty viewport counts as square, which avoids a division by zero.
  return p.height > 0 ? p.width / p.height : 1.0f;
}

Mat4 Camera::WorldToCameraMatrix() const {
  // Scale is ignored: a camera sees the world at its true size.
  return Mat4::TRS(transform.Position(), transform.Rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
  float a = Aspect();
  if (orthographic) {
    float h = orthographicSize, w = h * a;
    return Mat4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Mat4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
  Vec4 clip = ProjectionMatrix().Multiply({view.x, view.y, view.z, 1});
  float w = orthographic ? 1.0f : clip.w;
  // A perspective w can be zero; the tiny value keeps the division defined.
  if (w == 0) w = 1e-12f;
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  Rect p = PixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  Rect p = PixelRect();
  return {p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  // The point at distance v.z in front of the camera.
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  Vec3 local;
  if (orthographic) {
    float h = orthographicSize, w = h * Aspect();
    local = {nx * w, ny * h, v.z};
  } else {
    // Half the view height at distance 1. With fieldOfView 90, t is 1; viewport y 0.75 gives ny
    // 0.5, so at v.z 10 the point lies 5 units above the axis.
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    local = {nx * t * Aspect() * v.z, ny * t * v.z, v.z};
  }
  return transform.Position() + transform.Rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vec3 v) const {
  Vec3 nearP = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return {nearP, transform.Forward()};
  // A second point one unit deeper gives the direction, whatever the far plane is. The ray starts
  // on the near plane, not at the camera.
  Vec3 farP = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1});
  return {nearP, (farP - nearP).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out = FindObjectsOfType<Camera>();
  std::erase_if(out, [](Camera* c) { return !c->IsActiveAndEnabled(); });
  // Stable, so cameras of equal depth keep the order they were found in. Main relies on this order
  // and returns the tagged camera of lowest depth.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::Main() {
  for (Camera* c : AllCameras())
    if (c->gameObject->CompareTag("MainCamera")) return c;
  return nullptr;
}

}  // namespace zen
