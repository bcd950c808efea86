// Modelling tolerances, angle conversion, the up vector and the host variables.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "karvo/util/ze_tolerance.h"
#include "karvo_test.h"

namespace {

// Every value starts at its load-time default: the process state is reset
// before each test.
class ZeToleranceTest : public karvo_test::KarvoTest {};

// Describes one tolerance whose getter floors small values. byDefault is its load-time value, and
// it is restored after that tolerance's rows are done.
struct Guarded {
    const char* name;
    double (*get)(void);
    void (*set)(double);
    double byDefault;
};

const Guarded kGuarded[] = {
    {"crv_fit", get_crv_fit_tolerance, set_crv_fit_tolerance, 0.01},
    {"trim_crv_fit", get_trim_crv_fit_tolerance, set_trim_crv_fit_tolerance, 0.001},
    {"cos_gap", get_cos_gap, set_cos_gap, 0.001},
    {"max_continuity_gap", get_max_continuity_gap, set_max_continuity_gap, 0.01},
};

} // namespace

// These are exact comparisons, so each default must be exactly the double written. Only the
// continuity angle, which goes through a degrees conversion, is compared within a margin.
TEST_F(ZeToleranceTest, DefaultsAtLoad) {
    EXPECT_EQ(get_vertex_merge_tolerance(), 0.01);
    EXPECT_EQ(get_crv_fit_tolerance(), 0.01);
    EXPECT_EQ(get_crv_intersect_tolerance(), 0.02);
    EXPECT_EQ(get_trim_crv_fit_tolerance(), 0.001);
    EXPECT_EQ(get_cos_gap(), 0.001);
    EXPECT_EQ(get_max_continuity_gap(), 0.01);
    EXPECT_NEAR(get_continuity_angle_tolerance(), 0.0017453292519943296, 1e-18);
    EXPECT_EQ(get_curvature_tolerance(), 0.1);
    EXPECT_EQ(get_checkpoints(), 5);
    EXPECT_EQ(get_max_surf_spans(), 100);

    EXPECT_EQ(get_machine_tolerance(), 1e-13);
    EXPECT_EQ(get_bspline_tolerance(), 1e-06);
    EXPECT_EQ(get_knot_tolerance(), 1e-09);
    EXPECT_EQ(get_arc_len_tolerance(), 0.0001);
    EXPECT_EQ(get_parallelity_tolerance(), 4e-05);
    EXPECT_EQ(get_crv_fit_minimum_tolerance(), 5e-05);
    EXPECT_EQ(get_trim_crv_fit_minimum_tolerance(), 5e-05);
    EXPECT_EQ(get_minimum_ui_tolerance_for_3Dfit(), 5e-05);
}

// Any stored value below the machine tolerance of 1e-13 reads back as 5e-05; that includes zero,
// negatives and -infinity. 1e-13 itself passes through unchanged. NaN fails the comparison, so it
// passes through unchanged as well.
TEST_F(ZeToleranceTest, GuardedGettersFloorValuesBelowMachineTolerance) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double stored;
        double read;
    } cases[] = {{0.5, 0.5},   {1e-13, 1e-13}, {9e-14, 5e-05},
                 {0.0, 5e-05}, {-1.0, 5e-05},  {-std::numeric_limits<double>::infinity(), 5e-05}};
    for (const Guarded& g : kGuarded) {
        EXPECT_EQ(g.get(), g.byDefault) << g.name;
        for (const auto& c : cases) {
            g.set(c.stored);
            EXPECT_EQ(g.get(), c.read) << g.name << " stored " << c.stored;
        }
        g.set(nan);
        EXPECT_TRUE(std::isnan(g.get())) << g.name << ": an unordered value reads back";
        // Restoring the default leaves this tolerance as the test found it.
        g.set(g.byDefault);
    }
}

// The intersect getter takes the stored fit tolerance without the floor and doubles it. A stored 0
// gives 0, even though the fit getter reports 5e-05, and a stored 0.25 gives 0.5.
TEST_F(ZeToleranceTest, IntersectToleranceReadsTheStoredFitToleranceUnguarded) {
    set_crv_fit_tolerance(0.0);
    EXPECT_EQ(get_crv_fit_tolerance(), 5e-05);
    EXPECT_EQ(get_crv_intersect_tolerance(), 0.0);
    set_crv_fit_tolerance(0.25);
    EXPECT_EQ(get_crv_intersect_tolerance(), 0.5);
}

// These setters apply no floor or range check, so negative values are stored and returned as
// given.
TEST_F(ZeToleranceTest, PlainSettersStoreWhatTheyAreGiven) {
    set_vertex_merge_tolerance(-3.0);
    set_checkpoints(-1);
    set_max_surf_spans(7);
    EXPECT_EQ(get_vertex_merge_tolerance(), -3.0);
    EXPECT_EQ(get_checkpoints(), -1);
    EXPECT_EQ(get_max_surf_spans(), 7);
}

// The angle is converted on each set and get, so the round trip is held only to within 1e-15.
TEST_F(ZeToleranceTest, ContinuityAngleRoundTripsThroughDegrees) {
    for (double radians : {0.0, 0.001, 0.5, 3.0, -1.25}) {
        set_continuity_angle_tolerance(radians);
        EXPECT_NEAR(get_continuity_angle_tolerance(), radians, 1e-15) << radians;
    }
}

// Scaling saves the current value as the backup, then multiplies; unscaling restores the backup.
// There is a single backup: after 0.1 is scaled by 2 and then by 3, the value is 0.6 with a backup
// of 0.2, and the original 0.1 cannot be recovered.
TEST_F(ZeToleranceTest, CurvatureScalingKeepsOnlyTheLastBackup) {
    unscale_curvature_tolerance(); // no scale yet: the backup holds the default
    EXPECT_EQ(get_curvature_tolerance(), 0.1);
    scale_curvature_tolerance(2.0);
    EXPECT_EQ(get_curvature_tolerance(), 0.2);
    unscale_curvature_tolerance();
    EXPECT_EQ(get_curvature_tolerance(), 0.1);

    scale_curvature_tolerance(2.0);
    scale_curvature_tolerance(3.0); // the backup is now 0.2: the 0.1 is lost
    EXPECT_DOUBLE_EQ(get_curvature_tolerance(), 0.6);
    unscale_curvature_tolerance();
    EXPECT_EQ(get_curvature_tolerance(), 0.2);
}

// The result is 1e-09 times ten to the degree. A degree of zero or less gives the base value, and
// from degree 7 on the result stays at 0.01. Degree 3 gives 1e-06, and INT_MAX still gives 0.01.
TEST_F(ZeToleranceTest, KnotToleranceGrowsTenfoldPerDegreeUpToTheCeiling) {
    const struct {
        int degree;
        double tolerance;
    } cases[] = {{-5, 1e-09}, {0, 1e-09}, {1, 1e-08}, {3, 1e-06},
                 {6, 1e-03},  {7, 0.01},  {8, 0.01},  {std::numeric_limits<int>::max(), 0.01}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(get_knot_tolerance_degree(c.degree), c.tolerance) << c.degree;
}

// Exact equality ties both factors to these doubles. The round trip only has to come within 1e-12.
TEST_F(ZeToleranceTest, AngleConversionUsesTheFixedFactors) {
    EXPECT_EQ(degrees_to_radians(1.0), 0.017453292519943295);
    EXPECT_EQ(radians_to_degrees(1.0), 57.29577951308232);
    EXPECT_NEAR(radians_to_degrees(degrees_to_radians(123.0)), 123.0, 1e-12);
}

// With the coordinate-system variable at 0 the up vector is +z, and at 7 it is +y. The pointer is
// fetched again after the change.
TEST_F(ZeToleranceTest, UpVectorFollowsTheCoordinateSystem) {
    const double* up = ZE_get_up_vector();
    EXPECT_EQ(up[0], 0.0);
    EXPECT_EQ(up[1], 0.0);
    EXPECT_EQ(up[2], 1.0);
    va_coordinate_system = 7;
    up = ZE_get_up_vector();
    EXPECT_EQ(up[0], 0.0);
    EXPECT_EQ(up[1], 1.0);
    EXPECT_EQ(up[2], 0.0);
}

// The widths are fixed at 4 bytes for each int and 68 for initial_pov. Every value reads zero
// because the process state is reset before each test.
TEST_F(ZeToleranceTest, HostVariablesHaveTheirWidthsAndStartAtZero) {
    EXPECT_EQ(sizeof current_win, 4u);
    EXPECT_EQ(sizeof top_win_layer, 4u);
    EXPECT_EQ(sizeof initial_pov, 68u);
    EXPECT_EQ(sizeof template_components, 4u);
    EXPECT_EQ(sizeof angular_mode, 4u);
    EXPECT_EQ(sizeof va_coordinate_system, 4u);
    EXPECT_EQ(current_win, 0);
    EXPECT_EQ(top_win_layer, 0);
    for (int32_t w : initial_pov.words)
        EXPECT_EQ(w, 0);
    for (double d : {persp_grid_extent, ymaxdim, xmaxdim, ymindim, xmindim, gridmesh})
        EXPECT_EQ(d, 0.0);
    EXPECT_EQ(template_components, 0);
    EXPECT_EQ(angular_mode, 0);
}
