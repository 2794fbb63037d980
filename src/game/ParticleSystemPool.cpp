#include "game/ParticleSystemPool.h"

#include <pond/scene/Director.h>

namespace game {

ParticleSystemPool& ParticleSystemPool::getInstance() {
    static ParticleSystemPool pool;
    return pool;
}

// Pooled systems are nodes, and a dying node talks to the director: make sure the director is
// built first, so that it is destroyed after the pool at exit.
ParticleSystemPool::ParticleSystemPool() { pond::Director::getInstance(); }

ParticleSystemPool::~ParticleSystemPool() { reset(); }

pond::ParticleSystem* ParticleSystemPool::get(const std::string& path) {
    for (const auto& system : systems_[path]) {
        if (system->getParent() != nullptr) continue;
        system->resetSystem();
        return system.get();
    }
    return add(path);
}

void ParticleSystemPool::reserve(const std::string& path, std::size_t count) {
    const std::size_t held = systems_[path].size();
    for (std::size_t i = held; i < count; ++i)
        if (add(path) == nullptr) return;   // one warning is enough for a missing file
}

void ParticleSystemPool::reset() { systems_.clear(); }

std::size_t ParticleSystemPool::size(const std::string& path) const {
    const auto it = systems_.find(path);
    return it == systems_.end() ? 0 : it->second.size();
}

pond::ParticleSystem* ParticleSystemPool::add(const std::string& path) {
    pond::ParticleSystem* system = pond::ParticleSystem::create(path);
    if (system != nullptr) systems_[path].emplace_back(system);
    return system;
}

} // namespace game
