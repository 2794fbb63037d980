#pragma once

#include <pond/render/Label.h>

namespace l10n {

// `config` with the Latin face every language shares (the resource "fonts.latin"), so that
// digits and Latin words look alike in every language, even in a CJK text face.
pond::TTFConfig WithLatinFace(pond::TTFConfig config);

} // namespace l10n
