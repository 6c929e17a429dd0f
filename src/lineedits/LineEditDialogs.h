#pragma once
// The input dialogs each line and character edit shows before it runs, in the
// order its function takes the answers.
#include "core/textops/LineEditTable.h"

#include <span>

namespace bq {

struct InputDialog {
    const char* caption;
    const char* prompt;
    const char* initial;
};

// As many dialogs as LineEditCommandOf(id).answerCount.
std::span<const InputDialog> LineEditDialogs(LineEdit id);

} // namespace bq
