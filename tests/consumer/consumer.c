/* consumer.c - a C host built against the installed package with nothing but
 * the compiler and pkg-config. */
#include <stdio.h>

#include <karvo/util/aa_debug.h>

int main(void) {
    printf("consumer: %s\n", Ze_status_name(ZE_ITEM_NOT_FOUND));
    return 0;
}
