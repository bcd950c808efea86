// ds_slist.cpp - the singly linked list kind (kind 2): a chain of
// {item, next} nodes whose first node is the structure's data.
#include "ds_list_impl.h"

KARVO_DS_DEFINE_LIST_KIND(Ds_slist, DS_SListNode, DS_KIND_SLIST)
