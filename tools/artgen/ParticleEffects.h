#pragma once

#include "ParticleTextures.h"

#include <pond/formats/ParticlePlist.h>

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// One particle definition of the game and the texture it is drawn with.
struct ParticleEffect {
    std::string name;   // "collect" gives particles/collect.plist
    ParticleTexture texture;
    pond::formats::ParticleDefinition definition;
};

// Every effect the game loads, sorted by name. One-shot effects (pick-ups, explosions,
// collisions, jumps, celebrations) have a finite duration; trails and glows run until stopped.
std::vector<ParticleEffect> particleEffects();

// Writes the particle textures and one plist per effect into `dir` (textures/sd/particles);
// each plist names its texture file and embeds the same PNG.
void writeParticles(const std::filesystem::path& dir);

} // namespace artgen
