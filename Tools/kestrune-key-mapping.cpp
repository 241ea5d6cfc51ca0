// The simulated keyboard's restore tool; see DeviceSimulator/KeyMappingTool.hpp.

#include "DeviceSimulator/KeyMappingTool.hpp"
#include "Platform/Session/Environment.hpp"

#include <iostream>

int main(int argc, char** argv) {
    // Skips the program name in argv[0]; the tool writes to std::cerr and its result becomes the
    // exit status.
    return kestrune::runKeyMappingTool(std::vector<std::string>(argv + 1, argv + argc),
                                       kestrune::ProcessEnvironment(), std::cerr);
}
