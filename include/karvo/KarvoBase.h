// KarvoBase.h - everything public: the library's classes, functions and
// variables, and the host services it calls.
#ifndef KARVO_KARVOBASE_H
#define KARVO_KARVOBASE_H

#include "karvo/export.h"

// Host services: reporting, memory, the base library.
#include "karvo/platform/ma_memory.h"
#include "karvo/platform/rpt_report.h"
#include "karvo/platform/vk_os.h"
#include "karvo/platform/vk_rtb.h"
#include "karvo/platform/vk_undo.h"

// Diagnostics.
#include "karvo/util/aa_debug.h"
#include "karvo/util/TbaseReporter.h"

// Generic data structures.
#include "karvo/util/DS/ds_structures.h"
#include "karvo/util/DS/ze_register.h"

// Item lists.
#include "karvo/platform/ze_list.h"
#include "karvo/anim/an_anim_list.h"

// Numeric vectors.
#include "karvo/math/RWMathError.h"
#include "karvo/math/RWBlock.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"
#include "karvo/math/SCharVec.h"
#include "karvo/math/DoubleVecPick.h"
#include "karvo/math/IntVecPick.h"
#include "karvo/math/SCharVecPick.h"

// Dense matrices.
#include "karvo/math/RWMatrixError.h"
#include "karvo/math/RODoubleRef.h"
#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/IntGenMat.h"
#include "karvo/math/DoubleLowerTriMat.h"
#include "karvo/math/DoubleUpperTriMat.h"
#include "karvo/math/DoubleSymMat.h"
#include "karvo/math/DoubleGenMatPick.h"
#include "karvo/math/IntGenMatPick.h"

// Factorisations.
#include "karvo/math/RWFactorError.h"
#include "karvo/math/DoubleGenFact.h"
#include "karvo/math/DoubleChDecomp.h"
#include "karvo/math/DoubleQRDecomp.h"
#include "karvo/math/DoubleSVDecomp.h"
#include "karvo/math/DoubleLeastSqQR.h"

// Geometry.
#include "karvo/geometry/geom_constants.h"
#include "karvo/geometry/Taxis.h"
#include "karvo/geometry/Tangle.h"
#include "karvo/geometry/T4dDblMatrix.h"
#include "karvo/geometry/T4dDblVector.h"
#include "karvo/geometry/T3dDblPoint.h"
#include "karvo/geometry/T4dDblPoint.h"
#include "karvo/geometry/Tquaternion.h"
#include "karvo/geometry/Tplane.h"
#include "karvo/geometry/TboundingBox.h"
#include "karvo/geometry/TgenXformMatrix.h"
#include "karvo/geometry/Tscale.h"
#include "karvo/geometry/TpostXformMatrix.h"
#include "karvo/geometry/TxformMatrix.h"

// Containers.
#include "karvo/auto/containers/TnumberSequence.h"
#include "karvo/auto/containers/TsparseMatrix.h"
#include "karvo/auto/containers/TtupleVector.h"
#include "karvo/auto/containers/TtupleMatrix.h"
#include "karvo/auto/containers/TpointTarget.h"
#include "karvo/auto/containers/Tarray.h"
#include "karvo/auto/containers/TdoubleArray.h"
#include "karvo/auto/containers/TcharPtrArray.h"
#include "karvo/auto/containers/TobjArray.h"
#include "karvo/auto/containers/T3dDblPointArray.h"
#include "karvo/auto/containers/TautoArrayBase.h"
#include "karvo/auto/containers/TdblLinkedList.h"
#include "karvo/auto/containers/TgroupDLLists.h"

// Application services.
#include "karvo/util/FontProperties.h"
#include "karvo/util/db_filename.h"
#include "karvo/util/rtb_hooks.h"
#include "karvo/util/ze_colour_channels.h"
#include "karvo/util/ze_filename.h"
#include "karvo/util/ze_tolerance.h"
#include "karvo/util/ze_undo.h"

#endif // KARVO_KARVOBASE_H
