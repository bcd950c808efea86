// A host program using the installed package through the umbrella header.
#include <cstdio>

#include <karvo/KarvoBase.h>

int main() {
    std::printf("consumer: %s\n", Ze_status_name(ZE_ITEM_NOT_FOUND));
    return 0;
}
