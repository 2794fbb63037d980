#pragma once

namespace reflect {

class Database;

// Registers every class a scene document can name, in table order (parents first).
void RegisterClasses(Database& database);

} // namespace reflect
