// KarvoBase.h - everything public: the library's classes, functions and
// variables, and the host services it calls.
#ifndef KARVO_KARVOBASE_H
#define KARVO_KARVOBASE_H

#include "karvo/export.h"

// Host services: reporting, memory, the base library.
#include "karvo/platform/ma_memory.h"
#include "karvo/platform/rpt_report.h"

// Diagnostics.
#include "karvo/util/aa_debug.h"
#include "karvo/util/TbaseReporter.h"

// Generic data structures.

// Item lists.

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

// Geometry.

// Containers.

// Application services.

#endif // KARVO_KARVOBASE_H
