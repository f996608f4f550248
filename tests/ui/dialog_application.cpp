// One QApplication for the whole run of the window tests, offscreen unless told otherwise.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

#include "ui/window_look.h"

namespace {

// The environment's SetUp runs before the first test and its TearDown after the last one.
class DialogApplication final : public testing::Environment {
public:
    void SetUp() override {
        // QApplication picks its platform plugin during construction, so the variable must be set
        // first.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QApplication>(argc_, argv_);
        movira::ui::register_fonts();
    }
    void TearDown() override { application_.reset(); }

private:
    // QApplication keeps references to these, so they must outlast it.
    int argc_ = 1;
    char name_[16] = "dialog_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

// GoogleTest owns and deletes the environment.
[[maybe_unused]] testing::Environment* const application =
    testing::AddGlobalTestEnvironment(new DialogApplication);

}  // namespace
