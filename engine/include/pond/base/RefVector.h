#pragma once

#include "pond/base/RefPtr.h"

#include <vector>

namespace pond {

// A vector that retains what it holds.
template <class T>
using RefVector = std::vector<RefPtr<T>>;

} // namespace pond
