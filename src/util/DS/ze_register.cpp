// ze_register.cpp - id -> item registries kept in generic structures.
#include "karvo/util/DS/ze_register.h"

#include <cstdlib>

#include "ds_impl.h"

namespace {

using namespace karvo::detail;

// Passed with __LINE__ to DS_create_type, whose definition leaves both of those parameters unnamed
// and unused.
const char* const kModuleFile = "util/DS/ze_register";

// The node of the first visible record that satisfies pred, or null. The
// traversal's own statuses (an empty registry's head) are nobody's business.
template <typename Pred>
void* findRecord(DS_Structure* registry, Pred pred) {
    int local = 0;
    for (void* node = dsHead(registry, &local); node; node = dsNext(registry, node, &local)) {
        auto* record = static_cast<ZE_RegistrationRecord*>(dsGetData(registry, node, &local));
        // A null record is skipped, because ZE_deregister_item nulls a node's data before
        // DS_remove_nulls sweeps that node out.
        if (record && pred(*record))
            return node;
    }
    return nullptr;
}

ZE_RegistrationRecord* recordAt(DS_Structure* registry, void* node) {
    int local = 0;
    return static_cast<ZE_RegistrationRecord*>(dsGetData(registry, node, &local));
}

} // namespace

extern "C" int ZE_register_item(int id, void* item, DS_Structure** registry, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!registry) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    // A negative id is refused because -1 is the "not found" answer of
    // ZE_get_items_registration_id. An id that is already present is refused, so each id has at
    // most one record.
    if (id < 0 || (*registry && ZE_get_id_registration(id, *registry, nullptr))) {
        setStatus(status, ZE_INVALID_FUNCTION);
        return 0;
    }
    // Remembers whether the registry was created by this call, so that only such a registry is
    // destroyed when its kind cannot add.
    const bool made = !*registry;
    if (made) {
        int local = 0;
        *registry = DS_create_type(DS_KIND_SLIST, &local, __LINE__, kModuleFile);
        if (!*registry) {
            setStatus(status, ZE_MEMORY_FAULT);
            return 0;
        }
    }
    DS_Structure* R = *registry;
    if (!R->methods || !R->methods->add) {
        // A registry of an unregistered kind can hold nothing. One made here
        // is dropped, so that registering works once the kind is registered.
        if (made)
            DS_destructor(registry, nullptr, nullptr, nullptr);
        setStatus(status, ZE_INVALID_FUNCTION);
        return 0;
    }
    // If the add below fails, this record is freed. A registry created by this call is kept even
    // then.
    auto* record = allocZeroed<ZE_RegistrationRecord>();
    if (!record) {
        setStatus(status, ZE_MEMORY_FAULT);
        return 0;
    }
    record->id = id;
    record->item = item;
    if (!R->methods->add(R, record, status)) {
        std::free(record);
        return 0;
    }
    // An add that returns nonzero but leaves an error status still makes this call report 0.
    return (!status || *status == ZE_NO_ERROR) ? 1 : 0;
}

extern "C" void* ZE_get_id_registration(int id, DS_Structure* registry, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!registry) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return nullptr;
    }
    void* node = findRecord(registry, [id](const ZE_RegistrationRecord& r) { return r.id == id; });
    return node ? recordAt(registry, node)->item : nullptr;
}

// The lookup is by item address. The same item may sit under several ids, and the first visible
// record found gives the answer. Without a match the answer is -1.
extern "C" int ZE_get_items_registration_id(void* item, DS_Structure* registry, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!registry) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return -1;
    }
    void* node =
        findRecord(registry, [item](const ZE_RegistrationRecord& r) { return r.item == item; });
    return node ? recordAt(registry, node)->id : -1;
}

extern "C" int ZE_deregister_item(void* item, DS_Structure* registry, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!item) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    void* node =
        findRecord(registry, [item](const ZE_RegistrationRecord& r) { return r.item == item; });
    // The record is freed first because DS_remove_nulls passes no release function. The node's
    // data is then set to null so that the sweep drops the node.
    if (node) {
        int local = 0;
        std::free(recordAt(registry, node));
        dsSetData(registry, node, nullptr, &local);
    }
    // The sweep runs even when no record matched. Only the first record holding the item is taken
    // out.
    DS_remove_nulls(registry, status);
    return node ? 1 : 0;
}

extern "C" int ZE_clear_registrations(DS_Structure* registry, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!registry)
        return 1;
    // freeingRelease frees every record. The registry structure itself survives, and DS_empty_list
    // gives it fresh storage if its kind allocates storage.
    return DS_empty_list(registry, freeingRelease(), nullptr, status);
}
