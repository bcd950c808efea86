// rtb_hooks.cpp - the host hook slots, the pending-redraw state and the cursor
// procedures.
#include "karvo/util/rtb_hooks.h"

#include <algorithm>
#include <vector>

namespace {

RTB_Action gRedrawPending = nullptr;
RTB_Query1 gCreateItermats = nullptr;
RTB_Notify3 gFreeBranchItermats = nullptr;
RTB_Query0 gAllocHanger = nullptr;
RTB_Notify1 gFreeHangerList = nullptr;
RTB_Query4 gInsertHanger = nullptr;
RTB_Notify2 gPrintHangerList = nullptr;
RTB_PolygonNotify gPolygonDelete = nullptr;
RTB_PolysetNotify gPolysetDelete = nullptr;
RTB_DagNotify gPolysetDeleteParent = nullptr;
RTB_PolysetNotify gPolysetNew = nullptr;
RTB_VertexCopyNotify gVertexCopy = nullptr;
RTB_VertexNotify gVertexDelete = nullptr;
RTB_PolysetNotify gPolysetDeleteStart = nullptr;
RTB_PolysetNotify gPolysetDeleteFinish = nullptr;
RTB_Flag gNormalsDisplay = nullptr;
RTB_Flag gVertDisplay = nullptr;
RTB_Query2 gCopyRenderInfo = nullptr;
RTB_Notify1 gFreeRenderInfo = nullptr;
RTB_Query1 gGetShaderList = nullptr;
RTB_Query1 gGetNext = nullptr;
RTB_Query1 gGetName = nullptr;
RTB_Query1 gGetPSColoured = nullptr;
RTB_Notify2 gSetPSColoured = nullptr;
RTB_NotifyFlag gShowLightInShaderList = nullptr;
RTB_Notify1 gLightListerDelentry = nullptr;
RTB_TessNotify gTessFreeData = nullptr;
RTB_ExpandName gExpandPixname = nullptr;

uint32_t gPendingPlanes = 0;
int32_t gPendingLayers = 0;
unsigned char gRedrawAll = 0;
int32_t gVectorsDrawn = 0;

std::vector<ZE_CursorProcedure>& cursorProcedures() {
    static std::vector<ZE_CursorProcedure> procedures;
    return procedures;
}
ZE_CursorProcedure gCursorSlot = nullptr;

void dispatchCursor(RTB_Value argument) {
    if (gCursorSlot)
        gCursorSlot(argument);
    // A copy, so that a procedure that changes the list does not disturb the
    // walk over it.
    const std::vector<ZE_CursorProcedure> procedures = cursorProcedures();
    for (ZE_CursorProcedure fn : procedures)
        fn(argument);
}

} // namespace

extern "C" {

void rtbInit_redrawSetRedrawPending(RTB_Action fn) {
    gRedrawPending = fn;
}
void rtbInit_createItermats(RTB_Query1 fn) {
    gCreateItermats = fn;
}
void rtbInit_freeBranchItermats(RTB_Notify3 fn) {
    gFreeBranchItermats = fn;
}
void rtbInit_AllocHanger(RTB_Query0 fn) {
    gAllocHanger = fn;
}
void rtbInit_FreeHangerList(RTB_Notify1 fn) {
    gFreeHangerList = fn;
}
void rtbInit_InsertHanger(RTB_Query4 fn) {
    gInsertHanger = fn;
}
void rtbInit_PrintHangerList(RTB_Notify2 fn) {
    gPrintHangerList = fn;
}
void rtbInit_PolysetDeletePolygon(RTB_PolygonNotify fn) {
    gPolygonDelete = fn;
}
void rtbInit_PolysetDelete(RTB_PolysetNotify fn) {
    gPolysetDelete = fn;
}
void rtbInit_PolysetDeleteParent(RTB_DagNotify fn) {
    gPolysetDeleteParent = fn;
}
void rtbInit_PolysetNew(RTB_PolysetNotify fn) {
    gPolysetNew = fn;
}
void rtbInit_PolysetVertexCopy(RTB_VertexCopyNotify fn) {
    gVertexCopy = fn;
}
void rtbInit_PolysetVertexDelete(RTB_VertexNotify fn) {
    gVertexDelete = fn;
}
void rtbInit_PolysetDeletePolysetStart(RTB_PolysetNotify fn) {
    gPolysetDeleteStart = fn;
}
void rtbInit_PolysetDeletePolysetFinish(RTB_PolysetNotify fn) {
    gPolysetDeleteFinish = fn;
}
void rtbInit_GetNewPolysetDefaultNormalsDisplay(RTB_Flag fn) {
    gNormalsDisplay = fn;
}
void rtbInit_GetNewPolysetDefaultVertDisplay(RTB_Flag fn) {
    gVertDisplay = fn;
}
void rtbInit_copyRenderInfo(RTB_Query2 fn) {
    gCopyRenderInfo = fn;
}
void rtbInit_freeRenderInfo(RTB_Notify1 fn) {
    gFreeRenderInfo = fn;
}
void rtbInit_getShaderList(RTB_Query1 fn) {
    gGetShaderList = fn;
}
void rtbInit_getNext(RTB_Query1 fn) {
    gGetNext = fn;
}
void rtbInit_getName(RTB_Query1 fn) {
    gGetName = fn;
}
void rtbInit_getPSColoured(RTB_Query1 fn) {
    gGetPSColoured = fn;
}
void rtbInit_setPSColoured(RTB_Notify2 fn) {
    gSetPSColoured = fn;
}
void rtbInit_showLightInShaderList(RTB_NotifyFlag fn) {
    gShowLightInShaderList = fn;
}
void rtbInit_light_lister_delentry(RTB_Notify1 fn) {
    gLightListerDelentry = fn;
}
void rtbInit_MOTessFreeData(RTB_TessNotify fn) {
    gTessFreeData = fn;
}
void rtbInit_Ar_expand_pixname(RTB_ExpandName fn) {
    gExpandPixname = fn;
}

void redraw_any_pending(void) {
    if (gRedrawPending)
        gRedrawPending();
}
RTB_Value create_itermats(RTB_Value x) {
    return gCreateItermats ? gCreateItermats(x) : 0;
}
void free_branch_itermats(RTB_Value a, RTB_Value b, RTB_Value c) {
    if (gFreeBranchItermats)
        gFreeBranchItermats(a, b, c);
}
RTB_Value alloc_hanger(void) {
    return gAllocHanger ? gAllocHanger() : 0;
}
void free_hanger_list(RTB_Value list) {
    if (gFreeHangerList)
        gFreeHangerList(list);
}
RTB_Value insert_hanger(RTB_Value a, RTB_Value b, RTB_Value c, RTB_Value d) {
    return gInsertHanger ? gInsertHanger(a, b, c, d) : 0;
}
void print_hanger_list(RTB_Value a, RTB_Value b) {
    if (gPrintHangerList)
        gPrintHangerList(a, b);
}
void PS_polygon_delete_notify(PS_Polygon* polygon) {
    if (gPolygonDelete)
        gPolygonDelete(polygon);
}
void PS_polyset_delete_notify(PS_Polyset* polyset) {
    if (gPolysetDelete)
        gPolysetDelete(polyset);
}
void PS_setInteractiveDeleteHackParent(Dag_node* node) {
    if (gPolysetDeleteParent)
        gPolysetDeleteParent(node);
}
void Ps_interactiveNewHack(PS_Polyset* polyset) {
    if (gPolysetNew)
        gPolysetNew(polyset);
}
void Ps_interactiveVertexCopyHack(PS_Vertex& a, PS_Vertex& b) {
    if (gVertexCopy)
        gVertexCopy(a, b);
}
void Ps_interactiveVertexDeleteHack(PS_Vertex& vertex) {
    if (gVertexDelete)
        gVertexDelete(vertex);
}
void Ps_interactivePolysetDeleteHackStart(PS_Polyset* polyset) {
    if (gPolysetDeleteStart)
        gPolysetDeleteStart(polyset);
}
void Ps_interactivePolysetDeleteHackFinish(PS_Polyset* polyset) {
    if (gPolysetDeleteFinish)
        gPolysetDeleteFinish(polyset);
}
bool get_NewPolyset_defaultNormalsDisplay(void) {
    return gNormalsDisplay ? gNormalsDisplay() : false;
}
bool get_NewPolyset_defaultVertDisplay(void) {
    return gVertDisplay ? gVertDisplay() : false;
}
RTB_Value RI_copyRenderInfo(RTB_Value a, RTB_Value b) {
    return gCopyRenderInfo ? gCopyRenderInfo(a, b) : 0;
}
void RI_freeRenderInfo(RTB_Value a) {
    if (gFreeRenderInfo)
        gFreeRenderInfo(a);
}
RTB_Value RI_getShaderList(RTB_Value a) {
    return gGetShaderList ? gGetShaderList(a) : 0;
}
RTB_Value RI_getNext(RTB_Value a) {
    return gGetNext ? gGetNext(a) : 0;
}
RTB_Value RI_getName(RTB_Value a) {
    return gGetName ? gGetName(a) : 0;
}
RTB_Value RI_getPSColoured(RTB_Value a) {
    return gGetPSColoured ? gGetPSColoured(a) : 0;
}
void RI_setPSColoured(RTB_Value a, RTB_Value b) {
    if (gSetPSColoured)
        gSetPSColoured(a, b);
}
void RI_showLightInShaderList(RTB_Value a, bool flag) {
    if (gShowLightInShaderList)
        gShowLightInShaderList(a, flag);
}
void RI_light_lister_delentry(RTB_Value a) {
    if (gLightListerDelentry)
        gLightListerDelentry(a);
}
void MO_tess_free_data(MO_tess_data* data) {
    if (gTessFreeData)
        gTessFreeData(data);
}
char* Ar_expand_pixname(const char* name, int flag) {
    return gExpandPixname ? gExpandPixname(name, flag) : nullptr;
}

void redraw_add_pending_planes(uint32_t mask) {
    gPendingPlanes |= mask;
}
void redraw_add_pending_layers(int32_t n) {
    if (gPendingLayers != 0 && n >= gPendingLayers)
        return;
    gPendingLayers = n;
}
int32_t redraw_add_planes(uint32_t mask, int32_t n) {
    redraw_add_pending_planes(mask);
    redraw_add_pending_layers(n);
    return n;
}
void redraw_remove_planes(uint32_t mask) {
    gPendingPlanes &= ~mask;
    if (gPendingPlanes == 0)
        gPendingLayers = 0;
}
int32_t redraw_add_active_planes(void) {
    return redraw_add_planes(REDRAW_ACTIVE_PLANES, 1);
}
int32_t redraw_add_model_planes(void) {
    return redraw_add_planes(REDRAW_MODEL_PLANES, 1);
}
int32_t redraw_add_template_planes(void) {
    return redraw_add_planes(REDRAW_TEMPLATE_PLANES, 1);
}
int32_t redraw_add_window_planes(void) {
    return redraw_add_planes(REDRAW_WINDOW_PLANES, 1);
}
void redraw_add_all(void) {
    gRedrawAll = 1;
}
void redraw_remove_redraw_all(void) {
    gRedrawAll = 0;
}
void redraw_reset_pending(void) {
    gPendingPlanes = 0;
    gPendingLayers = 0;
    gRedrawAll = 0;
}
uint32_t redraw_get_pending_planes(void) {
    return gPendingPlanes;
}
int32_t redraw_get_pending_layers(void) {
    return gPendingLayers;
}
unsigned char redraw_get_pending_redraw_all(void) {
    return gRedrawAll;
}
void redraw(uint32_t mask, int32_t n) {
    redraw_add_planes(mask, n);
    redraw_any_pending();
}
void redraw_all(void) {
    redraw_add_all();
    redraw_any_pending();
}
int32_t redraw_get_vectors_drawn(void) {
    return gVectorsDrawn;
}
int32_t redraw_add_vectors_drawn(int32_t n) {
    // Summed in unsigned arithmetic: a counter that runs past the top wraps
    // rather than overflowing a signed integer.
    gVectorsDrawn =
        static_cast<int32_t>(static_cast<uint32_t>(gVectorsDrawn) + static_cast<uint32_t>(n));
    return gVectorsDrawn;
}
void redraw_reset_vectors_drawn(void) {
    gVectorsDrawn = 0;
}

void add_cursor_procedure(ZE_CursorProcedure fn) {
    if (!fn)
        return;
    std::vector<ZE_CursorProcedure>& list = cursorProcedures();
    list.push_back(fn);
    list.erase(std::unique(list.begin(), list.end()), list.end());
}
void remove_cursor_procedure(ZE_CursorProcedure fn) {
    std::vector<ZE_CursorProcedure>& list = cursorProcedures();
    list.erase(std::remove(list.begin(), list.end(), fn), list.end());
}
void set_cursor_procedure(ZE_CursorProcedure fn) {
    gCursorSlot = fn;
}
ZE_CursorProcedure get_cursor_procedure(void) {
    return dispatchCursor;
}

} // extern "C"
