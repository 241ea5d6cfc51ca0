#pragma once

// The one QApplication of a Qt test binary, made before the first test and ended after the last.
// A binary registers it once:
//     KESTRUNE_QT_TEST_APPLICATION("VeskUITests");

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kestrune::testing {

class QtApplicationEnvironment final : public ::testing::Environment {
public:
    explicit QtApplicationEnvironment(std::string name)
        : name_(std::move(name)) {}
    void SetUp() override {
        argv_[0] = name_.data();
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    std::string name_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> application_;
};

} // namespace kestrune::testing

#define KESTRUNE_QT_TEST_APPLICATION(name)                                                                   \
    [[maybe_unused]] static ::testing::Environment* const kestruneQtTestApplication =                        \
        ::testing::AddGlobalTestEnvironment(new ::kestrune::testing::QtApplicationEnvironment(name))
