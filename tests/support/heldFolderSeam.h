// The tests' own way in to the held folder's seam (platform/heldFolder.h):
// work that runs after a write or a reading by path has judged its folder
// and name and before it acts on them, where a team member may swap them.
#pragma once

#include <functional>
#include <utility>

#include "platform/heldFolder.h"

namespace plat {

struct HeldFolderSeam {
    static void Set(std::function<void()> work) { HeldFolder::afterChecked_ = std::move(work); }
    // Work that runs once a create has made its new file, before the caller
    // opens it again.
    static void SetAfterMade(std::function<void()> work) {
        HeldFolder::afterMade_ = std::move(work);
    }
};

}  // namespace plat
