// TdblLinkedList.cpp - the restricted list: construction, deletion of its
// elements and the walks by position.
#include "karvo/auto/containers/TdblLinkedList.h"

static_assert(sizeof(void*) != 4 || sizeof(TdblLinkedListElement) == 12,
              "TdblLinkedListElement is 12 bytes on 32-bit");
static_assert(sizeof(void*) != 4 || sizeof(TrestrictedLinkedList) == 40,
              "TrestrictedLinkedList is 40 bytes on 32-bit");

TdblLinkedListElement::~TdblLinkedListElement() = default;

// fHead and fTail are sentinels linked to each other, so an empty list is just head then tail, and
// the cursor starts on the head.
TrestrictedLinkedList::TrestrictedLinkedList()
    : fCurrent(&fHead), fCurrentSlot(&fCurrent), fLength(0) {
    fHead.fNext = &fTail;
    fTail.fPrev = &fHead;
}

// The list deletes its elements: starting from the first, each element that remove returns is
// deleted until the walk is beyond the ends.
TrestrictedLinkedList::~TrestrictedLinkedList() {
    if (fLength == 0)
        return;
    first();
    while (!beyondEnds())
        delete remove();
}

int TrestrictedLinkedList::atStart() const {
    return fLength == 0 || current() == fHead.fNext;
}

int TrestrictedLinkedList::atEnd() const {
    return fLength == 0 || current() == fTail.fPrev;
}

// An index outside 0 to fLength - 1 gives null. Otherwise the walk takes first and then i calls to
// next.
TdblLinkedListElement* TrestrictedLinkedList::getElement(int i) const {
    if (i < 0 || i >= fLength)
        return nullptr;
    TdblLinkedListElement* e = first();
    while (i-- > 0)
        e = next();
    return e;
}

// A null element means the current one. An empty list gives 1, and an element not found gives
// fLength; for example, 3 in a list of three.
int TrestrictedLinkedList::elementIndex(const TdblLinkedListElement* element) const {
    if (fLength == 0)
        return 1;
    const TdblLinkedListElement* target = element ? element : current();
    int index = 0;
    for (TdblLinkedListElement* e = first(); e; e = next(), ++index)
        if (e == target)
            return index;
    return fLength;
}

// Raw links are followed, not the cursor, and both sentinels count as members.
int TrestrictedLinkedList::inList(const TdblLinkedListElement* element) const {
    if (element == &fHead || element == &fTail)
        return 1;
    for (const TdblLinkedListElement* e = fHead.fNext; e != &fTail; e = e->fNext)
        if (e == element)
            return 1;
    return 0;
}

TdblLinkedList::~TdblLinkedList() = default;
