#pragma once

// The restore tool of the simulated key mapping: it takes exactly the arguments of the system's
// mapping tool ("property", "--matching", <matching>, "--set", <mapping>, whose texts are JSON with
// hexadecimal number literals) and writes the mapping to every matching service of the store. The
// store is the simulated keyboard's own folder, found through `environment` as the application finds
// it, unless "--store <folder>" comes first.

#include <ostream>
#include <string>
#include <vector>

namespace kestrune {

class Environment;

// The exit code: 0 when every matching service took the mapping; messages go to `errors`.
int runKeyMappingTool(const std::vector<std::string>& arguments, const Environment& environment,
                      std::ostream& errors);

} // namespace kestrune
