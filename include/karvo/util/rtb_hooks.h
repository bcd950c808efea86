/* rtb_hooks.h - hook slots through which the host installs its own functions,
 * the pending-redraw state and the cursor procedures.
 *
 * Hook slots: code at this level sometimes has to ask the host for something
 * (a redraw, freeing a render record, notifying the polygon editor). Each slot
 * holds one host function, null at load. The host installs a function with the
 * slot's rtbInit_* setter; installing again replaces it and installing null
 * empties the slot. Each slot has one caller, which calls the installed
 * function with its arguments unchanged and returns its result, or, when the
 * slot is empty, does nothing and returns its default (0, null or false).
 *
 * Arguments and results that the library only passes through are RTB_Value
 * words, wide enough for an integer or a pointer of the host's. The polygon
 * and graph types are the host's; only pointers and references to them pass
 * through here.
 *
 * Pending redraw: a plane mask, a layer count (0: none) and a redraw-all flag.
 * The library only adds to and reads this state; the host's redraw function
 * (the redraw slot) reads it through the getters and resets it.
 *
 * All state is process-wide and unsynchronised. */
#ifndef KARVO_UTIL_RTB_HOOKS_H
#define KARVO_UTIL_RTB_HOOKS_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "karvo/export.h"

KARVO_BEGIN_C

/* A word the library passes through unchanged: an integer or a host pointer. */
typedef intptr_t RTB_Value;

/* The host's types, known here only by name. */
typedef struct PS_Polygon PS_Polygon;
typedef struct PS_Polyset PS_Polyset;
typedef struct PS_Vertex PS_Vertex;
typedef struct Dag_node Dag_node;
typedef struct MO_tess_data MO_tess_data;

/* The shapes of the host functions. */
typedef void (*RTB_Action)(void);
typedef bool (*RTB_Flag)(void);
typedef RTB_Value (*RTB_Query0)(void);
typedef RTB_Value (*RTB_Query1)(RTB_Value a);
typedef RTB_Value (*RTB_Query2)(RTB_Value a, RTB_Value b);
typedef RTB_Value (*RTB_Query4)(RTB_Value a, RTB_Value b, RTB_Value c, RTB_Value d);
typedef void (*RTB_Notify1)(RTB_Value a);
typedef void (*RTB_Notify2)(RTB_Value a, RTB_Value b);
typedef void (*RTB_Notify3)(RTB_Value a, RTB_Value b, RTB_Value c);
typedef void (*RTB_NotifyFlag)(RTB_Value a, bool flag);
typedef void (*RTB_PolygonNotify)(PS_Polygon* polygon);
typedef void (*RTB_PolysetNotify)(PS_Polyset* polyset);
typedef void (*RTB_DagNotify)(Dag_node* node);
typedef void (*RTB_TessNotify)(MO_tess_data* data);
/* Returns a new name allocated with MA_malloc (released by its receiver with
 * MA_free), or null. */
typedef char* (*RTB_ExpandName)(const char* name, int flag);

/* The slots, declared once. Each entry names the slot's setter, the type of
 * the host function it holds, and its caller with the caller's result type,
 * parameters and arguments; the caller has the signature of the slot's type.
 * The setters and callers below, the library's slots and the tests' table
 * are all made from this list. When the slot is empty the caller returns 0,
 * null or false (or nothing). */
#define RTB_HOOK_SLOTS(X)                                                                          \
    X(rtbInit_redrawSetRedrawPending, RTB_Action, void, redraw_any_pending, (void), ())            \
    X(rtbInit_createItermats, RTB_Query1, RTB_Value, create_itermats, (RTB_Value x), (x))          \
    X(rtbInit_freeBranchItermats, RTB_Notify3, void, free_branch_itermats,                         \
      (RTB_Value a, RTB_Value b, RTB_Value c), (a, b, c))                                          \
    X(rtbInit_AllocHanger, RTB_Query0, RTB_Value, alloc_hanger, (void), ())                        \
    X(rtbInit_FreeHangerList, RTB_Notify1, void, free_hanger_list, (RTB_Value list), (list))       \
    X(rtbInit_InsertHanger, RTB_Query4, RTB_Value, insert_hanger,                                  \
      (RTB_Value a, RTB_Value b, RTB_Value c, RTB_Value d), (a, b, c, d))                          \
    X(rtbInit_PrintHangerList, RTB_Notify2, void, print_hanger_list, (RTB_Value a, RTB_Value b),   \
      (a, b))                                                                                      \
    X(rtbInit_PolysetDeletePolygon, RTB_PolygonNotify, void, PS_polygon_delete_notify,             \
      (PS_Polygon * polygon), (polygon))                                                           \
    X(rtbInit_PolysetDelete, RTB_PolysetNotify, void, PS_polyset_delete_notify,                    \
      (PS_Polyset * polyset), (polyset))                                                           \
    X(rtbInit_PolysetDeleteParent, RTB_DagNotify, void, PS_setInteractiveDeleteHackParent,         \
      (Dag_node * node), (node))                                                                   \
    X(rtbInit_PolysetNew, RTB_PolysetNotify, void, Ps_interactiveNewHack, (PS_Polyset * polyset),  \
      (polyset))                                                                                   \
    X(rtbInit_PolysetDeletePolysetStart, RTB_PolysetNotify, void,                                  \
      Ps_interactivePolysetDeleteHackStart, (PS_Polyset * polyset), (polyset))                     \
    X(rtbInit_PolysetDeletePolysetFinish, RTB_PolysetNotify, void,                                 \
      Ps_interactivePolysetDeleteHackFinish, (PS_Polyset * polyset), (polyset))                    \
    X(rtbInit_GetNewPolysetDefaultNormalsDisplay, RTB_Flag, bool,                                  \
      get_NewPolyset_defaultNormalsDisplay, (void), ())                                            \
    X(rtbInit_GetNewPolysetDefaultVertDisplay, RTB_Flag, bool, get_NewPolyset_defaultVertDisplay,  \
      (void), ())                                                                                  \
    X(rtbInit_copyRenderInfo, RTB_Query2, RTB_Value, RI_copyRenderInfo,                            \
      (RTB_Value a, RTB_Value b), (a, b))                                                          \
    X(rtbInit_freeRenderInfo, RTB_Notify1, void, RI_freeRenderInfo, (RTB_Value a), (a))            \
    X(rtbInit_getShaderList, RTB_Query1, RTB_Value, RI_getShaderList, (RTB_Value a), (a))          \
    X(rtbInit_getNext, RTB_Query1, RTB_Value, RI_getNext, (RTB_Value a), (a))                      \
    X(rtbInit_getName, RTB_Query1, RTB_Value, RI_getName, (RTB_Value a), (a))                      \
    X(rtbInit_getPSColoured, RTB_Query1, RTB_Value, RI_getPSColoured, (RTB_Value a), (a))          \
    X(rtbInit_setPSColoured, RTB_Notify2, void, RI_setPSColoured, (RTB_Value a, RTB_Value b),      \
      (a, b))                                                                                      \
    X(rtbInit_showLightInShaderList, RTB_NotifyFlag, void, RI_showLightInShaderList,               \
      (RTB_Value a, bool flag), (a, flag))                                                         \
    X(rtbInit_light_lister_delentry, RTB_Notify1, void, RI_light_lister_delentry, (RTB_Value a),   \
      (a))                                                                                         \
    X(rtbInit_MOTessFreeData, RTB_TessNotify, void, MO_tess_free_data, (MO_tess_data * data),      \
      (data))                                                                                      \
    X(rtbInit_Ar_expand_pixname, RTB_ExpandName, char*, Ar_expand_pixname,                         \
      (const char* name, int flag), (name, flag))

/* The setter installs fn (null empties the slot); the caller calls it. */
#define RTB_DECLARE_SLOT(setter, type, result, caller, parameters, arguments)                      \
    KARVO_API void setter(type fn);                                                                \
    KARVO_API result caller parameters;
RTB_HOOK_SLOTS(RTB_DECLARE_SLOT)

/* Pending redraw. ------------------------------------------------------------ */

/* Display plane masks of the named plane adders. */
enum {
    REDRAW_ACTIVE_PLANES = 0x9C0,
    REDRAW_MODEL_PLANES = 0x9F8,
    REDRAW_TEMPLATE_PLANES = 0x9FF,
    REDRAW_WINDOW_PLANES = 0xFFF
};

/* pending planes |= mask. */
KARVO_API void redraw_add_pending_planes(uint32_t mask);
/* The smallest layer count given wins: n replaces the pending count unless a
 * count is pending and n is not below it. 0 clears the count. */
KARVO_API void redraw_add_pending_layers(int32_t n);
/* Both of the above; returns n. */
KARVO_API int32_t redraw_add_planes(uint32_t mask, int32_t n);
/* pending planes &= ~mask; when no plane is left the layer count becomes 0. */
KARVO_API void redraw_remove_planes(uint32_t mask);
/* The named plane adders: redraw_add_planes(mask, 1); each returns 1. */
KARVO_API int32_t redraw_add_active_planes(void);
KARVO_API int32_t redraw_add_model_planes(void);
KARVO_API int32_t redraw_add_template_planes(void);
KARVO_API int32_t redraw_add_window_planes(void);
/* Sets / clears the redraw-all flag. */
KARVO_API void redraw_add_all(void);
KARVO_API void redraw_remove_redraw_all(void);
/* Planes 0, layers 0, redraw-all flag cleared. */
KARVO_API void redraw_reset_pending(void);
KARVO_API uint32_t redraw_get_pending_planes(void);
KARVO_API int32_t redraw_get_pending_layers(void);
/* 1 while the redraw-all flag is set, else 0. */
KARVO_API unsigned char redraw_get_pending_redraw_all(void);
/* redraw_add_planes(mask, n), then redraw_any_pending(). */
KARVO_API void redraw(uint32_t mask, int32_t n);
/* redraw_add_all(), then redraw_any_pending(). */
KARVO_API void redraw_all(void);
/* The vectors-drawn counter, 0 at load; the sum wraps around on overflow. */
KARVO_API int32_t redraw_get_vectors_drawn(void);
/* Adds n and returns the new total. */
KARVO_API int32_t redraw_add_vectors_drawn(int32_t n);
KARVO_API void redraw_reset_vectors_drawn(void);

/* Cursor procedures. --------------------------------------------------------- */

/* A cursor procedure takes one word. */
typedef void (*ZE_CursorProcedure)(RTB_Value argument);

/* Appends fn to the list (null ignored), then reduces every run of adjacent
 * equal entries to one, so adding the procedure that is already last has no
 * effect. */
KARVO_API void add_cursor_procedure(ZE_CursorProcedure fn);
/* Removes every entry equal to fn. */
KARVO_API void remove_cursor_procedure(ZE_CursorProcedure fn);
/* Stores fn in the cursor slot, replacing the previous one (null empties it). */
KARVO_API void set_cursor_procedure(ZE_CursorProcedure fn);
/* The dispatcher: it calls the cursor slot's function (when set) with its
 * argument, then every procedure of the list in list order. The list is read
 * as it was when the dispatch began, so a procedure may add or remove
 * procedures; the change takes effect at the next dispatch. */
KARVO_API ZE_CursorProcedure get_cursor_procedure(void);

KARVO_END_C

#ifdef __cplusplus
/* The vertex notifications take references and exist for C++ callers only:
 * their slots are a list of their own. */
extern "C" {
typedef void (*RTB_VertexCopyNotify)(PS_Vertex& a, PS_Vertex& b);
typedef void (*RTB_VertexNotify)(PS_Vertex& vertex);
#define RTB_HOOK_SLOTS_CXX(X)                                                                      \
    X(rtbInit_PolysetVertexCopy, RTB_VertexCopyNotify, void, Ps_interactiveVertexCopyHack,         \
      (PS_Vertex & a, PS_Vertex & b), (a, b))                                                      \
    X(rtbInit_PolysetVertexDelete, RTB_VertexNotify, void, Ps_interactiveVertexDeleteHack,         \
      (PS_Vertex & vertex), (vertex))
RTB_HOOK_SLOTS_CXX(RTB_DECLARE_SLOT)
}
#endif

#endif /* KARVO_UTIL_RTB_HOOKS_H */
