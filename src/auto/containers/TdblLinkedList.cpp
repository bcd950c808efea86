// TdblLinkedList.cpp - list elements, the restricted list and its walks.
#include "karvo/auto/containers/TdblLinkedList.h"

#include <cassert>

static_assert(sizeof(void*) != 4 || sizeof(TdblLinkedListElement) == 12,
              "TdblLinkedListElement is 12 bytes on 32-bit");
static_assert(sizeof(void*) != 4 || sizeof(TrestrictedLinkedList) == 40,
              "TrestrictedLinkedList is 40 bytes on 32-bit");

TdblLinkedListElement::~TdblLinkedListElement() = default;

TdblLinkedListElement* TdblLinkedListElement::append(TdblLinkedListElement* element) {
    element->fNext = fNext;
    element->fPrev = this;
    fNext->fPrev = element;
    fNext = element;
    return this;
}

TdblLinkedListElement* TdblLinkedListElement::insert(TdblLinkedListElement* element) {
    element->fPrev = fPrev;
    element->fNext = this;
    fPrev->fNext = element;
    fPrev = element;
    return this;
}

TdblLinkedListElement* TdblLinkedListElement::remove() {
    fNext->fPrev = fPrev;
    fPrev->fNext = fNext;
    fNext = nullptr;
    fPrev = nullptr;
    return this;
}

TrestrictedLinkedList::TrestrictedLinkedList()
    : fCurrent(&fHead), fCurrentSlot(&fCurrent), fLength(0) {
    fHead.fNext = &fTail;
    fTail.fPrev = &fHead;
}

TrestrictedLinkedList::~TrestrictedLinkedList() {
    if (fLength == 0)
        return;
    first();
    while (!beyondEnds())
        delete remove();
}

bool TrestrictedLinkedList::takes(const TdblLinkedListElement* element) const {
    return validate(element) && !element->fNext && !element->fPrev;
}

TdblLinkedListElement* TrestrictedLinkedList::added(TdblLinkedListElement* element) {
    ++fLength;
    current() = element;
    return element;
}

TdblLinkedListElement* TrestrictedLinkedList::protAppend(TdblLinkedListElement* element,
                                                         TdblLinkedListElement* after) {
    if (!takes(element))
        return nullptr;
    assert((!after || inList(after)) && "the anchor must be in this list");
    (after ? after : fTail.fPrev)->append(element);
    return added(element);
}

TdblLinkedListElement* TrestrictedLinkedList::protInsert(TdblLinkedListElement* element,
                                                         TdblLinkedListElement* before) {
    if (!takes(element))
        return nullptr;
    assert((!before || inList(before)) && "the anchor must be in this list");
    (before ? before : fHead.fNext)->insert(element);
    return added(element);
}

int TrestrictedLinkedList::validate(const TdblLinkedListElement* element) const {
    return element != nullptr;
}

TdblLinkedListElement* TrestrictedLinkedList::remove(TdblLinkedListElement* element) {
    if (fLength == 0)
        return nullptr;
    TdblLinkedListElement* e = element ? element : current();
    // A sentinel (the resting current) and an unlinked element cannot go.
    if (e == &fHead || e == &fTail || !e->fNext || !e->fPrev)
        return nullptr;
    current() = e->fNext;
    --fLength;
    return e->remove();
}

TdblLinkedListElement* TrestrictedLinkedList::first() const {
    if (fLength == 0)
        return nullptr;
    return current() = fHead.fNext;
}

TdblLinkedListElement* TrestrictedLinkedList::last() const {
    if (fLength == 0)
        return nullptr;
    return current() = fTail.fPrev;
}

TdblLinkedListElement* TrestrictedLinkedList::next(TdblLinkedListElement* element) const {
    if (fLength == 0)
        return nullptr;
    const TdblLinkedListElement* from = element ? element : current();
    // The tail's outer link is null, as are an unlinked element's.
    if (!from->fNext)
        return nullptr;
    current() = from->fNext;
    return current() == &fTail ? nullptr : current();
}

TdblLinkedListElement* TrestrictedLinkedList::prev(TdblLinkedListElement* element) const {
    if (fLength == 0)
        return nullptr;
    const TdblLinkedListElement* from = element ? element : current();
    if (!from->fPrev)
        return nullptr;
    current() = from->fPrev;
    return current() == &fHead ? nullptr : current();
}

int TrestrictedLinkedList::atStart() const {
    return fLength == 0 || current() == fHead.fNext;
}

int TrestrictedLinkedList::atEnd() const {
    return fLength == 0 || current() == fTail.fPrev;
}

int TrestrictedLinkedList::beyondEnds() const {
    return fLength == 0 || current() == &fHead || current() == &fTail;
}

TdblLinkedListElement* TrestrictedLinkedList::getElement() const {
    return beyondEnds() ? nullptr : current();
}

TdblLinkedListElement* TrestrictedLinkedList::getElement(int i) const {
    if (i < 0 || i >= fLength)
        return nullptr;
    TdblLinkedListElement* e = first();
    while (i-- > 0)
        e = next();
    return e;
}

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

int TrestrictedLinkedList::inList(const TdblLinkedListElement* element) const {
    if (element == &fHead || element == &fTail)
        return 1;
    for (const TdblLinkedListElement* e = fHead.fNext; e != &fTail; e = e->fNext)
        if (e == element)
            return 1;
    return 0;
}

TdblLinkedList::~TdblLinkedList() = default;
