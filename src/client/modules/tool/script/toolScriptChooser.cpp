/*
 * Offers script names and turns a chosen position back into a path; Load must run first to fill
 * the names.
 */
#include "client/modules/tool/script/toolScriptChooser.h"

bool CtoolScriptChooser::Load() {
    names_.clear();
    if (!manager_.LoadScriptList()) {
        return false;
    }
    for (const CtoolScriptData& script : manager_.Scripts()) {
        if (script.GetCategory() != CtoolScriptData::kSystem) {
            names_.push_back(script.GetName());
        }
    }
    return true;
}

int CtoolScriptChooser::InitialSelection(int remembered) const {
    // With three names, -5 gives 0, 2 stays 2 and 3 gives -1; an empty list always gives -1.
    const int selection = remembered < 0 ? 0 : remembered;
    return selection < static_cast<int>(names_.size()) ? selection : -1;
}

std::string CtoolScriptChooser::Choose(int selection, int* index) const {
    *index = -1;
    if (selection < 0 || selection >= static_cast<int>(names_.size())) {
        return {};
    }
    // Looked up by name because positions in names_ skip the system scripts.
    const CtoolScriptData* script =
        manager_.FindScript(CtoolScriptManager::kByName, names_[static_cast<size_t>(selection)]);
    if (script == nullptr) {
        return {};
    }
    *index = selection;
    return script->GetScriptPath();
}
