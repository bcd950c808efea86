// elimination.cpp - the choice of the panel-rows kernel's path.
#include "elimination.h"

namespace karvo {
namespace kernels {

EliminateBlockFn* eliminateBlockOn(KernelPath path) {
    return KARVO_KERNEL_ON_PATH(path, eliminateBlock);
}

} // namespace kernels
} // namespace karvo
