#pragma once

#include <gtest/gtest.h>

#include <string>

namespace movira::testing {

// Names each case of a parameterised test after the `name` member of its struct.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace movira::testing
