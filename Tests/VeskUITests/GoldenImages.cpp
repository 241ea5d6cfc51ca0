#include "GoldenImages.hpp"

#include <QColor>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kestrune::testing {

namespace {

// A channel may move this much before the pixel counts as different...
constexpr int goldenChannelTolerance = 24;
// ...and this share of the pixels may differ.
constexpr double goldenPixelTolerance = 0.002;

bool regeneratingGolden() {
    const char* flag = std::getenv("KESTRUNE_REGENERATE_GOLDEN");
    return flag != nullptr && std::string_view(flag) == "1";
}

bool pixelsClose(QRgb left, QRgb right) {
    return std::abs(qRed(left) - qRed(right)) <= goldenChannelTolerance &&
           std::abs(qGreen(left) - qGreen(right)) <= goldenChannelTolerance &&
           std::abs(qBlue(left) - qBlue(right)) <= goldenChannelTolerance &&
           std::abs(qAlpha(left) - qAlpha(right)) <= goldenChannelTolerance;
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
    if (golden.isNull()) {
        return ::testing::AssertionFailure() << "no golden image " << file;
    }
    const QImage actual = render.convertToFormat(QImage::Format_ARGB32);
    if (actual.size() != golden.size()) {
        return ::testing::AssertionFailure()
               << name << " is " << actual.width() << "×" << actual.height() << ", the golden image "
               << golden.width() << "×" << golden.height();
    }
    long long differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const auto* rendered = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* stored = reinterpret_cast<const QRgb*>(golden.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            differing += pixelsClose(rendered[x], stored[x]) ? 0 : 1;
        }
    }
    const double share =
        static_cast<double>(differing) / (static_cast<double>(actual.width()) * actual.height());
    if (share > goldenPixelTolerance) {
        return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ from " << file;
    }
    return ::testing::AssertionSuccess();
}

} // namespace kestrune::testing
