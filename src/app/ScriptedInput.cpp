// Scripted touches.
#include "app/ScriptedInput.h"

namespace lv {

std::unique_ptr<InputSource> loadScript(const std::string&, std::string& error) {
    error = "--script is not available yet";
    return nullptr;
}

}  // namespace lv
