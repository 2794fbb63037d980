#pragma once

#include <pond/base/RefPtr.h>
#include <pond/particles/ParticleSystem.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace game {

// Recycles one-shot particle effects: a pooled system is free again once it has no parent
// (effects remove themselves when finished), so coins and crates never parse a definition
// in the middle of a run.
class ParticleSystemPool {
public:
    static ParticleSystemPool& getInstance();

    ParticleSystemPool(const ParticleSystemPool&) = delete;
    ParticleSystemPool& operator=(const ParticleSystemPool&) = delete;

    // The first free system of `path`, restarted; else a new one (which starts by itself).
    // Null when the definition cannot be read.
    pond::ParticleSystem* get(const std::string& path);
    // Makes sure at least `count` systems of `path` are pooled.
    void reserve(const std::string& path, std::size_t count);
    void reset();   // releases every pooled system
    std::size_t size(const std::string& path) const;

private:
    ParticleSystemPool();
    ~ParticleSystemPool();
    pond::ParticleSystem* add(const std::string& path);

    std::map<std::string, std::vector<pond::RefPtr<pond::ParticleSystem>>> systems_;
};

} // namespace game
