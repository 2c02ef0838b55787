#pragma once
// Conversions between the engine's GLM types and Bullet's. Both keep the same
// numbers for the same rotation, so no axis flips are needed.
#include "engine/math/MathTypes.h"

#include <btBulletDynamicsCommon.h>

namespace eng {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

} // namespace eng
