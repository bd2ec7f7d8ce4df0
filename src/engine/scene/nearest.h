#pragma once

#include <functional>
#include <vector>

class Object;

// The matching objects nearest to `scope`: the shallowest in its own subtree, else in its parent's, and so on outwards.
std::vector<Object*> FindNearest(Object& scope, const std::function<bool(const Object&)>& isMatch);
