// Sentences for the benchmarks of the store, its files and its windows, from
// the shared realistic generator, as the store holds them (Shift-JIS): running
// English sources and running Japanese translations, the same for the same
// generator state.
#pragma once

#include <string>

#include "platform/codePage.h"
#include "support/realisticText.h"

namespace benchsupport {

inline std::string GeneratedSentence(RealisticText& gen) {
    return gen.RunningEnglish();
}

inline std::string GeneratedTranslation(RealisticText& gen) {
    return plat::SjisFromUtf8(gen.RunningJapanese());
}

}  // namespace benchsupport
