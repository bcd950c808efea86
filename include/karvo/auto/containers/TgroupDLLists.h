// TgroupDLLists.h - a group of owned linked lists with a selection in use.
#ifndef KARVO_AUTO_CONTAINERS_TGROUPDLLISTS_H
#define KARVO_AUTO_CONTAINERS_TGROUPDLLISTS_H

#include "karvo/auto/containers/TdblLinkedList.h"
#include "karvo/export.h"
#include "karvo/math/IntVec.h"

/// An array of count list slots, each holding an owned list or null, and a
/// selection of slot indices (the lists in use). Derived classes create the
/// lists and store them with listB. Clearing (and destruction) deletes every
/// list, which deletes its elements; afterwards the group has no slots and
/// its count is −1. Groups are not copyable.
class KARVO_API TgroupDLLists {
  public:
    /// clear().
    ~TgroupDLLists();
    TgroupDLLists(const TgroupDLLists&) = delete;
    TgroupDLLists& operator=(const TgroupDLLists&) = delete;

    /// The list in slot i (unchecked).
    TrestrictedLinkedList*& listB(int i) { return fLists[i]; }
    TrestrictedLinkedList* listB(int i) const { return fLists[i]; }
    /// Selects a copy of indices and returns 1; 0, selection unchanged, for
    /// an empty vector or an index outside 0 … length() − 1.
    int setUsing(const IntVec& indices);
    /// Selects from, from + 1, …, to and returns 1; 0, selection unchanged,
    /// unless 0 ≤ from ≤ to < length().
    int setUsing(int from, int to);
    /// The total length of the selected lists; indices outside 0 …
    /// length() − 1 and empty slots count nothing.
    int totalActiveLength() const;
    /// The selection (the group's own copy).
    const IntVec& usingIndices() const { return fUsing; }
    /// The number of slots; −1 after clear() or when the slots could not be
    /// had.
    int length() const { return fCount; }

  protected:
    /// n null slots (a negative n counts as 0) and the selection 0 … n − 1.
    /// When the slots cannot be had the group is cleared (count −1).
    explicit TgroupDLLists(int n);
    /// The same with a copy of indices as the selection.
    TgroupDLLists(int n, const IntVec& indices);
    /// Deletes every list, releases the slots and sets the count to −1.
    void clear();

  private:
    void makeSlots(int n);

    TrestrictedLinkedList** fLists;
    int fCount;
    IntVec fUsing;
};

#endif // KARVO_AUTO_CONTAINERS_TGROUPDLLISTS_H
