// ds_dlist.cpp - the doubly linked list kind (kind 1): a chain of
// {item, next, prev} nodes whose first node is the structure's data.
#include "ds_list_impl.h"

KARVO_DS_DEFINE_LIST_KIND(Ds_dlist, DS_DListNode, DS_KIND_DLIST)
