// geom_constants.h - the fixed thresholds shared by the geometry classes.
#ifndef KARVO_GEOMETRY_GEOM_CONSTANTS_H
#define KARVO_GEOMETRY_GEOM_CONSTANTS_H

namespace karvo {

/// Lengths, squared lengths, weights and angles at or below this magnitude
/// count as zero (a vector too short to normalise, an axis too short to rotate
/// about, a rotation angle too small to have an axis).
inline constexpr double k_geomZero = 1e-9;

/// Absolute slack of the containment and ray tests of bounding boxes.
inline constexpr double k_boxSlack = 1e-6;

/// A sine or cosine strictly within this distance of 0, 1 or -1 snaps to it.
inline constexpr double k_cosSinSnap = 1e-5;

/// Smallest magnitude of a scale factor; factors closer to zero are replaced.
inline constexpr double k_minScale = 1e-4;

/// The double nearest to pi, used by every angle conversion.
inline constexpr double k_pi = 3.141592653589793;

} // namespace karvo

#endif // KARVO_GEOMETRY_GEOM_CONSTANTS_H
