// ze_tolerance.cpp - modelling tolerances, angle conversion and the up vector.
#include "karvo/util/ze_tolerance.h"

static_assert(sizeof(ZE_PointOfView) == 68, "the host's point of view record is 68 bytes");

int32_t current_win = 0;
int32_t top_win_layer = 0;
ZE_PointOfView initial_pov = {};
double persp_grid_extent = 0.0;
double ymaxdim = 0.0;
double xmaxdim = 0.0;
double ymindim = 0.0;
double xmindim = 0.0;
double gridmesh = 0.0;
int32_t template_components = 0;
int32_t angular_mode = 0;
int32_t va_coordinate_system = 0;

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;

// The floor that guarded getters return for values below the machine tolerance.
constexpr double kFitFloor = 5e-05;
// The largest knot tolerance get_knot_tolerance_degree gives.
constexpr double kKnotToleranceCeiling = 0.01;

// Fixed values, kept as statics like the adjustable ones; nothing writes them.
double gMachineTolerance = 1e-13;
double gBsplineTolerance = 1e-06;
double gKnotTolerance = 1e-09;

double gVertexMergeTolerance = 0.01;
double gCrvFitTolerance = 0.01;
double gTrimCrvFitTolerance = 0.001;
double gCosGap = 0.001;
double gMaxContinuityGap = 0.01;
double gContinuityAngleDegrees = 0.1;
double gCurvatureTolerance = 0.1;
double gSavedCurvatureTolerance = 0.1;
int gCheckpoints = 5;
int gMaxSurfSpans = 100;

const double kZUp[3] = {0.0, 0.0, 1.0};
const double kYUp[3] = {0.0, 1.0, 0.0};

// A value below the machine tolerance (or not positive) reads as the floor;
// the comparison is written so that a NaN, which is unordered, reads back as is.
double guarded(double stored) {
    if (stored < gMachineTolerance)
        return kFitFloor;
    return stored;
}

} // namespace

extern "C" {

double get_vertex_merge_tolerance(void) {
    return gVertexMergeTolerance;
}
void set_vertex_merge_tolerance(double tolerance) {
    gVertexMergeTolerance = tolerance;
}

double get_crv_fit_tolerance(void) {
    return guarded(gCrvFitTolerance);
}
void set_crv_fit_tolerance(double tolerance) {
    gCrvFitTolerance = tolerance;
}
double get_crv_intersect_tolerance(void) {
    return 2.0 * gCrvFitTolerance;
}

double get_trim_crv_fit_tolerance(void) {
    return guarded(gTrimCrvFitTolerance);
}
void set_trim_crv_fit_tolerance(double tolerance) {
    gTrimCrvFitTolerance = tolerance;
}

double get_cos_gap(void) {
    return guarded(gCosGap);
}
void set_cos_gap(double gap) {
    gCosGap = gap;
}

double get_max_continuity_gap(void) {
    return guarded(gMaxContinuityGap);
}
void set_max_continuity_gap(double gap) {
    gMaxContinuityGap = gap;
}

double get_continuity_angle_tolerance(void) {
    return degrees_to_radians(gContinuityAngleDegrees);
}
void set_continuity_angle_tolerance(double radians) {
    gContinuityAngleDegrees = radians_to_degrees(radians);
}

double get_curvature_tolerance(void) {
    return gCurvatureTolerance;
}
void set_curvature_tolerance(double tolerance) {
    gCurvatureTolerance = tolerance;
}
void scale_curvature_tolerance(double factor) {
    gSavedCurvatureTolerance = gCurvatureTolerance;
    gCurvatureTolerance *= factor;
}
void unscale_curvature_tolerance(void) {
    gCurvatureTolerance = gSavedCurvatureTolerance;
}

int get_checkpoints(void) {
    return gCheckpoints;
}
void set_checkpoints(int checkpoints) {
    gCheckpoints = checkpoints;
}

int get_max_surf_spans(void) {
    return gMaxSurfSpans;
}
void set_max_surf_spans(int spans) {
    gMaxSurfSpans = spans;
}

double get_machine_tolerance(void) {
    return gMachineTolerance;
}
double get_bspline_tolerance(void) {
    return gBsplineTolerance;
}
double get_knot_tolerance(void) {
    return gKnotTolerance;
}
double get_arc_len_tolerance(void) {
    return 0.0001;
}
double get_parallelity_tolerance(void) {
    return 4e-05;
}
double get_crv_fit_minimum_tolerance(void) {
    return kFitFloor;
}
double get_trim_crv_fit_minimum_tolerance(void) {
    return kFitFloor;
}
double get_minimum_ui_tolerance_for_3Dfit(void) {
    return kFitFloor;
}

double get_knot_tolerance_degree(int degree) {
    // Repeated multiplication (not pow) gives the same figure on every target;
    // the loop ends early once the product can only grow past the ceiling.
    double scale = 1.0;
    for (int i = 0; i < degree; ++i) {
        scale *= 10.0;
        if (scale * gKnotTolerance > kKnotToleranceCeiling)
            return kKnotToleranceCeiling;
    }
    double tolerance = scale * gKnotTolerance;
    return tolerance > kKnotToleranceCeiling ? kKnotToleranceCeiling : tolerance;
}

double degrees_to_radians(double degrees) {
    return degrees * kDegreesToRadians;
}
double radians_to_degrees(double radians) {
    return radians * kRadiansToDegrees;
}

const double* ZE_get_up_vector(void) {
    return va_coordinate_system ? kYUp : kZUp;
}

} // extern "C"
