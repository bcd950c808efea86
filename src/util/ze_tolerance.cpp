// ze_tolerance.cpp - modelling tolerances, angle conversion and the up vector.
#include "karvo/util/ze_tolerance.h"

#include "process_state.h"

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

// The tolerances and their values at load. The first three are fixed:
// nothing writes them.
struct Tolerances {
    double machineTolerance = 1e-13;
    double bsplineTolerance = 1e-06;
    double knotTolerance = 1e-09;

    double vertexMergeTolerance = 0.01;
    double crvFitTolerance = 0.01;
    double trimCrvFitTolerance = 0.001;
    double cosGap = 0.001;
    double maxContinuityGap = 0.01;
    double continuityAngleDegrees = 0.1;
    double curvatureTolerance = 0.1;
    double savedCurvatureTolerance = 0.1;
    int checkpoints = 5;
    int maxSurfSpans = 100;
};
Tolerances gTolerances;

// The host's window and view globals are zero at load.
template <typename... T>
void clearAll(T&... values) {
    ((values = T{}), ...);
}

void resetState() {
    gTolerances = Tolerances();
    clearAll(current_win, top_win_layer, initial_pov, persp_grid_extent, ymaxdim, xmaxdim, ymindim,
             xmindim, gridmesh, template_components, angular_mode, va_coordinate_system);
}
const karvo::detail::StateReset kReset(&resetState);

const double kZUp[3] = {0.0, 0.0, 1.0};
const double kYUp[3] = {0.0, 1.0, 0.0};

// A value below the machine tolerance (or not positive) reads as the floor;
// the comparison is written so that a NaN, which is unordered, reads back as is.
double guarded(double stored) {
    if (stored < gTolerances.machineTolerance)
        return kFitFloor;
    return stored;
}

} // namespace

extern "C" {

double get_vertex_merge_tolerance(void) {
    return gTolerances.vertexMergeTolerance;
}
void set_vertex_merge_tolerance(double tolerance) {
    gTolerances.vertexMergeTolerance = tolerance;
}

double get_crv_fit_tolerance(void) {
    return guarded(gTolerances.crvFitTolerance);
}
void set_crv_fit_tolerance(double tolerance) {
    gTolerances.crvFitTolerance = tolerance;
}
double get_crv_intersect_tolerance(void) {
    return 2.0 * gTolerances.crvFitTolerance;
}

double get_trim_crv_fit_tolerance(void) {
    return guarded(gTolerances.trimCrvFitTolerance);
}
void set_trim_crv_fit_tolerance(double tolerance) {
    gTolerances.trimCrvFitTolerance = tolerance;
}

double get_cos_gap(void) {
    return guarded(gTolerances.cosGap);
}
void set_cos_gap(double gap) {
    gTolerances.cosGap = gap;
}

double get_max_continuity_gap(void) {
    return guarded(gTolerances.maxContinuityGap);
}
void set_max_continuity_gap(double gap) {
    gTolerances.maxContinuityGap = gap;
}

double get_continuity_angle_tolerance(void) {
    return degrees_to_radians(gTolerances.continuityAngleDegrees);
}
void set_continuity_angle_tolerance(double radians) {
    gTolerances.continuityAngleDegrees = radians_to_degrees(radians);
}

double get_curvature_tolerance(void) {
    return gTolerances.curvatureTolerance;
}
void set_curvature_tolerance(double tolerance) {
    gTolerances.curvatureTolerance = tolerance;
}
void scale_curvature_tolerance(double factor) {
    gTolerances.savedCurvatureTolerance = gTolerances.curvatureTolerance;
    gTolerances.curvatureTolerance *= factor;
}
void unscale_curvature_tolerance(void) {
    gTolerances.curvatureTolerance = gTolerances.savedCurvatureTolerance;
}

int get_checkpoints(void) {
    return gTolerances.checkpoints;
}
void set_checkpoints(int checkpoints) {
    gTolerances.checkpoints = checkpoints;
}

int get_max_surf_spans(void) {
    return gTolerances.maxSurfSpans;
}
void set_max_surf_spans(int spans) {
    gTolerances.maxSurfSpans = spans;
}

double get_machine_tolerance(void) {
    return gTolerances.machineTolerance;
}
double get_bspline_tolerance(void) {
    return gTolerances.bsplineTolerance;
}
double get_knot_tolerance(void) {
    return gTolerances.knotTolerance;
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
        if (scale * gTolerances.knotTolerance > kKnotToleranceCeiling)
            return kKnotToleranceCeiling;
    }
    double tolerance = scale * gTolerances.knotTolerance;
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
