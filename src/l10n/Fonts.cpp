/*
 * Sets the Latin face from the resource table loaded at the time of the call, so a configuration
 * made earlier keeps its old face after a language change.
 */
#include "l10n/Fonts.h"

#include "l10n/LocalizationManager.h"

namespace l10n {

pond::TTFConfig WithLatinFace(pond::TTFConfig config) {
    config.latinFontFilePath = res("fonts.latin");
    return config;
}

} // namespace l10n
