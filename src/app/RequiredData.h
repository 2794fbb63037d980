#pragma once

#include <string>

namespace app {

// The packaged data the game cannot work without: the screen documents, every other document
// in the data folder, the gameplay configuration and the English strings, all under the
// resource root's "data" folder. The first that is missing or is not a JSON object, as one line
// naming the file; empty when all are sound. Checked before launch, so a broken file stops the
// game at once instead of giving a menu with no buttons or a run that never ends.
std::string FindBrokenRequiredData();

} // namespace app
