// Taxis.h - names of the three coordinate axes.
#ifndef KARVO_GEOMETRY_TAXIS_H
#define KARVO_GEOMETRY_TAXIS_H

/// A coordinate axis; the values double as component indices (x 0, y 1, z 2).
enum Taxis { kXAxis = 0, kYAxis = 1, kZAxis = 2 };

#endif // KARVO_GEOMETRY_TAXIS_H
