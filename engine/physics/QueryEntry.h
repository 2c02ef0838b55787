#pragma once
// Where a collider or body sits in the cast index (see QueryIndex).
class btCollisionObject;
struct btDbvtNode;

namespace eng {

struct QueryEntry {
    const btCollisionObject* object = nullptr;
    int staticSlot = -1;         // in the packed tree of still geometry
    int waitingSlot = -1;        // in the list waiting to join that tree
    btDbvtNode* leaf = nullptr;  // in the tree of everything else
};

} // namespace eng
