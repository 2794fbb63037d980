#pragma once

#include "pond/formats/ParticlePlist.h"
#include "pond/render/Texture.h"

#include <string>

namespace pond::detail {

// The picture of a particle definition: its texture file (in `folder` when given, else through
// the search paths, shared through the texture cache), else its embedded PNG. Null, with one
// warning naming `owner`, when neither gives a picture.
ImageTexture* loadParticleTexture(const formats::ParticleDefinition& definition,
                                  const std::string& folder, const std::string& owner);

} // namespace pond::detail
