/* ds_c_check.c - the structure headers compile as C and a list can be built,
 * walked and destroyed from C. */
#include <stddef.h>

#include "karvo/util/DS/ds_structures.h"
#include "karvo/util/DS/ze_register.h"

/* The C++ test calls this through an extern "C" declaration, so the C file gives the symbol a
   prototype before defining it. */
int karvo_ds_c_check(void);

/* Walk callback: adds the int that item points at to the int that arg points at, and returns 1 so
   the walk goes on; over {1, 2, 3} the sum ends at 6. */
static int add_up(void* item, void* arg, int* status) {
    (void)status;
    *(int*)arg += *(int*)item;
    return 1;
}

int karvo_ds_c_check(void) {
    int failures = 0;
    int status = 0;
    int values[3] = {1, 2, 3};
    int sum = 0;
    int i;
    DS_Structure* list;
    /* Registers the list kind only when no object table exists yet, and counts a failure only if
       that registration returns 0. */
    if (!Ds_get_object_table() &&
        !Ds_register_structure(DS_KIND_SLIST, Ds_slist_get_methods(), &status))
        ++failures;
    list = DS_create_type(DS_KIND_SLIST, &status, __LINE__, __FILE__);
    /* Returns early because the next lines call through list->methods. */
    if (!list || !list->methods)
        return failures + 1;
    for (i = 0; i < 3; ++i)
        if (list->methods->add(list, &values[i], &status) != 1)
            ++failures;
    if (Ds_slist_walk(list, add_up, &sum, -1, DS_WALK_FORWARD, &status) != 1 || sum != 6)
        ++failures;
    /* The destructor must also set the caller's pointer to NULL. */
    if (DS_destructor(&list, NULL, NULL, &status) != 1 || list != NULL)
        ++failures;
    /* Clears the registries that the registration above may have filled. */
    DS_reset_registries();
    return failures;
}
