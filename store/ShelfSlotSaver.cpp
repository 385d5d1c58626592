/*
 * Finds the saver by a scene search and keeps the reference, searching again only while that
 * reference is empty.
 */
#include "store/ShelfSlotSaver.h"

#include "platform/engine.h"

namespace rs {

ShelfSlotSaver* ShelfSlotSaver::Current() {
    static Ref<ShelfSlotSaver> found;
    if (!found)
        found = FindObjectOfType<ShelfSlotSaver>();
    return found.get();
}

}  // namespace rs
