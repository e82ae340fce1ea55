#include "gui/EditorTab.h"

namespace talvo {

// Defined here so that the class has one home for its type information.
EditorTab::~EditorTab() = default;

} // namespace talvo
