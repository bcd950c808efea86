// TdblLinkedList.h - intrusive doubly linked lists of owned elements.
//
// Objects that a list holds derive from TdblLinkedListElement, which carries
// the two links. TrestrictedLinkedList keeps a chain of such elements between
// two sentinel elements (head before the first, tail after the last), counts
// them, remembers a current position and owns the elements: its destructor
// deletes those still in it, so elements must be allocated one by one with
// new and live in one list at a time. Adding is for derived classes;
// TdblLinkedList makes it public.
//
// The current position is an element, or rests on a sentinel: on the head
// in a new list and after prev() ran off the start, on the tail after next()
// ran off the end or the last element was removed. beyondEnds() tells the
// resting states apart. The walking operations (first, last, next, prev,
// getElement, elementIndex) move it even on a constant list.
//
// Misuse gives null and leaves the list unchanged: adding a null element or
// one that is linked already, removing or stepping from a resting position,
// removing an element that is not linked. An element of another list is not
// detected by remove (that would cost a walk). Lists are not copyable.
#ifndef KARVO_AUTO_CONTAINERS_TDBLLINKEDLIST_H
#define KARVO_AUTO_CONTAINERS_TDBLLINKEDLIST_H

#include <cassert>

#include "karvo/export.h"

/// The two links of a list element; both null while it is in no list.
class KARVO_API TdblLinkedListElement {
  public:
    /// Starts unlinked.
    TdblLinkedListElement() : fNext(nullptr), fPrev(nullptr) {}
    /// A copy starts unlinked: links belong to the place in a list.
    TdblLinkedListElement(const TdblLinkedListElement&) : fNext(nullptr), fPrev(nullptr) {}
    /// Keeps this element's own links.
    TdblLinkedListElement& operator=(const TdblLinkedListElement&) { return *this; }
    virtual ~TdblLinkedListElement();

    /// The element after this one (a list's tail sentinel after its last
    /// element); null when unlinked.
    TdblLinkedListElement* nextLink() const { return fNext; }
    /// The element before this one (a list's head sentinel before its first
    /// element); null when unlinked.
    TdblLinkedListElement* prevLink() const { return fPrev; }

  protected:
    /// Links element directly after this one; returns this.
    inline TdblLinkedListElement* append(TdblLinkedListElement* element);
    /// Links element directly before this one; returns this.
    inline TdblLinkedListElement* insert(TdblLinkedListElement* element);
    /// Unlinks this element, clears its links and returns it.
    inline TdblLinkedListElement* remove();

  private:
    friend class TrestrictedLinkedList;
    TdblLinkedListElement* fNext;
    TdblLinkedListElement* fPrev;
};

/// A counted list with a current position that owns its elements; see the
/// file comment.
class KARVO_API TrestrictedLinkedList {
  public:
    /// Starts empty, current on the head sentinel.
    TrestrictedLinkedList();
    /// Deletes every element still in the list.
    virtual ~TrestrictedLinkedList();
    TrestrictedLinkedList(const TrestrictedLinkedList&) = delete;
    TrestrictedLinkedList& operator=(const TrestrictedLinkedList&) = delete;

    /// Unlinks element (the current one when null) and returns it, now the
    /// caller's; current moves to the element after it (the tail sentinel
    /// after the last). Null, nothing done, for an empty list, a null element
    /// while current rests on a sentinel, or an unlinked element.
    inline TdblLinkedListElement* remove(TdblLinkedListElement* element = nullptr);
    /// The first (last) element, which becomes current; null for an empty
    /// list, current unchanged.
    inline TdblLinkedListElement* first() const;
    inline TdblLinkedListElement* last() const;
    /// Moves current to the element after (before) element, or after
    /// (before) current when element is null, and returns it; null when that
    /// is the tail (head) sentinel, where current then rests. Null, current
    /// unchanged, for an empty list, a null element while current rests on
    /// the tail (head), or an unlinked element.
    inline TdblLinkedListElement* next(TdblLinkedListElement* element = nullptr) const;
    inline TdblLinkedListElement* prev(TdblLinkedListElement* element = nullptr) const;
    /// 1 for an empty list; else whether current is the first (last) element.
    int atStart() const;
    int atEnd() const;
    /// 1 when the list is empty or current rests on a sentinel.
    inline int beyondEnds() const;
    /// The current element; null when the list is empty or current rests.
    inline TdblLinkedListElement* getElement() const;
    /// Element i (from 0), which becomes current; null, current unchanged,
    /// when i is outside 0 … length() − 1. Walks from the first element.
    TdblLinkedListElement* getElement(int i) const;
    /// The position of element (the current one when null), walking from
    /// the first element: current ends on it, or on the tail with the result
    /// length() when it is not in the list. 1 for an empty list.
    int elementIndex(const TdblLinkedListElement* element = nullptr) const;
    int length() const { return fLength; }

  protected:
    /// Links element after the anchor after (after the last element when
    /// null); it becomes current. Returns element; null, nothing done, for a
    /// null or linked element. The anchor must be in this list.
    inline TdblLinkedListElement* protAppend(TdblLinkedListElement* element,
                                             TdblLinkedListElement* after = nullptr);
    /// Links element before the anchor before (before the first element
    /// when null); it becomes current. As protAppend otherwise.
    inline TdblLinkedListElement* protInsert(TdblLinkedListElement* element,
                                             TdblLinkedListElement* before = nullptr);
    /// Whether element is not null.
    inline int validate(const TdblLinkedListElement* element) const;

  private:
    // 1 when element is a sentinel or is met walking from the first element.
    int inList(const TdblLinkedListElement* element) const;
    // Whether the list takes element: not null and not linked.
    inline bool takes(const TdblLinkedListElement* element) const;
    inline TdblLinkedListElement* added(TdblLinkedListElement* element);
    TdblLinkedListElement*& current() const { return *fCurrentSlot; }

    TdblLinkedListElement fHead;
    TdblLinkedListElement fTail;
    TdblLinkedListElement* fCurrent;
    // Every read and move of the current position goes through this slot,
    // so that the walking operations can move it on a constant list.
    TdblLinkedListElement** fCurrentSlot;
    int fLength;
};

/// A TrestrictedLinkedList with public adding.
class KARVO_API TdblLinkedList : public TrestrictedLinkedList {
  public:
    TdblLinkedList() = default;
    ~TdblLinkedList() override;
    /// protAppend: element after the anchor (after the last when null).
    TdblLinkedListElement* append(TdblLinkedListElement* element,
                                  TdblLinkedListElement* after = nullptr) {
        return protAppend(element, after);
    }
    /// protInsert: element before the anchor (before the first when null).
    TdblLinkedListElement* insert(TdblLinkedListElement* element,
                                  TdblLinkedListElement* before = nullptr) {
        return protInsert(element, before);
    }
};

// ---- Implementation: the adding, removing and stepping operations are
// inline, as the walks of hot loops use them. -----------------------------

inline TdblLinkedListElement* TdblLinkedListElement::append(TdblLinkedListElement* element) {
    element->fNext = fNext;
    element->fPrev = this;
    fNext->fPrev = element;
    fNext = element;
    return this;
}

inline TdblLinkedListElement* TdblLinkedListElement::insert(TdblLinkedListElement* element) {
    element->fPrev = fPrev;
    element->fNext = this;
    fPrev->fNext = element;
    fPrev = element;
    return this;
}

inline TdblLinkedListElement* TdblLinkedListElement::remove() {
    fNext->fPrev = fPrev;
    fPrev->fNext = fNext;
    fNext = nullptr;
    fPrev = nullptr;
    return this;
}

inline int TrestrictedLinkedList::validate(const TdblLinkedListElement* element) const {
    return element != nullptr;
}

inline bool TrestrictedLinkedList::takes(const TdblLinkedListElement* element) const {
    return validate(element) && !element->fNext && !element->fPrev;
}

inline TdblLinkedListElement* TrestrictedLinkedList::added(TdblLinkedListElement* element) {
    ++fLength;
    current() = element;
    return element;
}

inline TdblLinkedListElement* TrestrictedLinkedList::protAppend(TdblLinkedListElement* element,
                                                                TdblLinkedListElement* after) {
    if (!takes(element))
        return nullptr;
    assert((!after || inList(after)) && "the anchor must be in this list");
    (after ? after : fTail.fPrev)->append(element);
    return added(element);
}

inline TdblLinkedListElement* TrestrictedLinkedList::protInsert(TdblLinkedListElement* element,
                                                                TdblLinkedListElement* before) {
    if (!takes(element))
        return nullptr;
    assert((!before || inList(before)) && "the anchor must be in this list");
    (before ? before : fHead.fNext)->insert(element);
    return added(element);
}

inline TdblLinkedListElement* TrestrictedLinkedList::remove(TdblLinkedListElement* element) {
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

inline TdblLinkedListElement* TrestrictedLinkedList::first() const {
    if (fLength == 0)
        return nullptr;
    return current() = fHead.fNext;
}

inline TdblLinkedListElement* TrestrictedLinkedList::last() const {
    if (fLength == 0)
        return nullptr;
    return current() = fTail.fPrev;
}

inline TdblLinkedListElement* TrestrictedLinkedList::next(TdblLinkedListElement* element) const {
    if (fLength == 0)
        return nullptr;
    const TdblLinkedListElement* from = element ? element : current();
    // The tail's outer link is null, as are an unlinked element's.
    if (!from->fNext)
        return nullptr;
    current() = from->fNext;
    return current() == &fTail ? nullptr : current();
}

inline TdblLinkedListElement* TrestrictedLinkedList::prev(TdblLinkedListElement* element) const {
    if (fLength == 0)
        return nullptr;
    const TdblLinkedListElement* from = element ? element : current();
    if (!from->fPrev)
        return nullptr;
    current() = from->fPrev;
    return current() == &fHead ? nullptr : current();
}

inline int TrestrictedLinkedList::beyondEnds() const {
    return fLength == 0 || current() == &fHead || current() == &fTail;
}

inline TdblLinkedListElement* TrestrictedLinkedList::getElement() const {
    return beyondEnds() ? nullptr : current();
}

#endif // KARVO_AUTO_CONTAINERS_TDBLLINKEDLIST_H
