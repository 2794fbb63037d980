#include "reflect/Reflection.h"


namespace reflect {

void BasicClass::addProperties(std::vector<Property*> properties) {
    ++propertiesVersion_;
    for (Property* property : properties) {
        const auto it = index_.find(property->name);
        if (it != index_.end()) {
            // Adding b again to a, b gives a, b with the new b; its position does not move.
            properties_[it->second] = property;
            continue;
        }
        index_.emplace(property->name, properties_.size());
        properties_.push_back(property);
    }
}

Database* Database::instance() {
    // Descriptors live until exit; what the registry holds, its users register
    // (ui/DocumentClasses.h for the game's documents).
    static Database* database = new Database();
    return database;
}

void Database::addClass(BasicClass* descriptor) { classes_[descriptor->getName()] = descriptor; }

const BasicClass* Database::resolveClass(std::string_view name) const {
    const auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

} // namespace reflect
