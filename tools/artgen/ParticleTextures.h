#pragma once

#include "Art.h"

namespace artgen {

// The small white pictures particles are drawn with; emitters tint them.
enum class ParticleTexture { Dot, Star, Glint, Puff };

inline constexpr ParticleTexture kParticleTextures[] = {ParticleTexture::Dot, ParticleTexture::Star,
                                                        ParticleTexture::Glint, ParticleTexture::Puff};

// File name of the texture inside textures/sd/particles ("dot.png", ...).
const char* particleTextureFile(ParticleTexture texture);

// Draws the texture: a soft round dot, a five-pointed star with a halo, a four-pointed glint,
// a fluffy smoke puff.
Surface drawParticleTexture(ParticleTexture texture);

} // namespace artgen
