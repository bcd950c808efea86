/* ze_colour_channels.h - reversal of the four channels of every pixel of an
 * image buffer. */
#ifndef KARVO_UTIL_ZE_COLOUR_CHANNELS_H
#define KARVO_UTIL_ZE_COLOUR_CHANNELS_H

#include "karvo/export.h"

KARVO_BEGIN_C

/* For width times height pixels of four channels each, writes into dst the
 * channels of each pixel of src in reverse order (first and fourth exchanged,
 * second and third exchanged); with a null src the reversal is done in place
 * in dst. src and dst may also be the same buffer. The channel width follows
 * type, an OpenGL pixel data type: 5120 and 5121 (signed and unsigned byte)
 * one byte; 5122 and 5123 (signed and unsigned short) two bytes; 5124, 5125
 * (signed and unsigned int) and 5126 (float) four bytes, moved as they are.
 * Any other type, a null dst, or a width or height of 0 or less leaves dst
 * untouched. The buffers need no particular alignment. */
KARVO_API void ZE_SwapColourChannels(int width, int height, int type, void* dst, const void* src);

KARVO_END_C

#endif /* KARVO_UTIL_ZE_COLOUR_CHANNELS_H */
