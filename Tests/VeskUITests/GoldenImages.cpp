/*
 * Compares a render with the PNG stored under its name, or overwrites that PNG when regeneration
 * is asked for. A comparison goes from cheap to costly: the file must load, the sizes must match,
 * and then seenDifference() looks for a patch that differs visibly.
 */
#include "GoldenImages.hpp"

#include "SeenDifference.hpp"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kestrune::testing {

namespace {

// Just the exact value "1" turns this on; unset, empty or "true" leaves the stored images alone.
bool regeneratingGolden() {
    const char* flag = std::getenv("KESTRUNE_REGENERATE_GOLDEN");
    return flag != nullptr && std::string_view(flag) == "1";
}

} // namespace

::testing::AssertionResult matchesGolden(const QImage& render, std::string_view name) {
    const std::filesystem::path file =
        std::filesystem::path(KESTRUNE_GOLDEN_DIR) / (std::string(name) + ".png");
    const QString path = QString::fromStdString(file.string());
    if (regeneratingGolden()) {
        if (!render.save(path, "PNG")) {
            return ::testing::AssertionFailure() << "could not write " << file;
        }
        return ::testing::AssertionSuccess();
    }
    const QImage golden = QImage(path).convertToFormat(QImage::Format_ARGB32);
    // Converting a null image gives a null image, so a file that is absent or unreadable is caught
    // here, after the conversion.
    if (golden.isNull()) {
        return ::testing::AssertionFailure() << "no golden image " << file;
    }
    const QImage actual = render.convertToFormat(QImage::Format_ARGB32);
    if (actual.size() != golden.size()) {
        return ::testing::AssertionFailure()
               << name << " is " << actual.width() << "×" << actual.height() << ", the golden image "
               << golden.width() << "×" << golden.height();
    }
    // A ratio of 1.5 rounds to 2; one below 0.5 would round to 0 and is raised to 1.
    const int pixelsPerPoint = std::max(1, static_cast<int>(std::lround(render.devicePixelRatio())));
    if (const auto difference = seenDifference(actual, golden, pixelsPerPoint)) {
        return ::testing::AssertionFailure()
               << name << " differs from " << file << " as a person sees it, around (" << difference->at.x()
               << ", " << difference->at.y() << "): " << difference->unseen << " of a patch's "
               << SeenDifference::patchPixels << " pixels have no like pixel near them in the other";
    }
    return ::testing::AssertionSuccess();
}

} // namespace kestrune::testing
