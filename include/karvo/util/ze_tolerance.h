/* ze_tolerance.h - the process-wide modelling tolerances, angle conversion,
 * the world up vector and the view settings shared with the host.
 *
 * Every value lives in static storage and starts at the default named below;
 * there is no initialisation call and nothing resets a value once set.
 * Adjustable values have a getter and a setter; fixed values only a getter.
 * All state is process-wide and unsynchronised. */
#ifndef KARVO_UTIL_ZE_TOLERANCE_H
#define KARVO_UTIL_ZE_TOLERANCE_H

#include <stdint.h>

#include "karvo/export.h"

KARVO_BEGIN_C

/* Adjustable tolerances -------------------------------------------------- */

/* Vertex merge tolerance, 0.01 at load. */
KARVO_API double get_vertex_merge_tolerance(void);
KARVO_API void set_vertex_merge_tolerance(double tolerance);

/* Curve fit tolerance, 0.01 at load. The getter is guarded: a stored value
 * below the machine tolerance (1e-13), zero or negative reads as the floor
 * 5e-05; a stored NaN reads back unchanged. */
KARVO_API double get_crv_fit_tolerance(void);
KARVO_API void set_crv_fit_tolerance(double tolerance);
/* Twice the stored curve fit tolerance, read without the guard (so a stored 0
 * gives 0). */
KARVO_API double get_crv_intersect_tolerance(void);

/* Trim curve fit tolerance, 0.001 at load; guarded like the curve fit one. */
KARVO_API double get_trim_crv_fit_tolerance(void);
KARVO_API void set_trim_crv_fit_tolerance(double tolerance);

/* Cosine gap, 0.001 at load; guarded like the curve fit tolerance. */
KARVO_API double get_cos_gap(void);
KARVO_API void set_cos_gap(double gap);

/* Maximum continuity gap, 0.01 at load; guarded like the curve fit tolerance. */
KARVO_API double get_max_continuity_gap(void);
KARVO_API void set_max_continuity_gap(double gap);

/* Continuity angle tolerance in radians. It is kept in degrees (0.1 degrees at
 * load), so a value read back may differ from the one set by rounding. */
KARVO_API double get_continuity_angle_tolerance(void);
KARVO_API void set_continuity_angle_tolerance(double radians);

/* Curvature tolerance, 0.1 at load. scale_curvature_tolerance saves the
 * current value as the backup and multiplies the current value by factor;
 * unscale_curvature_tolerance copies the backup (0.1 at load) back. Only the
 * value current at the last scale is kept: scaling twice loses the first. */
KARVO_API double get_curvature_tolerance(void);
KARVO_API void set_curvature_tolerance(double tolerance);
KARVO_API void scale_curvature_tolerance(double factor);
KARVO_API void unscale_curvature_tolerance(void);

/* Number of checkpoints, 5 at load. */
KARVO_API int get_checkpoints(void);
KARVO_API void set_checkpoints(int checkpoints);

/* Maximum number of surface spans, 100 at load. */
KARVO_API int get_max_surf_spans(void);
KARVO_API void set_max_surf_spans(int spans);

/* Fixed tolerances ------------------------------------------------------- */

KARVO_API double get_machine_tolerance(void);              /* 1e-13 */
KARVO_API double get_bspline_tolerance(void);              /* 1e-06 */
KARVO_API double get_knot_tolerance(void);                 /* 1e-09 */
KARVO_API double get_arc_len_tolerance(void);              /* 0.0001 */
KARVO_API double get_parallelity_tolerance(void);          /* 4e-05 */
KARVO_API double get_crv_fit_minimum_tolerance(void);      /* 5e-05 */
KARVO_API double get_trim_crv_fit_minimum_tolerance(void); /* 5e-05 */
KARVO_API double get_minimum_ui_tolerance_for_3Dfit(void); /* 5e-05 */

/* The knot tolerance grown with the degree: 1e-09 times 10 to the power
 * degree, at most 0.01. A degree of 0 or less gives 1e-09; 7 or more 0.01. */
KARVO_API double get_knot_tolerance_degree(int degree);

/* Angles ---------------------------------------------------------------- */

/* degrees times 0.017453292519943295. */
KARVO_API double degrees_to_radians(double degrees);
/* radians times 57.29577951308232. */
KARVO_API double radians_to_degrees(double radians);

/* The world up vector as three doubles: (0, 1, 0) when va_coordinate_system is
 * non-zero, else (0, 0, 1). The caller must not write through the pointer. */
KARVO_API const double* ZE_get_up_vector(void);

/* View settings shared with the host --------------------------------------- */

/* A point of view as the host stores it: 68 bytes whose layout belongs to the
 * host. */
typedef struct ZE_PointOfView {
    int32_t words[17];
} ZE_PointOfView;

/* Variables the host reads and writes; all zero at load. The library reads
 * only va_coordinate_system (non-zero selects the Y-up coordinate system). */
KARVO_API extern int32_t current_win;
KARVO_API extern int32_t top_win_layer;
KARVO_API extern ZE_PointOfView initial_pov;
KARVO_API extern double persp_grid_extent;
KARVO_API extern double ymaxdim;
KARVO_API extern double xmaxdim;
KARVO_API extern double ymindim;
KARVO_API extern double xmindim;
KARVO_API extern double gridmesh;
KARVO_API extern int32_t template_components;
KARVO_API extern int32_t angular_mode;
KARVO_API extern int32_t va_coordinate_system;

KARVO_END_C

#endif /* KARVO_UTIL_ZE_TOLERANCE_H */
