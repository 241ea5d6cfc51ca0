/*
 * Trims a path's text without copying it: the results are views into the caller's characters, so
 * they stay valid only as long as that text does.
 */
#include "Platform/Files/PathNames.hpp"

namespace kestrune::path_names {

std::string_view withoutTrailingSlashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    return path;
}

std::string_view lastComponent(std::string_view path) {
    const std::string_view trimmed = withoutTrailingSlashes(path);
    const std::size_t slash = trimmed.rfind('/');
    // For "/" the slash is at 0, and the substring after it would be empty.
    if (trimmed == "/" || slash == std::string_view::npos) {
        return trimmed;
    }
    return trimmed.substr(slash + 1);
}

} // namespace kestrune::path_names
