/* ze_register.h - the item registration service: id -> item registries kept
 * in generic structures.
 *
 * A registry is a DS_Structure of any kind whose items are registration
 * records {id, item}, allocated with malloc. The service reaches it only
 * through the dispatch rule, sees visible records only, in the registry's
 * order, and stops at the first hit. When it has to create a registry itself
 * it makes a singly linked list (kind 2), so kind 2 must be registered first.
 * The kind registry (object table) and the filter and comparator registries
 * of ds_structures.h rest on it. */
#ifndef KARVO_UTIL_DS_ZE_REGISTER_H
#define KARVO_UTIL_DS_ZE_REGISTER_H

#include "karvo/export.h"
#include "karvo/util/DS/ds_structures.h"

KARVO_BEGIN_C

/* One registration. */
typedef struct ZE_RegistrationRecord {
    int id;
    void* item;
} ZE_RegistrationRecord;

/* Registers item under id in *registry, creating a singly linked list there
 * when *registry is null. Returns 1 when the record was stored, else 0 with
 * a status: a negative id or one already registered with a non-null item,
 * "INVALID FUNCTION"; a null registry pointer, "ARGUMENT ERROR"; no memory
 * for the record, "MEMORY FAULT"; a registry that cannot hold records (its
 * kind is not registered), "INVALID FUNCTION" - a registry made here in that
 * case is not kept, so registering works once the kind is registered; an add
 * that fails, the add's code. */
KARVO_API int ZE_register_item(int id, void* item, DS_Structure** registry, int* status);
/* The item of the first record with this id, or null (status 0). Null
 * registry: "ARGUMENT ERROR" and null. */
KARVO_API void* ZE_get_id_registration(int id, DS_Structure* registry, int* status);
/* The id of the first record holding item, or -1. Null registry: "ARGUMENT
 * ERROR" and -1. */
KARVO_API int ZE_get_items_registration_id(void* item, DS_Structure* registry, int* status);
/* Frees the first record holding item and removes it (through set_data null
 * and DS_remove_nulls, which runs in every case). Returns 1 when a record was
 * found, else 0. Null item: "ARGUMENT ERROR" and 0. */
KARVO_API int ZE_deregister_item(void* item, DS_Structure* registry, int* status);
/* Frees every record; the registry stays, empty. 1 for a null registry,
 * otherwise the result of DS_empty_list. */
KARVO_API int ZE_clear_registrations(DS_Structure* registry, int* status);

KARVO_END_C

#endif /* KARVO_UTIL_DS_ZE_REGISTER_H */
