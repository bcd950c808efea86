// rotation.cpp - the choice of the rotation kernel's path.
#include "rotation.h"

namespace karvo {
namespace kernels {

RotateColumns* rotateColumnsOn(KernelPath path) {
    return KARVO_KERNEL_ON_PATH(path, rotateColumns);
}

} // namespace kernels
} // namespace karvo
