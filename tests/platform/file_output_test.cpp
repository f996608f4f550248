#include "platform/file_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace movira::platform {
namespace {

std::string contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
    return text;
}

TEST(FileOutput, WritesCharactersBlocksAndNumbersInOrder) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        FileOutput out(file);
        out << 'a' << "bc" << 42 << ' ' << 1.5 << std::string(5000, 'x');
        out.put('\n');
        EXPECT_TRUE(out.good());
    }
    EXPECT_EQ(contents(file), "abc42 1.5" + std::string(5000, 'x') + "\n");
    std::fclose(file);
}

TEST(FileOutput, AFlushReachesTheFile) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    FileOutput out(file);
    out << "line" << std::flush;
    EXPECT_TRUE(out.good());
    EXPECT_EQ(contents(file), "line");
    std::fclose(file);
}

TEST(FileOutput, AFailedWriteFailsTheStream) {
    std::FILE* file = std::fopen("/dev/full", "w");
    ASSERT_NE(file, nullptr);
    std::setvbuf(file, nullptr, _IONBF, 0);
    FileOutput out(file);
    out << "lost";
    EXPECT_TRUE(out.bad());
    std::fclose(file);
}

}  // namespace
}  // namespace movira::platform
