#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace movira::testing {

// The bytes of a file under tests/fixtures ("core/example_tariffs.ini"); "" when absent.
// MOVIRA_FIXTURES is defined by the test and benchmark targets.
inline std::string fixture_text(const std::string& relative_path) {
    std::ifstream in(std::string(MOVIRA_FIXTURES) + "/" + relative_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace movira::testing
