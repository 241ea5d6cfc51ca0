#include "Kestrune/Version.hpp"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("kestrune %.*s\n", static_cast<int>(kestrune::applicationVersion().size()),
                    kestrune::applicationVersion().data());
        return 0;
    }
    return 0;
}
