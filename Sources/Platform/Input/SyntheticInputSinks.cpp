#include "Platform/Input/SyntheticInputSinks.hpp"

#include "Platform/Input/UinputInputSink.hpp"
#include "Platform/Input/XTestInputSink.hpp"

#include <cstdlib>

namespace kestrune {

std::unique_ptr<SyntheticInputSink> openSyntheticInputSink(UinputPort& port, const char* display) {
    const char* chosen = display != nullptr ? display : std::getenv("DISPLAY");
    if (chosen != nullptr && *chosen != '\0') {
        if (auto xtest = XTestInputSink::connect(chosen)) {
            return xtest;
        }
    }
    return UinputInputSink::create(port);
}

} // namespace kestrune
